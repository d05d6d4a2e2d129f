// A pedal on the board, probed pixel by pixel: its photo at the exact pixel
// size, the dimming of a switched-off pedal (not while dragged), the path
// badge, the footswitch lamp, the remove cross and the placeholder of a
// pedal that is not installed.

#include "ApoioPintura.h"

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
    static juce::Point<float> etiqueta (juce::Rectangle<float> r) { return { r.getX() + 35.0f + 5.0f, r.getBottom() + 17.0f }; }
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
            g.drawText (texto, juce::Rectangle<float> (ret (i).getX() + 35.0f, ret (i).getBottom() + 6.0f, 24.0f, 22.0f),
                        juce::Justification::centred, true); }, teste::branca);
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
