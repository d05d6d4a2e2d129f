// The chain's latency and the merger's path delays.

#include "Ambiente.h"
#include "BoardDeTeste.h"

#include <gtest/gtest.h>

namespace
{
// Counts the notices that carry a latency change; other kinds of change are let through uncounted.
struct ContaLatencia : juce::AudioProcessorListener
{
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& d) override
    {
        if (d.latencyChanged)
            ++vezes;
    }
    int vezes = 0;
};

// One board position: its role, its latency and its path.
struct Peca
{
    int roteamento;
    int latencia;
    int caminho = 0;
};
} // namespace

TEST (Publicar, TabelaDeLatenciasEAtrasos)
{
    // The arithmetic only reads each slot's role, latency and path; real
    // hosted instances stand behind each slot, their latencies set by hand.
    struct Caso
    {
        const char* nome;
        std::vector<Peca> pecas;
        std::vector<int> amps;
        // Pedals in series add up, parallel paths and the two amplifiers count by their maximum:
        // 64 + 128 + 32 = 224, but amplifiers of 32 and 96 give 96. In "open splits" the second
        // splitter closes the first, so 40 + 10 = 50.
        int total;
        // The shorter path waits for the longer: 100 against 30 + 20 delays B by 50. The delay
        // stops at 8191, while the total still reports the full 10000.
        int atrasoA = 0, atrasoB = 0; // of the last merger, if any
    } casos[] = {
        { "empty board", {}, {}, 0 },
        { "64 and 128, amp 32", { { 0, 64 }, { 0, 128 } }, { 32 }, 224 },
        { "split 100 / 30+20", { { 1, 0 }, { 0, 100, 0 }, { 0, 30, 1 }, { 0, 20, 1 }, { 2, 0 } }, {}, 100, 0, 50 },
        { "delay clamped", { { 1, 0 }, { 0, 10000, 0 }, { 2, 0 } }, {}, 10000, 0, 8191 },
        { "merger without splitter", { { 0, 5 }, { 2, 7 } }, {}, 12, 0, 0 },
        { "open splits", { { 1, 0 }, { 0, 40, 0 }, { 1, 0 }, { 0, 10, 1 } }, {}, 50 },
        { "two amplifiers", {}, { 32, 96 }, 96 },
        { "routers count", { { 1, 3 }, { 0, 10, 1 }, { 2, 4 } }, {}, 17, 10, 0 },
    };

    for (auto& c : casos)
    {
        teste::BoardDeTeste t;
        std::vector<juce::String> ids;
        for (auto& peca : c.pecas)
            ids.push_back (peca.roteamento == 1 ? "divisor" : peca.roteamento == 2 ? "juncao" : "estereo");
        t.montar (ids);
        for (size_t i = 0; i < c.pecas.size(); ++i)
        {
            // Set after montar and before publicar, which works from these values.
            t.slot ((int) i).latencia = c.pecas[i].latencia;
            t.slot ((int) i).caminho = c.pecas[i].caminho;
        }
        for (size_t i = 0; i < c.amps.size(); ++i)
        {
            t.amp ((int) i, "amp-a");
            t.p.vagasAmp[i]->latencia = c.amps[i];
        }
        t.p.publicar();

        EXPECT_EQ (t.p.getLatencySamples(), c.total) << c.nome;
        // Walks from the end to reach the last merger; a board without one checks no delays.
        for (auto it = t.p.cadeia.rbegin(); it != t.p.cadeia.rend(); ++it)
            if ((*it)->roteamento == 2)
            {
                EXPECT_EQ ((*it)->atrasoA.load(), c.atrasoA) << c.nome;
                EXPECT_EQ ((*it)->atrasoB.load(), c.atrasoB) << c.nome;
                break;
            }
        EXPECT_EQ (t.p.ordemAudio.size(), c.pecas.size()) << c.nome;
    }
}

TEST (Publicar, PedalSemInstanciaNaoSoma)
{
    teste::BoardDeTeste t;
    t.montar ({ "nao-instalado", "latencia64" });
    // The slot has no plug-in, so its 500 must not count: 64, not 564.
    t.slot (0).latencia = 500;
    t.p.publicar();
    EXPECT_EQ (t.p.getLatencySamples(), 64);
}

TEST (Publicar, HostSoEAvisadoQuandoMuda)
{
    teste::BoardDeTeste t;
    ContaLatencia conta;
    t.p.addListener (&conta);

    // An empty board stays at zero latency, so no notice is due. The two expected ones are 0 to 64
    // and 64 to 364; repeating publicar adds none.
    t.p.publicar();
    t.montar ({ "latencia64" });
    t.p.publicar();
    t.p.publicar();
    t.montar ({ "latencia300" });
    // `conta` is destroyed before `t`, so it must be removed while the processor still holds a
    // pointer to it.
    t.p.removeListener (&conta);

    EXPECT_EQ (t.p.getLatencySamples(), 364);
    EXPECT_EQ (conta.vezes, 2);
}
