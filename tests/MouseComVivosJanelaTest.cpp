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
