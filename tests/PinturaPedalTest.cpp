// A pedal on the board, probed pixel by pixel: its photo at the exact pixel
// size, the dimming of a switched-off pedal (not while dragged), the path
// badge, the footswitch lamp, the remove cross and the placeholder of a
// pedal that is not installed.

#include "ApoioPintura.h"
#include "EventosDeMouse.h"

using teste::cobertura;
using teste::pixel;

namespace
{
const juce::Colour azul (0xff3366aa), verde (0xff2f8f5b), vinho (0xff7a2040);

struct PinturaPedal : testing::Test
{
    teste::PalcoDePintura palco;

    juce::Rectangle<float> ret (int i) const { return palco.v.itens[(size_t) i].retAtual; }

    // The middle of the lower half: below the gloss, away from the edges.
    static juce::Point<float> miolo (juce::Rectangle<float> r) { return { r.getCentreX(), r.getY() + 0.7f * r.getHeight() }; }

    // Where the footswitch's lamp sits under a pedal, a little off its
    // highlight.
    static juce::Point<float> lampada (juce::Rectangle<float> r)
    {
        return { r.getCentreX() + 2.0f - 9.5f - 9.0f + 1.5f, r.getBottom() + 18.0f + 1.5f };
    }

    // Inside the path badge, left of its letter.
    static juce::Point<float> etiqueta (juce::Rectangle<float> r)
    {
        const auto e = BoardView::lugarDaEtiqueta (r);
        return { e.getX() + 5.0f, e.getCentreY() };
    }
};
} // namespace

TEST_F (PinturaPedal, LigadoMostraAFotoDesligadoEscurece)
{
    palco.registrar ("a", teste::fotoLisa (80, 120, azul));
    palco.registrar ("b", teste::fotoLisa (80, 120, verde));
    palco.pedal ("a", true);
    palco.pedal ("b", false);
    palco.montar();

    const auto imagem = palco.pintar();
    EXPECT_PERTO (pixel (imagem, miolo (ret (0))), azul, 1);
    EXPECT_PERTO (pixel (imagem, miolo (ret (1))), teste::velada (verde, 0x52), 2);

    // Switching it on is a flag the paint reads: the veil goes.
    palco.p.cadeia[1]->ligado = true;
    EXPECT_PERTO (pixel (palco.pintar(), miolo (ret (1))), verde, 1);
}

TEST_F (PinturaPedal, FotoNaGradeExataDosPixels)
{
    // Stripes one pixel wide survive only a copy made at the pedal's very
    // pixel size and put on whole pixels.
    juce::Image listrada (juce::Image::ARGB, 60, 90, false, juce::SoftwareImageType());
    for (int y = 0; y < listrada.getHeight(); ++y)
        for (int x = 0; x < listrada.getWidth(); ++x)
            listrada.setPixelAt (x, y, (x % 2) == 0 ? azul : verde);
    palco.registrar ("l", listrada);
    palco.pedal ("l");
    palco.montar();
    const auto r = ret (0);
    const int pw = arredondar (r.getWidth()), ph = arredondar (r.getHeight());

    const auto imagem = palco.pintar();
    const auto& copia = palco.v.itens[0].imagemCache.copia();
    ASSERT_EQ (copia.getWidth(), pw);
    ASSERT_EQ (copia.getHeight(), ph);
    EXPECT_TRUE (palco.v.itens[0].imagemCache.origem() == palco.v.itens[0].imagem);

    const int x0 = arredondar (r.getX()), y0 = arredondar (r.getY());
    for (int dx = pw / 3; dx < pw / 3 + 8; ++dx)
        EXPECT_PERTO (imagem.getPixelAt (x0 + dx, y0 + ph * 3 / 4), copia.getPixelAt (dx, ph * 3 / 4), 1) << dx;

    // At two device pixels per point the copy is twice as large.
    palco.pintar (2.0f);
    EXPECT_EQ (palco.v.itens[0].imagemCache.copia().getWidth(), arredondar (r.getWidth() * 2));
    EXPECT_EQ (palco.v.itens[0].imagemCache.copia().getHeight(), arredondar (r.getHeight() * 2));
}

