/*
 * Walks a GIF's blocks in file order with one shared cursor: screen header, palette, extensions,
 * then the first image, which ends the walk. That image's sub-blocks are joined into one buffer,
 * expanded by decodificarLzw into palette indices, and painted row by row with the palette and
 * transparent index gathered on the way. A failure before the pixel data gives an invalid image;
 * after that point, whatever was decoded is kept.
 */
#include "ImagemGif.h"

#include "MedidaImagem.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

namespace
{
using Byte = std::uint8_t;

constexpr int maiorTabela = 4096; // 12-bit codes

// Cursor over the caller's bytes, which it does not own. byte() and le16() check nothing, so a
// tem() covering them must come first.
struct Leitor
{
    const Byte* dados;
    size_t tamanho;
    size_t pos = 0;

    // Subtracting keeps a large n from overflowing a sum; it relies on pos never passing tamanho.
    bool tem (size_t n) const { return n <= tamanho - pos; }
    Byte byte() { return dados[pos++]; }
    int le16() { const int v = dados[pos] | (dados[pos + 1] << 8); pos += 2; return v; }
};

// Appends the data sub-blocks that follow up to the empty one; false when
// the file ends first.
bool lerSubBlocos (Leitor& leitor, std::vector<Byte>* destino)
{
    for (;;)
    {
        if (! leitor.tem (1))
            return false;

        const auto n = leitor.byte();
        if (n == 0)
            return true;

        if (! leitor.tem (n))
            return false;

        // A null destino only skips the blocks, as done for extensions.
        if (destino != nullptr)
            destino->insert (destino->end(), leitor.dados + leitor.pos, leitor.dados + leitor.pos + n);
        leitor.pos += n;
    }
}

// Without the table flag the palette is left as it was, so an image with no table of its own uses
// the screen's.
bool lerPaleta (Leitor& leitor, Byte bandeiras, std::vector<juce::uint32>& paleta)
{
    if ((bandeiras & 0x80) == 0)
        return true;

    // The low three bits give 2 to 256 colours: flags 0x87 mean 2 << 7 = 256 entries, 768 bytes.
    const size_t cores = size_t (2) << (bandeiras & 7);
    if (! leitor.tem (cores * 3))
        return false;

    paleta.resize (cores);
    for (auto& cor : paleta)
    {
        const juce::uint32 r = leitor.byte(), g = leitor.byte(), b = leitor.byte();
        cor = 0xff000000u | (r << 16) | (g << 8) | b;
    }
    return true;
}

// LZW with every index checked: a code beyond the table, a first code that
// is no literal, or running out of data ends the picture where it stands.
void decodificarLzw (const std::vector<Byte>& codigo, int tamanhoMinimo, std::vector<int>& indices)
{
    // The two codes after the literals are reserved, so new entries start at limpar + 2. With
    // tamanhoMinimo 2, literals are 0 to 3, limpar is 4, fim is 5, the first entry is 6 and codes
    // start 3 bits wide.
    const int limpar = 1 << tamanhoMinimo;
    const int fim = limpar + 1;

    std::array<std::uint16_t, maiorTabela> prefixo {};
    std::array<Byte, maiorTabela> sufixo {};
    // One slot beyond the table size, for the literal pushed after the chain walk has filled the
    // rest.
    std::array<Byte, maiorTabela + 1> pilha {};

    for (int i = 0; i < limpar; ++i)
        sufixo[(size_t) i] = (Byte) i;

    int bits = tamanhoMinimo + 1;
    int proximo = limpar + 2;
    int anterior = -1;
    Byte primeiro = 0;

    size_t bit = 0;
    const size_t totalBits = codigo.size() * 8;
    size_t escritos = 0;

    while (escritos < indices.size() && bit + (size_t) bits <= totalBits)
    {
        int valor = 0;
        // Codes are packed from the lowest bit up and may straddle bytes: at 3 bits, 0x8C gives 4
        // and then 1.
        for (int j = 0; j < bits; ++j, ++bit)
            valor |= ((codigo[bit >> 3] >> (bit & 7)) & 1) << j;

        if (valor == limpar)
        {
            // The old entries need no wiping: lowering proximo puts them out of reach until they
            // are overwritten.
            bits = tamanhoMinimo + 1;
            proximo = limpar + 2;
            anterior = -1;
            continue;
        }

        if (valor == fim)
            return;

        if (anterior < 0)
        {
            if (valor > limpar)
                return;

            primeiro = (Byte) valor;
            indices[escritos++] = valor;
            anterior = valor;
            continue;
        }

        if (valor > proximo || valor >= maiorTabela)
            return;

        size_t topo = 0;
        int c = valor;

        // The code may name the entry about to be added: the previous string plus its own first
        // index. With tamanhoMinimo 2, codes 4, 1, 6 reach here with proximo 6 and anterior 1, so
        // 6 yields 1, 1.
        if (valor == proximo)
        {
            pilha[topo++] = primeiro;
            c = anterior;
        }

        // Follows the chain from its last index back to its literal. A prefix is always an older,
        // smaller code, so the walk ends.
        while (c >= limpar)
        {
            if (topo >= maiorTabela || c == prefixo[(size_t) c])
                return;
            pilha[topo++] = sufixo[(size_t) c];
            c = prefixo[(size_t) c];
        }

        primeiro = (Byte) c;
        pilha[topo++] = primeiro;

        // Once the table is full, decoding goes on with the existing entries until a clear code.
        if (proximo < maiorTabela)
        {
            prefixo[(size_t) proximo] = (std::uint16_t) anterior;
            sufixo[(size_t) proximo] = primeiro;
            ++proximo;

            // Widens as soon as the next entry needs another bit: at 3 bits, storing entry 7 makes
            // proximo 8 and the width 4.
            if (proximo == (1 << bits) && bits < 12)
                ++bits;
        }

        anterior = valor;

        // The stack holds the string backwards, so popping restores its order; excess indices are
        // dropped at the picture's end.
        while (topo > 0 && escritos < indices.size())
            indices[escritos++] = pilha[--topo];
    }
}
} // namespace

