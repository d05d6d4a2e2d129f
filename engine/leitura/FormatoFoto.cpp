/*
 * Recognises a picture by its leading bytes, measures it from its headers and picks its decoder.
 * The table in formatosFoto ties each format's test, measurer and decoder together, and
 * formatoDaFoto returns the first row whose test accepts the data. decodificarFoto reaches a
 * decoder only after the picture's size has been measured and accepted.
 */
#include "FormatoFoto.h"

#include "ImagemGif.h"
#include "ImagemJpeg.h"
#include "ImagemPng.h"
#include "ImagemWebP.h"

#include <webp/decode.h>

#include <cstdint>
#include <cstring>

namespace
{
using Byte = unsigned char;

std::uint32_t be32 (const Byte* p) { return (std::uint32_t (p[0]) << 24) | (std::uint32_t (p[1]) << 16) | (std::uint32_t (p[2]) << 8) | p[3]; }
int be16 (const Byte* p) { return (p[0] << 8) | p[1]; }
int le16 (const Byte* p) { return p[0] | (p[1] << 8); }

bool ehPng (const Byte* d, size_t n) { return n >= 4 && d[1] == 'P' && d[2] == 'N' && d[3] == 'G'; }
bool ehJpeg (const Byte* d, size_t n) { return n >= 24 && d[0] == 0xff && d[1] == 0xd8 && d[2] == 0xff; }
bool ehGif (const Byte* d, size_t n) { return n >= 4 && d[0] == 'G' && d[1] == 'I' && d[2] == 'F'; }
bool ehWebp (const Byte* d, size_t n) { return n >= 12 && std::memcmp (d, "RIFF", 4) == 0 && std::memcmp (d + 8, "WEBP", 4) == 0; }

// libpng insists on IHDR as the first chunk, which holds the size.
bool medirPng (const Byte* d, size_t n, MedidaImagem& m)
{
    // The 8-byte signature and the chunk's 4-byte length come before the type at offset 12, so
    // width sits at 16 and height at 20, and 24 bytes cover both.
    if (n < 24 || std::memcmp (d + 12, "IHDR", 4) != 0)
        return false;

    const auto w = be32 (d + 16), h = be32 (d + 20);
    // Anything above 0x7fffffff would not fit the int fields below.
    if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu)
        return false;

    m.largura = (int) w;
    m.altura = (int) h;
    return true;
}

// libjpeg sizes the image from the frame header (SOFn); walk the marker segments
// up to the first one.
bool medirJpeg (const Byte* d, size_t n, MedidaImagem& m)
{
    size_t i = 2; // after SOI

    while (i < n)
    {
        if (d[i] != 0xff)
            return false;

        while (i < n && d[i] == 0xff) // fill bytes
            ++i;
        if (i >= n)
            return false;

        const auto marcador = d[i++];

        if (marcador == 0x01 || (marcador >= 0xd0 && marcador <= 0xd8))
            continue; // no length

        if (marcador == 0xd9 || marcador == 0xda)
            return false; // end of image, or scan data before any frame header

        if (i + 2 > n)
            return false;

        // The length counts its own two bytes but not the marker, so less than 2 is invalid, and
        // adding it to i lands on the next marker.
        const auto comprimento = (size_t) be16 (d + i);
        if (comprimento < 2 || i + comprimento > n)
            return false;

        // 0xc4, 0xc8 and 0xcc lie inside the SOF range but are not frame headers, so they are
        // skipped like other segments.
        const bool quadro = marcador >= 0xc0 && marcador <= 0xcf
                         && marcador != 0xc4 && marcador != 0xc8 && marcador != 0xcc;
        if (quadro)
        {
            if (comprimento < 7)
                return false;

            // Two length bytes and one precision byte come first, then the height, and the width
            // after it.
            m.altura = be16 (d + i + 3);
            m.largura = be16 (d + i + 5);
            return m.largura > 0 && m.altura > 0;
        }

        i += comprimento;
    }

    return false;
}

// A GIF is decoded at the size of its first image descriptor, not at the
// logical screen's; walk the blocks up to it.
bool medirGif (const Byte* d, size_t n, MedidaImagem& m)
{
    if (n < 13)
        return false;

    size_t i = 13;
    // The low three bits give the size of the global colour table: 7 means 2 << 7 = 256 entries of
    // 3 bytes, so 768 bytes are skipped.
    if ((d[10] & 0x80) != 0)
        i += 3 * (size_t (2) << (d[10] & 7));

    while (i < n)
    {
        const auto bloco = d[i++];

        if (bloco == ';')
            return false;

        if (bloco == '!')
        {
            if (i >= n)
                return false;
            ++i; // label

            // data sub-blocks up to the empty one
            for (;;)
            {
                if (i >= n)
                    return false;
                const auto tamanho = d[i++];
                if (tamanho == 0)
                    break;
                // This may jump past the end of the data; the test at the top of the loop catches
                // that before the next read.
                i += tamanho;
            }
            continue;
        }

        if (bloco != ',')
            continue;

        if (i + 9 > n)
            return false;

        // The descriptor starts with the left and top positions, two bytes each, so the size
        // begins at offset 4, low byte first.
        m.largura = le16 (d + i + 4);
        m.altura = le16 (d + i + 6);
        return m.largura > 0 && m.altura > 0;
    }

    return false;
}

bool medirWebp (const Byte* d, size_t n, MedidaImagem& m)
{
    int w = 0, h = 0;
    if (WebPGetInfo (d, n, &w, &h) == 0 || w <= 0 || h <= 0)
        return false;

    m.largura = w;
    m.altura = h;
    return true;
}
} // namespace

const std::array<FormatoFoto, 4>& formatosFoto()
{
    // Being static, the table outlives each call, so the pointer that formatoDaFoto returns into
    // it stays valid.
    static const std::array<FormatoFoto, 4> formatos { {
        { "PNG", ehPng, medirPng, ImagemPng::decodificar },
        { "JPEG", ehJpeg, medirJpeg, ImagemJpeg::decodificar },
        { "GIF", ehGif, medirGif, ImagemGif::decodificar },
        { "WebP", ehWebp, medirWebp, ImagemWebP::decodificar },
    } };
    return formatos;
}

const FormatoFoto* formatoDaFoto (const void* dados, size_t tamanho)
{
    const auto* bytes = static_cast<const Byte*> (dados);
    if (bytes == nullptr)
        return nullptr;

    for (auto& formato : formatosFoto())
        if (formato.reconhece (bytes, tamanho))
            return &formato;

    return nullptr;
}

juce::Image decodificarFoto (const void* dados, size_t tamanho)
{
    MedidaImagem medida;
    // A size that cannot be measured or is not accepted gives a null image before any decoder
    // runs.
    if (! medirImagem (dados, tamanho, medida) || ! medidaAceitavel (medida))
        return {};

    const auto* formato = formatoDaFoto (dados, tamanho);
    return formato != nullptr ? formato->decodificar (dados, tamanho) : juce::Image();
}