TEST_F (PinturaPedal, CopiaSoDepoisDeChegar)
{
    palco.registrar ("a", teste::fotoLisa (80, 120, azul));
    palco.pedal ("a");
    palco.montar();
    palco.pintar();
    const auto antes = palco.v.itens[0].imagemCache.copia();

    // On its way to a new size the pedal is drawn from what it has; the copy
    // is made again once it arrives.
    auto& item = palco.v.itens[0];
    item.retAtual = item.retAlvo.withSizeKeepingCentre (item.retAlvo.getWidth() * 0.8f, item.retAlvo.getHeight() * 0.8f);
    const auto imagem = palco.pintar();
    EXPECT_TRUE (item.imagemCache.copia() == antes);
    EXPECT_PERTO (pixel (imagem, miolo (item.retAtual)), azul, 1);

    item.retAtual = item.retAlvo;
    palco.pintar();
    EXPECT_TRUE (item.imagemCache.copia() == antes); // the same size: nothing new
}

TEST_F (PinturaPedal, EtiquetaDoCaminho)
{
    palco.registrar ("div", teste::fotoLisa (60, 90, vinho), false, 1);
    palco.registrar ("pa", teste::fotoLisa (60, 90, azul));
    palco.registrar ("pb", teste::fotoLisa (60, 90, verde));
    palco.registrar ("jun", teste::fotoLisa (60, 90, vinho), false, 2);
    palco.registrar ("depois", teste::fotoLisa (60, 90, azul));
    palco.pedal ("antes");
    palco.pedal ("div", true, true, 1);
    palco.pedal ("pa", true, true, 0, 0);
    palco.pedal ("pb", true, true, 0, 1);
    palco.pedal ("jun", true, true, 2);
    palco.pedal ("depois", true, true, 0, 1); // after the merger its path shows nothing
    palco.montar (1500, 720);

    const juce::Colour a (0xffd2892e), b (0xff2aa6b8);
    auto imagem = palco.pintar();
    EXPECT_PERTO (pixel (imagem, etiqueta (ret (2))), a, 2);
    EXPECT_PERTO (pixel (imagem, etiqueta (ret (3))), b, 2);
    for (int i : { 0, 1, 4, 5 })
    {
        const auto c = pixel (imagem, etiqueta (ret (i)));
        EXPECT_GT (teste::distancia (c, a), 60) << i;
        EXPECT_GT (teste::distancia (c, b), 60) << i;
    }

    // The letters.
    const auto letra = [&] (int i, const char* texto)
    {
        return cobertura (imagem, [&] (juce::Graphics& g) {
            g.setFont (fontes::negrito (12.5f));
            g.drawText (texto, BoardView::lugarDaEtiqueta (ret (i)), juce::Justification::centred, true); }, teste::branca);
    };
    EXPECT_GT (letra (2, "A"), 0.9f);
    EXPECT_GT (letra (3, "B"), 0.9f);
    EXPECT_LT (letra (3, "A"), 0.85f); // the letters share strokes, not all of them
    EXPECT_LT (letra (2, "B"), 0.85f);

    // The mouse over the pedal brightens its badge.
    palco.v.pedalSobMouse = 3;
    imagem = palco.pintar();
    EXPECT_PERTO (pixel (imagem, etiqueta (ret (3))), juce::Colour (0xff5bbac8), 2);
    EXPECT_PERTO (pixel (imagem, etiqueta (ret (2))), a, 2);
}

