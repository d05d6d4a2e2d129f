#pragma once

#include "PedalInfo.h"

#include <juce_graphics/juce_graphics.h>

#include <vector>

// The board's drawer (band, header, buttons and the row of entries) painted
// into an image of its own and laid on from it while nothing it shows
// changes: while pedals slide or are dragged over the board, or the mouse
// moves over them, the drawer stays as it was. Its band is opaque and covers
// whole pixels, so what was drawn under it never shows and the image's pixels
// are the drawer's pixels. Where FundoDoBoard's image is not used, neither is
// this one.
class ImagemDaGaveta
{
public:
    // Everything the drawer's pixels depend on besides its fixed texts.
    struct Chave
    {
        struct Entrada
        {
            const PedalInfo* info = nullptr;
            juce::Image foto;
            juce::String nome;
            bool amp = false;

            bool operator== (const Entrada& o) const noexcept;
        };

        float escala = 0.0f;
        juce::Rectangle<float> area, botaoAtualizar, botaoGaveta;
        bool aberta = false, devolvendo = false;
        float rolagem = 0.0f, rolagemMax = 0.0f;
        int sobMouse = -1, instalados = 0;
        const PedalInfo* naMao = nullptr;
        std::vector<Entrada> entradas;

        bool operator== (const Chave& o) const noexcept;
    };

    // Whether the drawer over `area` can be drawn from an image at this
    // pixel scale: where the background's image can, with the band on whole
    // device pixels.
    static bool serve (juce::Rectangle<float> area, float escala) noexcept;

    // The key to fill for this paint; its entries' storage is kept.
    Chave& proxima() noexcept { return atual; }

    // Whether the image holds the drawer for the key just filled.
    bool serveAtual() const noexcept { return imagem.isValid() && atual == guardada; }

    // The image to paint the drawer for the key just filled into, in the
    // view's coordinates (only the drawer's area is cleared and holds it).
    juce::Image& refazer();

    // The drawer's area in the image's pixels.
    juce::Rectangle<int> areaEmPixels() const noexcept;

    const juce::Image& copia() const noexcept { return imagem; }
    void limpar();

private:
    juce::Image imagem;
    Chave atual, guardada;
};
