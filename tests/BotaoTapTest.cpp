// The tap button: taps from the mouse at the events' own times, the tempo
// text, the lamp on the tapped period, and its MIDI menu.

#include "ApoioEditor.h"
#include "BoardDeTeste.h"
#include "BotaoTap.h"

#include <gtest/gtest.h>

namespace
{
struct BotaoDeTap : testing::Test
{
    BotaoDeTap() { botao.setSize (84, 36); }

    void tocar (juce::Time quando, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
    {
        botao.mouseDown (teste::eventoMouse (botao, { 42.0f, 18.0f }, mods, quando));
    }

    juce::StringArray itensDoMenu()
    {
        juce::StringArray itens;
        const auto menu = botao.montarMenu();
        for (juce::PopupMenu::MenuItemIterator i (menu); i.next();)
            itens.add (juce::String (i.getItem().itemID) + " " + i.getItem().text);
        return itens;
    }

    teste::BoardDeTeste b;
    ZirvanoProcessor& p = b.p;
    BotaoTap botao { p };
};
} // namespace

// Both events are handled at once, yet they are 500 ms apart by their own
// times: the tempo is theirs, and it reaches the tap pedal on the board.
TEST_F (BotaoDeTap, DoisToquesMeioSegundoSaoCentoEVinteBpm)
{
    p.colocarNoBoard ("tap", 0);
    auto* tempo = parametroPorId (*p.cadeia[0]->instancia, "tempo");
    ASSERT_NE (tempo, nullptr);

    EXPECT_EQ (botao.textoTempo(), "toque 2x");
    // The series is 1.1 s long and handled at once, so it is placed around
    // now: every event within the second that still counts as a real time.
    const auto t0 = juce::Time::getCurrentTime() - juce::RelativeTime::milliseconds (550);
    tocar (t0);
    EXPECT_EQ (botao.textoTempo(), "toque 2x");
    tocar (t0 + juce::RelativeTime::milliseconds (500));

    EXPECT_EQ (p.numTaps, 2);
    EXPECT_FLOAT_EQ (p.tapMs, 500.0f);
    EXPECT_EQ (botao.textoTempo(), "120.0 BPM");
    EXPECT_EQ (tempo->getText (tempo->getValue(), 100), "500.0");

    // A third tap 600 ms later: the mean of two intervals.
    tocar (t0 + juce::RelativeTime::milliseconds (1100));
    EXPECT_EQ (botao.textoTempo(), "109.1 BPM"); // 60000 / 550
    EXPECT_EQ (tempo->getText (tempo->getValue(), 100), "550.0");
}

// An event without a real time (stamped at the epoch) taps now.
TEST_F (BotaoDeTap, EventoSemHoraTocaAgora)
{
    const double antes = juce::Time::getMillisecondCounterHiRes();
    tocar (juce::Time());
    EXPECT_GE (p.temposTap[0], antes);
    EXPECT_LE (p.temposTap[0], juce::Time::getMillisecondCounterHiRes());
}

TEST_F (BotaoDeTap, TextosDoTempo)
{
    struct Caso { float tapMs; const char* texto; };
    for (auto c : { Caso { 0.0f, "toque 2x" }, Caso { -3.0f, "toque 2x" }, Caso { 500.0f, "120.0 BPM" },
                    Caso { 1000.0f, "60.0 BPM" }, Caso { 333.0f, "180.2 BPM" }, Caso { 10000.0f, "6.0 BPM" } })
    {
        p.tapMs = c.tapMs;
        EXPECT_EQ (botao.textoTempo(), c.texto) << c.tapMs;
    }
}

TEST_F (BotaoDeTap, LampadaSegueOPeriodo)
{
    p.tap (1000.0);
    p.tap (1500.0);
    ASSERT_FLOAT_EQ (p.tapMs, 500.0f);

    // Lit for the first 90 ms of every period after the last tap.
    struct Caso { double agora; bool acesa; };
    for (auto c : { Caso { 1499.0, false }, Caso { 1500.0, true }, Caso { 1589.9, true }, Caso { 1590.0, false },
                    Caso { 1999.0, false }, Caso { 2000.0, true }, Caso { 2089.0, true }, Caso { 2090.0, false },
                    Caso { 11500.0, true }, Caso { 11600.0, false } })
        EXPECT_EQ (botao.lampadaAcesa (c.agora), c.acesa) << c.agora;

    botao.atualizarLampada (2000.0);
    EXPECT_TRUE (botao.aceso);
    botao.atualizarLampada (2100.0);
    EXPECT_FALSE (botao.aceso);

    // No period, no light.
    p.tapMs = 0.0f;
    EXPECT_FALSE (botao.lampadaAcesa (2000.0));
}

TEST_F (BotaoDeTap, Desenho)
{
    const juce::Colour ambar (0xffffb43c), vermelho (0xffff3b2e);
    const juce::Rectangle<int> lampada (11, 16, 4, 4);

    auto apagado = teste::retratar (botao);
    EXPECT_FALSE (teste::temCor (apagado, lampada, vermelho, 30));
    EXPECT_FALSE (teste::temCor (apagado, { 0, 0, 84, 2 }, ambar, 30));

    botao.aceso = true;
    p.aprenderMidi ("tap");
    auto aceso = teste::retratar (botao);
    EXPECT_TRUE (teste::temCor (aceso, lampada, vermelho, 30));
    EXPECT_TRUE (teste::temCor (aceso, { 20, 0, 40, 3 }, ambar, 30)); // learning "tap": amber outline

    p.aprenderMidi ("bypass"); // another action's learn leaves the outline as usual
    EXPECT_FALSE (teste::temCor (teste::retratar (botao), { 20, 0, 40, 3 }, ambar, 30));
}

TEST_F (BotaoDeTap, MenuAprendeEEsquece)
{
    EXPECT_EQ (itensDoMenu(), juce::StringArray { "1 MIDI: aprender o tap" });

    p.mapaMidi.mapeamentos.push_back ({ "tap", { 1, 3, 64 }, false });
    p.mapaMidi.mapeamentos.push_back ({ "bypass", { 1, 1, 8 }, false });
    p.mapaMidi.mapeamentos.push_back ({ "tap", { 2, 1, 40 }, false });
    EXPECT_EQ (itensDoMenu(), (juce::StringArray { "1 MIDI: aprender o tap",
                                                  juce::String::fromUTF8 ("2 MIDI: esquecer (CC 64 · canal 3)") }));

    botao.escolher (0); // dismissed
    EXPECT_EQ (p.mapaMidi.mapeamentos.size(), 3u);
    EXPECT_TRUE (p.aprendendo.isEmpty());

    botao.escolher (2);
    ASSERT_EQ (p.mapaMidi.mapeamentos.size(), 1u);
    EXPECT_EQ (p.mapaMidi.mapeamentos[0].acao, "bypass");
    MapaMidi salvo;
    salvo.ler();
    EXPECT_EQ (salvo.mapeamentos.size(), 1u);

    botao.escolher (1);
    EXPECT_EQ (p.aprendendo, "tap");
}

// A pop-up click (right button, or Control held) opens the menu, never taps.
TEST_F (BotaoDeTap, JanelaCliqueDeMenuNaoToca)
{
    if (! teste::temTela())
        GTEST_SKIP() << "needs a display (xvfb-run)";

    botao.setWantsKeyboardFocus (true); // a menu closes when the app has no focus
    botao.addToDesktop (0);
    botao.setVisible (true);
    botao.grabKeyboardFocus();
    const auto agora = juce::Time::getCurrentTime();
    for (int mods : { (int) juce::ModifierKeys::rightButtonModifier,
                       juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier })
    {
        tocar (agora, juce::ModifierKeys (mods));
        EXPECT_TRUE (teste::esperarAte ([] { return juce::PopupMenu::dismissAllActiveMenus(); }, 2000)) << mods;
        teste::bombear (50);
    }
    EXPECT_EQ (p.numTaps, 0);
}
