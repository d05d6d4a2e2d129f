#include "FotoCache.h"

#include <algorithm>

namespace
{
// The opaque rows around the middle of the copy's centre column, each as
// wide as the opaque run through that column, narrowed to what they share.
// Found once, when the copy is made.
juce::Rectangle<int> acharInteriorOpaco (const juce::Image& imagem)
{
    if (! imagem.isValid())
        return {};
    if (! imagem.hasAlphaChannel())
        return imagem.getBounds();

    const juce::Image::BitmapData pixels (imagem, juce::Image::BitmapData::readOnly);
    const int w = imagem.getWidth(), h = imagem.getHeight(), cx = w / 2;
    const auto opaco = [&pixels] (int x, int y) { return pixels.getPixelColour (x, y).getAlpha() == 255; };

    // The longest run of opaque rows in the centre column.
    int melhorTopo = 0, melhorFim = 0;
    for (int y = 0; y < h;)
    {
        if (! opaco (cx, y))
        {
            ++y;
            continue;
        }
        int fim = y;
        while (fim < h && opaco (cx, fim))
            ++fim;
        if (fim - y > melhorFim - melhorTopo)
        {
            melhorTopo = y;
            melhorFim = fim;
        }
        y = fim;
    }

    int esquerda = 0, direita = w;
    for (int y = melhorTopo; y < melhorFim; ++y)
    {
        int a = cx, b = cx + 1;
        while (a > esquerda && opaco (a - 1, y))
            --a;
        while (b < direita && opaco (b, y))
            ++b;
        esquerda = std::max (esquerda, a);
        direita = std::min (direita, b);
    }
    if (melhorFim <= melhorTopo || direita <= esquerda)
        return {};
    return { esquerda, melhorTopo, direita - esquerda, melhorFim - melhorTopo };
}
} // namespace

bool FotoCache::serve (const juce::Image& foto, int largura, int altura) const noexcept
{
    // Image equality is identity of the pixel data, and the cache holds a
    // reference to its source: a picture made later can never pass for it.
    return foto.isValid() && fonte == foto && imagem.getWidth() == largura && imagem.getHeight() == altura;
}

const juce::Image& FotoCache::para (const juce::Image& foto, int largura, int altura)
{
    if (! foto.isValid() || largura <= 0 || altura <= 0)
    {
        limpar();
        return imagem;
    }
    if (! serve (foto, largura, altura))
    {
        // Let the old copy go first: only one is ever held.
        imagem = {};
        imagem = foto.rescaled (largura, altura, juce::Graphics::highResamplingQuality);
        fonte = foto;
        interiorOpaco = acharInteriorOpaco (imagem);
    }
    return imagem;
}

void FotoCache::limpar()
{
    imagem = {};
    fonte = {};
    interiorOpaco = {};
}

const juce::Image& FotosPorOrigem::para (const juce::Image& foto, int largura, int altura)
{
    auto c = std::find_if (copias.begin(), copias.end(), [&] (const Copia& k) { return k.cache.origem() == foto; });
    if (c == copias.end())
    {
        copias.emplace_back();
        c = copias.end() - 1;
    }
    c->usada = true;
    return c->cache.para (foto, largura, altura);
}

void FotosPorOrigem::podar()
{
    copias.erase (std::remove_if (copias.begin(), copias.end(), [] (const Copia& k) { return ! k.usada; }), copias.end());
    for (auto& c : copias)
        c.usada = false;
}