// At every width the path badge keeps off the footswitch's lamp and switch,
// the handle and the "•••" button (a narrow pedal's controls fill its width,
// so its badge goes beside it), stays at its usual place where there is
// room, and takes the click that sends the pedal to the other path.
TEST_F (PinturaPedal, EtiquetaNuncaCobreLampadaNemPisante)
{
    palco.registrar ("div", teste::fotoLisa (60, 90, vinho), false, 1);
    palco.registrar ("pa", teste::fotoLisa (60, 90, azul));
    palco.registrar ("jun", teste::fotoLisa (60, 90, vinho), false, 2);
    palco.pedal ("pa", false); // before the splitter: no badge
    palco.pedal ("div", true, true, 1);
    palco.pedal ("pa", false, true, 0, 0);
    palco.pedal ("jun", true, true, 2);
    palco.montar (1500, 720);
    auto& v = palco.v;
    teste::MaoDeMouse mao { v };

    const auto desenhar = [&] (int i, juce::Rectangle<float> r) {
        juce::Image imagem (juce::Image::ARGB, 600, 160, true, juce::SoftwareImageType());
        juce::Graphics g (imagem);
        v.desenharPedal (g, v.itens[(size_t) i], r, false, false);
        return imagem;
    };

    for (int w = 40; w <= 320; ++w)
    {
        SCOPED_TRACE (w);
        const juce::Rectangle<float> r { 240.0f, 20.0f, (float) w, 100.0f };
        const float cx = r.getCentreX(), b = r.getBottom();
        const auto sem = desenhar (0, r), com = desenhar (2, r);

        // The pieces of the control row, each where the badge must not be.
        const juce::Rectangle<float> pecas[] = {
            { cx + 2.0f - 18.5f - 3.25f, b + 14.75f, 6.5f, 6.5f }, // the lamp (off)
            { cx + 2.0f - 10.5f, b + 8.5f, 21.0f, 22.0f },        // the switch and its shadow
            { r.getX(), b + 5.0f, 30.0f, 24.0f },                 // the handle
            { r.getRight() - 30.0f, b + 5.0f, 30.0f, 24.0f },     // the "•••" button
        };
        bool livre = true;
        for (const auto& peca : pecas)
        {
            const auto caixa = peca.getSmallestIntegerContainer();
            int diferentes = 0;
            for (int y = caixa.getY(); y < caixa.getBottom(); ++y)
                for (int x = caixa.getX(); x < caixa.getRight(); ++x)
                    diferentes += com.getPixelAt (x, y) != sem.getPixelAt (x, y) ? 1 : 0;
            EXPECT_EQ (diferentes, 0) << "badge over " << caixa.toString();
            livre = livre && diferentes == 0;
        }

        // The badge is what differs.
        juce::Rectangle<int> etiqueta;
        const auto faixa = juce::Rectangle<float> (r.getX() - 40.0f, b, r.getWidth() + 80.0f, 36.0f).toNearestInt();
        for (int y = faixa.getY(); y < faixa.getBottom(); ++y)
            for (int x = faixa.getX(); x < faixa.getRight(); ++x)
                if (com.getPixelAt (x, y) != sem.getPixelAt (x, y))
                    etiqueta = etiqueta.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1)
                                                  : etiqueta.getUnion ({ x, y, 1, 1 });
        ASSERT_FALSE (etiqueta.isEmpty());
        EXPECT_NEAR (etiqueta.getY(), b + 6.0f, 1.5f);
        EXPECT_NEAR (etiqueta.getWidth(), 24, 1);
        if (w >= 170)
        {
            EXPECT_NEAR (etiqueta.getX(), r.getX() + 35.0f, 1.0f);
        }

        // Alone on the board at this place, the pedal changes path by a
        // click on its badge (a badge over a control would give the click
        // to it instead: a menu, say).
        if (! livre)
            continue;
        for (auto& item : v.itens)
            item.retAtual = { -2000.0f, -2000.0f, 10.0f, 10.0f };
        v.itens[2].retAtual = r;
        const int antes = palco.p.caminhoDe (2);
        mao.clicar ({ (float) etiqueta.getCentreX(), b + 17.0f });
        EXPECT_EQ (palco.p.caminhoDe (2), 1 - antes);
        EXPECT_FALSE (palco.p.cadeia[2]->ligado.load());
    }
}

