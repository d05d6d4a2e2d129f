// The whole board: the empty-board texts, the plate, sockets and hint, the
// drag hints, real fixture pedals edited through the engine, and the photo
// copies: one per picture, made again only when needed, never piling up as
// the window is resized.

#include "ApoioPintura.h"
#include "GuardaAlocacao.h"
#include "Hospedagem.h"
#include "SeguidorDoBoard.h"

using teste::cobertura;
using teste::pixel;

namespace
{
// Each test puts the board in a known state, paints it into an image and checks that image for a
// text or a colour at a computed place. In the staged tests the registered photos, pedals and
// amplifiers take effect through montar and pintar gives the image, while hover and drag state is
// written straight into the view afterwards. Texts are checked by drawing them again in the same
// font and box and asking cobertura how much of that ink is found. The tests with real pedals work
// on a processor and a view instead, where atualizar and layout must follow an edit before the
// next paint. The last two compare the cached photo copies by identity.
juce::String utf8 (const char* s) { return juce::String::fromUTF8 (s); }

struct PinturaBoard_ : testing::Test
{
    teste::PalcoDePintura palco;

    // The box is the upper half of the pedal area with the text at its bottom, so the title sits
    // just above the middle. A change to the font or box in the paint has to be made here too, or
    // the score falls.
    float titulo (const juce::Image& imagem, const juce::String& t)
    {
        const auto P = palco.v.areaPedais;
        return cobertura (imagem, [&] (juce::Graphics& g) {
            g.setFont (fontes::negrito (18.0f));
            g.drawText (t, arredondar (P.withHeight (P.getHeight() / 2.0f)), juce::Justification::centredBottom, true); },
            teste::cremosa);
    }

    // The text starts 8 px below the middle of the pedal area: with a top of 100 and a height of
    // 300, topo is 258 and 142 px remain. The std::max calls keep the box from getting a negative
    // size on a very small board.
    float explicacao (const juce::Image& imagem, const juce::String& t)
    {
        const auto P = palco.v.areaPedais;
        const int topo = arredondar (P.getY() + 0.5f * P.getHeight() + 8.0f);
        return cobertura (imagem, [&] (juce::Graphics& g) {
            g.setFont (fontes::padrao (13.5f));
            g.drawFittedText (t, { arredondar (P.getX()) + 20, topo, std::max (arredondar (P.getWidth()) - 40, 0),
                                   arredondar (std::max (P.getBottom() - (float) topo, 0.0f)) },
                              juce::Justification::centredTop, 2); },
            [] (juce::Colour c) { return c.getBrightness() > 0.35f; });
    }
};

const juce::String monte = "Monte o seu pedalboard", nenhum = "Nenhum pedal instalado";
const juce::String arraste = utf8 ("Arraste os pedais da biblioteca (embaixo) para c\xc3\xa1, ou d\xc3\xaa dois cliques neles.\n"
                                   "A ordem no board \xc3\xa9 a ordem do sinal.");
const juce::String instale = utf8 ("Instale os pedais que voc\xc3\xaa comprou e clique em \"atualizar\" na biblioteca.");
} // namespace

TEST_F (PinturaBoard_, TextosDoBoardVazio)
{
    // Nothing installed.
    palco.montar();
    auto imagem = palco.pintar();
    EXPECT_GT (titulo (imagem, nenhum), 0.9f);
    // Both titles are centred in the same box, so letters of one cover part of the other. An
    // absent title therefore still scores something, and the limit is 0.8 instead of near zero.
    EXPECT_LT (titulo (imagem, monte), 0.8f);
    EXPECT_GT (explicacao (imagem, instale), 0.9f);

    // Amplifiers alone do not count.
    palco.registrar ("amp", teste::fotoLisa (120, 160, juce::Colour (0xffd8c8a0)), true);
    palco.montar();
    imagem = palco.pintar();
    EXPECT_GT (titulo (imagem, nenhum), 0.9f);

    // Pedals installed, all in the drawer.
    palco.registrar ("a", teste::fotoLisa (60, 90, juce::Colour (0xff3366aa)));
    palco.montar();
    imagem = palco.pintar();
    EXPECT_GT (titulo (imagem, monte), 0.9f);
    EXPECT_LT (titulo (imagem, nenhum), 0.8f);
    EXPECT_GT (explicacao (imagem, arraste), 0.9f);
    EXPECT_LT (explicacao (imagem, instale), 0.8f);

    // A pedal on the board: no welcome.
    palco.pedal ("a");
    palco.montar();
    imagem = palco.pintar();
    // With no other title in that box, a lower limit than 0.8 can be asked for.
    EXPECT_LT (titulo (imagem, monte), 0.5f);
}

