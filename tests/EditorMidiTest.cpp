// The shell with the MIDI panel, the learn banner, the tap button and the
// stand-alone extras: opening and closing the panel, the banner's life, the
// keyboard's Escape chain and full-screen keys, the input check's ticks.

#include "AppFalso.h"
#include "ApoioEditor.h"
#include "BoardDeTeste.h"
#include "TelaCheia.h"
#include "ZirvanoEditor.h"

#include <gtest/gtest.h>

namespace
{
using R = juce::Rectangle<int>;
using K = juce::KeyPress;
using M = juce::ModifierKeys;

// Whether `c` lies above every other child (the framework's corner resizer
// is always on top of them all).
bool porCima (ZirvanoEditor& e, juce::Component& c)
{
    for (int i = e.getIndexOfChildComponent (&c) + 1; i < e.getNumChildComponents(); ++i)
        if (! e.getChildComponent (i)->isAlwaysOnTop())
            return false;
    return c.getParentComponent() == &e;
}

bool esperarTicks (ZirvanoEditor& e, int n)
{
    const int alvo = e.ticks + n;
    return teste::esperarAte ([&] { return e.ticks >= alvo; });
}
} // namespace

TEST (EditorMidi, BotaoMidiAbreEFechaOPainel)
{
    teste::BoardDeTeste b;
    ZirvanoEditor e (b.p);

    teste::clicar (e.botaoMidi);
    ASSERT_NE (e.painelMidi, nullptr);
    EXPECT_TRUE (porCima (e, *e.painelMidi));
    EXPECT_TRUE (e.painelMidi->isVisible());
    EXPECT_EQ (e.painelMidi->getBounds(), R (0, 116, 1280, 684));
    e.setSize (1100, 700);
    EXPECT_EQ (e.painelMidi->getBounds(), R (0, 116, 1100, 584));
    EXPECT_GT (e.painelMidi->linhas.size(), 6);

    // A learn started in the panel shows there, not in the banner; closing
    // the panel (the button toggles) cancels it.
    teste::clicar (e.painelMidi->linhas[2]->botaoAprender);
    EXPECT_EQ (b.p.aprendendo, "tap");
    EXPECT_FALSE (e.avisoMidi.isVisible());
    teste::clicar (e.botaoMidi);
    EXPECT_EQ (e.painelMidi, nullptr);
    EXPECT_TRUE (b.p.aprendendo.isEmpty());
    EXPECT_FALSE (e.avisoMidi.isVisible());
}

// The panel asks to be closed from inside its own click; the shell closes it
// on a later turn of the message loop.
TEST (EditorMidi, VoltarFechaDepois)
{
    teste::BoardDeTeste b;
    ZirvanoEditor e (b.p);
    e.abrirMidi();
    juce::Component::SafePointer<PainelMidi> painel (e.painelMidi.get());

    painel->botaoVoltar.onClick();
    EXPECT_NE (painel, nullptr);
    teste::bombear (20);
    EXPECT_EQ (painel, nullptr);
    EXPECT_EQ (e.painelMidi, nullptr);

    // A request that arrives after the panel was closed and opened again
    // leaves the new one alone.
    e.abrirMidi();
    e.painelMidi->aoFechar();
    e.fecharMidi();
    e.abrirMidi();
    teste::bombear (20);
    EXPECT_NE (e.painelMidi, nullptr);
}