juce::Image ImagemGif::decodificar (const void* dados, size_t tamanho)
{
    if (dados == nullptr)
        return {};

    Leitor leitor { static_cast<const Byte*> (dados), tamanho };

    // 13 bytes cover the signature and the whole screen header, so the reads up to the palette
    // need no further check.
    if (! leitor.tem (13)
        || (std::memcmp (leitor.dados, "GIF87a", 6) != 0 && std::memcmp (leitor.dados, "GIF89a", 6) != 0))
        return {};

    leitor.pos = 6;
    const auto larguraTela = leitor.le16();
    const auto alturaTela = leitor.le16();
    if (larguraTela <= 0 || alturaTela <= 0)
        return {};

    const auto bandeirasTela = leitor.byte();
    leitor.pos += 2; // background colour, aspect ratio

    std::vector<juce::uint32> paleta;
    if (! lerPaleta (leitor, bandeirasTela, paleta))
        return {};

    int transparente = -1;

    while (leitor.tem (1))
    {
        const auto bloco = leitor.byte();

        if (bloco == ';')
            return {};

        if (bloco == '!')
        {
            if (! leitor.tem (1))
                return {};

            const auto rotulo = leitor.byte();

            // Only peeks at the block without moving the cursor, because lerSubBlocos below must
            // start at its size byte. The 5 bytes are that size and the four fields read here.
            if (rotulo == 0xf9 && leitor.tem (5) && leitor.dados[leitor.pos] >= 4)
            {
                const auto* controle = leitor.dados + leitor.pos + 1;
                if ((controle[0] & 1) != 0)
                    transparente = controle[3];
            }

            if (! lerSubBlocos (leitor, nullptr))
                return {};
            continue;
        }

        // An unknown byte between blocks is stepped over.
        if (bloco != ',')
            continue;

        if (! leitor.tem (9))
            return {};

        leitor.pos += 4; // left, top
        const auto largura = leitor.le16();
        const auto altura = leitor.le16();
        const auto bandeiras = leitor.byte();

        // Must come before the index buffer and the image are allocated from these sizes.
        if (! medidaAceitavel ({ largura, altura }))
            return {};

        if (! lerPaleta (leitor, bandeiras, paleta))
            return {};

        if (! leitor.tem (1))
            return {};

        // Literal codes stand for palette indices, so at most 8 bits.
        const int tamanhoMinimo = leitor.byte();
        if (tamanhoMinimo < 1 || tamanhoMinimo > 8)
            return {};

        // A file cut inside its pixel data still shows what it has.
        std::vector<Byte> codigo;
        lerSubBlocos (leitor, &codigo);

        std::vector<int> indices ((size_t) largura * (size_t) altura, -1);
        decodificarLzw (codigo, tamanhoMinimo, indices);

        const bool comAlfa = transparente >= 0;
        // Created cleared, so pixels skipped below keep their zero value.
        juce::Image imagem (comAlfa ? juce::Image::ARGB : juce::Image::RGB, largura, altura, true);
        const bool entrelacada = (bandeiras & 0x40) != 0;

        juce::Image::BitmapData pixels (imagem, juce::Image::BitmapData::writeOnly);
        // Runs on across calls to linha, since indices are in file order; rows must therefore be
        // painted in the order the file stores them.
        size_t i = 0;

        const auto linha = [&] (int y)
        {
            for (int x = 0; x < largura; ++x, ++i)
            {
                const auto indice = indices[i];
                if (indice < 0)
                    continue; // never reached by the data

                // Transparency is tested first, so it holds even for an index beyond the palette.
                const auto argb = indice == transparente ? 0u
                                : (size_t) indice < paleta.size() ? paleta[(size_t) indice]
                                : 0xff000000u;

                // Either fully transparent or opaque, so already premultiplied.
                const juce::PixelARGB p ((juce::uint8) (argb >> 24), (juce::uint8) (argb >> 16),
                                         (juce::uint8) (argb >> 8), (juce::uint8) argb);
                auto* destino = pixels.getPixelPointer (x, y);
                if (comAlfa)
                    reinterpret_cast<juce::PixelARGB*> (destino)->set (p);
                else
                    reinterpret_cast<juce::PixelRGB*> (destino)->set (p);
            }
        };

        if (entrelacada)
        {
            // Interlaced rows come in four passes: a height of 10 gives rows 0, 8, then 4, then 2,
            // 6, then 1, 3, 5, 7, 9.
            const int inicios[] = { 0, 4, 2, 1 }, passos[] = { 8, 8, 4, 2 };
            for (int passe = 0; passe < 4; ++passe)
                for (int y = inicios[passe]; y < altura; y += passos[passe])
                    linha (y);
        }
        else
        {
            for (int y = 0; y < altura; ++y)
                linha (y);
        }

        return imagem;
    }

    return {};
}
