#include "FotoCache.h"

#include <algorithm>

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
    }
    return imagem;
}

void FotoCache::limpar()
{
    imagem = {};
    fonte = {};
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
