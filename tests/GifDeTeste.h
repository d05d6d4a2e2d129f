/*
 * Turns a picture held as palette indices into a GIF89a stream, and makes repeatable pictures to
 * feed it. gifDeTeste fills a Gif from a seed; gravarGif writes header and palette, puts the rows
 * in stored order, packs them into LZW codes and cuts those into data blocks. Code width and
 * dictionary must stay in step, since a decoder rebuilds the dictionary from the codes alone.
 */
#pragma once

// A small GIF writer for the tests (JUCE writes no GIF): one image, a
// global palette, real LZW with growing code sizes and table resets.

#include <juce_core/juce_core.h>

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace teste
{
struct Gif
{
    int largura = 0, altura = 0;
    std::vector<juce::uint32> paleta;  // RGB, up to 256 entries
    std::vector<std::uint8_t> indices; // row by row, in display order
    int transparente = -1;
    bool entrelacada = false;
};

inline juce::MemoryBlock gravarGif (const Gif& gif)
{
    juce::MemoryOutputStream s;
    const auto le16 = [&] (int v) { s.writeByte ((char) (v & 0xff)); s.writeByte ((char) (v >> 8)); };

    // The table size must be a power of two: 5 colours give 3 bits, so 8 entries, the last three
    // filled with black.
    int bitsPaleta = 1;
    while ((1 << bitsPaleta) < (int) gif.paleta.size())
        ++bitsPaleta;

    s.write ("GIF89a", 6);
    le16 (gif.largura);
    le16 (gif.altura);
    s.writeByte ((char) (0x80 | (bitsPaleta - 1)));
    s.writeByte (0);
    s.writeByte (0);
    for (int i = 0; i < (1 << bitsPaleta); ++i)
    {
        const auto c = i < (int) gif.paleta.size() ? gif.paleta[(size_t) i] : 0u;
        s.writeByte ((char) (c >> 16));
        s.writeByte ((char) (c >> 8));
        s.writeByte ((char) c);
    }

    if (gif.transparente >= 0)
    {
        const char controle[] = { '!', (char) 0xf9, 4, 1, 0, 0, (char) gif.transparente, 0 };
        s.write (controle, sizeof (controle));
    }

    s.writeByte (',');
    le16 (0);
    le16 (0);
    le16 (gif.largura);
    le16 (gif.altura);
    s.writeByte (gif.entrelacada ? 0x40 : 0);

    // Pixels in the order they are stored.
    std::vector<std::uint8_t> ordem;
    if (gif.entrelacada)
    {
        // Each pass starts at its own row and moves by its own step: 10 rows are stored as 0 8,
        // then 4, then 2 6, then 1 3 5 7 9.
        const int inicios[] = { 0, 4, 2, 1 }, passos[] = { 8, 8, 4, 2 };
        for (int p = 0; p < 4; ++p)
            for (int y = inicios[p]; y < gif.altura; y += passos[p])
                for (int x = 0; x < gif.largura; ++x)
                    ordem.push_back (gif.indices[(size_t) (y * gif.largura + x)]);
    }
    else
    {
        ordem = gif.indices;
    }

    // GIF allows no code size below 2, so two colours still give limpar 4, fim 5, first free code
    // 6 and 3-bit codes.
    const int minimo = juce::jmax (2, bitsPaleta);
    const int limpar = 1 << minimo, fim = limpar + 1;
    s.writeByte ((char) minimo);

    std::vector<std::uint8_t> codigo;
    std::uint32_t acumulado = 0;
    int nBits = 0;
    const auto emitir = [&] (int valor, int bits)
    {
        acumulado |= (std::uint32_t) valor << nBits;
        nBits += bits;
        while (nBits >= 8)
        {
            codigo.push_back ((std::uint8_t) acumulado);
            acumulado >>= 8;
            nBits -= 8;
        }
    };

    std::map<std::pair<int, int>, int> dicionario;
    int bits = minimo + 1, proximo = limpar + 2;
    emitir (limpar, bits);

    int w = ordem.empty() ? -1 : ordem[0];
    for (size_t i = 1; i < ordem.size(); ++i)
    {
        const int k = ordem[i];
        const auto achado = dicionario.find ({ w, k });
        if (achado != dicionario.end())
        {
            w = achado->second;
            continue;
        }

        emitir (w, bits);

        if (proximo < 4096)
        {
            dicionario[{ w, k }] = proximo;
            // The decoder adds an entry one code later than this loop, so the width grows only
            // when the entry just stored no longer fits: from 3 bits, entries 6 and 7 change
            // nothing and entry 8 moves to 4 bits.
            if (proximo == (1 << bits) && bits < 12)
                ++bits;
            ++proximo;
        }
        else
        {
            // Codes stop at 12 bits, so a full table is reset. The clear code must go out at the
            // old width, before bits shrinks.
            emitir (limpar, bits);
            dicionario.clear();
            bits = minimo + 1;
            proximo = limpar + 2;
        }

        w = k;
    }

    if (w >= 0)
        emitir (w, bits);
    emitir (fim, bits);
    if (nBits > 0)
        codigo.push_back ((std::uint8_t) acumulado);

    // A length byte reaches 255 at most: 600 bytes become blocks of 255, 255 and 90.
    for (size_t i = 0; i < codigo.size(); i += 255)
    {
        const auto n = juce::jmin ((size_t) 255, codigo.size() - i);
        s.writeByte ((char) n);
        s.write (codigo.data() + i, n);
    }
    s.writeByte (0);
    s.writeByte (';');

    return s.getMemoryBlock();
}

// A picture with long runs (which make long codes) and noise (which makes
// the code-equals-next case), over a palette of `cores` colours.
inline Gif gifDeTeste (int largura, int altura, int cores, juce::int64 semente)
{
    Gif gif;
    gif.largura = largura;
    gif.altura = altura;
    juce::Random aleatorio (semente);

    // One seeded generator feeds palette and noise in a fixed order, so equal arguments give equal
    // pictures. Indices are bytes, so cores must be 1 to 256.
    for (int i = 0; i < cores; ++i)
        gif.paleta.push_back ((juce::uint32) aleatorio.nextInt() & 0xffffffu);

    for (int y = 0; y < altura; ++y)
        for (int x = 0; x < largura; ++x)
            gif.indices.push_back ((std::uint8_t) ((y % 3 == 0) ? (x / 7) % cores : aleatorio.nextInt (cores)));

    return gif;
}
} // namespace teste
