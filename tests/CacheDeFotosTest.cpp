// Pedal pictures shared by every catalogue of the process: the records are
// the same whether the pictures come from the cache or are decoded, by one
// thread or many; a picture changed on disk or made unreadable is never
// served from the cache; processors share pixel memory, and the cache lets
// go of everything once no catalogue holds it.

#include "BundleDeTeste.h"
#include "CacheDeFotos.h"
#include "GifDeTeste.h"
#include "PedalCatalog.h"
#include "ZirvanoProcessor.h"

#include <gtest/gtest.h>

#include <webp/encode.h>

#include <sys/stat.h>
#include <unistd.h>

#include <thread>

namespace
{
// Diagonal stripes: pixels where x + y is a multiple of 3, such as (0, 0), (1, 2) and (2, 1), take
// the given colour, the others a rotated hue. With alpha those others are half transparent, so the
// picture mixes opaque and translucent pixels.
juce::Image imagemListrada (int largura, int altura, juce::Colour cor, bool comAlfa)
{
    juce::Image imagem (comAlfa ? juce::Image::ARGB : juce::Image::RGB, largura, altura, true);
    for (int y = 0; y < altura; ++y)
        for (int x = 0; x < largura; ++x)
            imagem.setPixelAt (x, y, (x + y) % 3 == 0 ? cor : cor.withRotatedHue (0.3f).withAlpha (comAlfa ? 0.5f : 1.0f));
    return imagem;
}

juce::MemoryBlock comoJpeg (const juce::Image& imagem)
{
    juce::MemoryBlock dados;
    juce::MemoryOutputStream saida (dados, false);
    juce::JPEGImageFormat().writeImageToStream (imagem, saida);
    // A MemoryOutputStream grows its block beyond what has been written. The flush trims it, so
    // the block's size is the length of the JPEG data.
    saida.flush();
    return dados;
}

juce::MemoryBlock comoWebP (int largura, int altura)
{
    std::vector<uint8_t> rgba ((size_t) largura * (size_t) altura * 4);
    // The bytes step by 37 and wrap at 256: the first pixel is 0, 37, 74, 111 and the second 148,
    // 185, 222, 3. Colour and alpha therefore both vary from pixel to pixel.
    for (size_t i = 0; i < rgba.size(); ++i)
        rgba[i] = (uint8_t) (i * 37);
    uint8_t* saida = nullptr;
    const auto tamanho = WebPEncodeLosslessRGBA (rgba.data(), largura, altura, largura * 4, &saida);
    // The encoder allocates its output itself. The block takes a copy, so that buffer can go back
    // through WebPFree before returning.
    juce::MemoryBlock dados (saida, tamanho);
    WebPFree (saida);
    return dados;
}

// A 1x1 GIF of one colour: the same number of bytes whatever the colour.
juce::MemoryBlock gifDeUmaCor (juce::uint32 rgb)
{
    teste::Gif gif;
    gif.largura = 1;
    gif.altura = 1;
    // The colour goes in palette entry 0, the one the single pixel points at. Two colours give
    // files that differ in their palette bytes and nowhere in length.
    gif.paleta = { rgb, 0 };
    gif.indices = { 0 };
    return teste::gravarGif (gif);
}

// Every pixel as stored.
bool mesmosPixels (const juce::Image& a, const juce::Image& b)
{
    // Two invalid images count as equal, one invalid and one valid do not. Settling this first
    // means pixel data is opened just for two valid images.
    if (a.isValid() != b.isValid())
        return false;
    if (! a.isValid())
        return true;
    if (a.getFormat() != b.getFormat() || a.getWidth() != b.getWidth() || a.getHeight() != b.getHeight())
        return false;

    const juce::Image::BitmapData pa (a, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData pb (b, juce::Image::BitmapData::readOnly);
    // Rows are compared one by one over the bytes that hold pixels. Padding after a row is left
    // out, since its content says nothing about the picture.
    const auto linha = (size_t) (a.getWidth() * pa.pixelStride);
    for (int y = 0; y < a.getHeight(); ++y)
        if (std::memcmp (pa.getLinePointer (y), pb.getLinePointer (y), linha) != 0)
            return false;
    return true;
}

// The address of the pixel storage, used as the picture's identity: equal addresses mean shared
// memory, where mesmosPixels would also accept a separate copy. Copying a juce::Image shares its
// storage, so the address stays good while some image holds it. Invalid images give null, so two
// records without a picture compare equal.
const juce::uint8* pixelsDe (const juce::Image& foto)
{
    return foto.isValid() ? juce::Image::BitmapData (foto, juce::Image::BitmapData::readOnly).data : nullptr;
}

::testing::AssertionResult mesmoRegistro (const PedalInfo& a, const PedalInfo& b)
{
    // Builds the failure for the first field that differs, naming the record by the first
    // argument's id. A field added to PedalInfo goes unchecked until it gets a line below.
    const auto diferente = [&] (const char* campo) { return ::testing::AssertionFailure() << a.id << ": " << campo; };

    if (a.id != b.id) return diferente ("id");
    if (a.nome != b.nome) return diferente ("nome");
    if (a.descricao != b.descricao) return diferente ("descricao");
    if (a.versao != b.versao) return diferente ("versao");
    if (a.ordem != b.ordem) return diferente ("ordem");
    if (a.bundle != b.bundle) return diferente ("bundle");
    if (! mesmosPixels (a.foto, b.foto)) return diferente ("foto");
    if (a.cor != b.cor) return diferente ("cor");
    if (a.amp != b.amp) return diferente ("amp");
    if (a.jack != b.jack) return diferente ("jack");
    if (a.lampada != b.lampada) return diferente ("lampada");
    if (a.estereo != b.estereo) return diferente ("estereo");
    if (a.midi != b.midi) return diferente ("midi");
    if (a.roteamento != b.roteamento) return diferente ("roteamento");
    if (a.tap.parametro != b.tap.parametro || a.tap.divisao != b.tap.divisao || a.tap.fatores != b.tap.fatores
        || a.tap.min != b.tap.min || a.tap.max != b.tap.max)
        return diferente ("tap");
    return ::testing::AssertionSuccess();
}

void mesmasListas (const juce::Array<PedalInfo>& a, const juce::Array<PedalInfo>& b)
{
    // The size check must come first because the loop indexes both lists with one counter. A
    // failed ASSERT leaves just this helper, so the calling test goes on. Records are matched by
    // position, which makes the order of the lists part of what is compared.
    ASSERT_EQ (a.size(), b.size());
    for (int i = 0; i < a.size(); ++i)
        EXPECT_TRUE (mesmoRegistro (a.getReference (i), b.getReference (i))) << "position " << i;
}

void mesmoCatalogo (const PedalCatalog& a, const PedalCatalog& b)
{
    mesmasListas (a.pedais, b.pedais);
    mesmasListas (a.amps, b.amps);
}

// A catalogue of every kind of picture: formats, alpha, damaged, missing,
// refused names, a folder in a picture's place, ids met twice, amplifiers,
// equal orders, and more pedals than there are cores.
juce::File montarColecao (const juce::String& nome)
{
    const auto pasta = teste::pastaNova (nome);
    const auto bundle = [&] (const juce::String& arquivo, const juce::String& ficha)
    {
        return teste::criarBundle (pasta, arquivo, ficha);
    };

    // Orders cycle through 0, 1, 2 while the names run backwards: bundle 0 has order 0 and name
    // S23, bundle 3 has order 0 and name S20. Within one order, names and folder numbers therefore
    // run in opposite directions.
    for (int i = 0; i < 24; ++i)
    {
        const auto b = bundle ("Serie" + juce::String (i) + ".vst3",
                               "{ \"id\": \"serie" + juce::String (i) + "\", \"ordem\": " + juce::String (i % 3)
                               + ", \"nome\": \"S" + juce::String (23 - i) + "\" }");
        // Every size is different, from 40 x 30 to 63 x 76, so a picture handed to the wrong
        // record fails on its dimensions. Even numbers have alpha, odd ones do not. The colour sum
        // peaks at 0xf71e44 below the alpha byte, so it never carries into it.
        teste::gravarPng (b, "foto.png", imagemListrada (40 + i, 30 + 2 * i, juce::Colour ((juce::uint32) (0xff102030 + i * 0x0a0b0c)), i % 2 == 0));
    }

    const auto jpeg = comoJpeg (imagemListrada (64, 48, juce::Colours::orange, false));
    // JPEG data under a .png name, in a record that goes to the amplifier list.
    teste::gravarBytes (bundle ("Jpeg.vst3", "{ \"id\": \"jpeg\", \"tipo\": \"amp\", \"jack\": [0.5, 0.25] }"),
                        "foto.png", jpeg.getData(), jpeg.getSize());

    const auto gif = gifDeUmaCor (0x3366cc);
    teste::gravarBytes (bundle ("Gif.vst3", "{ \"id\": \"gif\", \"foto\": \"f.gif\", \"estereo\": true }"),
                        "f.gif", gif.getData(), gif.getSize());

    const auto webp = comoWebP (9, 7);
    teste::gravarBytes (bundle ("Webp.vst3", "{ \"id\": \"webp\", \"foto\": \"f.webp\", \"tipo\": \"amp\", "
                                             "\"tap\": { \"parametro\": \"t\", \"fatores\": [1, 0.5] } }"),
                        "f.webp", webp.getData(), webp.getSize());

    // The first third of a valid JPEG: the header is there, the rest of the picture is cut off.
    // The next bundle holds four bytes of text in its picture's place.
    teste::gravarBytes (bundle ("Danificada.vst3", "{ \"id\": \"danificada\" }"), "foto.png", jpeg.getData(), jpeg.getSize() / 3);
    teste::gravarBytes (bundle ("Texto.vst3", "{ \"id\": \"texto\" }"), "foto.png", "nada", 4);
    bundle ("SemFoto.vst3", "{ \"id\": \"semfoto\", \"midi\": true }");
    bundle ("NomeRecusado.vst3", "{ \"id\": \"recusado\", \"foto\": \"../foto.png\" }");
    // A folder named foto.png: the name exists, but there is no file to read.
    pastaDaFicha (bundle ("Pasta.vst3", "{ \"id\": \"pasta\" }")).getChildFile ("foto.png").createDirectory();

    // The same id twice: one of them is dropped, whichever the folder lists first.
    teste::gravarPng (bundle ("Gemeo1.vst3", "{ \"id\": \"gemeo\", \"descricao\": \"um\" }"), "foto.png",
                      imagemListrada (10, 10, juce::Colours::red, false));
    teste::gravarPng (bundle ("Gemeo2.vst3", "{ \"id\": \"gemeo\", \"descricao\": \"dois\" }"), "foto.png",
                      imagemListrada (10, 10, juce::Colours::blue, false));
    return pasta;
}

// The records as the sheet reader gives them, decoding each picture itself.
void comoLidoDaFicha (const PedalCatalog& catalogo)
{
    // Each record's own bundle path is read again by lerFicha and the result compared field by
    // field, so a scan may not alter what the sheet gives. The target is a fresh PedalInfo each
    // time, so no field can carry over from the record before.
    for (auto* lista : { &catalogo.pedais, &catalogo.amps })
        for (auto& registro : *lista)
        {
            PedalInfo lido;
            ASSERT_TRUE (lerFicha (registro.bundle, lido));
            EXPECT_TRUE (mesmoRegistro (registro, lido));
        }
}
} // namespace

TEST (CacheDeFotos, FrioQuenteUmaOuMuitasLinhasDaoOMesmoCatalogo)
{
    const auto pasta = montarColecao ("colecao");
    // The later counts are absolute, so pictures still held from elsewhere would spoil them.
    ASSERT_EQ (CacheDeFotos::quantas(), 0);

    // The reference: cold, one thread, as the sheet reader gives each record;
    // kept with pictures of its own, so the cache can empty behind it.
    PedalCatalog referencia;
    {
        PedalCatalog frio;
        frio.procurarNasPastas ({ pasta }, 1);
        // 24 in the series, plus gif, danificada, texto, semfoto, recusado, pasta and one of the
        // two gemeo bundles make 31. The amplifiers are jpeg and webp.
        ASSERT_EQ (frio.pedais.size(), 31);
        ASSERT_EQ (frio.amps.size(), 2);
        comoLidoDaFicha (frio);

        for (auto [de, para] : { std::pair { &frio.pedais, &referencia.pedais }, { &frio.amps, &referencia.amps } })
            for (auto registro : *de)
            {
                // A plain copy of the record would share pixels with the cache's picture and keep
                // it alive. createCopy gives the reference its own memory, so the count falls to 0
                // when the cold catalogue ends.
                registro.foto = registro.foto.createCopy();
                para->add (registro);
            }
    }
    ASSERT_EQ (CacheDeFotos::quantas(), 0);

    // Each turn's catalogue dies at the end of its block, so every thread count starts with an
    // empty cache and has to decode the pictures again.
    for (int linhas : { 0, 2, 8, 64 })
    {
        SCOPED_TRACE ("frio, linhas " + juce::String (linhas));
        PedalCatalog frio;
        frio.procurarNasPastas ({ pasta }, linhas);
        mesmoCatalogo (frio, referencia);
    }
    ASSERT_EQ (CacheDeFotos::quantas(), 0);

    // Warm: the first catalogue holds every picture; the others share them.
    PedalCatalog primeiro;
    // This catalogue lives to the end of the test and keeps the pictures in the cache while others
    // come and go.
    primeiro.procurarNasPastas ({ pasta }, 1);
    const auto guardadas = CacheDeFotos::quantas();
    // The 24 of the series plus jpeg, gif, webp, danificada, texto and one gemeo. The bundles
    // semfoto, recusado and pasta have no readable picture file and add nothing.
    EXPECT_EQ (guardadas, 30); // every picture file that could be read, damaged ones included

    for (int linhas : { 1, 2, 3, 8, 64 })
    {
        SCOPED_TRACE ("quente, linhas " + juce::String (linhas));
        PedalCatalog quente;
        quente.procurarNasPastas ({ pasta }, linhas);
        mesmoCatalogo (quente, referencia);
        EXPECT_EQ (CacheDeFotos::quantas(), guardadas);

        // Equal pixels would also come from decoding twice; equal addresses show that the storage
        // is shared. Pedals without a picture compare null with null.
        for (int i = 0; i < quente.pedais.size(); ++i)
            EXPECT_EQ (pixelsDe (quente.pedais.getReference (i).foto), pixelsDe (primeiro.pedais.getReference (i).foto));
    }

    // A rescan of the same catalogue finds its own pictures again.
    const auto antes = pixelsDe (primeiro.pedais.getReference (0).foto);
    // The warm catalogues are gone, so the pictures now have this one holder, which is replacing
    // its own records. Getting the same address back needs the old pictures to stay alive until
    // the scan has looked them up.
    primeiro.procurarNasPastas ({ pasta }, 4);
    mesmoCatalogo (primeiro, referencia);
    EXPECT_EQ (pixelsDe (primeiro.pedais.getReference (0).foto), antes);
    EXPECT_EQ (CacheDeFotos::quantas(), guardadas);
}

TEST (CacheDeFotos, FotoTrocadaNoDiscoEDecodificadaDeNovo)
{
    const auto vermelho = gifDeUmaCor (0xff0000);
    const auto azul = gifDeUmaCor (0x0000ff);
    // With equal lengths, file size cannot give the change away, which leaves each case to differ
    // in time, in place or in identity.
    ASSERT_EQ (vermelho.getSize(), azul.getSize());

    struct Caso
    {
        const char* nome;
        std::function<void (const juce::File&)> trocar;
    };

    const Caso casos[] = {
        { "outro conteudo e outra hora", [&] (const juce::File& f)
          {
              f.replaceWithData (azul.getData(), azul.getSize());
              f.setLastModificationTime (juce::Time::getCurrentTime() + juce::RelativeTime::hours (1));
          } },
        { "reescrita no lugar com a hora de antes", [&] (const juce::File& f)
          {
              // Read before writing, because the write moves the modification time. Once restored,
              // path, size and modification time all match the old file, and it is still the same
              // file on disk.
              const auto hora = f.getLastModificationTime();
              {
                  // The stream opens the existing file without truncating it and starts at its
                  // end, so position 0 is needed to overwrite in place. The inner block closes the
                  // stream before the time is restored; a later flush would move the time again.
                  juce::FileOutputStream saida (f);
                  saida.setPosition (0);
                  saida.write (azul.getData(), azul.getSize());
              }
              f.setLastModificationTime (hora);
          } },
        { "trocada por outro arquivo com a hora de antes", [&] (const juce::File& f)
          {
              const auto hora = f.getLastModificationTime();
              // The old and new files exist side by side before the move, so they are distinct
              // files to the system even though path, size and time end up equal.
              const auto nova = f.getSiblingFile ("nova.gif");
              nova.replaceWithData (azul.getData(), azul.getSize());
              nova.setLastModificationTime (hora);
              ASSERT_TRUE (nova.moveFileTo (f));
          } },
    };

    for (auto& c : casos)
    {
        SCOPED_TRACE (c.nome);
        const auto pasta = teste::pastaNova ("trocada");
        const auto bundle = teste::criarBundle (pasta, "P.vst3", "{ \"id\": \"p\", \"foto\": \"f.gif\" }");
        const auto arquivo = teste::gravarBytes (bundle, "f.gif", vermelho.getData(), vermelho.getSize());
        // An hour in the past keeps the restored time well apart from the time of the write. In
        // the first case, which sets an hour ahead, old and new are two hours apart.
        arquivo.setLastModificationTime (juce::Time::getCurrentTime() - juce::RelativeTime::hours (1));

        PedalCatalog a;
        a.procurarNasPastas ({ pasta });
        ASSERT_EQ (a.pedais.getReference (0).cor, 0xffff0000u);
        // Shares the first picture's pixels and holds them through both scans below. The old
        // picture is thus still in memory when the changed file is looked up.
        const auto fotoAntiga = a.pedais.getReference (0).foto;

        c.trocar (arquivo);
        // Checks that the swap kept the length; otherwise a differing size could explain a fresh
        // decode.
        ASSERT_EQ (arquivo.getSize(), (juce::int64) vermelho.getSize());

        // Another catalogue while the first still holds the old picture...
        PedalCatalog b;
        b.procurarNasPastas ({ pasta });
        EXPECT_EQ (b.pedais.getReference (0).cor, 0xff0000ffu);
        EXPECT_EQ (b.pedais.getReference (0).foto.getPixelAt (0, 0), juce::Colour (0xff0000ff));

        // ...and the first one's own rescan.
        a.procurarNasPastas ({ pasta });
        // The new picture is already held by the second catalogue, so this rescan must both drop
        // the old picture and share the new one instead of decoding its own.
        EXPECT_EQ (a.pedais.getReference (0).cor, 0xff0000ffu);
        EXPECT_EQ (pixelsDe (a.pedais.getReference (0).foto), pixelsDe (b.pedais.getReference (0).foto));

        // What was handed out before is left as it was.
        EXPECT_EQ (fotoAntiga.getPixelAt (0, 0), juce::Colour (0xffff0000));
    }

    // The catalogues and the extra handle on the old picture ended with each turn, so neither the
    // old nor the new entries may remain.
    EXPECT_EQ (CacheDeFotos::quantas(), 0);
}

TEST (CacheDeFotos, FotoQueNaoSeLeNaoVemDoCache)
{
    struct Caso
    {
        const char* nome;
        std::function<void (const juce::File&)> estragar;
        // Set for the case that relies on file permissions, which do not stop root from reading.
        bool soSemRoot = false;
    };

    const Caso casos[] = {
        { "apagada", [] (const juce::File& f) { f.deleteFile(); } },
        { "uma pasta no lugar", [] (const juce::File& f) { f.deleteFile(); f.createDirectory(); } },
        { "um link para nada", [] (const juce::File& f)
          {
              f.deleteFile();
              // The target does not exist, so the folder still lists the name but opening it
              // fails.
              ASSERT_EQ (::symlink ("nao-existe.png", f.getFullPathName().toRawUTF8()), 0);
          } },
        { "um pipe no lugar", [] (const juce::File& f)
          {
              f.deleteFile();
              // Opening a pipe for reading normally waits for a writer, and none ever comes here.
              // A scan that opened it that way would hang the test instead of failing it.
              ASSERT_EQ (::mkfifo (f.getFullPathName().toRawUTF8(), 0600), 0);
          } },
        { "sem permissao de leitura", [] (const juce::File& f) { ::chmod (f.getFullPathName().toRawUTF8(), 0); }, true },
    };

    for (auto& c : casos)
    {
        SCOPED_TRACE (c.nome);
        if (c.soSemRoot && ::geteuid() == 0)
            continue; // root reads it anyway

        const auto pasta = teste::pastaNova ("ilegivel");
        const auto bundle = teste::criarBundle (pasta, "P.vst3", "{ \"id\": \"p\" }");
        const auto arquivo = teste::gravarPng (bundle, "foto.png", imagemListrada (20, 20, juce::Colours::green, false));

        PedalCatalog a;
        a.procurarNasPastas ({ pasta });
        // The picture must have been good and held by this catalogue first; otherwise finding none
        // later would prove nothing about the cache.
        ASSERT_TRUE (a.pedais.getReference (0).foto.isValid());

        c.estragar (arquivo);

        // The first catalogue still holds the decoded picture, so a lookup by path alone would
        // return it. The record itself must survive, with an invalid picture and the colour used
        // when there is none.
        PedalCatalog b;
        b.procurarNasPastas ({ pasta });
        ASSERT_EQ (b.pedais.size(), 1);
        EXPECT_FALSE (b.pedais.getReference (0).foto.isValid());
        EXPECT_EQ (b.pedais.getReference (0).cor, 0xff3a3a3au);

        // The same demand on the catalogue that held the picture: its rescan may not fall back on
        // its own old copy.
        a.procurarNasPastas ({ pasta });
        EXPECT_FALSE (a.pedais.getReference (0).foto.isValid());

        ::chmod (arquivo.getFullPathName().toRawUTF8(), 0644);
    }

    EXPECT_EQ (CacheDeFotos::quantas(), 0);
}

TEST (CacheDeFotos, DoisProcessadoresDividemOsPixels)
{
    // The processor scans the user's VST3 folder, in the test's own home.
    const auto vst3 = teste::home().getChildFile (".vst3");
    for (int i = 0; i < 5; ++i)
        teste::gravarPng (teste::criarBundle (vst3, "P" + juce::String (i) + ".vst3", teste::fichaComId ("p" + juce::String (i))),
                          "foto.png", imagemListrada (30, 40, juce::Colour ((juce::uint32) (0xff204060 + 0x101010 * i)), i == 3));
    teste::criarBundle (vst3, "SemFoto.vst3", teste::fichaComId ("semfoto"));

    {
        // Held by pointer so that it can be destroyed while the second processor, declared after
        // it, lives on.
        auto primeiro = std::make_unique<ZirvanoProcessor>();
        ZirvanoProcessor segundo;
        // Five bundles with a picture and one without. The exact number needs a VST3 folder with
        // no other bundles in it.
        ASSERT_EQ (segundo.catalogo.pedais.size(), 6);
        // Two processors with five pictures each still make 5 entries, not 10.
        EXPECT_EQ (CacheDeFotos::quantas(), 5);

        for (int i = 0; i < 6; ++i)
        {
            const auto& a = primeiro->catalogo.pedais.getReference (i);
            const auto& b = segundo.catalogo.pedais.getReference (i);
            EXPECT_TRUE (mesmoRegistro (a, b));
            EXPECT_EQ (pixelsDe (a.foto), pixelsDe (b.foto)) << a.id;
            EXPECT_EQ (a.foto.isValid(), a.id != "semfoto");
        }

        // One goes; the other keeps the pictures, still shared by the cache.
        primeiro.reset();
        // The count alone would not show that the entries are still usable, so a third catalogue
        // scans and must get the second processor's pixels.
        EXPECT_EQ (CacheDeFotos::quantas(), 5);
        PedalCatalog terceiro;
        terceiro.procurar();
        EXPECT_EQ (pixelsDe (terceiro.pedais.getReference (0).foto), pixelsDe (segundo.catalogo.pedais.getReference (0).foto));
    }

    EXPECT_EQ (CacheDeFotos::quantas(), 0);
}

TEST (CacheDeFotos, CatalogosEmDuasLinhasAoMesmoTempoFicamComUmaCopia)
{
    const auto pasta = montarColecao ("aoMesmoTempo");

    // Cold each round: both decode at once, and the second to finish takes
    // the first one's picture.
    for (int rodada = 0; rodada < 5; ++rodada)
    {
        // Declared inside the loop so that both die at the end of the round, which empties the
        // cache for the next one.
        PedalCatalog a, b;
        std::thread outra ([&] { b.procurarNasPastas ({ pasta }, 2); });
        a.procurarNasPastas ({ pasta }, 2);
        // The other thread writes to b until it ends, so b may be read just after the join.
        outra.join();

        mesmoCatalogo (a, b);
        // The addresses must match even if both threads decoded the same file: the one finishing
        // later has to give up its own copy.
        for (int i = 0; i < a.pedais.size(); ++i)
            EXPECT_EQ (pixelsDe (a.pedais.getReference (i).foto), pixelsDe (b.pedais.getReference (i).foto))
                << a.pedais.getReference (i).id;
    }

    EXPECT_EQ (CacheDeFotos::quantas(), 0);
}

TEST (CacheDeFotos, ProcessadoresCriadosEProcuradosEmDuasLinhas)
{
    // Built for the thread checker: two processors built and rescanned at
    // once, from two threads, while a third thread rewrites one picture.
    const auto vst3 = teste::home().getChildFile (".vst3");
    for (int i = 0; i < 12; ++i)
        teste::gravarPng (teste::criarBundle (vst3, "P" + juce::String (i) + ".vst3", teste::fichaComId ("p" + juce::String (i))),
                          "foto.png", imagemListrada (50, 30, juce::Colour ((juce::uint32) (0xff306090 + 0x050505 * i)), i % 2 == 1));
    // The path the scans read. The writer below replaces the file at this path while both
    // processors are scanning.
    const auto trocada = pastaDaFicha (vst3.getChildFile ("P0.vst3")).getChildFile ("foto.png");

    std::unique_ptr<ZirvanoProcessor> processadores[2];
    std::atomic<bool> parar { false };

    std::thread escritor ([&]
    {
        for (int i = 0; ! parar; ++i)
        {
            // The new picture is written in full under another name and then moved, so foto.png is
            // never half written. Red and blue alternate, and each replacement is a different
            // file, so the cached picture keeps going out of date.
            teste::gravarPng (vst3.getChildFile ("P0.vst3"), "nova.png",
                              imagemListrada (50, 30, i % 2 == 0 ? juce::Colours::red : juce::Colours::blue, false));
            pastaDaFicha (vst3.getChildFile ("P0.vst3")).getChildFile ("nova.png").moveFileTo (trocada);
            std::this_thread::sleep_for (std::chrono::milliseconds (2));
        }
    });

    std::thread linhas[2];
    for (int i = 0; i < 2; ++i)
        linhas[i] = std::thread ([&processadores, i]
        {
            processadores[i] = std::make_unique<ZirvanoProcessor>();
            for (int r = 0; r < 10; ++r)
                processadores[i]->catalogo.procurar();
        });

    for (auto& l : linhas)
        l.join();
    // The scanning threads are joined first, so the writer stays busy for all of their rescans. It
    // must have ended before the scans below, or the two processors could read different versions
    // of P0.
    parar = true;
    escritor.join();

    // Once the picture stays put, both rescans share every picture.
    for (auto& p : processadores)
        p->catalogo.procurar();
    // The series has twelve bundles, and the spare nova.png in P0's folder adds no pedal.
    ASSERT_EQ (processadores[0]->catalogo.pedais.size(), 12);
    ASSERT_EQ (processadores[1]->catalogo.pedais.size(), 12);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ (pixelsDe (processadores[0]->catalogo.pedais.getReference (i).foto),
                   pixelsDe (processadores[1]->catalogo.pedais.getReference (i).foto)) << i;

    // The processors hold the last pictures, so they are released before the count, which must be
    // 0 even after entries were replaced from several threads.
    for (auto& p : processadores)
        p.reset();
    EXPECT_EQ (CacheDeFotos::quantas(), 0);
}
