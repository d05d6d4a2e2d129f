// Publication of the board to the audio thread, and the chain's latency.

#include "ZirvanoProcessor.h"

// Walks the board in order, adding up latency and aligning the two branches of a split, then swaps
// the new slot list in for the audio thread. The callers reprocurar and largarRecusadas hold
// travaBoard around it, as it reads cadeia and vagasAmp.
void ZirvanoProcessor::publicar()
{
    std::vector<Slot*> nova;
    nova.reserve (cadeia.size());

    int total = 0;
    bool dentro = false;
    int latA = 0, latB = 0;

    for (auto& s : cadeia)
    {
        nova.push_back (s.get());
        const int L = s->instancia != nullptr ? s->latencia : 0;

        if (s->roteamento == 2)
        {
            const int M = dentro ? juce::jmax (latA, latB) : 0;
            // The shorter branch waits for the longer one: with latA 100 and latB 30, M is 100, so
            // A is delayed by 0 and B by 70. The cap of 8191 fits the 8192-sample lines that
            // prepararSlot sizes.
            s->atrasoA.store (juce::jlimit (0, 8191, M - (dentro ? latA : 0)));
            s->atrasoB.store (juce::jlimit (0, 8191, M - (dentro ? latB : 0)));
            total += L + M;
            dentro = false;
        }
        else if (s->roteamento == 1)
        {
            total += L + (dentro ? juce::jmax (latA, latB) : 0);
            latA = latB = 0;
            dentro = true;
        }
        else if (dentro)
        {
            (s->caminho.load() == 1 ? latB : latA) += L;
        }
        else
        {
            total += L;
        }
    }

    if (dentro)
        total += juce::jmax (latA, latB);

    int latAmp = 0;
    for (auto& a : vagasAmp)
        if (a != nullptr && a->instancia != nullptr)
            latAmp = juce::jmax (latAmp, a->latencia);
    total += latAmp;

    {
        const juce::SpinLock::ScopedLockType sl (travaAudio);
        std::swap (ordemAudio, nova);
        ampAudio = { vagasAmp[0].get(), vagasAmp[1].get() };
    }

    if (total != getLatencySamples())
        setLatencySamples (total);

    // `nova` now holds the old list; its storage goes here, outside the lock.
}
