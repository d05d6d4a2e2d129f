#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <vector>

// The board's cables as outlines ready to fill, kept from one paint to the
// next: the n-th cable a paint draws keeps its four stroked layers while its
// course, width and pixel scale stay the same (the pedals at its ends not
// moving). Filling the kept outlines paints what stroking the course paints,
// since the framework strokes into an outline and fills that.
class CabosGuardados
{
public:
    // A paint starts its cables from the first again.
    void comecar() noexcept { proximo = 0; }

    // Draws the next cable of this paint: from its kept outlines where the
    // platform allows (see FundoDoBoard::serveEscala), else stroked anew.
    void desenhar (juce::Graphics& g, const juce::Path& curso, juce::Colour cor, float espessura);

    size_t tamanho() const noexcept { return cabos.size(); }

private:
    struct Cabo
    {
        juce::Path curso;
        float espessura = 0.0f, escala = 0.0f;
        std::array<juce::Path, 4> tracos;
    };
    std::vector<Cabo> cabos;
    size_t proximo = 0;
};
