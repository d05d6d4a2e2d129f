// The PNG, JPEG and WebP decoders write straight into the picture's own
// pixels: every kind of file those formats hold comes out pixel for pixel
// as the libraries' plain RGB(A) output gives it, premultiplied the way JUCE
// keeps ARGB pixels, at widths whose rows carry padding.

#include "leitura/FormatoFoto.h"
#include "leitura/ImagemJpeg.h"
#include "leitura/ImagemPng.h"
#include "leitura/ImagemWebP.h"

#include <gtest/gtest.h>

#include <png.h>
#include <webp/decode.h>
#include <webp/encode.h>

#include <cstring>
#include <vector>

namespace
{
// The seed alone decides the bytes, so a failing case comes back with the same picture on every
// run.
std::vector<uint8_t> bytesAleatorios (size_t n, int semente)
{
    juce::Random aleatorio (semente);
    std::vector<uint8_t> v (n);
    for (auto& b : v)
        b = (uint8_t) aleatorio.nextInt (256);
    return v;
}

// A PNG of the given libpng layout, `largura` x `altura`, random pixels.
juce::MemoryBlock pngDoTipo (png_uint_32 formato, int largura, int altura, int semente)
{
    // libpng's simplified API wants the struct zeroed and its version set before any call. The
    // size macros further down read format, width and height, so those must be filled in first.
    png_image png;
    std::memset (&png, 0, sizeof (png));
    png.version = PNG_IMAGE_VERSION;
    png.format = formato;
    png.width = (png_uint_32) largura;
    png.height = (png_uint_32) altura;

    std::vector<uint8_t> mapa;
    // Only palette formats carry a colour map. The channel count is 3 or 4 bytes an entry, so 16
    // entries take 48 or 64 bytes. The shifted seed keeps the palette from repeating the pixel
    // bytes.
    if ((formato & PNG_FORMAT_FLAG_COLORMAP) != 0)
    {
        png.colormap_entries = 16;
        mapa = bytesAleatorios (16 * PNG_IMAGE_SAMPLE_CHANNELS (formato), semente + 1);
    }

    // The macro follows the layout: a palette picture takes one byte a pixel, a linear one two
    // bytes a channel. A 7x5 16-bit RGBA picture needs 7 * 4 * 2 * 5 = 280 bytes.
    const auto pixels = bytesAleatorios (PNG_IMAGE_SIZE (png), semente);
    png_alloc_size_t tamanho = 0;
    // With a null buffer libpng writes nothing and only stores the needed size in `tamanho`. A
    // stride of 0 means rows without gaps, and the 0 before the pixels keeps 16-bit samples at 16
    // bits. A failure returns an empty block, which the caller asserts against.
    if (png_image_write_to_memory (&png, nullptr, &tamanho, 0, pixels.data(), 0, mapa.empty() ? nullptr : mapa.data()) == 0)
        return {};

    juce::MemoryBlock dados (tamanho);
    // Here `tamanho` goes in as the buffer's capacity, so this call must describe exactly the
    // picture that was measured.
    if (png_image_write_to_memory (&png, dados.getData(), &tamanho, 0, pixels.data(), 0, mapa.empty() ? nullptr : mapa.data()) == 0)
        return {};
    return dados;
}

// Pixel for pixel, as stored, against straight RGBA rows: premultiplied for
// an ARGB picture, alpha ignored for an RGB one.
int diferentes (const juce::Image& imagem, const std::vector<uint8_t>& rgba, bool comAlfa)
{
    // BitmapData shows the bytes as stored. getPixelAt would undo the premultiplication and hide a
    // rounding difference.
    const juce::Image::BitmapData pixels (imagem, juce::Image::BitmapData::readOnly);
    int n = 0;

    for (int y = 0; y < imagem.getHeight(); ++y)
        for (int x = 0; x < imagem.getWidth(); ++x)
        {
            // The reference rows are packed while the picture's may be padded, so only the picture
            // goes through getPixelPointer. At width 33 the pixel (2, 1) starts at reference byte
            // (33 + 2) * 4 = 140.
            const auto* o = rgba.data() + ((size_t) y * (size_t) imagem.getWidth() + (size_t) x) * 4;
            const auto* p = pixels.getPixelPointer (x, y);

            if (comAlfa)
            {
                // The reference bytes run R, G, B, A but the constructor takes alpha first.
                // Comparing the whole 32-bit word checks alpha together with the colours.
                juce::PixelARGB esperado (o[3], o[0], o[1], o[2]);
                esperado.premultiply();
                n += reinterpret_cast<const juce::PixelARGB*> (p)->getNativeARGB() != esperado.getNativeARGB() ? 1 : 0;
            }
            else
            {
                const auto* q = reinterpret_cast<const juce::PixelRGB*> (p);
                n += q->getRed() != o[0] || q->getGreen() != o[1] || q->getBlue() != o[2] ? 1 : 0;
            }
        }
    return n;
}
} // namespace