TEST_F (PinturaBoard_, PlacaTomadasEDica)
{
    palco.montar();
    const auto imagem = palco.pintar();
    const auto P = palco.v.areaPedais;

    // The bed between two rails.
    const juce::Rectangle<float> R { P.getX() + 30.0f, P.getY() + 12.0f, P.getWidth() - 60.0f, P.getHeight() - 24.0f };
    // The bed's 0x07 is a brightness of about 0.027 (7 / 255), below the 0.05 asked of the rail 14
    // px higher, so the two checks cannot both pass on one flat colour.
    EXPECT_PERTO (pixel (imagem, { R.getX() + 101.5f, R.getY() + 28.5f }), juce::Colour (0xff070707), 1);
    // A rail: dark grey.
    const auto trilho = pixel (imagem, { R.getX() + 101.5f, R.getY() + 14.5f });
    EXPECT_GT (trilho.getBrightness(), 0.05f);
    EXPECT_LT (trilho.getBrightness(), 0.16f);

    // The sockets' holes, their labels above them.
    for (auto J : { palco.v.jackEntrada, palco.v.jackSaida })
        EXPECT_PERTO (pixel (imagem, J.getCentre().translated (3.0f, -3.0f)), juce::Colour (0xff101010), 2);
    // The literal is split after \x8d because a hex escape takes in as many hex digits as follow,
    // and D and A are hex digits.
    for (auto [J, texto] : { std::pair (palco.v.jackEntrada, juce::String ("ENTRADA")), std::pair (palco.v.jackSaida, utf8 ("SA\xc3\x8d" "DA")) })
        EXPECT_GT (cobertura (imagem, [&] (juce::Graphics& g) {
                       g.setFont (fontes::negrito (9.5f));
                       // The 12 px box starts 15 px above the socket and so ends 3 px above it.
                       g.drawText (texto, juce::Rectangle<int> (arredondar (J.getCentreX() - 35.0f), arredondar (J.getY() - 15.0f), 70, 12),
                                   juce::Justification::centred, true); }, [] (juce::Colour c) { return c.getBrightness() > 0.4f; }),
                   0.9f)
            << texto;

    // The hint under the plate.
    EXPECT_GT (cobertura (imagem, [&] (juce::Graphics& g) {
                   g.setFont (fontes::padrao (11.0f));
                   // The wording comes from the view itself, so this checks where and how the hint
                   // is drawn, not what it says.
                   g.drawText (palco.v.pintura.textos.dica,
                               juce::Rectangle<int> (arredondar (P.getX()), arredondar (P.getBottom() - 1.0f), arredondar (P.getWidth()), 18),
                               juce::Justification::centred, true); }, [] (juce::Colour c) { return c.getBrightness() > 0.2f; }),
               0.8f);
}

TEST_F (PinturaBoard_, DicasDoAmplificadorArrastado)
{
    palco.registrar ("amp", teste::fotoLisa (120, 160, juce::Colour (0xffd8c8a0)), true);
    palco.montar();
    auto& v = palco.v;
    // The drag is set up by hand, without mouse events, and after montar.
    v.arrastando = true;
    // This points into the catalogue's own array, so registering another amplifier from here on
    // could leave it dangling.
    v.infoArrastada = &palco.p.catalogo.amps.getReference (0);
    v.imagemArrastada = v.infoArrastada->foto;
    v.aspectoArrastado = 0.75f;
    v.pontoPega = { 10.0f, 10.0f };
    v.posMouse = { 300.0f, 300.0f };
    // The carried photo is drawn 1.04 times the pedal height, and the grab point grows with it: 10
    // becomes 10.4, so the photo's corner is at 300 - 10.4 = 289.6. The hint's box starts 22 px
    // above that and is 20 px high, which leaves it just clear of the photo.
    const float H = 1.04f * v.alturaPedal;
    const auto canto = v.posMouse - v.pontoPega * (H / v.alturaPedal);
    const juce::Rectangle<int> caixa (arredondar (canto.x - 60.0f), arredondar (canto.y - 22.0f), arredondar (0.75f * H + 120.0f), 20);

    // The first number is the amplifier position under the hand, with -1 for none.
    const std::pair<int, const char*> casos[] = { { 0, "soltar para usar este amplificador" },
                                                  { 1, "soltar: amp R (est\xc3\xa9reo)" },
                                                  { -1, "leve at\xc3\xa9 uma vaga de amplificador" } };
    for (auto [alvo, texto] : casos)
    {
        v.ampAlvo = alvo;
        const auto imagem = palco.pintar();
        for (auto [outro, outroTexto] : casos)
        {
            // All three hints are looked for in each image, so a wrong hint fails as well as a
            // missing one. They share a box and some words, hence the loose 0.8 for the absent
            // ones.
            const auto c = cobertura (imagem, [&] (juce::Graphics& g) {
                g.setFont (fontes::negrito (13.0f));
                g.drawText (utf8 (outroTexto), caixa, juce::Justification::centred, true); }, teste::ambar);
            if (outro == alvo)
                EXPECT_GT (c, 0.9f) << texto;
            else
                EXPECT_LT (c, 0.8f) << texto << " / " << outroTexto;
        }
    }
}

