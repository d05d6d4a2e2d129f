// A pedal's picture: decoding (PNG, JPEG, GIF, WebP), the picture name
// taken from the sheet, pictures that claim absurd sizes, and the average
// colour sampled on a grid.

#include "BundleDeTeste.h"
#include "GifDeTeste.h"
#include "leitura/FormatoFoto.h"
#include "leitura/ImagemJpeg.h"
#include "leitura/ImagemPng.h"
#include "leitura/ImagemWebP.h"
#include "leitura/MedidaImagem.h"

#include <gtest/gtest.h>

#include <webp/encode.h>

#include <vector>

namespace
{
// The constructor is told not to clear the pixels because the fill right after sets each of them.
// An RGB image has no alpha, so the colour's alpha is not kept.
juce::Image imagemLisa (int largura, int altura, juce::Colour cor)
{
    juce::Image imagem (juce::Image::RGB, largura, altura, false);
    imagem.clear (imagem.getBounds(), cor);
    return imagem;
}

// The result depends only on the picture, so tests may encode the same one again and get the same
// file.
juce::MemoryBlock comoPng (const juce::Image& imagem)
{
    juce::MemoryBlock dados;
    juce::MemoryOutputStream saida (dados, false);
    juce::PNGImageFormat().writeImageToStream (imagem, saida);
    // The stream is still alive when the block is returned. Flushing first trims the block to the
    // bytes written, so getSize() is the true file length, which the cut-file cases rely on.
    saida.flush();
    return dados;
}

// Top quality keeps a plain colour close enough for the tolerance of 3 a channel used below.
juce::MemoryBlock comoJpeg (const juce::Image& imagem)
{
    juce::MemoryBlock dados;
    juce::MemoryOutputStream saida (dados, false);
    juce::JPEGImageFormat jpeg;
    jpeg.setQuality (1.0f);
    jpeg.writeImageToStream (imagem, saida);
    saida.flush();
    return dados;
}

// Straight (not premultiplied) RGBA, row by row, encoded without loss.
juce::MemoryBlock comoWebP (int largura, int altura, const std::vector<uint8_t>& rgba)
{
    uint8_t* saida = nullptr;
    // If the encoder fails the size is 0 and the block comes back empty, so tests that depend on
    // the file check its size.
    const auto tamanho = WebPEncodeLosslessRGBA (rgba.data(), largura, altura, largura * 4, &saida);
    // The block takes its own copy, which is why the encoder's buffer can be freed on the next
    // line.
    juce::MemoryBlock dados (saida, tamanho);
    WebPFree (saida);
    return dados;
}

// A 1x1 GIF whose only pixel is palette entry 0, pure red.
const uint8_t gifVermelho[] = { 'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0,
                                0xff, 0, 0, 0, 0, 0,
                                ',', 0, 0, 0, 0, 1, 0, 1, 0, 0,
                                2, 2, 0x44, 1, 0, ';' };

// Reads a bundle whose sheet names `foto` as its picture.
PedalInfo comFoto (const juce::File& bundle, const juce::String& foto)
{
    // JSON::toString quotes and escapes the name, so backslashes and an empty name still make a
    // valid sheet. This replaces the whole sheet written by bundleNovo but leaves the picture
    // files beside it alone.
    pastaDaFicha (bundle).getChildFile ("ficha.json")
        .replaceWithText ("{ \"id\": \"p\", \"foto\": " + juce::JSON::toString (foto) + " }");
    PedalInfo info;
    // Reading must succeed even when the picture name is refused: a bad picture costs the pedal
    // its photo, not its record.
    EXPECT_TRUE (lerFicha (bundle, info));
    return info;
}

// The sheet names no picture, so the reader falls back to "foto.png". Tests that need another name
// go through comFoto.
juce::File bundleNovo (const juce::String& nome)
{
    return teste::criarBundle (teste::pastaNova (nome), "Pedal.vst3", "{ \"id\": \"p\" }");
}

// Reads the bundle as it stands, so the picture must be in place before the call.
PedalInfo lerBundle (const juce::File& bundle)
{
    PedalInfo info;
    EXPECT_TRUE (lerFicha (bundle, info));
    return info;
}
} // namespace