// Each file is decoded twice, by libpng into plain RGBA and by ImagemPng into a JUCE image, and
// the two must agree exactly.
TEST (FormatoFoto, PngDeCadaTipoPixelAPixel)
{
    struct Caso { const char* nome; png_uint_32 formato; };
    const Caso casos[] = { { "cinza", PNG_FORMAT_GRAY },
                           { "cinza com alfa", PNG_FORMAT_GA },
                           { "RGB", PNG_FORMAT_RGB },
                           { "RGBA", PNG_FORMAT_RGBA },
                           { "RGB 16 bits", PNG_FORMAT_LINEAR_RGB },
                           { "RGBA 16 bits", PNG_FORMAT_LINEAR_RGB_ALPHA },
                           { "paleta", PNG_FORMAT_RGB_COLORMAP },
                           { "paleta com alfa", PNG_FORMAT_RGBA_COLORMAP } };

    // RGB rows of 1, 3, 7 and 33 pixels are 3, 9, 21 and 99 bytes, none a multiple of four, so a
    // decoder that ignored the line stride would shift every row after the first. 64 pixels give
    // 192 bytes, which need no padding.
    for (auto& c : casos)
        for (auto [largura, altura] : { std::pair { 1, 1 }, { 3, 2 }, { 7, 5 }, { 33, 9 }, { 64, 3 } })
        {
            SCOPED_TRACE (juce::String (c.nome) + " " + juce::String (largura) + "x" + juce::String (altura));
            const auto dados = pngDoTipo (c.formato, largura, altura, largura * 31 + altura);
            ASSERT_GT (dados.getSize(), 0u);

            png_image png;
            std::memset (&png, 0, sizeof (png));
            png.version = PNG_IMAGE_VERSION;
            ASSERT_NE (png_image_begin_read_from_memory (&png, dados.getData(), dados.getSize()), 0);
            // This has to be read before the next line: the format still describes the file here,
            // and the RGBA asked for afterwards has the alpha flag whatever the file holds.
            const bool comAlfa = (png.format & PNG_FORMAT_FLAG_ALPHA) != 0;
            png.format = PNG_FORMAT_RGBA;
            std::vector<uint8_t> rgba (PNG_IMAGE_SIZE (png));
            // No background colour is needed, because the output keeps its alpha channel.
            ASSERT_NE (png_image_finish_read (&png, nullptr, rgba.data(), 0, nullptr), 0);

            const auto imagem = ImagemPng::decodificar (dados.getData(), dados.getSize());
            ASSERT_TRUE (imagem.isValid());
            EXPECT_EQ (imagem.getFormat(), comAlfa ? juce::Image::ARGB : juce::Image::RGB);
            EXPECT_EQ (imagem.getWidth(), largura);
            EXPECT_EQ (imagem.getHeight(), altura);
            EXPECT_EQ (diferentes (imagem, rgba, comAlfa), 0);
        }
}

