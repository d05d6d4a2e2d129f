// The board's mouse over pedals that show their own editors live: the body
// and the remove cross belong to the plug-in's editor, the controls under
// the pedal still to the board. Needs a display (a virtual one in
// scripts/test).

#include "Ambiente.h"
#include "ApoioBoard.h"
#include "EventosDeMouse.h"
#include "Hospedagem.h"
#include "ZirvanoEditor.h"

#include <gtest/gtest.h>

using teste::idsDoBoard;
using P = juce::Point<float>;

TEST (MouseComVivosJanela, CorpoECruzSaoDoEditorVivo)
{
    if (! teste::temTela())
        GTEST_SKIP() << "no display";

    ZirvanoProcessor p;
    p.catalogo.procurarNasPastas ({ teste::pastaPedais().getChildFile ("bons") });
    p.colocarNoBoard ("mono", 0);
    p.colocarNoBoard ("tap", 1);

    ZirvanoEditor e (p);
    e.setTopLeftPosition (0, 0);
    e.addToDesktop (juce::ComponentPeer::windowIsTemporary);
    e.setVisible (true);
    auto& v = e.boardView;
    ASSERT_TRUE (teste::esperarAte ([&] {
        return e.isShowing() && ! v.isTimerRunning() && v.vivoAtivo (p.cadeia[0].get()) && v.vivoAtivo (p.cadeia[1].get());
    }, 20000));

    const auto r = v.itens[0].retAtual;
    teste::MaoDeMouse mao (v);

    // The body: no window opens, no drag starts.
    mao.clicar (r.getCentre());
    mao.arrastarAte (r.getCentre(), r.getCentre() + P (300.0f, 0.0f));
    EXPECT_EQ (e.pedalAberto, nullptr);
    EXPECT_EQ (idsDoBoard (p), (juce::StringArray { "mono", "tap" }));

    // The cross is neither lit nor taken.
    const P cruz { r.getRight() - 14.0f, r.getY() + 14.0f };
    mao.mover (cruz);
    EXPECT_FALSE (v.xSobMouse);
    EXPECT_EQ (v.pedalSobMouse, 0);
    mao.clicar (cruz);
    EXPECT_EQ (idsDoBoard (p), (juce::StringArray { "mono", "tap" }));

    // The footswitch and the handle under it still work.
    mao.clicar ({ r.getCentreX() - 4.0f, r.getBottom() + 18.0f });
    EXPECT_FALSE (p.cadeia[0]->ligado.load());
    const P alca { r.getX() + 15.0f, r.getBottom() + 17.0f };
    mao.arrastarAte (alca, { v.itens[1].retAtual.getRight() + 40.0f, alca.y });
    EXPECT_EQ (idsDoBoard (p), (juce::StringArray { "tap", "mono" }));

    e.setVisible (false);
    e.removeFromDesktop();
    teste::bombear (50);
}

// The same road as the player's mouse: events handed to the window's peer,
// which the framework turns into presses, drags, releases and double-clicks
// for the component under them.
TEST (MouseComVivosJanela, PeloPeerDaJanela)
{
    if (! teste::temTela())
        GTEST_SKIP() << "no display";

    ZirvanoProcessor p;
    p.catalogo.procurarNasPastas ({ teste::pastaPedais().getChildFile ("bons") });
    p.colocarNoBoard ("mono", 0);

    ZirvanoEditor e (p);
    e.setTopLeftPosition (0, 0);
    e.addToDesktop (juce::ComponentPeer::windowIsTemporary);
    e.setVisible (true);
    auto& v = e.boardView;
    auto naGaveta = [&v] (const char* id) -> juce::Rectangle<float>
    {
        for (auto& entrada : v.itensGaveta)
            if (entrada.info->id == id)
                return entrada.ret;
        return {};
    };
    ASSERT_TRUE (teste::esperarAte ([&] { return e.isShowing() && ! v.isTimerRunning() && ! naGaveta ("tap").isEmpty(); }, 20000));
    auto* peer = e.getPeer();
    ASSERT_NE (peer, nullptr);

    using M = juce::ModifierKeys;
    auto tempo = juce::Time::currentTimeMillis();
    auto evento = [&] (P pontoNaVista, int mods)
    {
        tempo += 30;
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, e.getLocalPoint (&v, pontoNaVista), M (mods),
                                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, tempo);
    };

    // A double-click on "Tap" in the drawer: to the end of the chain.
    const auto tap = naGaveta ("tap").getCentre();
    evento (tap, 0);
    evento (tap, M::leftButtonModifier);
    evento (tap, 0);
    evento (tap, M::leftButtonModifier);
    evento (tap, 0);
    ASSERT_TRUE (teste::esperarAte ([&] { return p.cadeia.size() == 2; }));
    EXPECT_EQ (idsDoBoard (p), (juce::StringArray { "mono", "tap" }));

    // "MIDI" dragged from the drawer to before the first pedal.
    ASSERT_TRUE (teste::esperarAte ([&] { return ! v.isTimerRunning() && ! naGaveta ("midi").isEmpty(); }));
    const auto de = naGaveta ("midi").getCentre();
    const P ate { v.itens[0].retAtual.getX() - 30.0f, v.itens[0].retAtual.getCentreY() };
    tempo += 1000;
    evento (de, 0);
    evento (de, M::leftButtonModifier);
    for (int i = 1; i <= 10; ++i)
        evento (de + (ate - de) * ((float) i / 10.0f), M::leftButtonModifier);
    EXPECT_TRUE (v.arrastando);
    EXPECT_EQ (v.insercao, 0);
    evento (ate, 0);
    EXPECT_EQ (idsDoBoard (p), (juce::StringArray { "midi", "mono", "tap" }));
    EXPECT_FALSE (v.arrastando);

    e.setVisible (false);
    e.removeFromDesktop();
    teste::bombear (50);
}