// Whatever the sampling step, a plain picture must average to exactly its own colour. The sizes go
// from a single pixel to a narrow, tall 3x500.
TEST (FotoPedal, CorMediaDeUmaFotoLisa)
{
    struct Caso { int largura, altura; juce::uint32 cor; };
    const Caso casos[] = { { 1, 1, 0xffffffff }, { 39, 17, 0xffffffff }, { 400, 300, 0xffffffff },
                           { 120, 80, 0xff000000 }, { 64, 64, 0xff336699 }, { 3, 500, 0xff10e0a0 } };

    for (auto& c : casos)
    {
        const auto bundle = bundleNovo ("fotoLisa");
        teste::gravarPng (bundle, "foto.png", imagemLisa (c.largura, c.altura, juce::Colour (c.cor)));

        const auto info = lerBundle (bundle);
        ASSERT_TRUE (info.foto.isValid()) << c.largura << "x" << c.altura;
        EXPECT_EQ (info.foto.getWidth(), c.largura);
        EXPECT_EQ (info.foto.getHeight(), c.altura);
        EXPECT_EQ (info.cor, c.cor) << c.largura << "x" << c.altura;
    }
}

TEST (FotoPedal, SemFotoOuIndecifravel)
{
    // No picture file at all.
    const auto semFoto = lerBundle (bundleNovo ("semFoto"));
    // Without a picture the colour is the fixed grey 0xff3a3a3a, which the tests below use as the
    // sign that a photo was refused.
    EXPECT_FALSE (semFoto.foto.isValid());
    EXPECT_EQ (semFoto.cor, 0xff3a3a3au);

    struct Caso { const char* nome; juce::MemoryBlock dados; };
    const auto png = comoPng (imagemLisa (8, 8, juce::Colours::white));
    // A PNG's signature takes 8 bytes and its header chunk 25, so 33 bytes hold a full header and
    // no pixel data. The false WebP needs an explicit length because it contains zero bytes, where
    // a plain string would end.
    const Caso casos[] = {
        { "vazio", {} },
        { "texto", juce::MemoryBlock ("nao sou uma foto", 16) },
        { "PNG cortado", juce::MemoryBlock (png.getData(), png.getSize() / 2) },
        { "so o cabecalho do PNG", juce::MemoryBlock (png.getData(), 33) },
        { "WebP falso", juce::MemoryBlock ("RIFF\x10\0\0\0WEBPVP8 garbage", 24) },
    };

    for (auto& c : casos)
    {
        const auto bundle = bundleNovo ("fotoRuim");
        // All the cases are stored under the default name, so only their contents can make them
        // fail.
        teste::gravarBytes (bundle, "foto.png", c.dados.getData(), c.dados.getSize());

        const auto info = lerBundle (bundle);
        EXPECT_FALSE (info.foto.isValid()) << c.nome;
        EXPECT_EQ (info.cor, 0xff3a3a3au) << c.nome;
        EXPECT_EQ (info.id, "p") << c.nome; // the record itself is kept
    }

    // A folder where the picture should be.
    const auto pasta = bundleNovo ("fotoPasta");
    // A path that exists but is not a file must count as no picture.
    pastaDaFicha (pasta).getChildFile ("foto.png").createDirectory();
    EXPECT_FALSE (lerBundle (pasta).foto.isValid());
}

// The sampling step grows with the width: 1 up to 40 pixels, 2 at 80, 10 at 400. The white pixel
// sits at an odd column and an odd row, so any step above 1 misses it.
TEST (FotoPedal, AmostraCadaPixelAbaixoDe40DeLargura)
{
    // Black with one white pixel at (1, 1): found only when every column
    // and every row is sampled. 1 white of 78 samples: 255/78 = 3.27.
    juce::Image imagem = imagemLisa (39, 2, juce::Colours::black);
    imagem.setPixelAt (1, 1, juce::Colours::white);

    const auto bundle = bundleNovo ("amostra39");
    teste::gravarPng (bundle, "foto.png", imagem);
    EXPECT_EQ (lerBundle (bundle).cor, 0xff030303u);

    // At 40 pixels the step is still 1; at 80 it becomes 2 and (1, 1) is skipped.
    for (auto [largura, cor] : { std::pair<int, juce::uint32> { 40, 0xff030303u }, { 80, 0xff000000u } })
    {
        // At width 40 there are 80 samples and 255 / 80 = 3.19 rounds to 3. At width 80 a step of
        // 2 takes only row 0 of the two rows, so the average is pure black.
        auto outra = imagemLisa (largura, 2, juce::Colours::black);
        outra.setPixelAt (1, 1, juce::Colours::white);
        const auto b = bundleNovo ("amostraLargura");
        teste::gravarPng (b, "foto.png", outra);
        EXPECT_EQ (lerBundle (b).cor, cor) << largura;
    }
}