TEST_F (PinturaPedal, LampadaDoPisante)
{
    palco.registrar ("a", teste::fotoLisa (60, 90, azul));
    palco.pedal ("a", true);
    palco.pedal ("a", false);
    palco.montar();
    const auto imagem = palco.pintar();
    EXPECT_PERTO (pixel (imagem, lampada (ret (0))), juce::Colour (0xffff3b2e), 2);
    EXPECT_PERTO (pixel (imagem, lampada (ret (1))), juce::Colour (0xff4a1612), 2);
}

TEST_F (PinturaPedal, CruzDeRemoverEContorno)
{
    palco.registrar ("a", teste::fotoLisa (60, 90, azul));
    palco.pedal ("a");
    palco.montar();
    const auto r = ret (0);
    const juce::Point<float> naCruz { r.getRight() - 14.0f, r.getY() + 8.0f }; // in its circle, off its strokes
    const juce::Point<float> naBorda { r.getX() + 0.5f, r.getCentreY() };

    const auto semMouse = palco.pintar();
    EXPECT_FALSE (teste::ambar (pixel (semMouse, naBorda)));

    palco.v.pedalSobMouse = 0;
    const auto comMouse = palco.pintar();
    EXPECT_PERTO (pixel (comMouse, naCruz), teste::velada (pixel (semMouse, naCruz), 0x99), 2);
    EXPECT_TRUE (teste::ambar (pixel (comMouse, naBorda))) << pixel (comMouse, naBorda).toDisplayString (true);

    palco.v.xSobMouse = true;
    EXPECT_PERTO (pixel (palco.pintar(), naCruz), teste::velada (pixel (semMouse, naCruz), 0xd9), 2);
}

TEST_F (PinturaPedal, ControlesAcesosSobOMouse)
{
    palco.registrar ("a", teste::fotoLisa (60, 90, azul));
    palco.pedal ("a");
    palco.montar();
    const auto r = ret (0);
    const juce::Point<float> pontoDaAlca { r.getX() + 11.0f, r.getBottom() + 11.0f };
    const juce::Point<float> pontoDosPontos { r.getRight() - 15.0f, r.getBottom() + 17.0f };

    palco.v.pedalSobMouse = 0;
    auto imagem = palco.pintar();
    EXPECT_FALSE (teste::ambar (pixel (imagem, pontoDaAlca)));
    EXPECT_FALSE (teste::ambar (pixel (imagem, pontoDosPontos)));

    palco.v.alcaSobMouse = true;
    EXPECT_TRUE (teste::ambar (pixel (palco.pintar(), pontoDaAlca)));
    palco.v.alcaSobMouse = false;
    palco.v.pontosSobMouse = true;
    EXPECT_TRUE (teste::ambar (pixel (palco.pintar(), pontoDosPontos)));
}