TEST (FormatoFoto, JpegComoOCarregadorDaJuce)
{
    // JUCE's own loader asks libjpeg for RGB rows, as the plain output.
    for (auto formato : { juce::Image::RGB, juce::Image::SingleChannel })
        for (auto [largura, altura] : { std::pair { 1, 1 }, { 5, 3 }, { 17, 11 }, { 101, 40 } })
        {
            SCOPED_TRACE (juce::String (largura) + "x" + juce::String (altura));
            juce::Image origem (formato, largura, altura, false);
            juce::Random aleatorio (largura + altura);
            // The OR forces alpha to 255, since JPEG has no alpha to keep.
            for (int y = 0; y < altura; ++y)
                for (int x = 0; x < largura; ++x)
                    origem.setPixelAt (x, y, juce::Colour ((juce::uint32) aleatorio.nextInt() | 0xff000000u));

            juce::MemoryBlock dados;
            {
                // The inner scope matters: the stream trims the block to the bytes written when it
                // is destroyed, so `dados` may be read only after the closing brace.
                juce::MemoryOutputStream saida (dados, false);
                juce::JPEGImageFormat jpeg;
                jpeg.setQuality (0.9f);
                ASSERT_TRUE (jpeg.writeImageToStream (origem, saida));
            }

            // Both decoders get the same bytes and are compared with each other, not with
            // `origem`, which the lossy encoding has changed.
            const auto nossa = ImagemJpeg::decodificar (dados.getData(), dados.getSize());
            const auto daJuce = juce::ImageFileFormat::loadFrom (dados.getData(), dados.getSize());
            ASSERT_TRUE (nossa.isValid());
            ASSERT_TRUE (daJuce.isValid());
            // A single-channel source must come back as RGB too.
            EXPECT_EQ (nossa.getFormat(), juce::Image::RGB);
            int n = 0;
            for (int y = 0; y < altura; ++y)
                for (int x = 0; x < largura; ++x)
                    n += nossa.getPixelAt (x, y) != daJuce.getPixelAt (x, y) ? 1 : 0;
            EXPECT_EQ (n, 0);
        }
}

// Lossless and lossy files are both covered, with random alpha, so premultiplication is tested at
// many strengths.
TEST (FormatoFoto, WebPPixelAPixel)
{
    for (auto [largura, altura] : { std::pair { 1, 1 }, { 3, 2 }, { 29, 7 } })
        for (bool semPerda : { true, false })
        {
            SCOPED_TRACE (juce::String (largura) + "x" + juce::String (altura) + (semPerda ? " sem perda" : ""));
            const auto origem = bytesAleatorios ((size_t) largura * (size_t) altura * 4, largura * 7 + altura);

            uint8_t* saida = nullptr;
            // The encoder allocates `saida` and returns 0 on failure. The bytes are copied into a
            // MemoryBlock before WebPFree releases them.
            const auto tamanho = semPerda ? WebPEncodeLosslessRGBA (origem.data(), largura, altura, largura * 4, &saida)
                                          : WebPEncodeRGBA (origem.data(), largura, altura, largura * 4, 80.0f, &saida);
            ASSERT_GT (tamanho, 0u);
            const juce::MemoryBlock dados (saida, tamanho);
            WebPFree (saida);

            std::vector<uint8_t> rgba ((size_t) largura * (size_t) altura * 4);
            // The reference is libwebp's straight RGBA read from the same file, because at quality
            // 80 the pixels differ from `origem`.
            ASSERT_NE (WebPDecodeRGBAInto (static_cast<const uint8_t*> (dados.getData()), dados.getSize(),
                                           rgba.data(), rgba.size(), largura * 4), nullptr);

            const auto imagem = ImagemWebP::decodificar (dados.getData(), dados.getSize());
            ASSERT_TRUE (imagem.isValid());
            EXPECT_EQ (imagem.getFormat(), juce::Image::ARGB);
            EXPECT_EQ (diferentes (imagem, rgba, true), 0);
        }
}
