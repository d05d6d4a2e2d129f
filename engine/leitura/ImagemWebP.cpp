#include "ImagemWebP.h"

#include "MedidaImagem.h"

#include <webp/decode.h>

#include <cstring>
#include <vector>

juce::Image ImagemWebP::decodificar (const void* dados, size_t tamanho)
{
    const auto* bytes = static_cast<const uint8_t*> (dados);

    MedidaImagem medida;
    if (bytes == nullptr || tamanho < 12
        || std::memcmp (bytes, "RIFF", 4) != 0 || std::memcmp (bytes + 8, "WEBP", 4) != 0
        || ! medirImagem (bytes, tamanho, medida) || ! medidaAceitavel (medida))
        return {};

    const int largura = medida.largura, altura = medida.altura;
    const auto passo = (size_t) largura * 4;
    std::vector<uint8_t> rgba (passo * (size_t) altura);

    if (WebPDecodeRGBAInto (bytes, tamanho, rgba.data(), rgba.size(), (int) passo) == nullptr)
        return {};

    // JUCE keeps ARGB pixels premultiplied; libwebp gives them straight.
    juce::Image imagem (juce::Image::ARGB, largura, altura, false);
    {
        juce::Image::BitmapData pixels (imagem, juce::Image::BitmapData::writeOnly);

        for (int y = 0; y < altura; ++y)
        {
            const auto* origem = rgba.data() + (size_t) y * passo;

            for (int x = 0; x < largura; ++x, origem += 4)
            {
                juce::PixelARGB p (origem[3], origem[0], origem[1], origem[2]);
                p.premultiply();
                *reinterpret_cast<juce::PixelARGB*> (pixels.getPixelPointer (x, y)) = p;
            }
        }
    }

    return imagem;
}
