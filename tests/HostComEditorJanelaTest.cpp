// The built Zirvano.vst3 in a host as a player uses it on stage: its editor
// open in the host's window (JUCE's VST3 hosting), audio and the host's MIDI
// running on another thread, the host saving and restoring the project, the
// editor closed and reopened between. Needs a
// display (run under a virtual X server); skipped without one.

#include "Ambiente.h"
#include "AudioDoHost.h"
#include "BoardDeTeste.h"
#include "Cabecalho.h"
#include "CadeiaStrip.h"
#include "CasaDoHost.h"
#include "EditorDoHost.h"
#include "EditorHospedado.h"
#include "Hospedagem.h"
#include "JanelasX.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace
{
// "preset: id:ligado id:ligado ..." of the board the plug-in saves.
juce::String resumo (juce::AudioProcessor& p)
{
    const auto a = teste::arvoreDoZirvano (p);
    if (a == nullptr)
        return "(no board tree)";
    juce::String r = a->getStringAttribute ("preset") + ":";
    for (auto* f : a->getChildWithTagNameIterator ("Pedal"))
        r << " " << f->getStringAttribute ("id") << ":" << (int) f->getBoolAttribute ("ligado");
    return r;
}

bool chega (juce::AudioProcessor& p, const juce::String& esperado)
{
    return teste::esperarAte ([&] { return resumo (p) == esperado; });
}

// The plug-in's own editor window inside the host's embedding window: the
// one of the editor's size.
unsigned long janelaDoZirvano (juce::Component& editor)
{
    const auto host = teste::x11::hostDe (editor);
    std::set<unsigned long> todas;
    teste::descendentes (host, todas);
    for (auto w : todas)
    {
        const auto g = teste::x11::geometria (w);
        if (g.visivel && g.ret.getWidth() == editor.getWidth() && g.ret.getHeight() == editor.getHeight())
            return w;
    }
    return 0;
}

// Where the chain strip of an editor of this width shows the board's pedal
// `indice`, in the editor's coordinates, away from its lamp: the same
// strip, laid out here over the same pedals.
juce::Point<int> pedalNaFaixa (const std::vector<juce::String>& board, int indice, int largura)
{
    teste::BoardDeTeste b;
    b.montar (board);
    CadeiaStrip faixa (b.p);
    faixa.setBounds (0, 0, largura, 62);
    faixa.calcular();
    if (! juce::isPositiveAndBelow (indice, (int) faixa.caixas.size()))
        return {};
    const auto caixa = faixa.caixas[(size_t) indice];
    return { juce::roundToInt (caixa.getX() + caixa.getWidth() * 0.3f), juce::roundToInt (caixa.getCentreY()) + cabecalho::altura };
}

const char* const presetA = R"(<Zirvano versao="3">
    <Pedal id="estereo" ligado="1"/><Pedal id="mono" ligado="1"/><Pedal id="latencia64" ligado="1"/>
  </Zirvano>)";
const char* const presetB = R"(<Zirvano versao="3">
    <Pedal id="estereo" ligado="1"/><Pedal id="latencia64" ligado="0"/>
  </Zirvano>)";
} // namespace