// The step comes from the width and is used for the rows too, so the height only changes how many
// rows are sampled.
TEST (FotoPedal, AmostraACada10PixelsCom400DeLargura)
{
    // Red exactly where a step of 10 in both directions samples, blue
    // everywhere else: the average comes out pure red.
    for (auto altura : { 400, 25, 1 })
    {
        // Height 400 gives 40 x 40 = 1600 samples, height 25 gives rows 0, 10 and 20, and height 1
        // gives row 0 alone. One blue sample among them would spoil the pure red.
        auto imagem = imagemLisa (400, altura, juce::Colours::blue);
        for (int y = 0; y < altura; y += 10)
            for (int x = 0; x < 400; x += 10)
                imagem.setPixelAt (x, y, juce::Colours::red);

        const auto bundle = bundleNovo ("amostra400");
        teste::gravarPng (bundle, "foto.png", imagem);
        EXPECT_EQ (lerBundle (bundle).cor, 0xffff0000u) << altura;
    }

    // The rows in between are never looked at.
    auto listrada = imagemLisa (400, 20, juce::Colours::black);
    // Row 5 lies between the sampled rows 0 and 10, so a full white line leaves the average black.
    for (int x = 0; x < 400; ++x)
        listrada.setPixelAt (x, 5, juce::Colours::white);
    const auto bundle = bundleNovo ("amostraLinhas");
    teste::gravarPng (bundle, "foto.png", listrada);
    EXPECT_EQ (lerBundle (bundle).cor, 0xff000000u);
}

// Each channel is averaged on its own and halves round up, so 127.5 becomes 128 and 75.5 becomes
// 76. Truncating would give 127 and 75.
TEST (FotoPedal, MediaPorCanalArredondada)
{
    // Two samples: (255, 0, 100) and (0, 0, 51): means 127.5, 0 and 75.5.
    auto imagem = imagemLisa (2, 1, juce::Colour (0xffff0064));
    imagem.setPixelAt (1, 0, juce::Colour (0xff000033));

    const auto bundle = bundleNovo ("media");
    teste::gravarPng (bundle, "foto.png", imagem);
    const auto cor = lerBundle (bundle).cor;
    // The colour is packed as 0xAARRGGBB, so the shifts take out alpha, red and green in turn, and
    // the last mask blue.
    EXPECT_EQ (cor >> 24, 0xffu);
    EXPECT_EQ ((cor >> 16) & 0xff, 128u);
    EXPECT_EQ ((cor >> 8) & 0xff, 0u);
    EXPECT_EQ (cor & 0xff, 76u);
}

// The average uses the colour without its alpha, and the result is always expected to be opaque.
TEST (FotoPedal, TransparenciaNaoEntraNaCor)
{
    juce::Image imagem (juce::Image::ARGB, 4, 4, true);
    // The image stores this premultiplied, with red at about half. The average has to undo that,
    // or it would come out as a dark red near 128.
    imagem.clear (imagem.getBounds(), juce::Colour (0x80ff0000));

    const auto bundle = bundleNovo ("alfa");
    teste::gravarPng (bundle, "foto.png", imagem);
    const auto info = lerBundle (bundle);
    ASSERT_TRUE (info.foto.isValid());
    // Red at full strength, not halved by the alpha (give or take the
    // rounding of premultiplying on the way into and out of the PNG).
    const auto cor = juce::Colour (info.cor);
    EXPECT_EQ (cor.getAlpha(), 255);
    EXPECT_GE (cor.getRed(), 245);
    EXPECT_EQ (cor.getGreen(), 0);
    EXPECT_EQ (cor.getBlue(), 0);

    // A fully transparent picture has no colour left to average.
    juce::Image vazia (juce::Image::ARGB, 4, 4, true);
    const auto b = bundleNovo ("alfaZero");
    teste::gravarPng (b, "foto.png", vazia);
    // The picture decoded, so the colour is black and not the grey that stands for a missing
    // photo.
    EXPECT_EQ (lerBundle (b).cor, 0xff000000u);
}

