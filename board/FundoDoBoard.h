#pragma once

#include "PedalInfo.h"

#include <juce_graphics/juce_graphics.h>

#include <array>

struct Slot;

// What lies under the pedals and cables of the board view, painted once into
// an image at the view's pixel size and drawn from it while nothing it shows
// changes: the room, the amplifier slots, the plate with its rails and jack
// sockets, and the hint line. On Linux the framework's renderer is software
// and these gradients over the whole room are most of a paint; elsewhere the
// view paints them every time.
class FundoDoBoard
{
public:
    // Everything the background's pixels depend on. Two equal keys paint the
    // same pixels.
    struct Chave
    {
        struct Amp
        {
            const Slot* slot = nullptr;
            const PedalInfo* info = nullptr;
            juce::Image foto;
            juce::String nome;
            juce::Point<float> lampada;
            bool ligado = false, destacado = false, instanciado = false;
            juce::Rectangle<float> ret, retFoto, retChave, retPlugue;

            bool operator== (const Amp& o) const noexcept;
        };

        int largura = 0, altura = 0;
        float escala = 0.0f;
        juce::Rectangle<float> areaBoard, areaPedais, areaAmps, jackEntrada, jackSaida;
        std::array<Amp, 2> amps;
        bool semAmpsNoCatalogo = false;

        bool operator== (const Chave& o) const noexcept;
        bool operator!= (const Chave& o) const noexcept { return ! (*this == o); }
    };

    // Whether a paint at this pixel scale can be drawn from the image: on
    // this platform, with the switch on, at a whole number of device pixels
    // per point (at a fractional scale the view's place among device pixels
    // is not whole and a copy would land between them).
    static bool serveEscala (float escala) noexcept;

    // Whether the image holds the background for `chave`.
    bool serve (const Chave& chave) const noexcept { return imagem.isValid() && chave == guardada; }

    // The image to paint the background for `chave` into, cleared, at the
    // key's pixel size; from then on serve(chave) holds.
    juce::Image& refazer (const Chave& chave);

    // After the background is painted into the image: finds the rows where
    // it is partly transparent. There the renderer blends each layer with
    // what lies under the view, so the image laid over it later would not
    // round the same: those rows are painted anew every time.
    void acharTranslucidas();

    // The view's rows (in points, whole) to paint anew, not from the image.
    const juce::RectangleList<int>& translucidas() const noexcept { return linhas; }

    const juce::Image& copia() const noexcept { return imagem; }
    void limpar();

    // Paints every view without the image when off (on by default): for the
    // tests and benchmarks that compare both ways.
    static void usarCache (bool sim) noexcept;
    static bool cacheLigado() noexcept;

private:
    juce::Image imagem;
    Chave guardada;
    juce::RectangleList<int> linhas;
};
