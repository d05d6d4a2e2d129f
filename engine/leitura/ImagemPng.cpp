#include "ImagemPng.h"

#include "MedidaImagem.h"

#include <png.h>

#include <cstring>
#include <vector>

juce::Image ImagemPng::decodificar (const void* dados, size_t tamanho)
{
    if (dados == nullptr || tamanho == 0)
        return {};

    png_image png;
    std::memset (&png, 0, sizeof (png));
    png.version = PNG_IMAGE_VERSION;

    if (png_image_begin_read_from_memory (&png, dados, tamanho) == 0)
        return {};

    const MedidaImagem medida { (int) juce::jmin (png.width, (png_uint_32) 0x7fffffff),
                                (int) juce::jmin (png.height, (png_uint_32) 0x7fffffff) };
    if (! medidaAceitavel (medida))
    {
        png_image_free (&png);
        return {};
    }

    const bool temAlfa = (png.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    png.format = PNG_FORMAT_RGBA;

    const auto passo = (size_t) PNG_IMAGE_ROW_STRIDE (png);
    std::vector<png_byte> rgba (PNG_IMAGE_BUFFER_SIZE (png, passo));

    if (png_image_finish_read (&png, nullptr, rgba.data(), (png_int_32) passo, nullptr) == 0)
    {
        png_image_free (&png);
        return {};
    }

    const int largura = medida.largura, altura = medida.altura;
    juce::Image imagem (temAlfa ? juce::Image::ARGB : juce::Image::RGB, largura, altura, false);
    {
        juce::Image::BitmapData pixels (imagem, juce::Image::BitmapData::writeOnly);

        for (int y = 0; y < altura; ++y)
        {
            const auto* origem = rgba.data() + (size_t) y * passo;

            for (int x = 0; x < largura; ++x, origem += 4)
            {
                auto* destino = pixels.getPixelPointer (x, y);

                if (temAlfa)
                {
                    // JUCE keeps ARGB pixels premultiplied; libpng gives them straight.
                    juce::PixelARGB p (origem[3], origem[0], origem[1], origem[2]);
                    p.premultiply();
                    *reinterpret_cast<juce::PixelARGB*> (destino) = p;
                }
                else
                {
                    reinterpret_cast<juce::PixelRGB*> (destino)->setARGB (0xff, origem[0], origem[1], origem[2]);
                }
            }
        }
    }

    return imagem;
}