// The format is found from the contents, so a JPEG or WebP stored as "foto.png" must load like any
// other.
TEST (FotoPedal, FormatosJpegGifEWebP)
{
    const auto jpeg = bundleNovo ("jpeg");
    const auto dadosJpeg = comoJpeg (imagemLisa (16, 16, juce::Colour (0xff3366cc)));
    teste::gravarBytes (jpeg, "foto.png", dadosJpeg.getData(), dadosJpeg.getSize()); // the name does not matter
    const auto infoJpeg = lerBundle (jpeg);
    ASSERT_TRUE (infoJpeg.foto.isValid());
    const auto c = juce::Colour (infoJpeg.cor);
    // JPEG goes through another colour space and rounds on the way, so the channels are compared
    // with a small margin.
    EXPECT_NEAR (c.getRed(), 0x33, 3);
    EXPECT_NEAR (c.getGreen(), 0x66, 3);
    EXPECT_NEAR (c.getBlue(), 0xcc, 3);

    const auto gif = bundleNovo ("gif");
    teste::gravarBytes (gif, "foto.gif", gifVermelho, sizeof (gifVermelho));
    // The sheet has to name this file, since only "foto.png" is found without being named.
    const auto infoGif = comFoto (gif, "foto.gif");
    ASSERT_TRUE (infoGif.foto.isValid());
    EXPECT_EQ (infoGif.foto.getWidth(), 1);
    EXPECT_EQ (infoGif.cor, 0xffff0000u);

    // WebP: 2x2, three opaque colours and one half-transparent white.
    const std::vector<uint8_t> rgba = { 255, 0, 0, 255,    0, 255, 0, 255,
                                        0, 0, 255, 255,    255, 255, 255, 128 };
    // Lossless encoding lets the three opaque pixels be compared exactly.
    const auto dadosWebp = comoWebP (2, 2, rgba);
    ASSERT_GT (dadosWebp.getSize(), 0u);

    const auto webp = bundleNovo ("webp");
    teste::gravarBytes (webp, "foto.webp", dadosWebp.getData(), dadosWebp.getSize());
    const auto info = comFoto (webp, "foto.webp");
    ASSERT_TRUE (info.foto.isValid());
    EXPECT_EQ (info.foto.getWidth(), 2);
    EXPECT_EQ (info.foto.getHeight(), 2);
    EXPECT_EQ (info.foto.getPixelAt (0, 0), juce::Colour (0xffff0000));
    EXPECT_EQ (info.foto.getPixelAt (1, 0), juce::Colour (0xff00ff00));
    EXPECT_EQ (info.foto.getPixelAt (0, 1), juce::Colour (0xff0000ff));
    EXPECT_EQ (info.foto.getPixelAt (1, 1).getAlpha(), 128);
    // Premultiplying by alpha 128 and dividing back loses a little, hence the margin on white.
    EXPECT_NEAR (info.foto.getPixelAt (1, 1).getRed(), 255, 2);
    // Means (1.99, 1.99, 1.99) / 4 of 255 with the white's alpha ignored.
    const auto m = juce::Colour (info.cor);
    // Each channel is 255 in two of the four pixels, so the mean is 510 / 4 = 127.5. Weighting the
    // white by its alpha would give about 96 instead.
    EXPECT_NEAR (m.getRed(), 128, 1);
    EXPECT_NEAR (m.getGreen(), 128, 1);
    EXPECT_NEAR (m.getBlue(), 128, 1);

    // Named "foto.png" it is still found as WebP.
    const auto disfarcada = bundleNovo ("webpDisfarcada");
    teste::gravarBytes (disfarcada, "foto.png", dadosWebp.getData(), dadosWebp.getSize());
    EXPECT_TRUE (lerBundle (disfarcada).foto.isValid());
}

TEST (FotoPedal, FormatoWebP)
{
    const auto webp = comoWebP (3, 1, { 10, 20, 30, 255, 10, 20, 30, 255, 10, 20, 30, 255 });
    const auto* formato = formatoDaFoto (webp.getData(), webp.getSize());
    // formatoDaFoto returns a pointer to the format's entry, or null when no format recognises the
    // bytes, so it must be checked before use.
    ASSERT_NE (formato, nullptr);
    EXPECT_STREQ (formato->nome, "WebP");

    const auto imagem = formato->decodificar (webp.getData(), webp.getSize());
    ASSERT_TRUE (imagem.isValid());
    EXPECT_EQ (imagem.getFormat(), juce::Image::ARGB);
    // The three pixels are equal and opaque: 10, 20, 30 is 0x0a, 0x14, 0x1e, and premultiplying
    // changes nothing at alpha 255.
    EXPECT_EQ (imagem.getPixelAt (2, 0), juce::Colour (0xff0a141e));

    const auto png = comoPng (imagemLisa (2, 2, juce::Colours::red));
    EXPECT_NE (formatoDaFoto (png.getData(), png.getSize()), formato);

    // The WebP mark takes 12 bytes: "RIFF", a 4-byte size and "WEBP". Both inputs stop short of
    // that, the second by a single byte, and must be refused without reading past their end.
    EXPECT_EQ (formatoDaFoto ("RIFF", 4), nullptr);
    EXPECT_EQ (formatoDaFoto ("RIFF\0\0\0\0WEB", 11), nullptr);
}

