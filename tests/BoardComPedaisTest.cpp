// The board with real hosted pedals: the fixture bundles built under
// tests/pedals, found by the processor's own catalogue and loaded through
// the framework's VST3 hosting.

#include "Ambiente.h"
#include "ApoioBoard.h"
#include "Hospedagem.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using teste::idsDoBoard;

namespace
{
// A processor whose catalogue holds the fixture pedals.
struct ComPedais : testing::Test
{
    void SetUp() override
    {
        apontar (p);
        ASSERT_NE (p.catalogo.porId ("tap"), nullptr);
        ASSERT_NE (p.catalogo.porId ("amp-a"), nullptr);
    }

    static void apontar (ZirvanoProcessor& processador)
    {
        processador.catalogo.procurarNasPastas ({ teste::pastaPedais().getChildFile ("bons") });
    }

    static juce::AudioProcessorParameter& parametro (Slot& s, const char* id)
    {
        auto* param = parametroPorId (*s.instancia, id);
        EXPECT_NE (param, nullptr) << id;
        return *param;
    }

    // Moves a parameter away from its default so the state shows it.
    static void mexer (Slot& s, float volume)
    {
        auto& v = parametro (s, "volume");
        v.setValueNotifyingHost (volume);
    }

    Slot& slot (const juce::String& id)
    {
        for (auto& s : p.cadeia)
            if (s->id == id)
                return *s;
        ADD_FAILURE() << id;
        return *p.cadeia.front();
    }

    ZirvanoProcessor p;
};
} // namespace

TEST_F (ComPedais, GavetaDevolveOsBytesDoPlugin)
{
    p.colocarNoBoard ("tap", 0);
    ASSERT_NE (p.cadeia[0]->instancia, nullptr) << p.cadeia[0]->erro;
    mexer (*p.cadeia[0], 0.3f);
    const auto antes = p.estadoAtual (*p.cadeia[0]);
    const auto serie = teste::estadoSonda (antes)->getStringAttribute ("serie");
    ASSERT_TRUE (serie.isNotEmpty());

    p.guardarNaGaveta (0);
    EXPECT_EQ (p.gaveta["tap"], antes);

    // A new instance, given those bytes, gives the very same bytes back.
    p.colocarNoBoard ("tap", 0);
    ASSERT_NE (p.cadeia[0]->instancia, nullptr);
    EXPECT_EQ (p.estadoAtual (*p.cadeia[0]), antes);
    EXPECT_EQ (teste::estadoSonda (*p.cadeia[0]->instancia)->getStringAttribute ("serie"), serie);
    EXPECT_FLOAT_EQ (parametro (*p.cadeia[0], "volume").getValue(), 0.3f);
    EXPECT_EQ (p.gaveta.count ("tap"), 0u);

    // Amplifiers go the same way, the right one under "#2".
    p.escolherAmp (1, "amp-a");
    ASSERT_NE (p.vagasAmp[1]->instancia, nullptr);
    mexer (*p.vagasAmp[1], 0.7f);
    const auto doAmp = p.estadoAtual (*p.vagasAmp[1]);
    p.escolherAmp (1, "amp-b");
    EXPECT_EQ (p.gaveta["amp-a#2"], doAmp);
    p.escolherAmp (1, "amp-a");
    EXPECT_EQ (p.estadoAtual (*p.vagasAmp[1]), doAmp);
    EXPECT_EQ (p.gaveta.count ("amp-b#2"), 1u);
}

TEST_F (ComPedais, SlotReaproveitadoGuardaAInstancia)
{
    p.colocarNoBoard ("estereo", 0);
    p.colocarNoBoard ("tap", 1);
    p.escolherAmp (1, "amp-a");
    auto* tap = p.cadeia[1].get();
    auto* instanciaDoTap = tap->instancia.get();
    auto* amp = p.vagasAmp[1].get();
    auto* instanciaDoAmp = amp->instancia.get();
    mexer (*tap, 0.25f);
    const auto arvore = p.montarArvore (false);

    // The running plug-ins change, then the tree moves tap to the front and
    // the amplifier to the left: same slots, same instances, the tree's
    // settings.
    mexer (*tap, 0.9f);
    auto ordem = arvore.createCopy();
    ordem.moveChild (2, 1, nullptr); // Pedal tap before Pedal estereo
    ordem.getChildWithName ("Amp").setProperty ("vaga", 0, nullptr);
    p.aplicarEstado (ordem, false);

    EXPECT_EQ (idsDoBoard (p), (juce::StringArray { "tap", "estereo" }));
    EXPECT_EQ (p.cadeia[0].get(), tap);
    EXPECT_EQ (tap->instancia.get(), instanciaDoTap);
    EXPECT_FLOAT_EQ (parametro (*tap, "volume").getValue(), 0.25f);
    EXPECT_EQ (p.vagasAmp[0].get(), amp);
    EXPECT_EQ (amp->instancia.get(), instanciaDoAmp);
    EXPECT_EQ (p.vagasAmp[1], nullptr);
}

