// Input that some other X call already read off the connection. The
// framework reads its events when the connection's socket polls readable;
// a call that waits for the server's answer (a paint's flush, a reply, on
// any thread) moves events that arrived meanwhile into Xlib's queue, where
// nothing polls. On a still screen a click or a key then waited there until
// the player's next one: the key "pressed twice" of a busy machine.
// Needs a display (run under a virtual X server); skipped without one.

#include "Ambiente.h"
#include "JanelasX.h"

#include <gtest/gtest.h>

namespace x11 = teste::x11;

TEST (EventosJaLidosJanela, CliqueLidoPorOutraChamadaChegaSemOutroEvento)
{
    if (! teste::temTela())
        GTEST_SKIP() << "no display";

    struct Alvo : juce::Component
    {
        int cliques = 0;
        void mouseDown (const juce::MouseEvent&) override { ++cliques; }
    } alvo;
    alvo.setBounds (40, 40, 200, 120);
    alvo.addToDesktop (0);
    alvo.setVisible (true);
    const auto janela = x11::janelaDe (alvo);
    ASSERT_NE (janela, 0u);
    ASSERT_TRUE (teste::esperarAte ([&] { return x11::geometria (janela).visivel; }, 5000));
    teste::bombear (200);

    // Two clicks, each read into Xlib's queue before the program looks:
    // each one is handled, without anything else happening on the screen.
    for (int vez = 1; vez <= 2; ++vez)
    {
        x11::clicar (janela, { 100, 60 });
        x11::lerAteAResposta();
        EXPECT_TRUE (teste::esperarAte ([&] { return alvo.cliques == vez; }, 2000)) << "click " << vez;
    }
    alvo.removeFromDesktop();
}