TEST (EditorMidi, AvisoDeAprendizado)
{
    teste::BoardDeTeste b;
    auto& p = b.p;
    ZirvanoEditor e (p);
    EXPECT_FALSE (e.avisoMidi.isVisible());
    EXPECT_EQ (e.avisoMidi.getBounds(), R (300, 61, 680, 48));
    e.setSize (1060, 660);
    EXPECT_EQ (e.avisoMidi.getBounds(), R (190, 61, 680, 48));

    // Started from the tap button's menu: shown on top, naming the action.
    e.botaoTap.escolher (1);
    EXPECT_TRUE (e.avisoMidi.isVisible());
    EXPECT_TRUE (porCima (e, e.avisoMidi));
    EXPECT_EQ (e.avisoMidi.titulo(), "APRENDENDO MIDI:  Tap tempo");

    // Learned through the engine's MIDI road: hidden.
    teste::tocarMidi (p, { juce::MidiMessage::controllerEvent (1, 20, 127) });
    EXPECT_FALSE (e.avisoMidi.isVisible());
    ASSERT_EQ (p.mapaMidi.mapeamentos.size(), 1u);

    // Its own button cancels; so does Escape.
    p.aprenderMidi ("pedal:latencia300");
    EXPECT_EQ (e.avisoMidi.titulo(), juce::String::fromUTF8 ("APRENDENDO MIDI:  Latência 300 (liga/desliga)"));
    teste::clicar (e.avisoMidi.botaoCancelar);
    EXPECT_TRUE (p.aprendendo.isEmpty());
    EXPECT_FALSE (e.avisoMidi.isVisible());

    p.aprenderMidi ("bypass");
    EXPECT_TRUE (e.avisoMidi.isVisible());
    EXPECT_TRUE (e.keyPressed (K (K::escapeKey)));
    EXPECT_TRUE (p.aprendendo.isEmpty());
    EXPECT_FALSE (e.avisoMidi.isVisible());

    // Hidden while the panel is open, back when it closes with the learn
    // still running elsewhere (started again after the panel closed).
    p.aprenderMidi ("bypass");
    e.abrirMidi();
    EXPECT_FALSE (e.avisoMidi.isVisible());
    p.aprenderMidi ("tap");
    EXPECT_FALSE (e.avisoMidi.isVisible());
    e.fecharMidi();
    EXPECT_FALSE (e.avisoMidi.isVisible());
    p.aprenderMidi ("tap");
    EXPECT_TRUE (e.avisoMidi.isVisible());
}

TEST (EditorMidi, AvisoNaHoraNumEditorNovo)
{
    teste::BoardDeTeste b;
    {
        ZirvanoEditor e (b.p);
        b.p.aprenderMidi ("amp:1");
    }
    ZirvanoEditor outro (b.p);
    EXPECT_TRUE (outro.avisoMidi.isVisible());
    EXPECT_EQ (outro.avisoMidi.titulo(), "APRENDENDO MIDI:  Amplificador R (liga/desliga)");
}

// Escape undoes one thing at a time: the learn, then the panel.
TEST (EditorMidi, EscapeEmCadeia)
{
    teste::BoardDeTeste b;
    auto& p = b.p;
    ZirvanoEditor e (p);

    struct Caso { const char* nome; K tecla; bool aprendendo, painel; bool consumida, aprendeDepois, painelDepois; };
    const Caso casos[] = {
        { "learn and panel: the learn goes", K (K::escapeKey), true, true, true, false, true },
        { "panel: it closes", K (K::escapeKey), false, true, true, false, false },
        { "learn alone", K (K::escapeKey), true, false, true, false, false },
        { "nothing", K (K::escapeKey), false, false, false, false, false },
        { "panel, Shift held", K (K::escapeKey, M::shiftModifier, 0), false, true, false, false, true },
        { "panel, Alt held", K (K::escapeKey, M::altModifier, 0), false, true, false, false, true },
        { "panel, Control held", K (K::escapeKey, M::ctrlModifier, 0), false, true, false, false, true },
        { "panel and learn, F11", K (K::F11Key), true, true, true, true, true },
    };
    for (auto& c : casos)
    {
        SCOPED_TRACE (c.nome);
        e.fecharMidi();
        if (c.painel)
            e.abrirMidi();
        p.aprenderMidi (c.aprendendo ? "bypass" : "");
        EXPECT_EQ (e.keyPressed (c.tecla), c.consumida);
        EXPECT_EQ (p.aprendendo.isNotEmpty(), c.aprendeDepois);
        EXPECT_EQ (e.painelMidi != nullptr, c.painelDepois);
    }
}