// Recognition must not overlap: if two formats claimed one file, the order of the list would
// silently decide which decoder runs.
TEST (FotoPedal, CadaArquivoTemUmSoFormato)
{
    const auto& formatos = formatosFoto();
    // A new format has to be added here and to the cases below. Another test also relies on PNG
    // being the first entry.
    ASSERT_EQ (formatos.size(), 4u);
    EXPECT_STREQ (formatos[0].nome, "PNG");
    EXPECT_STREQ (formatos[1].nome, "JPEG");
    EXPECT_STREQ (formatos[2].nome, "GIF");
    EXPECT_STREQ (formatos[3].nome, "WebP");

    const auto imagem = imagemLisa (5, 3, juce::Colours::teal);
    struct Caso { const char* formato; juce::MemoryBlock dados; };
    // The WebP case is 2x1 pixels of 4 bytes each, hence 8 bytes. The last two cases, plain text
    // and an empty block, belong to no format.
    const Caso casos[] = { { "PNG", comoPng (imagem) },
                           { "JPEG", comoJpeg (imagem) },
                           { "GIF", juce::MemoryBlock (gifVermelho, sizeof (gifVermelho)) },
                           { "WebP", comoWebP (2, 1, std::vector<uint8_t> (8, 90)) },
                           { nullptr, juce::MemoryBlock ("nao sou uma foto", 16) },
                           { nullptr, {} } };

    for (auto& c : casos)
    {
        const auto* bytes = static_cast<const unsigned char*> (c.dados.getData());
        // Counts the formats that claim the bytes. Asking formatoDaFoto alone would show one match
        // and hide a second.
        int donos = 0;
        for (auto& f : formatos)
            donos += f.reconhece (bytes, c.dados.getSize()) ? 1 : 0;

        const auto* formato = formatoDaFoto (c.dados.getData(), c.dados.getSize());
        // Unknown bytes must be refused at each level: no recogniser, no format and no picture.
        if (c.formato == nullptr)
        {
            EXPECT_EQ (donos, 0);
            EXPECT_EQ (formato, nullptr);
            EXPECT_FALSE (decodificarFoto (c.dados.getData(), c.dados.getSize()).isValid());
            continue;
        }

        EXPECT_EQ (donos, 1) << c.formato;
        ASSERT_NE (formato, nullptr) << c.formato;
        EXPECT_STREQ (formato->nome, c.formato);

        MedidaImagem m;
        // The size read from the header is what the limit is checked against, so it has to match
        // what the decoder really produces.
        ASSERT_TRUE (formato->medir (bytes, c.dados.getSize(), m)) << c.formato;
        const auto foto = decodificarFoto (c.dados.getData(), c.dados.getSize());
        ASSERT_TRUE (foto.isValid()) << c.formato;
        EXPECT_EQ (foto.getWidth(), m.largura) << c.formato;
        EXPECT_EQ (foto.getHeight(), m.altura) << c.formato;
    }
}

// A picture name may only point to a file directly in the sheet's folder. Separators of both
// kinds, a leading "~" and any ".." are refused.
TEST (FotoPedal, NomesDeFotoQueSaemDaPasta)
{
    const auto branca = comoPng (imagemLisa (4, 4, juce::Colours::white));

    struct Caso { const char* nome; bool valida; };
    const Caso casos[] = {
        { "foto.png", true },
        { "outra foto.png", true },
        { "../foto.png", false },
        { "..", false },
        { "..\\foto.png", false },
        { "sub/foto.png", false },
        { "sub\\foto.png", false },
        { "~/foto.png", false },
        { "~foto.png", false },
        { "", false },
        { "foto..png", false }, // harmless, but any ".." is refused
    };

    for (auto& c : casos)
    {
        const auto bundle = bundleNovo ("nomesDeFoto");
        // This is the folder that holds ficha.json, and picture names are looked up relative to
        // it.
        const auto folha = pastaDaFicha (bundle);

        // Put a decodable picture everywhere each name could lead to.
        for (auto* lugar : { "foto.png", "outra foto.png", "sub/foto.png", "sub\\foto.png", "~foto.png", "foto..png", "..\\foto.png" })
            teste::gravarBytes (bundle, lugar, branca.getData(), branca.getSize());
        // This is where "../foto.png" would lead, and the copy in the home folder is where
        // "~/foto.png" would. With real pictures in place, a refused name fails because of the
        // name and not because the file is missing.
        folha.getParentDirectory().getChildFile ("foto.png").replaceWithData (branca.getData(), branca.getSize());
        teste::home().getChildFile ("foto.png").replaceWithData (branca.getData(), branca.getSize());

        const auto info = comFoto (bundle, c.nome);
        EXPECT_EQ (info.foto.isValid(), c.valida) << c.nome;
        // The white picture makes the two outcomes easy to tell apart: white when it was loaded,
        // the fallback grey when it was not.
        EXPECT_EQ (info.cor, c.valida ? 0xffffffffu : 0xff3a3a3au) << c.nome;
    }

    // An absolute path to a real picture elsewhere is refused as well.
    const auto fora = teste::home().getChildFile ("fora.png");
    // The file exists and decodes, so only its absolute path can be the reason for refusing it.
    fora.replaceWithData (branca.getData(), branca.getSize());
    const auto info = comFoto (bundleNovo ("nomeAbsoluto"), fora.getFullPathName());
    EXPECT_FALSE (info.foto.isValid());
    EXPECT_EQ (info.cor, 0xff3a3a3au);
}

