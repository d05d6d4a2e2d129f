// The patch cables: their palette colours in chain order, a stereo pedal's
// pair, the plugs at the jack points of straight cables, curved cables
// between rows without plugs, both paths of a splitter joining in chain
// order, the amplifier cables, and a dragged pedal left out.

#include "ApoioPintura.h"
#include "Desenho.h"

using teste::pixel;

namespace
{
const juce::Colour quasePreto (0xff1e1e20);

struct PinturaCabos : testing::Test
{
    teste::PalcoDePintura palco;

    juce::Rectangle<float> ret (int i) const { return palco.v.itens[(size_t) i].retAtual; }
    static juce::Point<float> entradaDe (juce::Rectangle<float> R) { return { R.getX(), R.getY() + 0.3f * R.getHeight() }; }
    static juce::Point<float> saidaDe (juce::Rectangle<float> R) { return { R.getRight(), R.getY() + 0.3f * R.getHeight() }; }

    // The lowest point of a straight cable from a to b, where it hangs
    // level, one pixel below its centre line (off the gloss).
    static juce::Point<float> meioDoReto (juce::Point<float> a, juce::Point<float> b)
    {
        const float sx = a.x + 22.0f, ex = b.x - 22.0f;
        const float d = 0.3f * std::max (ex - sx, 8.0f);
        const float queda = std::min (8.0f + d, 45.0f);
        return { (sx + ex) / 2.0f, a.y + 0.75f * queda + 1.0f };
    }

    // The metal sleeve of a plug whose tip is at p.
    static bool luva (juce::Colour c) { return std::abs (c.getRed() - c.getBlue()) < 10 && c.getBrightness() > 0.45f; }

    void carregarRegistros()
    {
        for (auto* id : { "a", "b", "c", "d", "e" })
            palco.registrar (id, teste::fotoLisa (60, 90, juce::Colour (0xff404040)));
        palco.registrar ("div", teste::fotoLisa (60, 90, juce::Colour (0xff404040)), false, 1);
        palco.registrar ("jun", teste::fotoLisa (60, 90, juce::Colour (0xff404040)), false, 2);
    }
};
} // namespace

TEST_F (PinturaCabos, CoresDaPaletaEPlugues)
{
    carregarRegistros();
    palco.pedal ("a");
    palco.pedal ("b");
    palco.pedal ("c");
    palco.montar (1300, 720);
    ASSERT_FLOAT_EQ (ret (0).getY(), ret (2).getY());
    const auto imagem = palco.pintar();

    // In, between the pedals, out: near black, then palette entries 1, 2, 3.
    const juce::Point<float> I { palco.v.jackEntrada.getCentreX() + 6.0f, palco.v.jackEntrada.getCentreY() };
    const juce::Point<float> O { palco.v.jackSaida.getCentreX() - 6.0f, palco.v.jackSaida.getCentreY() };
    EXPECT_PERTO (pixel (imagem, meioDoReto (I, entradaDe (ret (0)))), quasePreto, 12);
    EXPECT_PERTO (pixel (imagem, meioDoReto (saidaDe (ret (0)), entradaDe (ret (1)))), Desenho::corDoCabo (1), 12);
    EXPECT_PERTO (pixel (imagem, meioDoReto (saidaDe (ret (1)), entradaDe (ret (2)))), Desenho::corDoCabo (2), 12);
    EXPECT_PERTO (pixel (imagem, meioDoReto (saidaDe (ret (2)), O)), Desenho::corDoCabo (3), 12);

    // A plug at both ends, tips at the jack points: the metal sleeve 3 to
    // 15 px from the tip, the boot in the cable's colour beyond it.
    const auto a = saidaDe (ret (0)), b = entradaDe (ret (1));
    EXPECT_TRUE (luva (pixel (imagem, a.translated (6.0f, 0.0f)))) << pixel (imagem, a.translated (6.0f, 0.0f)).toDisplayString (true);
    EXPECT_TRUE (luva (pixel (imagem, b.translated (-6.0f, 0.0f))));
    for (auto bota : { a.translated (19.0f, 0.0f), b.translated (-19.0f, 0.0f) })
    {
        const auto c = pixel (imagem, bota);
        EXPECT_GT (c.getRed() - c.getBlue(), 40) << c.toDisplayString (true);
    }
}

TEST_F (PinturaCabos, PedalEstereoSaiComDoisCabos)
{
    carregarRegistros();
    palco.pedal ("a", true, true, 0, 0, true);
    palco.pedal ("b");
    palco.pedal ("c");
    palco.montar (1300, 720);
    const auto imagem = palco.pintar();

    // Out of the stereo pedal: red 7 px up, its darker twin 7 px down.
    const auto m = meioDoReto (saidaDe (ret (0)), entradaDe (ret (1)));
    const auto vermelho = Desenho::corDoCabo (1);
    EXPECT_PERTO (pixel (imagem, m.translated (0.0f, -7.0f)), vermelho, 12);
    const juce::Colour gemeo ((juce::uint8) (vermelho.getRed() * 0.8f), (juce::uint8) (vermelho.getGreen() * 0.8f),
                              (juce::uint8) (vermelho.getBlue() * 0.8f));
    EXPECT_PERTO (pixel (imagem, m.translated (0.0f, 7.0f)), gemeo, 12);
    EXPECT_GT (teste::distancia (pixel (imagem, m), vermelho), 30); // nothing in the middle

    // Plugs on both cables of the pair.
    const auto a = saidaDe (ret (0));
    EXPECT_TRUE (luva (pixel (imagem, a.translated (6.0f, -7.0f))));
    EXPECT_TRUE (luva (pixel (imagem, a.translated (6.0f, 7.0f))));

    // Into the next, mono pedal and out of it: a single cable.
    EXPECT_PERTO (pixel (imagem, meioDoReto (saidaDe (ret (1)), entradaDe (ret (2)))), Desenho::corDoCabo (2), 12);
}