// Real fixture pedals, edited through the engine's own operations.
TEST (PinturaBoardReal, PedaisDeVerdadeEditadosPeloMotor)
{
    ZirvanoProcessor p;
    p.catalogo.procurarNasPastas ({ teste::pastaPedais().getChildFile ("bons") });
    BoardView v (p);
    // Declared after the processor and the view, so it is destroyed before them, while both still
    // exist.
    const teste::SoltadorDeVivos soltador (p, v);
    v.setSize (1400, 760);
    for (auto* id : { "divisor", "estereo", "mono", "juncao" })
        p.colocarNoBoard (id, (int) p.cadeia.size());
    // Appending each pedal at the chain's end gave divisor 0, estereo 1, mono 2 and juncao 3. This
    // moves mono to path B and leaves estereo on path A.
    p.definirCaminho (2, 1);
    p.escolherAmp (0, "amp-a");
    v.atualizar();
    v.layout (false);
    // With the timer stopped, no timer callback can move anything between the layout and the
    // paint.
    v.stopTimer();
    auto imagem = teste::pintarVista (v);

    // Every pedal drawn from its copy at the pixel size.
    for (auto& item : v.itens)
    {
        SCOPED_TRACE (item.slot->id);
        ASSERT_NE (item.slot->instancia, nullptr);
        const auto& c = item.imagemCache.copia();
        // The copy must have the width it is drawn at, since the check below uses the same x and y
        // offsets in the copy and on the screen.
        ASSERT_EQ (c.getWidth(), arredondar (item.retAtual.getWidth()));
        const int x = c.getWidth() / 2, y = c.getHeight() * 3 / 4;
        EXPECT_PERTO (imagem.getPixelAt (arredondar (item.retAtual.getX()) + x, arredondar (item.retAtual.getY()) + y), c.getPixelAt (x, y), 1);
    }

    // Path A and path B between the splitter and the merger.
    const auto etiqueta = [&] (int i) { const auto r = v.itens[(size_t) i].retAtual; return pixel (imagem, { r.getX() + 40.0f, r.getBottom() + 17.0f }); };
    EXPECT_PERTO (etiqueta (1), juce::Colour (0xffd2892e), 2);
    EXPECT_PERTO (etiqueta (2), juce::Colour (0xff2aa6b8), 2);

    // Back to the drawer: it shows there, no longer on the board.
    p.guardarNaGaveta (1);
    v.atualizar();
    v.layout (false);
    imagem = teste::pintarVista (v);
    // Index 1 was estereo, so three of the four pedals stay on the board.
    ASSERT_EQ (v.itens.size(), 3u);
    const BoardView::ItemGaveta* naGaveta = nullptr;
    for (auto& e : v.itensGaveta)
        if (e.info->id == "estereo")
            naGaveta = &e;
    ASSERT_NE (naGaveta, nullptr);
    // The expected picture is scaled here from the full photo, so a wrong copy in the drawer's
    // cache cannot confirm itself.
    const auto copia = naGaveta->info->foto.rescaled (arredondar (naGaveta->ret.getWidth()), arredondar (naGaveta->ret.getHeight()),
                                                      juce::Graphics::highResamplingQuality);
    const int x = copia.getWidth() / 2, y = copia.getHeight() * 3 / 4;
    EXPECT_PERTO (imagem.getPixelAt (arredondar (naGaveta->ret.getX()) + x, arredondar (naGaveta->ret.getY()) + y), copia.getPixelAt (x, y), 1);
}

