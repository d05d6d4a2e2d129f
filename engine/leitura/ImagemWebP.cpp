/*
 * Checks a WebP's container mark and size before allocating, then has libwebp decode into the JUCE
 * image's own memory and premultiplies the result. The image is ARGB even when the picture is
 * opaque.
 */
#include "ImagemWebP.h"

#include "MedidaImagem.h"

#include <webp/decode.h>

#include <cstring>

juce::Image ImagemWebP::decodificar (const void* dados, size_t tamanho)
{
    const auto* bytes = static_cast<const uint8_t*> (dados);

    MedidaImagem medida;
    // The marks are tested here because medirImagem accepts the other formats too. Bytes 4 to 7,
    // between them, are not compared.
    if (bytes == nullptr || tamanho < 12
        || std::memcmp (bytes, "RIFF", 4) != 0 || std::memcmp (bytes + 8, "WEBP", 4) != 0
        || ! medirImagem (bytes, tamanho, medida) || ! medidaAceitavel (medida))
        return {};

    const int largura = medida.largura, altura = medida.altura;
    juce::Image imagem (juce::Image::ARGB, largura, altura, false);
    {
        juce::Image::BitmapData pixels (imagem, juce::Image::BitmapData::writeOnly);
        // libwebp writes straight into the picture, in JUCE's byte order.
        const auto decodificarEm = juce::PixelARGB::indexA == 3 ? WebPDecodeBGRAInto : WebPDecodeARGBInto;
        // libwebp gets the buffer's size and returns null if the picture does not fit or fails to
        // decode.
        if (pixels.pixelStride != 4 || decodificarEm (bytes, tamanho, pixels.data, pixels.size, pixels.lineStride) == nullptr)
            return {};

        // JUCE keeps ARGB pixels premultiplied; libwebp gives them straight.
        for (int y = 0; y < altura; ++y)
            for (auto* p = reinterpret_cast<juce::PixelARGB*> (pixels.getLinePointer (y)), *fim = p + largura; p != fim; ++p)
                p->premultiply();
    }

    return imagem;
}
