// Who holds the keyboard, with real X input (the xdotool program, as the
// journeys use it) and the sample pedals' own editors in their windows of
// another X connection: a click in a pedal's editor gives that window the
// input focus, and the editor's keys and dialogs must still answer. The
// editor lies inside a top component of its own, as in the app's window.
// Needs a display (run under a virtual X server); skipped without one.

#include "Ambiente.h"
#include "Hospedagem.h"
#include "JanelasX.h"
#include "ZirvanoEditor.h"

#include <gtest/gtest.h>

namespace x11 = teste::x11;

namespace
{
using x11::xdotool;

bool temXdotool() { return xdotool ({ "version" }); }

// The sample pedals on the board, the editor inside a top window that holds
// it (as the app's window does), shown on the virtual screen.
struct ComPedais
{
    ComPedais()
    {
        p.catalogo.procurarNasPastas ({ teste::pastaAmostras() });
        p.prepareToPlay (48000.0, 512);
        p.colocarNoBoard ("drive", 0);
        p.colocarNoBoard ("nivel", 1);
        editor = std::make_unique<ZirvanoEditor> (p);
        topo.setSize (editor->getWidth(), editor->getHeight());
        topo.addAndMakeVisible (*editor);
        topo.setTopLeftPosition (20, 20);
        topo.addToDesktop (juce::ComponentPeer::windowIsTemporary);
        topo.setVisible (true);
    }

    ~ComPedais()
    {
        topo.setVisible (false);
        topo.removeFromDesktop();
        teste::bombear (50);
        topo.removeChildComponent (editor.get());
        editor.reset();
        p.releaseResources();
    }

    // Every live view shows its pedal's editor on the board.
    bool assentado() const
    {
        if (editor->boardView.isTimerRunning() || editor->boardView.vivos.size() != p.cadeia.size())
            return false;
        for (auto& [s, v] : editor->boardView.vivos)
            if (! v->colocado || ! v->querVisivel || x11::hostDe (*v->editor) == 0
                || ! x11::geometria (x11::hostDe (*v->editor)).visivel)
                return false;
        return true;
    }

    // The player clicks the middle of a hosted editor (its own X window):
    // true once that window has the input focus, as the pedal takes it.
    bool clicarNoPedal (juce::Component& editorPedal)
    {
        const auto host = x11::hostDe (editorPedal);
        if (host == 0 || ! teste::esperarAte ([&] { return x11::geometria (host).visivel && ! x11::filhos (host).empty(); }))
            return false;
        teste::bombear (300);
        const auto centro = editorPedal.getScreenBounds().getCentre();
        // (Without --sync, which waits for ever when the pointer is there
        // already.)
        if (! xdotool ({ "mousemove", juce::String (centro.x), juce::String (centro.y) }))
            return false;
        teste::bombear (200);
        if (! xdotool ({ "click", "1" }))
            return false;
        return teste::esperarAte ([&] {
            const auto f = x11::foco();
            return f != 0 && f != host && x11::dentro (f, host);
        });
    }

    // Gives the program's window the keyboard, as a window manager does
    // for the window the player works in.
    void darTeclado()
    {
        editor->grabKeyboardFocus();
        ASSERT_TRUE (teste::esperarAte ([&] { return x11::dentro (x11::foco(), x11::janelaDe (topo)); }));
    }

    // The board settled with the keys in the program's window; with
    // `aberto` >= 0, that pedal opened in its own window.
    void pronto (int aberto = -1)
    {
        ASSERT_TRUE (teste::esperarAte ([&] { return assentado(); }, 20000));
        darTeclado();
        if (aberto < 0)
            return;
        editor->abrir (p.cadeia[(size_t) aberto].get());
        ASSERT_NE (editor->pedalAberto, nullptr);
        ASSERT_NE (editor->pedalAberto->editorPedal, nullptr);
    }

    // An empty preset folder but for "Outro", which reads "antes".
    juce::File soOutro()
    {
        const auto pasta = p.pastaPresets();
        pasta.deleteRecursively();
        pasta.createDirectory();
        const auto outro = pasta.getChildFile ("Outro.zirvano");
        outro.replaceWithText ("antes");
        return outro;
    }

    bool perguntaSobrescrever() const
    {
        auto& dialogo = editor->barraPresets.dialogoAberto;
        return dialogo != nullptr && dialogo->getName() == "Sobrescrever";
    }

    ZirvanoProcessor p;
    juce::Component topo;
    std::unique_ptr<ZirvanoEditor> editor;
};
} // namespace

// A click in the opened pedal's own editor leaves the input focus in the
// pedal's window; Escape still closes the window, the pointer still over it.
TEST (TecladoJanela, EscFechaAJanelaDepoisDeUmCliqueNoPedal)
{
    if (! teste::temTela() || ! temXdotool())
        GTEST_SKIP() << "no display or no xdotool";

    ComPedais c;
    ASSERT_NO_FATAL_FAILURE (c.pronto (0));
    ASSERT_TRUE (c.clicarNoPedal (*c.editor->pedalAberto->editorPedal)) << "the pedal's window did not take the focus";

    ASSERT_TRUE (xdotool ({ "key", "Escape" }));
    EXPECT_TRUE (teste::esperarAte ([&] { return c.editor->pedalAberto == nullptr; }, 5000))
        << "Escape did not reach the editor";
}