// Sizes are read from the first bytes of a file without decoding any pixels. Each width differs
// from its height wherever the picture can be chosen, so swapped values would show.
TEST (FotoPedal, TamanhoLidoDoCabecalho)
{
    MedidaImagem m;

    const auto png = comoPng (imagemLisa (37, 21, juce::Colours::red));
    ASSERT_TRUE (medirImagem (png.getData(), png.getSize(), m));
    EXPECT_EQ (m.largura, 37);
    EXPECT_EQ (m.altura, 21);

    const auto jpeg = comoJpeg (imagemLisa (45, 19, juce::Colours::red));
    ASSERT_TRUE (medirImagem (jpeg.getData(), jpeg.getSize(), m));
    EXPECT_EQ (m.largura, 45);
    EXPECT_EQ (m.altura, 19);

    ASSERT_TRUE (medirImagem (gifVermelho, sizeof (gifVermelho), m));
    EXPECT_EQ (m.largura, 1);
    EXPECT_EQ (m.altura, 1);

    const auto webp = comoWebP (3, 2, std::vector<uint8_t> (3 * 2 * 4, 200));
    ASSERT_TRUE (medirImagem (webp.getData(), webp.getSize(), m));
    EXPECT_EQ (m.largura, 3);
    EXPECT_EQ (m.altura, 2);

    // A PNG keeps its width in bytes 16 to 19 and its height in 20 to 23, so any prefix shorter
    // than 24 bytes cannot give a size.
    for (size_t n = 0; n < 24; ++n)
        EXPECT_FALSE (medirImagem (png.getData(), n, m)) << n;
    // Thirty bytes of this JPEG end before its frame header, where the size is kept.
    EXPECT_FALSE (medirImagem (jpeg.getData(), 30, m));
    // Twenty bytes of this GIF end at the comma that opens the image, before the image's own width
    // and height.
    EXPECT_FALSE (medirImagem (gifVermelho, 20, m));
    EXPECT_FALSE (medirImagem ("texto qualquer", 14, m));
    // A null pointer is refused even when the length claims there is data.
    EXPECT_FALSE (medirImagem (nullptr, 100, m));

    // Two limits apply: a side of at most 16384 and an area of at most 4096 * 4096 = 16777216
    // pixels, which 16384 * 1024 also reaches exactly. 16385 x 1 breaks the first, 4097 x 4096 the
    // second, and a side of 0 is refused as well.
    EXPECT_TRUE (medidaAceitavel ({ 4096, 4096 }));
    EXPECT_TRUE (medidaAceitavel ({ 16384, 1024 }));
    EXPECT_FALSE (medidaAceitavel ({ 16385, 1 }));
    EXPECT_FALSE (medidaAceitavel ({ 4097, 4096 }));
    EXPECT_FALSE (medidaAceitavel ({ 0, 10 }));
}