TEST (EditorMidi, BotaoTapNoCabecalhoEALuzNoTick)
{
    teste::BoardDeTeste b;
    auto& p = b.p;
    ZirvanoEditor e (p);
    EXPECT_EQ (e.botaoTap.getBounds(), R (716, 9, 84, 36));

    // No period: dark. A beat that is now (the last tap kept at the present
    // moment): the tick lights it.
    ASSERT_TRUE (esperarTicks (e, 2));
    EXPECT_FALSE (e.botaoTap.aceso);
    p.numTaps = 2;
    p.tapMs = 500.0f;
    EXPECT_TRUE (teste::esperarAte ([&] {
        p.temposTap = { juce::Time::getMillisecondCounterHiRes() - 500.0, juce::Time::getMillisecondCounterHiRes(), 0.0, 0.0 };
        return e.botaoTap.aceso;
    }, 2000));
    p.tapMs = 0.0f;
    ASSERT_TRUE (esperarTicks (e, 2));
    EXPECT_FALSE (e.botaoTap.aceso);
}

//==============================================================================
// The stand-alone app (a processor made as its wrapper makes it).

TEST (EditorApp, FilhosDisposicaoEDica)
{
    auto p = teste::processadorDoApp();
    ASSERT_TRUE (p->rodandoNoApp());
    ZirvanoEditor e (*p);

    EXPECT_EQ (e.botaoTelaCheia.getParentComponent(), &e);
    EXPECT_TRUE (e.botaoTelaCheia.isVisible());
    EXPECT_EQ (e.getIndexOfChildComponent (&e.botaoTelaCheia), e.getIndexOfChildComponent (&e.botaoCanais) + 1);
    EXPECT_EQ (e.getIndexOfChildComponent (&e.cadeiaStrip), e.getIndexOfChildComponent (&e.botaoTelaCheia) + 1);
    EXPECT_EQ (e.botaoTelaCheia.getName(), "tela cheia");
    EXPECT_EQ (e.botaoTelaCheia.getTooltip(), juce::String::fromUTF8 ("Tela cheia (⌃⌘F). Esc ou o mesmo botão saem."));
    EXPECT_EQ (e.botaoTelaCheia.getBounds(), R (674, 11, 36, 32));
    EXPECT_EQ (e.botaoTap.getBounds(), R (716, 9, 84, 36));
    EXPECT_EQ (e.avisoEntrada.getBounds(), R (190, 61, 900, 48));
}

// The input check runs on the first tick and then every 24th, in the app
// only.
TEST (EditorApp, VerificacaoDaEntradaNosTicks)
{
    teste::AppFalso app;
    ASSERT_EQ (teste::abrir (*app.gerente, "", 0), ""); // no input at all

    {
        ZirvanoProcessor noHost;
        ZirvanoEditor e (noHost);
        ASSERT_TRUE (esperarTicks (e, 2));
        EXPECT_FALSE (e.avisoEntrada.isVisible());
    }

    auto p = teste::processadorDoApp();
    ZirvanoEditor e (*p);
    EXPECT_FALSE (e.avisoEntrada.isVisible());
    ASSERT_TRUE (esperarTicks (e, 1));
    EXPECT_TRUE (e.avisoEntrada.isVisible());
    EXPECT_TRUE (porCima (e, e.avisoEntrada)); // brought to the front

    // Fixed elsewhere (the app's own settings): hidden at the next check.
    ASSERT_EQ (teste::abrir (*app.gerente, "Interface", 3), "");
    app.muda = false;
    ASSERT_TRUE (esperarTicks (e, 24));
    EXPECT_FALSE (e.avisoEntrada.isVisible());
}

namespace
{
// The editor inside a window of its own, as the app shows it.
struct EditorAppJanela : testing::Test
{
    void SetUp() override
    {
        if (! teste::temTela())
            GTEST_SKIP() << "needs a display (xvfb-run)";
        janela = std::make_unique<juce::DocumentWindow> ("Zirvano", juce::Colours::black,
                                                         juce::DocumentWindow::minimiseButton
                                                             | juce::DocumentWindow::closeButton);
        janela->setUsingNativeTitleBar (false);
        janela->setContentNonOwned (&e, true);
        janela->setTopLeftPosition (40, 40);
        janela->setVisible (true);
        teste::bombear (50);
        antes = janela->getBounds();
    }

