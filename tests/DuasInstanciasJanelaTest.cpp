// Two instances of one plug-in binary, each with its editor open, in one
// host that gives all its plug-in views one run loop (JUCE's VST3 hosting
// does, as the DAWs seen do): when one instance goes, the other's editor
// still paints and still answers the mouse. A plug-in built with the
// framework keeps one event handler per binary for all its views, fed by
// that run loop. Needs a display (run under a virtual X server); skipped
// without one.

#include "Ambiente.h"
#include "CasaDoHost.h"
#include "EditorDoHost.h"
#include "EditorHospedado.h"
#include "Hospedagem.h"
#include "JanelasX.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace x11 = teste::x11;

namespace
{
// The plug-in's own window inside a hosted editor: the one of the editor's
// size, once the plug-in has made and shown it.
unsigned long janelaDoPlugin (juce::Component& editor)
{
    unsigned long achada = 0;
    teste::esperarAte ([&] {
        std::set<unsigned long> todas;
        teste::descendentes (x11::hostDe (editor), todas);
        for (auto w : todas)
        {
            const auto g = x11::geometria (w);
            if (g.visivel && g.ret.getWidth() == editor.getWidth() && g.ret.getHeight() == editor.getHeight())
                achada = w;
        }
        return achada != 0;
    }, 10000);
    return achada;
}

bool mesmaImagem (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return false;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;
    return true;
}

// Whether what `area` of the window shows changes from `antes` within a few
// seconds (a plug-in that still paints does so at once).
bool repinta (unsigned long janela, juce::Rectangle<int> area, const juce::Image& antes)
{
    return teste::esperarAte ([&] { return ! mesmaImagem (x11::capturar (janela).getClippedImage (area), antes); }, 5000);
}

// The player drags the knob of parameter `nome` at `botao` (up from the
// lower half, down from the upper): the parameter must move, and what the
// editor shows in `area` must change.
void confereVivo (juce::AudioProcessor& p, unsigned long janela, const juce::String& nome,
                  juce::Rectangle<int> area, juce::Point<int> botao)
{
    auto* parametro = teste::parametroPorNome (p, nome);
    ASSERT_NE (parametro, nullptr) << nome;

    const auto antes = x11::capturar (janela).getClippedImage (area);
    ASSERT_FALSE (antes.isNull());
    const auto valor = parametro->getValue();
    x11::enviarArrasto (janela, botao, botao + juce::Point<int> (0, valor < 0.5f ? -40 : 40));

    EXPECT_TRUE (teste::esperarAte ([&] { return std::abs (parametro->getValue() - valor) > 1.0e-3f; }, 5000))
        << "the editor no longer answers the mouse";
    EXPECT_TRUE (repinta (janela, area, antes)) << "the editor no longer paints";
}

// Two instances of the bundle, their editors shown one over the other; the first
// goes as a host deletes it (its window closed, then the instance); the
// second must still live. `verificar` checks one instance with its editor.
void segundoSegueVivo (const juce::File& bundle,
                       std::function<void (juce::AudioProcessor&, juce::Component&, unsigned long)> verificar)
{
    auto a = teste::carregarVst3 (bundle);
    auto b = teste::carregarVst3 (bundle);
    ASSERT_NE (a.instancia, nullptr) << a.erro;
    ASSERT_NE (b.instancia, nullptr) << b.erro;
    for (auto* p : { a.instancia.get(), b.instancia.get() })
    {
        p->setPlayConfigDetails (2, 2, 48000.0, 512);
        p->prepareToPlay (48000.0, 512);
    }

    auto editorA = teste::abrirEditorDoHost (*a.instancia, juce::Point<int> (20, 20));
    auto editorB = teste::abrirEditorDoHost (*b.instancia, juce::Point<int> (20, 20));
    ASSERT_NE (editorA, nullptr);
    ASSERT_NE (editorB, nullptr);
    const auto janelaB = janelaDoPlugin (*editorB);
    ASSERT_NE (janelaB, 0u);

    // Both live while both are there.
    {
        SCOPED_TRACE ("both instances");
        verificar (*b.instancia, *editorB, janelaB);
    }

    teste::fecharEditorDoHost (editorA);
    a.instancia->releaseResources();
    a.instancia.reset();
    teste::bombear (200);

    {
        SCOPED_TRACE ("after the other instance went");
        verificar (*b.instancia, *editorB, janelaB);
    }

    teste::fecharEditorDoHost (editorB);
    b.instancia->releaseResources();
}
} // namespace

TEST (DuasInstanciasJanela, PedalQueFicaSeguePintandoERespondendo)
{
    if (! teste::temTela())
        GTEST_SKIP() << "no display";

    // The "Nível" sample: "Volume" is the knob on the left of its top third.
    segundoSegueVivo (teste::pastaAmostras().getChildFile ("Nivel.vst3"),
                      [] (juce::AudioProcessor& p, juce::Component&, unsigned long janela) {
                          const auto tamanho = x11::geometria (janela).ret;
                          const juce::Point<int> botao { juce::roundToInt (tamanho.getWidth() * 0.28),
                                                         juce::roundToInt (tamanho.getHeight() * 0.28) };
                          confereVivo (p, janela, "Volume", tamanho.withZeroOrigin(), botao);
                      });
}

TEST (DuasInstanciasJanela, ZirvanoQueFicaSeguePintandoERespondendo)
{
    if (! teste::temTela())
        GTEST_SKIP() << "no display";

    ASSERT_EQ (teste::arrumarCasa ({}), "");

    // "Saida", the header's last gain knob, 42 px wide at the right of its
    // top row.
    segundoSegueVivo (teste::bundleZirvano(), [] (juce::AudioProcessor& p, juce::Component&, unsigned long janela) {
        const auto largura = x11::geometria (janela).ret.getWidth();
        const juce::Rectangle<int> saida (largura - 14 - 150, 6, 42, 42);
        confereVivo (p, janela, "Saida", saida, saida.getCentre());
    });
}