TEST_F (ComPedais, SalvarEmUmProcessadorERestaurarEmOutro)
{
    for (auto* id : { "estereo", "divisor", "tap", "mono", "juncao", "latencia64" })
        p.colocarNoBoard (id, 99);
    p.escolherAmp (0, "amp-a");
    p.escolherAmp (1, "amp-b");
    p.definirCaminho (3, 1);
    p.cadeia[0]->ligado = false;

    float volume = 0.1f;
    for (auto& s : p.cadeia)
    {
        ASSERT_NE (s->instancia, nullptr) << s->id << ": " << s->erro;
        mexer (*s, volume += 0.1f);
    }
    mexer (*p.vagasAmp[0], 0.15f);
    mexer (*p.vagasAmp[1], 0.35f);

    // Something in the drawer, with its own settings.
    p.colocarNoBoard ("midi", 99);
    mexer (*p.cadeia.back(), 0.05f);
    p.guardarNaGaveta ((int) p.cadeia.size() - 1);
    p.presetAtual = "Show";

    juce::MemoryBlock blob;
    p.getStateInformation (blob);

    ZirvanoProcessor outro;
    apontar (outro);
    outro.setStateInformation (blob.getData(), (int) blob.getSize());

    ASSERT_EQ (idsDoBoard (outro), idsDoBoard (p));
    for (size_t i = 0; i < p.cadeia.size(); ++i)
    {
        auto& a = *p.cadeia[i];
        auto& b = *outro.cadeia[i];
        ASSERT_NE (b.instancia, nullptr) << b.id << ": " << b.erro;
        EXPECT_EQ (outro.estadoAtual (b), p.estadoAtual (a)) << a.id;
        EXPECT_EQ (b.ligado.load(), a.ligado.load()) << a.id;
        EXPECT_EQ (b.caminho.load(), a.caminho.load()) << a.id;
    }
    for (int v = 0; v < 2; ++v)
    {
        ASSERT_NE (outro.vagasAmp[(size_t) v], nullptr);
        EXPECT_EQ (outro.vagasAmp[(size_t) v]->id, p.vagasAmp[(size_t) v]->id);
        EXPECT_EQ (outro.estadoAtual (*outro.vagasAmp[(size_t) v]), p.estadoAtual (*p.vagasAmp[(size_t) v]));
    }
    EXPECT_EQ (outro.gaveta, p.gaveta);
    EXPECT_EQ (outro.presetAtual, "Show");
    EXPECT_EQ (outro.caminhoDe (3), 1);
    EXPECT_EQ (outro.getLatencySamples(), p.getLatencySamples());

    // Saved again, the two give the same text.
    juce::MemoryBlock deNovo;
    outro.getStateInformation (deNovo);
    EXPECT_EQ (deNovo, blob);
}

TEST_F (ComPedais, TapEscreveNoPedal)
{
    p.colocarNoBoard ("tap", 0);
    auto& tempo = parametro (*p.cadeia[0], "tempo");
    auto& divisao = parametro (*p.cadeia[0], "divisao");
    divisao.setValueNotifyingHost (0.5f); // "3/4"

    p.tap (1000.0);
    p.tap (1500.0);
    EXPECT_EQ (tempo.getText (tempo.getValue(), 100), "375.0");

    // A tap pedal placed later gets the current period at once.
    p.guardarNaGaveta (0);
    p.gaveta.clear();
    p.colocarNoBoard ("tap", 0);
    EXPECT_EQ (parametro (*p.cadeia[0], "tempo").getText (parametro (*p.cadeia[0], "tempo").getValue(), 100), "500.0");

    // Past the sheet's limit (taps this far apart restart the series, so
    // the period is set directly).
    p.tapMs = 12000.0f;
    p.aplicarTap();
    EXPECT_EQ (parametro (*p.cadeia[0], "tempo").getText (parametro (*p.cadeia[0], "tempo").getValue(), 100), "10000.0");

    // An amplifier is never written (the fixture amplifiers have no tap
    // parameter, so this only checks nothing breaks on them).
    p.escolherAmp (0, "amp-a");
    p.tap (1800.0);
    EXPECT_NE (p.vagasAmp[0]->instancia, nullptr);
}

// With real plug-ins, a save from a host thread makes the hosted instances
// wait for the message thread inside their state calls, while the message
// thread keeps editing the board: neither may block the other.
TEST_F (ComPedais, SalvarDeOutraThreadComPluginsHospedados)
{
    p.colocarNoBoard ("estereo", 0);
    p.colocarNoBoard ("tap", 1);
    p.escolherAmp (0, "amp-a");

    const teste::Vigia vigia (150000, "salvar de outra thread durante edicoes");
    std::atomic<bool> pronto { false };
    std::atomic<int> comTudo { 0 };
    std::thread host ([&] {
        for (int i = 0; i < 10; ++i)
        {
            juce::MemoryBlock blob;
            p.getStateInformation (blob);
            const auto xml = juce::String::fromUTF8 (static_cast<const char*> (blob.getData()) + 8);
            if (xml.contains ("id=\"estereo\"") && xml.contains ("id=\"tap\"") && xml.contains ("id=\"amp-a\""))
                ++comTudo;
        }
        pronto = true;
    });

    int edicoes = 0;
    const bool terminou = teste::esperarAte ([&] {
        if (edicoes++ % 2 == 0)
            p.guardarNaGaveta (1);
        else
            p.colocarNoBoard ("tap", 1);
        (void) p.assinaturaAtual(); // as the preset bar does
        return pronto.load();
    }, 60000);

    if (! terminou)
        teste::esperarAte ([&] { return pronto.load(); }, 60000);
    host.join();

    ASSERT_TRUE (terminou);
    EXPECT_EQ (comTudo.load(), 10);
}
