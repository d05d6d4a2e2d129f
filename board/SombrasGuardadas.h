#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdint>
#include <vector>

// A rectangle's drop shadow drawn once per size, pixel scale and look into an
// image and laid on from it. The framework draws it as nine pieces (four
// radial corners, four linear edges, a flat middle) that never overlap and,
// for a rectangle on whole pixels, cover whole pixels; each pixel is blended
// once with what lies under it, as the image's pixel is when laid on, so the
// result is the same to the last bit. The radial corners are most of a
// pedal's cost on a software renderer.
class SombrasGuardadas
{
public:
    // Draws `sombra` for `alvo` (in the context's units), from an image where
    // the platform allows (see FundoDoBoard::serveEscala), else directly.
    // Leaves the context's fill changed, as the framework's own drawing does.
    void desenhar (juce::Graphics& g, const juce::DropShadow& sombra, juce::Rectangle<int> alvo);

    // With more than a handful kept, lets go of the images not drawn since
    // the previous call.
    void podar();

    size_t tamanho() const noexcept { return sombras.size(); }

private:
    struct Sombra
    {
        int largura = 0, altura = 0, raio = 0;
        juce::Point<int> desvio;
        juce::Colour cor;
        float escala = 0.0f;
        juce::Image imagem;
        bool usada = false;
    };
    std::vector<Sombra> sombras;
    static constexpr size_t maximo = 24;

    const Sombra& para (const juce::DropShadow& sombra, int largura, int altura, float escala);
};