// Resizing the window again and again keeps one copy per picture: each
// item's and amplifier's cache holds the copy of the current size only, and
// the drawer's copies never outnumber its pictures.
TEST_F (PinturaBoard_, RedimensionarNaoAcumulaCopias)
{
    for (int i = 0; i < 4; ++i)
        palco.registrar ("p" + juce::String (i), teste::fotoLisa (60, 90, juce::Colour::fromHSV ((float) i / 5.0f, 0.6f, 0.7f, 1.0f)));
    palco.registrar ("amp", teste::fotoLisa (120, 160, juce::Colour (0xffd8c8a0)), true);
    palco.pedal ("p0");
    palco.pedal ("p1");
    palco.amp (0, "amp");
    palco.montar();
    palco.pintar();

    // An Image is a counted handle on shared pixels. Holding the old copy here lets its reference
    // count tell whether the view still holds it too.
    juce::Image antigaPedal = palco.v.itens[0].imagemCache.copia();
    juce::Image antigaAmp = palco.v.imagemAmpCache[0].copia();
    int refeitas = 0;
    for (int passo = 0; passo < 40; ++passo)
    {
        // The window grows from 600 x 420 to 951 x 615. montar is not called again, so the resize
        // alone has to bring the layout and the copies up to date.
        palco.v.setSize (600 + 9 * passo, 420 + 5 * passo);
        palco.pintar();

        for (auto& item : palco.v.itens)
        {
            EXPECT_EQ (item.imagemCache.copia().getWidth(), arredondar (item.retAtual.getWidth()));
            EXPECT_EQ (item.imagemCache.copia().getHeight(), arredondar (item.retAtual.getHeight()));
        }
        EXPECT_EQ (palco.v.imagemAmpCache[0].copia().getWidth(), arredondar (palco.v.retFotoAmp[0].getWidth()));
        EXPECT_LE (palco.v.pintura.fotosGaveta.tamanho(), 3u); // p2, p3 and the amplifier

        // A copy of the size before was let go: only the test holds it.
        if (! (palco.v.itens[0].imagemCache.copia() == antigaPedal))
        {
            // Checked only when the copy was replaced: while the size stays the same after
            // rounding, the view rightly shares it and the count is above 1.
            EXPECT_EQ (antigaPedal.getReferenceCount(), 1) << passo;
        }
        if (! (palco.v.imagemAmpCache[0].copia() == antigaAmp))
        {
            EXPECT_EQ (antigaAmp.getReferenceCount(), 1) << passo;
        }
        // Counted before the next line overwrites antigaPedal, or the comparison would always find
        // them equal.
        refeitas += palco.v.itens[0].imagemCache.copia() == antigaPedal ? 0 : 1;
        antigaPedal = palco.v.itens[0].imagemCache.copia();
        antigaAmp = palco.v.imagemAmpCache[0].copia();
    }
    // Without this the loop could pass with the copy never remade, as the reference count checks
    // would all be skipped. Rounding may keep a size for a step, so not all 40 are required.
    EXPECT_GT (refeitas, 20);
}

// Once warm, painting again makes no new copy and allocates the same each
// time (nothing of the paint's own grows from one paint to the next).
TEST_F (PinturaBoard_, PinturaQuenteNaoRefazNada)
{
    for (int i = 0; i < 6; ++i)
        palco.registrar ("p" + juce::String (i), teste::fotoLisa (60, 90, juce::Colour::fromHSV ((float) i / 7.0f, 0.6f, 0.7f, 1.0f)));
    palco.registrar ("amp", teste::fotoLisa (120, 160, juce::Colour (0xffd8c8a0)), true);
    for (int i = 0; i < 3; ++i)
        palco.pedal ("p" + juce::String (i), i != 1, true, 0, 0, i == 0);
    palco.amp (0, "amp");
    palco.montar();
    palco.v.pedalSobMouse = 2;
    // The canvas is made once, outside the counted part, so its own pixels do not enter the count.
    juce::Image tela (juce::Image::ARGB, palco.v.getWidth(), palco.v.getHeight(), true, juce::SoftwareImageType());
    const auto pintarNa = [&]
    {
        // Counting starts before the Graphics is made, so its allocations are included, and the
        // total is read before the guard goes out of scope.
        teste::GuardaAlocacao guarda;
        juce::Graphics g (tela);
        palco.v.paint (g);
        return guarda.alocacoes();
    };
    // These two paints fill the caches; their counts are thrown away because making the copies
    // allocates.
    pintarNa();
    pintarNa();

    // Holding the copies keeps their pixels alive, so a remade copy cannot land at the same
    // address and pass for the old one below.
    std::vector<juce::Image> copias;
    for (auto& item : palco.v.itens)
        copias.push_back (item.imagemCache.copia());
    // The paint may allocate, but the same number each time. A count that rises from one paint to
    // the next means something is being kept or made again.
    const auto primeira = pintarNa();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ (pintarNa(), primeira);
    for (size_t i = 0; i < copias.size(); ++i)
        EXPECT_TRUE (palco.v.itens[i].imagemCache.copia() == copias[i]);
}