TEST (HostJanela, PresetsPorMidiEstadoDoHostEPedalQueSaiComAJanelaAberta)
{
    if (! teste::temTela())
        GTEST_SKIP() << "no display";

    ASSERT_EQ (teste::arrumarCasa ({ { "Estereo", "Mono", "Latencia64" },
                                     R"(<MidiZirvano pcTrocaPreset="1" canalPC="0">
                                          <Mapa acao="pedal:estereo" tipo="1" canal="1" numero="20" seguir="0"/>
                                        </MidiZirvano>)",
                                     { { "A", presetA }, { "B", presetB } } }),
               "");

    auto h = teste::carregarVst3 (teste::bundleZirvano());
    ASSERT_NE (h.instancia, nullptr) << h.erro;
    auto& zirvano = *h.instancia;
    zirvano.setPlayConfigDetails (2, 2, 48000.0, 512);
    zirvano.prepareToPlay (48000.0, 512);

    teste::AudioDoHost audio (zirvano);
    auto editor = teste::abrirEditorDoHost (zirvano);
    ASSERT_NE (editor, nullptr);

    // Program Change 1 (program 0) picks the first preset with the editor
    // showing it; the board's latency reaches the host.
    audio.enviar (juce::MidiMessage::programChange (1, 0));
    ASSERT_TRUE (chega (zirvano, "A: estereo:1 mono:1 latencia64:1")) << resumo (zirvano);
    ASSERT_TRUE (teste::esperarAte ([&] { return zirvano.getLatencySamples() == 64; }))
        << zirvano.getLatencySamples();

    // The footswitch bound to CC 20 switches its pedal, and back.
    audio.enviar (juce::MidiMessage::controllerEvent (1, 20, 127));
    ASSERT_TRUE (chega (zirvano, "A: estereo:0 mono:1 latencia64:1")) << resumo (zirvano);
    audio.enviar (juce::MidiMessage::controllerEvent (1, 20, 127));
    ASSERT_TRUE (chega (zirvano, "A: estereo:1 mono:1 latencia64:1")) << resumo (zirvano);
    audio.enviar (juce::MidiMessage::controllerEvent (1, 20, 127));
    ASSERT_TRUE (chega (zirvano, "A: estereo:0 mono:1 latencia64:1")) << resumo (zirvano);

    // The host saves the project with the editor open. On its message
    // thread, as VST3 asks: JUCE's host side locks its message thread for a
    // state call from elsewhere, and the plug-in, whose messages now run on
    // that very thread, waits for it there: such a host deadlocks any
    // plug-in that takes its message lock for its state.
    juce::MemoryBlock projeto;
    zirvano.getStateInformation (projeto);
    ASSERT_GT (projeto.getSize(), 0u);

    // Editor closed: MIDI still acts. Then reopened, and the project
    // restored from the host's thread under it.
    teste::fecharEditorDoHost (editor);
    EXPECT_EQ (zirvano.getActiveEditor(), nullptr);
    audio.enviar (juce::MidiMessage::programChange (1, 1));
    ASSERT_TRUE (chega (zirvano, "B: estereo:1 latencia64:0")) << resumo (zirvano);

    editor = teste::abrirEditorDoHost (zirvano);
    ASSERT_NE (editor, nullptr);
    zirvano.setStateInformation (projeto.getData(), (int) projeto.getSize());
    ASSERT_TRUE (chega (zirvano, "A: estereo:0 mono:1 latencia64:1")) << resumo (zirvano);
    ASSERT_TRUE (teste::esperarAte ([&] { return zirvano.getLatencySamples() == 64; }));

    // A click on "mono" in the chain strip opens its big window: its
    // plug-in's editor comes up as new X windows inside the editor's.
    const auto janela = janelaDoZirvano (*editor);
    ASSERT_NE (janela, 0u);
    std::set<unsigned long> antes;
    teste::descendentes (janela, antes);
    const auto onde = pedalNaFaixa ({ "estereo", "mono", "latencia64" }, 1, editor->getWidth());
    ASSERT_NE (onde, juce::Point<int>());
    teste::x11::clicar (janela, onde);

    std::set<unsigned long> daJanela;
    ASSERT_TRUE (teste::esperarAte ([&] {
        std::set<unsigned long> agora;
        teste::descendentes (janela, agora);
        daJanela.clear();
        for (auto w : agora)
            if (antes.count (w) == 0 && teste::x11::geometria (w).visivel)
                daJanela.insert (w);
        return ! daJanela.empty();
    })) << "no big window came up";

    // With the big window open, the next preset takes its pedal off the
    // board (programs act again a second after a restore).
    teste::bombear (1200);
    audio.enviar (juce::MidiMessage::programChange (1, 1));
    ASSERT_TRUE (chega (zirvano, "B: estereo:1 latencia64:0")) << resumo (zirvano);
    EXPECT_TRUE (teste::esperarAte ([&] {
        for (auto w : daJanela)
            if (teste::x11::existe (w))
                return false;
        return true;
    })) << "the removed pedal's editor is still on screen";
    EXPECT_EQ (zirvano.getLatencySamples(), 64); // switched off, still delaying

    // The editor goes on: the board's own pedal opens, and the host closes
    // the editor over it.
    teste::bombear (300);
    EXPECT_TRUE (editor->isShowing());
    teste::fecharEditorDoHost (editor);
    EXPECT_EQ (zirvano.getActiveEditor(), nullptr);

    const int blocos = audio.blocos;
    ASSERT_TRUE (teste::esperarAte ([&] { return audio.blocos > blocos + 5; }));
    audio.parar();
    EXPECT_EQ (audio.ruins, 0);
    EXPECT_EQ (resumo (zirvano), "B: estereo:1 latencia64:0");
    zirvano.releaseResources();
}

// The host opening and closing the editor, many times, while audio runs:
// under the address sanitizer's leak checking nothing of it stays behind.
TEST (HostJanela, EditorAbertoEFechadoCinquentaVezes)
{
    if (! teste::temTela())
        GTEST_SKIP() << "no display";

    ASSERT_EQ (teste::arrumarCasa ({ { "Estereo", "Mono", "Latencia64", "AmpA" }, {}, {} }), "");

    auto h = teste::carregarVst3 (teste::bundleZirvano());
    ASSERT_NE (h.instancia, nullptr) << h.erro;
    auto& zirvano = *h.instancia;
    zirvano.setPlayConfigDetails (2, 2, 48000.0, 512);
    zirvano.prepareToPlay (48000.0, 512);

    const auto board = juce::parseXML (R"(<Zirvano versao="3">
        <Pedal id="estereo" ligado="1"/><Pedal id="mono" ligado="0"/><Pedal id="latencia64" ligado="1"/>
        <Amp id="amp-a" ligado="1" vaga="0"/></Zirvano>)");
    ASSERT_NE (board, nullptr);
    const auto blob = teste::estadoDeHost (*board);
    zirvano.setStateInformation (blob.getData(), (int) blob.getSize());
    ASSERT_TRUE (teste::esperarAte ([&] { return zirvano.getLatencySamples() == 64; }));

    // The many rounds are for the leak checker; under the thread checker,
    // which slows each round about tenfold, races show in a few.
   #if defined (__SANITIZE_THREAD__)
    constexpr int vezes = 10;
   #else
    constexpr int vezes = 50;
   #endif
    teste::AudioDoHost audio (zirvano);
    for (int vez = 0; vez < vezes; ++vez)
    {
        SCOPED_TRACE (vez);
        auto editor = teste::abrirEditorDoHost (zirvano);
        ASSERT_NE (editor, nullptr);
        teste::fecharEditorDoHost (editor);
        ASSERT_EQ (zirvano.getActiveEditor(), nullptr);
    }

    const int blocos = audio.blocos;
    ASSERT_TRUE (teste::esperarAte ([&] { return audio.blocos > blocos + 5; }));
    audio.parar();
    EXPECT_EQ (audio.ruins, 0);
    EXPECT_EQ (resumo (zirvano), ": estereo:1 mono:0 latencia64:1");
    zirvano.releaseResources();
}

