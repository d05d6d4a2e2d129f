// One ordinary pedal or amplifier on a stereo signal, in place.

#include "ZirvanoProcessor.h"
#include "Rampa.h"

namespace
{
void darMidi (Slot& s, const juce::MidiBuffer& midiBloco, int n)
{
    s.midiSlot.clear();
    if (s.midi)
        for (const auto meta : midiBloco)
            if (meta.samplePosition >= 0 && meta.samplePosition < n)
                s.midiSlot.addEvent (meta.data, meta.numBytes, meta.samplePosition);
}
} // namespace

void ZirvanoProcessor::processarSlot (Slot& s, juce::AudioBuffer<float>& buffer, int n)
{
    // A refused slot's instance may be leaving it on the message thread: it
    // is not even looked at.
    if (s.recusado() || s.instancia == nullptr || s.trabalho.getNumSamples() < n)
        return;

    const float alvo = s.ligado.load() ? 1.0f : 0.0f;

    // Fully on, no latency, a stereo plug-in with two channels in and out:
    // the output is the plug-in's own, so it runs on the signal in place.
    if (alvo == 1.0f && s.ganho == 1.0f && s.latencia == 0 && s.estereo
        && s.trabalho.getNumChannels() == 2 && s.numEntradas == 2 && s.numSaidas == 2)
    {
        darMidi (s, midiBloco, n);
        rodarPlugin (s, buffer.getArrayOfWritePointers(), 2, n);
        return;
    }
    auto& t = s.trabalho;
    float* bl = buffer.getWritePointer (0);
    float* br = buffer.getWritePointer (1);

    if (s.latencia > 0)
    {
        // The plug-in gets the undelayed input; the dry signal waits in the
        // ring for as long as the plug-in does, so the two stay aligned, and
        // a switched-off pedal still delays by its latency.
        t.copyFrom (0, 0, buffer, 0, 0, n);
        t.copyFrom (1, 0, buffer, 1, 0, n);

        float* rl = s.atrasoSeco.getWritePointer (0);
        float* rr = s.atrasoSeco.getWritePointer (1);
        const int tamanho = s.atrasoSeco.getNumSamples();
        int pos = s.posSeco;
        for (int i = 0; i < n; ++i)
        {
            std::swap (bl[i], rl[pos]);
            std::swap (br[i], rr[pos]);
            if (++pos == tamanho)
                pos = 0;
        }
        s.posSeco = pos;

        if (s.ganho == 0.0f && alvo == 0.0f)
            return;
    }
    else
    {
        if (s.ganho == 0.0f && alvo == 0.0f)
            return;

        t.copyFrom (0, 0, buffer, 0, 0, n);
        t.copyFrom (1, 0, buffer, 1, 0, n);
    }

    float* t0 = t.getWritePointer (0);
    float* t1 = t.getWritePointer (1);

    if (s.numEntradas == 1 || ! s.estereo)
        for (int i = 0; i < n; ++i)
            t0[i] = t1[i] = (t0[i] + t1[i]) * 0.5f;

    for (int c = 2; c < t.getNumChannels(); ++c)
        t.clear (c, 0, n);

    darMidi (s, midiBloco, n);
    rodarPlugin (s, t.getArrayOfWritePointers(), t.getNumChannels(), n);

    const float* molhadoL = t.getReadPointer (0);
    const float* molhadoR = t.getReadPointer (s.numSaidas >= 2 && s.estereo ? 1 : 0);

    const float tamanhoPasso = passoCrossfade (sampleRate);
    float g = s.ganho;
    for (int i = 0; i < n; ++i)
    {
        g = passoRampa (g, alvo, tamanhoPasso);
        bl[i] += (molhadoL[i] - bl[i]) * g;
        br[i] += (molhadoR[i] - br[i]) * g;
    }
    s.ganho = g;
}

void ZirvanoProcessor::rodarPlugin (Slot& s, float* const* canais, int numCanais, int n)
{
    // A view over the given channels: nothing is copied or allocated.
    juce::AudioBuffer<float> vista (canais, numCanais, n);
    s.instancia->setPlayHead (getPlayHead());
    s.instancia->processBlock (vista, s.midiSlot);
}