TEST_F (PinturaCabos, OsDoisCaminhosSeJuntamNaOrdemDaCadeia)
{
    carregarRegistros();
    palco.pedal ("div", true, true, 1);
    palco.pedal ("a", true, true, 0, 0);
    palco.pedal ("b", true, true, 0, 1);
    palco.pedal ("jun", true, true, 2);
    palco.montar (1500, 720);
    ASSERT_FLOAT_EQ (ret (0).getY(), ret (3).getY());
    const auto imagem = palco.pintar();

    // The cables only show the chain: splitter, path A, path B, merger.
    for (int k = 1; k < 4; ++k)
        EXPECT_PERTO (pixel (imagem, meioDoReto (saidaDe (ret (k - 1)), entradaDe (ret (k)))), Desenho::corDoCabo (k), 12) << k;
    const juce::Point<float> O { palco.v.jackSaida.getCentreX() - 6.0f, palco.v.jackSaida.getCentreY() };
    EXPECT_PERTO (pixel (imagem, meioDoReto (saidaDe (ret (3)), O)), Desenho::corDoCabo (4), 12);
}

TEST_F (PinturaCabos, MudandoDeFileiraPassaPorTrasSemPlugues)
{
    carregarRegistros();
    for (auto* id : { "a", "b", "c", "d", "e" })
        palco.pedal (id);
    palco.montar (700, 760);

    int trocas = 0;
    const auto imagem = palco.pintar();
    for (int k = 1; k < 5; ++k)
    {
        const auto a = saidaDe (ret (k - 1)), b = entradaDe (ret (k));
        const bool mesmaFileira = std::abs (a.y - b.y) < 2.0f && a.x < b.x;
        EXPECT_EQ (luva (pixel (imagem, b.translated (-6.0f, 0.0f))), mesmaFileira) << k;
        EXPECT_EQ (luva (pixel (imagem, a.translated (6.0f, 0.0f))), mesmaFileira) << k;
        trocas += mesmaFileira ? 0 : 1;
    }
    EXPECT_GE (trocas, 1);
}

TEST_F (PinturaCabos, SemPedaisUmCaboDeEntradaASaida)
{
    palco.montar();
    const auto imagem = palco.pintar();
    const juce::Point<float> I { palco.v.jackEntrada.getCentreX() + 6.0f, palco.v.jackEntrada.getCentreY() };
    const juce::Point<float> O { palco.v.jackSaida.getCentreX() - 6.0f, palco.v.jackSaida.getCentreY() };
    EXPECT_PERTO (pixel (imagem, meioDoReto (I, O)), quasePreto, 12);
    EXPECT_TRUE (luva (pixel (imagem, I.translated (6.0f, 0.0f))));
    EXPECT_TRUE (luva (pixel (imagem, O.translated (-6.0f, 0.0f))));
}

TEST_F (PinturaCabos, CabosDosAmplificadores)
{
    palco.registrar ("esq", teste::fotoLisa (120, 160, juce::Colour (0xffd8c8a0)), true);
    palco.registrar ("dir", teste::fotoLisa (120, 160, juce::Colour (0xff2a2a2a)), true);
    palco.amp (0, "esq");
    palco.montar();
    auto imagem = palco.pintar();

    // A plug at the output socket and one at the amplifier's jack point.
    const juce::Point<float> A { palco.v.jackSaida.getCentreX() + 6.0f, palco.v.jackSaida.getCentreY() };
    EXPECT_TRUE (luva (pixel (imagem, A.translated (6.0f, 0.0f))));
    EXPECT_TRUE (luva (pixel (imagem, palco.v.retPlugueAmp[0].getCentre().translated (-6.0f, 0.0f))));

    // Stereo: one plug 7 px above the socket's axis, one 7 px below, and a
    // cable into the right amplifier's jack too.
    palco.amp (1, "dir");
    palco.montar();
    imagem = palco.pintar();
    const juce::Point<float> A2 { palco.v.jackSaida.getCentreX() + 6.0f, palco.v.jackSaida.getCentreY() };
    EXPECT_TRUE (luva (pixel (imagem, A2.translated (6.0f, -7.0f))));
    EXPECT_TRUE (luva (pixel (imagem, A2.translated (6.0f, 7.0f))));
    EXPECT_TRUE (luva (pixel (imagem, palco.v.retPlugueAmp[1].getCentre().translated (-6.0f, 0.0f))));
}

TEST_F (PinturaCabos, PedalArrastadoSaiDaCorrente)
{
    carregarRegistros();
    palco.pedal ("a");
    palco.pedal ("b");
    palco.pedal ("c");
    palco.montar (1300, 720);
    const auto r0 = ret (0), r2 = ret (2);

    // The middle pedal in the hand, far from the board: its neighbours are
    // joined directly, and the pedal after it takes entry 1.
    palco.v.arrastado = 1;
    palco.v.arrastando = true;
    palco.v.posMouse = { 5.0f, 5.0f };
    const auto imagem = palco.pintar();
    const auto a = saidaDe (r0), b = entradaDe (r2);
    ASSERT_LT (std::abs (a.y - b.y), 2.0f);
    EXPECT_PERTO (pixel (imagem, meioDoReto (a, b)), Desenho::corDoCabo (1), 12);
    EXPECT_TRUE (luva (pixel (imagem, b.translated (-6.0f, 0.0f))));
}
