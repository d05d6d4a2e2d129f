// Our GIF loader: pictures written by a real LZW encoder come back pixel
// for pixel, and damaged files are
// decoded as far as they go or refused, never read out of bounds.

#include "GifDeTeste.h"
#include "leitura/FormatoFoto.h"
#include "leitura/ImagemGif.h"
#include "leitura/MedidaImagem.h"

#include <juce_graphics/juce_graphics.h>

#include <gtest/gtest.h>

namespace
{
juce::Image ler (const juce::MemoryBlock& dados)
{
    return ImagemGif::decodificar (dados.getData(), dados.getSize());
}

// The colour a GIF pixel should come back as.
juce::Colour esperada (const teste::Gif& gif, int x, int y)
{
    // Indices are row by row in display order even for an interlaced picture, so the same lookup
    // checks both and the decoder has to put the rows back in place.
    const int indice = gif.indices[(size_t) (y * gif.largura + x)];
    // Tested before the palette, since a transparent index has a colour there too. With -1 no
    // index matches and the whole picture is opaque.
    if (indice == gif.transparente)
        return juce::Colour (0x00000000);
    if (indice >= (int) gif.paleta.size())
        return juce::Colours::black;
    // Palette entries carry no alpha: 0xff0000 becomes 0xffff0000, opaque red.
    return juce::Colour (0xff000000u | gif.paleta[(size_t) indice]);
}

// Returns a count so that a broken decode of 300 x 200 gives one failure with a number, not 60000
// failures. It walks the size of `gif`, so callers compare the image's own size separately.
int pixelsDiferentes (const teste::Gif& gif, const juce::Image& imagem)
{
    int diferentes = 0;
    for (int y = 0; y < gif.altura; ++y)
        for (int x = 0; x < gif.largura; ++x)
            if (imagem.getPixelAt (x, y) != esperada (gif, x, y))
                ++diferentes;
    return diferentes;
}
} // namespace

TEST (ImagemGif, LePixelAPixel)
{
    struct Caso { int largura, altura, cores; bool entrelacada; int transparente; };
    const Caso casos[] = {
        { 1, 1, 2, false, -1 },
        { 7, 5, 4, false, -1 },
        { 40, 30, 16, false, -1 },
        { 40, 30, 16, true, -1 },
        { 13, 3, 16, true, -1 },   // fewer rows than the first interlace step
        { 33, 21, 8, false, 3 },
        { 33, 21, 8, true, 0 },
        { 300, 200, 256, false, -1 }, // enough codes to fill the table and reset it
        { 257, 9, 2, false, -1 },    // long runs: long chains
    };

    for (auto& c : casos)
    {
        // Both 40 x 30 cases pass the same arguments here (the last is 40030), so only the
        // interlace flag set below tells them apart.
        auto gif = teste::gifDeTeste (c.largura, c.altura, c.cores, c.largura * 1000 + c.altura);
        gif.entrelacada = c.entrelacada;
        gif.transparente = c.transparente;
        const auto dados = teste::gravarGif (gif);

        // The cases share the same assertion lines, so the trace is what names the failing one.
        SCOPED_TRACE (juce::String (c.largura) + "x" + juce::String (c.altura) + (c.entrelacada ? " entrelacada" : "")
                      + " transparente " + juce::String (c.transparente));

        const auto imagem = ler (dados);
        ASSERT_TRUE (imagem.isValid());
        EXPECT_EQ (imagem.getWidth(), c.largura);
        EXPECT_EQ (imagem.getHeight(), c.altura);
        // Index 0 is a valid transparent index, hence >= 0: only -1 should give an image without
        // alpha.
        EXPECT_EQ (imagem.getFormat(), c.transparente >= 0 ? juce::Image::ARGB : juce::Image::RGB);
        EXPECT_EQ (pixelsDiferentes (gif, imagem), 0);

        // The size reader is a separate path from the decoder, and both have to agree on the same
        // bytes.
        MedidaImagem m;
        ASSERT_TRUE (medirImagem (dados.getData(), dados.getSize(), m));
        EXPECT_EQ (m.largura, c.largura);
        EXPECT_EQ (m.altura, c.altura);
    }
}

TEST (ImagemGif, IndiceAlemDaPaletaFicaPreto)
{
    teste::Gif gif;
    gif.largura = 4;
    gif.altura = 1;
    gif.paleta = { 0xff0000, 0x00ff00 };   // two colours, codes for four
    gif.indices = { 0, 1, 2, 3 };

    const auto imagem = ler (teste::gravarGif (gif));
    ASSERT_TRUE (imagem.isValid());
    EXPECT_EQ (imagem.getPixelAt (0, 0), juce::Colour (0xffff0000));
    EXPECT_EQ (imagem.getPixelAt (1, 0), juce::Colour (0xff00ff00));
    EXPECT_EQ (imagem.getPixelAt (2, 0), juce::Colours::black);
    EXPECT_EQ (imagem.getPixelAt (3, 0), juce::Colours::black);
}

TEST (ImagemGif, DadosCortadosMostramOQueHa)
{
    auto gif = teste::gifDeTeste (64, 64, 16, 7);
    // A transparent index makes the image ARGB, which lets pixels the data never reached show as
    // 0x00000000 rather than as some opaque colour.
    gif.transparente = 15;
    const auto inteiro = teste::gravarGif (gif);

    // Cut in the middle of the pixel data: the start is there, the rest transparent.
    const juce::MemoryBlock metade (inteiro.getData(), inteiro.getSize() / 2);
    const auto imagem = ler (metade);
    ASSERT_TRUE (imagem.isValid());
    EXPECT_EQ (imagem.getPixelAt (0, 0), esperada (gif, 0, 0));
    EXPECT_EQ (imagem.getPixelAt (63, 63), juce::Colour (0x00000000));
}