    void TearDown() override
    {
        juce::Desktop::getInstance().setKioskModeComponent (nullptr);
        if (janela != nullptr)
            janela->clearContentComponent();
    }

    bool cheia() const { return juce::Desktop::getInstance().getKioskModeComponent() == janela.get(); }
    R tela() const { return juce::Desktop::getInstance().getDisplays().getDisplayForRect (antes)->totalArea; }

    std::unique_ptr<ZirvanoProcessor> p = teste::processadorDoApp();
    ZirvanoEditor e { *p };
    std::unique_ptr<juce::DocumentWindow> janela;
    R antes;
};
} // namespace

TEST_F (EditorAppJanela, TelaCheiaPeloBotaoEPelasTeclas)
{
    // The window was asked for all three title-bar buttons.
    EXPECT_NE (janela->getMaximiseButton(), nullptr);

    struct Passo { const char* nome; std::function<bool()> fazer; bool depois; };
    const Passo passos[] = {
        { "the button", [&] { teste::clicar (e.botaoTelaCheia); return true; }, true },
        { "the button again", [&] { teste::clicar (e.botaoTelaCheia); return true; }, false },
        { "F11", [&] { return e.keyPressed (K (K::F11Key)); }, true },
        { "Control+F (Control+Command+F elsewhere)", [&] { return e.keyPressed (K ('f', M::ctrlModifier | M::commandModifier, 0)); }, false },
        { "F11 with Shift", [&] { return e.keyPressed (K (K::F11Key, M::shiftModifier, 0)); }, true },
        { "Escape leaves", [&] { return e.keyPressed (K (K::escapeKey)); }, false },
        { "Escape with nothing to do", [&] { return ! e.keyPressed (K (K::escapeKey)); }, false },
    };
    for (auto& passo : passos)
    {
        SCOPED_TRACE (passo.nome);
        EXPECT_TRUE (passo.fazer());
        EXPECT_EQ (cheia(), passo.depois);
        EXPECT_EQ (e.botaoTelaCheia.getToggleState(), passo.depois);
        EXPECT_EQ (janela->getBounds(), passo.depois ? tela() : antes);
        teste::bombear (450); // the re-fits have run
        EXPECT_EQ (janela->getBounds(), passo.depois ? tela() : antes);
    }
}

// Twice within 400 ms: the pending re-fits find full screen left.
TEST_F (EditorAppJanela, DuasVezesEmMenosDe400ms)
{
    EXPECT_TRUE (e.keyPressed (K (K::F11Key)));
    teste::bombear (150); // one re-fit has run, one is pending
    EXPECT_TRUE (e.keyPressed (K (K::F11Key)));
    teste::bombear (400);
    EXPECT_FALSE (cheia());
    EXPECT_FALSE (e.botaoTelaCheia.getToggleState());
    EXPECT_EQ (janela->getBounds(), antes);
}

// In a plug-in host the keys are taken and nothing changes, even in a window.
TEST (EditorHostJanela, TeclasDeTelaCheiaNaoMudamNada)
{
    if (! teste::temTela())
        GTEST_SKIP() << "needs a display (xvfb-run)";
    ZirvanoProcessor p;
    ZirvanoEditor e (p);
    juce::DocumentWindow janela ("Host", juce::Colours::black, juce::DocumentWindow::closeButton);
    janela.setUsingNativeTitleBar (false);
    janela.setContentNonOwned (&e, true);
    janela.setVisible (true);
    teste::bombear (50);
    const auto antes = janela.getBounds();

    EXPECT_EQ (e.botaoTelaCheia.getParentComponent(), nullptr);
    EXPECT_TRUE (e.keyPressed (K (K::F11Key)));
    EXPECT_TRUE (e.keyPressed (K ('F', M::ctrlModifier | M::commandModifier, 0)));
    teste::bombear (450);
    EXPECT_EQ (juce::Desktop::getInstance().getKioskModeComponent(), nullptr);
    EXPECT_EQ (janela.getBounds(), antes);
    EXPECT_EQ (janela.getMaximiseButton(), nullptr);
    janela.clearContentComponent();
}