TEST (FotoPedal, FotoQueDizSerEnormeNaoEDecodificada)
{
    // Each file is a few bytes whose header claims tens of thousands of
    // pixels a side: a decoder would allocate gigabytes before noticing.
    auto png = comoPng (imagemLisa (2, 2, juce::Colours::red));
    // The header's width and height are big-endian, so 0x0000ea60 reads as 60000.
    auto* p = static_cast<uint8_t*> (png.getData());
    p[16] = 0; p[17] = 0; p[18] = 0xea; p[19] = 0x60; // 60000 wide
    p[20] = 0; p[21] = 0; p[22] = 0xea; p[23] = 0x60; // 60000 high

    auto gif = juce::MemoryBlock (gifVermelho, sizeof (gifVermelho));
    auto* g = static_cast<uint8_t*> (gif.getData());
    g[23] = 0xff; g[24] = 0xff; g[25] = 0xff; g[26] = 0xff; // first image 65535 x 65535

    auto jpeg = comoJpeg (imagemLisa (8, 8, juce::Colours::red));
    MedidaImagem m;
    // The untouched file must measure correctly first, so that the result after the edit can be
    // put down to the edit.
    ASSERT_TRUE (medirImagem (jpeg.getData(), jpeg.getSize(), m));
    {
        // Rewrite the frame header's size in place.
        auto* j = static_cast<uint8_t*> (jpeg.getData());
        // The search starts after the two-byte start marker and looks for ff c0, the baseline
        // frame header. After the marker come a 2-byte length, a 1-byte precision, then height and
        // width, which puts them at offsets 5 to 8. The loop bound keeps those offsets inside the
        // block.
        for (size_t i = 2; i + 9 < jpeg.getSize(); ++i)
            if (j[i] == 0xff && j[i + 1] == 0xc0)
            {
                j[i + 5] = 0xff; j[i + 6] = 0xdc; j[i + 7] = 0xff; j[i + 8] = 0xdc; // 65500 x 65500
                break;
            }
    }
    // Measuring again proves the edit reached the frame header. If the marker had not been found,
    // the file would still say 8 x 8 and this would fail.
    ASSERT_TRUE (medirImagem (jpeg.getData(), jpeg.getSize(), m));
    EXPECT_EQ (m.largura, 65500);

    // A small WebP that must decode at the end, showing that the large one is refused for its size
    // and not for its format.
    auto webp = comoWebP (2, 2, std::vector<uint8_t> (16, 255));

    for (auto* dados : { &png, &gif, &jpeg })
    {
        const auto bundle = bundleNovo ("enorme");
        teste::gravarBytes (bundle, "foto.png", dados->getData(), dados->getSize());
        const auto info = lerBundle (bundle);
        EXPECT_FALSE (info.foto.isValid());
        EXPECT_EQ (info.cor, 0xff3a3a3au);
    }

    // WebP refuses through the same limit (checked on a size the encoder can make).
    const auto grande = comoWebP (4097, 4097, std::vector<uint8_t> ((size_t) 4097 * 4097 * 4, 255));
    ASSERT_GT (grande.getSize(), 0u);
    EXPECT_FALSE (ImagemWebP::decodificar (grande.getData(), grande.getSize()).isValid());
    EXPECT_TRUE (ImagemWebP::decodificar (webp.getData(), webp.getSize()).isValid());
}

TEST (FotoPedal, FormatosPngEJpegProprios)
{
    // Without alpha a PNG comes back RGB, with alpha premultiplied ARGB,
    // the way JUCE's own loader gives them.
    auto rgb = imagemLisa (3, 2, juce::Colour (0xff102030));
    // The changed pixel is the last one of the last row, so a wrong row stride or a swapped
    // channel order would show there.
    rgb.setPixelAt (2, 1, juce::Colour (0xffa0b0c0));
    // Both temporary blocks live until the call has returned, and encoding the same picture twice
    // gives the same length, so the pointer and size agree.
    const auto semAlfa = ImagemPng::decodificar (comoPng (rgb).getData(), comoPng (rgb).getSize());
    ASSERT_TRUE (semAlfa.isValid());
    EXPECT_EQ (semAlfa.getFormat(), juce::Image::RGB);
    EXPECT_EQ (semAlfa.getPixelAt (0, 0), juce::Colour (0xff102030));
    EXPECT_EQ (semAlfa.getPixelAt (2, 1), juce::Colour (0xffa0b0c0));

    // The image starts cleared, so the second pixel stays fully transparent and forces the file to
    // carry alpha.
    juce::Image argb (juce::Image::ARGB, 2, 1, true);
    argb.setPixelAt (0, 0, juce::Colour (0xffff8000));
    const auto dados = comoPng (argb);
    const auto comAlfa = ImagemPng::decodificar (dados.getData(), dados.getSize());
    ASSERT_TRUE (comAlfa.isValid());
    EXPECT_EQ (comAlfa.getFormat(), juce::Image::ARGB);
    EXPECT_EQ (comAlfa.getPixelAt (0, 0), juce::Colour (0xffff8000));
    EXPECT_EQ (comAlfa.getPixelAt (1, 0).getAlpha(), 0);

    // The same pixels as JUCE's loader on a sound file.
    const auto daJuce = juce::ImageFileFormat::loadFrom (dados.getData(), dados.getSize());
    EXPECT_EQ (daJuce.getPixelAt (0, 0), comAlfa.getPixelAt (0, 0));

    const auto dadosJpeg = comoJpeg (imagemLisa (9, 7, juce::Colours::white));
    const auto j = ImagemJpeg::decodificar (dadosJpeg.getData(), dadosJpeg.getSize());
    ASSERT_TRUE (j.isValid());
    EXPECT_EQ (j.getFormat(), juce::Image::RGB);
    EXPECT_EQ (j.getWidth(), 9);
    EXPECT_EQ (j.getHeight(), 7);
    // White is compared without a margin: at quality 1.0 a plain white picture must survive the
    // JPEG round trip unchanged.
    EXPECT_EQ (j.getPixelAt (4, 3), juce::Colours::white);

    const auto* formato = formatoDaFoto (dadosJpeg.getData(), dadosJpeg.getSize());
    ASSERT_NE (formato, nullptr);
    EXPECT_STREQ (formato->nome, "JPEG");
    // Entry 0 is PNG, and its recogniser must turn down JPEG bytes.
    EXPECT_FALSE (formatosFoto()[0].reconhece (static_cast<const unsigned char*> (dadosJpeg.getData()), dadosJpeg.getSize()));
}

