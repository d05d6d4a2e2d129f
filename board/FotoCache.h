#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

// A photo rescaled to the exact pixel size it is drawn at: the only drawing
// cache the board keeps. It remembers the picture it was made from, so a
// different picture of the same size (another amplifier whose photo has the
// same proportions) is made anew instead of showing the old one, and it
// holds one copy at a time, so resizing the window never piles copies up.
class FotoCache
{
public:
    // Whether the copy is `foto` at exactly largura x altura pixels.
    bool serve (const juce::Image& foto, int largura, int altura) const noexcept;

    // The copy of `foto` at largura x altura, made now (the framework's high
    // resampling quality) unless serve() already holds. An invalid photo
    // empties the cache and gives an invalid image.
    const juce::Image& para (const juce::Image& foto, int largura, int altura);

    const juce::Image& copia() const noexcept { return imagem; }
    const juce::Image& origem() const noexcept { return fonte; }
    void limpar();

    // A rectangle of the copy's pixels that are all fully opaque (empty when
    // none is found): whatever lies under it when the copy is drawn at full
    // opacity never shows.
    juce::Rectangle<int> opaco() const noexcept { return interiorOpaco; }

private:
    juce::Image fonte;   // the picture the copy was made from (a shared reference)
    juce::Image imagem;  // the copy
    juce::Rectangle<int> interiorOpaco;
};

// One FotoCache per picture, for a list of pictures that changes (the
// drawer): a copy is found by the picture it was made from, and the copies of
// pictures not drawn since the last podar() are let go.
class FotosPorOrigem
{
public:
    const juce::Image& para (const juce::Image& foto, int largura, int altura);

    // Keeps only the copies asked for since the previous call.
    void podar();

    size_t tamanho() const noexcept { return copias.size(); }

private:
    struct Copia
    {
        FotoCache cache;
        bool usada = false;
    };
    std::vector<Copia> copias;
};
