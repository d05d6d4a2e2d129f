// The built Zirvano.vst3 with its editor in a window, opened as a DAW opens
// it: through JUCE's VST3 hosting, with real fixture pedals on the board and
// audio running on another thread. Needs a display (run under a virtual X
// server); skipped without one.

#include "Ambiente.h"
#include "AudioDoHost.h"
#include "CasaDoHost.h"
#include "EditorHospedado.h"
#include "Hospedagem.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// JUCE 7.0.5's embedding component inside its VST3 plug-in window answers a
// ConfigureNotify of the plug-in's own X window with a posted message that
// holds a raw pointer to itself: a window deleted before that message runs
// leaves it pointing at freed memory. A host built on it closes in two
// steps: the window leaves the screen, the events of its last resize are
// handled, then it is deleted.
void fecharComoHost (std::unique_ptr<juce::AudioProcessorEditor>& editor)
{
    editor->setVisible (false);
    editor->removeFromDesktop();
    teste::bombear (100);
    editor.reset();
}
} // namespace

TEST (EditorJanela, Vst3AbertoRedimensionadoEFechadoVinteVezesComAudio)
{
    if (! teste::temTela())
        GTEST_SKIP() << "no display";

    ASSERT_EQ (teste::arrumarCasa ({ { "Estereo", "Latencia64", "Divisor", "Mono", "Juncao", "AmpA", "AmpB" }, {}, {} }), "");

    auto h = teste::carregarVst3 (teste::bundleZirvano());
    ASSERT_NE (h.instancia, nullptr) << h.erro;
    auto& zirvano = *h.instancia;
    zirvano.setPlayConfigDetails (2, 2, 48000.0, 512);
    zirvano.prepareToPlay (48000.0, 512);

    const auto projeto = juce::parseXML (R"(
        <Zirvano versao="3">
          <Pedal id="estereo" ligado="1"/>
          <Pedal id="divisor" ligado="1"/>
          <Pedal id="latencia64" ligado="1" caminho="1"/>
          <Pedal id="mono" ligado="0"/>
          <Pedal id="juncao" ligado="1"/>
          <Amp id="amp-a" ligado="1" vaga="0"/>
          <Amp id="amp-b" ligado="1" vaga="1"/>
        </Zirvano>)");
    ASSERT_NE (projeto, nullptr);
    const auto blob = teste::estadoDeHost (*projeto);
    zirvano.setStateInformation (blob.getData(), (int) blob.getSize());
    ASSERT_TRUE (teste::esperarAte ([&] { return zirvano.getLatencySamples() == 64; }, 60000))
        << "latency seen by the host: " << zirvano.getLatencySamples();

    teste::AudioDoHost audio (zirvano);

    // Under the thread checker, which slows each round about tenfold, races
    // show in a few rounds.
   #if defined (__SANITIZE_THREAD__)
    constexpr int vezes = 5;
   #else
    constexpr int vezes = 20;
   #endif
    for (int vez = 0; vez < vezes; ++vez)
    {
        SCOPED_TRACE (vez);

        auto editor = criarEditorSeLivre (zirvano);
        ASSERT_NE (editor, nullptr);
        // While it is open, nobody else gets an editor of this instance.
        EXPECT_EQ (criarEditorSeLivre (zirvano), nullptr);

        editor->addToDesktop (juce::ComponentPeer::windowIsTemporary);
        editor->setVisible (true);
        ASSERT_TRUE (teste::esperarAte ([&] { return editor->isShowing(); }));
        teste::bombear (40);
        EXPECT_EQ (editor->getWidth(), 1280);
        EXPECT_EQ (editor->getHeight(), 800);

        // The host resizes it to its limits, and once past them: the
        // plug-in keeps to its limits. (Every size is painted in full, and a
        // window of 3200 x 2200 takes about a second to paint in a debug
        // build and far longer under the sanitizers, so only now and then.)
        std::vector<juce::Point<int>> tamanhos;
        if (vez % 2 == 0)
            tamanhos = { { 1060, 660 } };
        if (vez % 10 == 0 || vez == 19)
            tamanhos = { { 3200, 2200 }, { 1060, 660 } };
        if (vez == 0)
            tamanhos = { { 1060, 660 }, { 3200, 2200 }, { 5000, 4000 }, { 400, 300 }, { 1500, 900 } };
        for (auto tamanho : tamanhos)
        {
            editor->setSize (tamanho.x, tamanho.y);
            teste::bombear (20);
            EXPECT_GE (editor->getWidth(), 1060);
            EXPECT_GE (editor->getHeight(), 660);
            EXPECT_LE (editor->getWidth(), 3200);
            EXPECT_LE (editor->getHeight(), 2200);
        }

        fecharComoHost (editor);
        teste::bombear (20);
        EXPECT_EQ (zirvano.getActiveEditor(), nullptr);
    }

    const int blocos = audio.blocos;
    ASSERT_TRUE (teste::esperarAte ([&] { return audio.blocos > blocos + 5; }));
    audio.parar();
    EXPECT_EQ (audio.ruins, 0);

    // The board came through it all.
    EXPECT_EQ (zirvano.getLatencySamples(), 64);
    juce::MemoryBlock estado;
    zirvano.getStateInformation (estado);
    const auto arvore = teste::estadoDoComponente (estado);
    ASSERT_NE (arvore, nullptr);
    EXPECT_EQ (arvore->getNumChildElements() - 1, 7); // PARAMS, then five pedals and two amplifiers

    zirvano.releaseResources();
}