// The file goes through carregarFoto, the path a real pedal's picture takes, and the outcome of
// each attempt is only counted, since either is acceptable.
TEST (FotoPedal, FotosDanificadasNaoDerrubam)
{
    // Every cut and a few thousand flipped bytes of a picture in each
    // format: each must decode or be refused, never crash. JUCE's own PNG
    // and GIF loaders died on these within the first few hundred.
    auto imagem = imagemLisa (24, 16, juce::Colours::darkorange);
    // A diagonal of different colours gives the encoders something to store beyond one plain area.
    // The largest value, 23 * 0x0a0b0c, still fits in 24 bits, so alpha stays at 0xff.
    for (int x = 0; x < 24; ++x)
        imagem.setPixelAt (x, x % 16, juce::Colour ((juce::uint32) (0xff000000 | (x * 0x0a0b0c))));

    std::vector<uint8_t> rgba;
    // All the values fit in a byte: at most 230, 225, 128 and 223. Alpha runs from 200 to 223, so
    // the WebP file has to carry an alpha channel.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 24; ++x)
            for (auto v : { x * 10, y * 15, 128, 200 + (x % 50) })
                rgba.push_back ((uint8_t) v);

    struct Caso { const char* nome; juce::MemoryBlock dados; };
    const Caso casos[] = { { "PNG", comoPng (imagem) },
                           { "JPEG", comoJpeg (imagem) },
                           { "GIF", teste::gravarGif (teste::gifDeTeste (24, 16, 16, 77)) },
                           { "WebP", comoWebP (24, 16, rgba) } };

    const auto bundle = bundleNovo ("danificadas");
    const auto arquivo = pastaDaFicha (bundle).getChildFile ("foto.png");
    // The fixed seed makes the damage the same on every run, so a failure can be repeated.
    juce::Random aleatorio (20240601);
    int validas = 0, recusadas = 0;

    const auto provar = [&] (const void* dados, size_t tamanho)
    {
        // One file is overwritten for each attempt, so the attempts must run one after another.
        arquivo.replaceWithData (dados, tamanho);
        const auto foto = carregarFoto (arquivo);
        (foto.isValid() ? validas : recusadas)++;
        // The average colour is asked for even when the picture was refused, and must be opaque in
        // both cases.
        EXPECT_EQ (corMedia (foto) >> 24, 0xffu);
    };

    for (auto& c : casos)
    {
        SCOPED_TRACE (c.nome);
        const auto* original = static_cast<const uint8_t*> (c.dados.getData());
        const auto tamanho = c.dados.getSize();

        // Covers each length from an empty file to one byte short of the whole.
        for (size_t n = 0; n < tamanho; ++n)
            provar (original, n);

        for (int i = 0; i < 1500; ++i)
        {
            // Every round starts from a new copy of the sound file, so damage does not pile up
            // from one round to the next.
            juce::MemoryBlock copia (c.dados);
            auto* bytes = static_cast<uint8_t*> (copia.getData());
            // One to four bytes are overwritten. A position can come up twice or receive the value
            // it already had, so a round may change fewer bytes than drawn, or none.
            const int trocas = 1 + aleatorio.nextInt (4);
            for (int t = 0; t < trocas; ++t)
                bytes[aleatorio.nextInt ((int) tamanho)] = (uint8_t) aleatorio.nextInt (256);
            provar (copia.getData(), copia.getSize());
        }
    }

    // Both outcomes must occur. A loader that refused everything, or accepted everything, would
    // otherwise pass without the damage having tested it.
    EXPECT_GT (validas, 0);
    EXPECT_GT (recusadas, 0);
}