TEST_F (PinturaPedal, NaoInstalado)
{
    // A pedal whose plug-in is missing, one whose record has no photo, and
    // (for contrast) an installed one.
    palco.registrar ("semfoto", juce::Image());
    palco.registrar ("ok", teste::fotoLisa (60, 90, azul));
    palco.pedal ("sumido", true, false);
    palco.pedal ("semfoto", false);
    palco.pedal ("ok");
    palco.montar (1400, 720);
    const auto imagem = palco.pintar();

    const auto textoNaoInstalado = [&] (int i)
    {
        const auto r = ret (i);
        return cobertura (imagem, [&] (juce::Graphics& g) {
            g.setFont (fontes::padrao (11.0f));
            g.drawText (juce::String::fromUTF8 ("n\xc3\xa3o instalado"),
                        juce::Rectangle<int> (arredondar (r.getX()), arredondar (r.getY() + 0.62f * r.getHeight()), arredondar (r.getWidth()),
                                              arredondar (r.getBottom() - (r.getY() + 0.62f * r.getHeight()))),
                        juce::Justification::centred, true); }, teste::ambar);
    };
    EXPECT_GT (textoNaoInstalado (0), 0.9f);
    EXPECT_GT (textoNaoInstalado (1), 0.6f); // switched off: the veil dims the amber too
    EXPECT_LT (textoNaoInstalado (2), 0.1f);

    // The name in cream, fitted in the face.
    const auto r = ret (0);
    EXPECT_GT (cobertura (imagem, [&] (juce::Graphics& g) {
                   g.setFont (fontes::negrito (std::min (0.15f * r.getWidth(), 18.0f)));
                   g.drawFittedText ("Nome de sumido", arredondar (r.reduced (6.0f)), juce::Justification::centred, 2); },
                   teste::clara),
               0.9f);

    // A grey face, darker when off; the controls are there all the same.
    const auto face = pixel (imagem, { r.getX() + 8.0f, r.getY() + 0.92f * r.getHeight() });
    EXPECT_LT (std::abs (face.getRed() - face.getBlue()), 6);
    EXPECT_LT (pixel (imagem, { ret (1).getX() + 4.0f, ret (1).getCentreY() }).getBrightness(),
               pixel (imagem, { r.getX() + 4.0f, r.getCentreY() }).getBrightness());
    EXPECT_PERTO (pixel (imagem, lampada (ret (0))), juce::Colour (0xffff3b2e), 2);
}

TEST_F (PinturaPedal, ArrastadoFlutuaPorCimaSemEscurecer)
{
    palco.registrar ("a", teste::fotoLisa (60, 90, azul));
    palco.registrar ("b", teste::fotoLisa (60, 90, verde));
    palco.pedal ("a");
    palco.pedal ("b", false);
    palco.montar();
    const auto lugar = ret (1);

    // The switched-off pedal taken by its middle and carried over the drawer.
    auto& v = palco.v;
    v.arrastado = 1;
    v.arrastando = true;
    v.sobreGaveta = true;
    v.aspectoArrastado = v.itens[1].aspecto;
    v.pontoPega = { lugar.getWidth() / 2, lugar.getHeight() / 2 };
    v.posMouse = { v.areaGaveta.getCentreX(), v.areaGaveta.getY() + 20.0f };
    v.layout (false);
    const auto imagem = palco.pintar();

    const float H = 1.04f * v.alturaPedal;
    const auto flutuante = juce::Rectangle<float> (v.aspectoArrastado * H, H)
                               .withPosition (v.posMouse - v.pontoPega * (H / v.alturaPedal));
    // Drawn last, over the drawer, and not dimmed while in the hand.
    const juce::Point<float> sobreAGaveta { flutuante.getCentreX(), v.areaGaveta.getY() + 30.0f };
    ASSERT_TRUE (flutuante.contains (sobreAGaveta));
    EXPECT_PERTO (pixel (imagem, sobreAGaveta), verde, 3);
    // Its place on the board holds no pedal any more.
    EXPECT_GT (teste::distancia (pixel (imagem, miolo (lugar)), teste::velada (verde, 0x52)), 20);

    // The hint above it, and the drawer lit as the target.
    EXPECT_GT (cobertura (imagem, [&] (juce::Graphics& g) {
                   g.setFont (fontes::negrito (13.0f));
                   g.drawText (juce::String::fromUTF8 ("soltar para devolver \xc3\xa0 biblioteca"),
                               juce::Rectangle<int> (arredondar (flutuante.getX() - 60.0f), arredondar (flutuante.getY() - 22.0f),
                                                     arredondar (flutuante.getWidth() + 120.0f), 20),
                               juce::Justification::centred, true); }, teste::ambar),
               0.9f);
}