// With the focus left in the opened pedal's own editor, the save dialog
// takes the keys as it shows: the typed name reaches its field, and the
// overwrite question that follows answers Escape.
TEST (TecladoJanela, DialogoTomaAsTeclasDeUmPedalEResponde)
{
    if (! teste::temTela() || ! temXdotool())
        GTEST_SKIP() << "no display or no xdotool";

    ComPedais c;
    const auto outro = c.soOutro();
    ASSERT_EQ (outro.loadFileAsString(), "antes");
    ASSERT_NO_FATAL_FAILURE (c.pronto (1));
    ASSERT_TRUE (c.clicarNoPedal (*c.editor->pedalAberto->editorPedal)) << "the pedal's window did not take the focus";
    // The pointer leaves the pedal for the header.
    const auto salvar = c.editor->barraPresets.getScreenBounds().getCentre();
    ASSERT_TRUE (xdotool ({ "mousemove", juce::String (salvar.x), juce::String (salvar.y) }));
    teste::bombear (200);

    c.editor->barraPresets.pedirNome();
    ASSERT_NE (c.editor->barraPresets.dialogoAberto, nullptr);
    teste::bombear (200);
    ASSERT_TRUE (xdotool ({ "type", "--delay", "40", "Outro" }));
    auto* campo = c.editor->barraPresets.dialogoAberto != nullptr
                      ? c.editor->barraPresets.dialogoAberto->getTextEditor ("nome")
                      : nullptr;
    ASSERT_NE (campo, nullptr);
    EXPECT_TRUE (teste::esperarAte ([&] { return campo->getText() == "Outro"; }, 5000))
        << "the field holds '" << campo->getText() << "'";

    ASSERT_TRUE (xdotool ({ "key", "Return" }));
    ASSERT_TRUE (teste::esperarAte ([&] { return c.perguntaSobrescrever(); }, 5000))
        << "no overwrite question after Return";

    ASSERT_TRUE (xdotool ({ "key", "Escape" }));
    EXPECT_TRUE (teste::esperarAte ([&] { return c.editor->barraPresets.dialogoAberto == nullptr; }, 5000))
        << "Escape did not dismiss the overwrite question";
    EXPECT_EQ (outro.loadFileAsString(), "antes");
}

// With the pedal's window open, a dialog hides the pedal's own editor (a
// native window above everything drawn) and has the keys; when Escape has
// closed it, the pedal's editor shows again and the editor has the keys:
// a second Escape closes the window.
TEST (TecladoJanela, DialogoSobreAJanelaDoPedalEDepoisEsc)
{
    if (! teste::temTela() || ! temXdotool())
        GTEST_SKIP() << "no display or no xdotool";

    ComPedais c;
    ASSERT_NO_FATAL_FAILURE (c.pronto (0));
    const auto host = x11::hostDe (*c.editor->pedalAberto->editorPedal);
    ASSERT_TRUE (teste::esperarAte ([&] { return x11::geometria (host).visivel; }));
    teste::bombear (200);

    c.editor->barraPresets.pedirNome();
    ASSERT_NE (c.editor->barraPresets.dialogoAberto, nullptr);
    EXPECT_TRUE (teste::esperarAte ([&] { return ! x11::geometria (host).mapeada; }, 2000))
        << "the pedal's own editor stays over the dialog";

    ASSERT_TRUE (xdotool ({ "key", "Escape" }));
    ASSERT_TRUE (teste::esperarAte ([&] { return c.editor->barraPresets.dialogoAberto == nullptr; }, 5000))
        << "Escape did not close the dialog";
    EXPECT_NE (c.editor->pedalAberto, nullptr);
    EXPECT_TRUE (teste::esperarAte ([&] { return x11::geometria (host).visivel; }, 2000))
        << "the pedal's own editor did not come back";

    ASSERT_TRUE (xdotool ({ "key", "Escape" }));
    EXPECT_TRUE (teste::esperarAte ([&] { return c.editor->pedalAberto == nullptr; }, 5000))
        << "the second Escape did not reach the editor";
}

// Return held down in the save dialog, long enough for the keyboard to
// repeat it, the program reading the repeats at once and then too busy to
// read them: the overwrite question that follows waits, and answers only a
// Return pressed after the held one was let go.
TEST (TecladoJanela, ReturnSeguradoNaoRespondeAPerguntaSeguinte)
{
    if (! teste::temTela() || ! temXdotool())
        GTEST_SKIP() << "no display or no xdotool";

    ComPedais c;
    const auto outro = c.soOutro();
    ASSERT_EQ (outro.loadFileAsString(), "antes");
    ASSERT_NO_FATAL_FAILURE (c.pronto());

    auto& barra = c.editor->barraPresets;
    barra.pedirNome();
    ASSERT_NE (barra.dialogoAberto, nullptr);
    barra.dialogoAberto->getTextEditor ("nome")->setText ("Outro");
    teste::bombear (200);

    auto pergunta = [&] { return c.perguntaSobrescrever(); };
    ASSERT_TRUE (xdotool ({ "keydown", "Return" }));
    ASSERT_TRUE (teste::esperarAte (pergunta, 5000)) << "no overwrite question after Return";
    teste::bombear (1000); // the keyboard repeats a key held past about 0.66 s
    // A busy program: repeats and the release wait unread behind each other.
    juce::Thread::sleep (800);
    ASSERT_TRUE (xdotool ({ "keyup", "Return" }));
    teste::bombear (300);
    EXPECT_TRUE (pergunta()) << "the held Return answered the overwrite question";
    EXPECT_EQ (outro.loadFileAsString(), "antes");

    ASSERT_TRUE (xdotool ({ "key", "Return" }));
    EXPECT_TRUE (teste::esperarAte ([&] { return barra.dialogoAberto == nullptr; }, 5000))
        << "a fresh Return did not answer the question";
    EXPECT_TRUE (teste::esperarAte ([&] { return outro.loadFileAsString() != "antes"; }, 5000));
}