TEST (ImagemGif, ArquivosSemImagem)
{
    const auto bom = teste::gravarGif (teste::gifDeTeste (5, 5, 4, 1));
    const auto* b = static_cast<const uint8_t*> (bom.getData());

    // Works on a copy, so each case differs from the good file only in its own bytes and `b` stays
    // valid for the others.
    const auto trocado = [&] (size_t pos, uint8_t valor)
    {
        juce::MemoryBlock m (bom);
        static_cast<uint8_t*> (m.getData())[pos] = valor;
        return m;
    };

    // Header 13 bytes, palette 4 x 3, descriptor from 25, code size at 35.
    ASSERT_EQ (b[25], ',');

    struct Caso { const char* nome; juce::MemoryBlock dados; };
    // Offset 4 is the version digit after "GIF8". Widths take two bytes, low byte first, so both
    // must be cleared: 6 and 7 for the screen, 30 and 31 (25 + 5) for the image. The code size at
    // 35 is tried on both sides of what a GIF allows: 0 is too small, 9 and 255 are above 8. The
    // 30-byte cut leaves only the first five bytes of the descriptor.
    const Caso casos[] = {
        { "vazio", {} },
        { "so o cabecalho", juce::MemoryBlock (b, 13) },
        { "outra versao", trocado (4, '8') },
        { "tela sem largura", [&] { auto m = trocado (6, 0); static_cast<uint8_t*> (m.getData())[7] = 0; return m; }() },
        { "fim antes da imagem", trocado (25, ';') },
        { "imagem sem largura", [&] { auto m = trocado (30, 0); static_cast<uint8_t*> (m.getData())[31] = 0; return m; }() },
        { "codigo de 0 bits", trocado (35, 0) },
        { "codigo de 9 bits", trocado (35, 9) },
        { "codigo de 255 bits", trocado (35, 255) },
        { "cortado no descritor", juce::MemoryBlock (b, 30) },
    };

    for (auto& c : casos)
        EXPECT_FALSE (ler (c.dados).isValid()) << c.nome;
}

TEST (ImagemGif, DanificadosNuncaLemForaDosLimites)
{
    auto interlacado = teste::gifDeTeste (37, 23, 16, 99);
    // Interlacing and transparency together send damaged data through the row reordering and the
    // alpha path as well.
    interlacado.entrelacada = true;
    interlacado.transparente = 2;

    const juce::MemoryBlock originais[] = { teste::gravarGif (teste::gifDeTeste (48, 32, 256, 5)),
                                            teste::gravarGif (interlacado),
                                            teste::gravarGif (teste::gifDeTeste (200, 3, 2, 11)) };
    // The fixed seed repeats the same damage on each run, so a failure can be reproduced.
    juce::Random aleatorio (4242);
    // Counts the damaged files that still decode. Without it the test would also pass if the
    // decoder refused everything.
    int validas = 0;

    for (auto& original : originais)
    {
        // Every shorter length, from 0 bytes to one less than the whole. Each block holds just its
        // n bytes, so a read past the end leaves the allocation, where a memory checker can see
        // it. Either result is accepted here.
        for (size_t n = 0; n < original.getSize(); ++n)
            if (ler (juce::MemoryBlock (original.getData(), n)).isValid())
                ++validas;

        for (int i = 0; i < 3000; ++i)
        {
            juce::MemoryBlock copia (original);
            auto* bytes = static_cast<uint8_t*> (copia.getData());
            // Makes one to three replacements: nextInt (3) gives 0 to 2, and a start of 3 runs
            // with t at 2, 1 and 0. Positions may repeat, and a byte may get its old value back.
            for (int t = 1 + aleatorio.nextInt (3); --t >= 0;)
                bytes[aleatorio.nextInt ((int) copia.getSize())] = (uint8_t) aleatorio.nextInt (256);

            const auto imagem = ler (copia);
            // Refusing a damaged file is a correct answer; only those that decode have a size to
            // compare.
            if (! imagem.isValid())
                continue;

            ++validas;

            // What decodes has the size the header reader announced.
            MedidaImagem m;
            ASSERT_TRUE (medirImagem (copia.getData(), copia.getSize(), m));
            EXPECT_EQ (m.largura, imagem.getWidth());
            EXPECT_EQ (m.altura, imagem.getHeight());
        }
    }

    EXPECT_GT (validas, 0);
}

TEST (ImagemGif, Formato)
{
    const auto dados = teste::gravarGif (teste::gifDeTeste (3, 3, 4, 3));
    // The format is found from the bytes alone, with no file name, and decoding then goes through
    // the entry it returned. The null check must stop the test before that entry is used.
    const auto* formato = formatoDaFoto (dados.getData(), dados.getSize());
    ASSERT_NE (formato, nullptr);
    EXPECT_STREQ (formato->nome, "GIF");
    EXPECT_TRUE (formato->decodificar (dados.getData(), dados.getSize()).isValid());

    EXPECT_EQ (formatoDaFoto ("GI", 2), nullptr);
}