namespace
{
using teste::x11::xdotool;

// The host's own part of its window, which takes the keys it is given (a
// DAW's transport and track buttons).
struct TeclasDoHost : juce::Component
{
    TeclasDoHost() { setWantsKeyboardFocus (true); }
    bool keyPressed (const juce::KeyPress&) override
    {
        ++teclas;
        return true;
    }
    int teclas = 0;
};
} // namespace

// The plug-in's window inside a host window that owns the keyboard: the
// player clicks "Salvar", and the host takes the input focus back (as a
// window manager focusing the host's window on the click does). The save
// dialog asks for the keyboard: the name typed reaches its field, not the
// host, and when the dialog has closed the host has the keys again.
TEST (HostJanela, DialogoPedeOTecladoAoHostEDevolve)
{
    if (! teste::temTela() || ! xdotool ({ "version" }))
        GTEST_SKIP() << "no display or no xdotool";

    ASSERT_EQ (teste::arrumarCasa ({ { "Estereo" }, {}, {} }), "");
    auto h = teste::carregarVst3 (teste::bundleZirvano());
    ASSERT_NE (h.instancia, nullptr) << h.erro;
    auto& zirvano = *h.instancia;
    zirvano.setPlayConfigDetails (2, 2, 48000.0, 512);
    zirvano.prepareToPlay (48000.0, 512);

    auto editor = criarEditorSeLivre (zirvano);
    ASSERT_NE (editor, nullptr);
    juce::Component janela;
    TeclasDoHost host;
    janela.setSize (editor->getWidth(), editor->getHeight() + 40);
    host.setBounds (0, 0, editor->getWidth(), 40);
    janela.addAndMakeVisible (host);
    editor->setTopLeftPosition (0, 40);
    janela.addAndMakeVisible (*editor);
    janela.setTopLeftPosition (10, 10);
    janela.addToDesktop (juce::ComponentPeer::windowIsTemporary);
    janela.setVisible (true);
    ASSERT_TRUE (teste::esperarAte ([&] { return editor->isShowing() && janelaDoZirvano (*editor) != 0; }));
    teste::bombear (500);

    host.grabKeyboardFocus();
    ASSERT_TRUE (teste::esperarAte ([&] { return teste::x11::foco() != 0; }));
    const auto focoDoHost = teste::x11::foco();
    ASSERT_FALSE (teste::x11::dentro (focoDoHost, janelaDoZirvano (*editor)));

    // "Salvar" in the header (at 556, 27 of a 1280-wide editor).
    const auto salvar = editor->getScreenPosition() + juce::Point<int> (556, 27);
    ASSERT_TRUE (xdotool ({ "mousemove", juce::String (salvar.x), juce::String (salvar.y) }));
    teste::bombear (200);
    ASSERT_TRUE (xdotool ({ "mousedown", "1" }));
    teste::bombear (300);
    teste::x11::darFoco (focoDoHost);
    teste::bombear (300);
    ASSERT_TRUE (xdotool ({ "mouseup", "1" }));
    teste::bombear (800);

    ASSERT_TRUE (xdotool ({ "type", "--delay", "40", "ab c" }));
    ASSERT_TRUE (xdotool ({ "key", "Return" }));
    const auto arquivo = teste::pastaZirvano().getChildFile ("Presets").getChildFile ("ab c.zirvano");
    EXPECT_TRUE (teste::esperarAte ([&] { return arquivo.existsAsFile(); }, 5000))
        << "the typed name did not reach the dialog: " << teste::pastaZirvano().getChildFile ("Presets").findChildFiles (juce::File::findFiles, false).size() << " preset(s)";
    EXPECT_EQ (host.teclas, 0) << "the typing went to the host";
    EXPECT_TRUE (teste::esperarAte ([&] { return teste::x11::foco() == focoDoHost; }, 3000))
        << "the keyboard did not go back to the host";

    janela.setVisible (false);
    janela.removeFromDesktop();
    teste::bombear (100);
    janela.removeChildComponent (editor.get());
    editor.reset();
    zirvano.releaseResources();
}
