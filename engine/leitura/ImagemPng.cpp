/*
 * Decodes a PNG in two steps: libpng first reads the header, the size is checked, and only then is
 * the JUCE image allocated and filled in place. The png_image structure carries libpng's state
 * between the steps, so leaving in between must free it.
 */
#include "ImagemPng.h"

#include "MedidaImagem.h"

#include <png.h>

#include <cstring>

namespace
{
// The libpng layouts of JUCE's pixels, whose byte order follows the machine's.
constexpr auto formatoRgb = juce::PixelRGB::indexB == 0 ? PNG_FORMAT_BGR : PNG_FORMAT_RGB;
constexpr auto formatoArgb = juce::PixelARGB::indexA == 3 ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
} // namespace

juce::Image ImagemPng::decodificar (const void* dados, size_t tamanho)
{
    if (dados == nullptr || tamanho == 0)
        return {};

    png_image png;
    std::memset (&png, 0, sizeof (png));
    // libpng requires a zeroed structure with its version set before the first call.
    png.version = PNG_IMAGE_VERSION;

    if (png_image_begin_read_from_memory (&png, dados, tamanho) == 0)
        return {};

    // Clamped so that the unsigned size cannot turn negative as an int; a clamped side is still
    // far too large to be accepted.
    const MedidaImagem medida { (int) juce::jmin (png.width, (png_uint_32) 0x7fffffff),
                                (int) juce::jmin (png.height, (png_uint_32) 0x7fffffff) };
    if (! medidaAceitavel (medida))
    {
        png_image_free (&png);
        return {};
    }

    // Read now, because png.format is overwritten below with the output layout.
    const bool temAlfa = (png.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    const int largura = medida.largura, altura = medida.altura;
    juce::Image imagem (temAlfa ? juce::Image::ARGB : juce::Image::RGB, largura, altura, false);
    {
        juce::Image::BitmapData pixels (imagem, juce::Image::BitmapData::writeOnly);

        // libpng writes straight into the picture, in JUCE's byte order.
        png.format = temAlfa ? formatoArgb : formatoRgb;
        // The stride is compared first: a different pixel size would make libpng's rows disagree
        // with the image's memory.
        if (pixels.pixelStride != (int) PNG_IMAGE_PIXEL_SIZE (png.format)
            || png_image_finish_read (&png, nullptr, pixels.data, pixels.lineStride, nullptr) == 0)
        {
            png_image_free (&png);
            return {};
        }

        // JUCE keeps ARGB pixels premultiplied; libpng gives them straight.
        if (temAlfa)
            for (int y = 0; y < altura; ++y)
                for (auto* p = reinterpret_cast<juce::PixelARGB*> (pixels.getLinePointer (y)), *fim = p + largura; p != fim; ++p)
                    p->premultiply();
    }

    return imagem;
}
