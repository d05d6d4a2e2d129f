// The audio thread's side of the board's MIDI: the event queue for the
// dispatcher, the filter that withholds what the board consumes from the
// pedals, and the trigger snapshot that filter reads.

#include "ZirvanoProcessor.h"

namespace
{
// A CC, note or program change as {tipo, canal, numero, valor}; false for
// anything else.
bool lerMensagem (const juce::uint8* d, int numBytes, EventoMidi& e)
{
    if (numBytes < 2)
        return false;

    const int status = d[0] & 0xf0;
    e.canal = (d[0] & 0x0f) + 1;
    e.numero = d[1] & 0x7f;

    switch (status)
    {
        case 0xb0:
            if (numBytes < 3) return false;
            e.tipo = 1;
            e.valor = d[2] & 0x7f;
            return true;
        case 0x90:
            if (numBytes < 3) return false;
            e.tipo = 2;
            e.valor = (d[2] & 0x7f) > 0 ? 127 : 0;
            return true;
        case 0x80:
            e.tipo = 2;
            e.valor = 0;
            return true;
        case 0xc0:
            e.tipo = 3;
            e.valor = 127;
            return true;
        default:
            return false;
    }
}
} // namespace

void ZirvanoProcessor::enfileirarMidi (const juce::MidiBuffer& midi, int n)
{
    if (midi.isEmpty())
        return;

    const double agora = juce::Time::getMillisecondCounterHiRes();

    for (const auto meta : midi)
    {
        EventoMidi e;
        if (! lerMensagem (meta.data, meta.numBytes, e))
            continue;

        // The block is taken to end now.
        e.tempoMs = agora + (meta.samplePosition - n) * 1000.0 / sampleRate;

        int inicio1, tamanho1, inicio2, tamanho2;
        filaMidi.prepareToWrite (1, inicio1, tamanho1, inicio2, tamanho2);
        if (tamanho1 + tamanho2 == 0)
            continue; // full: dropped

        eventos[(size_t) (tamanho1 > 0 ? inicio1 : inicio2)] = e;
        filaMidi.finishedWrite (1);
    }
}

void ZirvanoProcessor::filtrarMidi (juce::MidiBuffer& midi)
{
    midiFiltrado.clear();
    if (midi.isEmpty())
        return;

    const bool entrou = travaGatilhos.tryEnter();

    for (const auto meta : midi)
    {
        EventoMidi e;
        const bool daBoard = lerMensagem (meta.data, meta.numBytes, e);

        if (! daBoard)
        {
            // System messages, aftertouch, channel pressure and pitch bend
            // always reach the pedals; so does anything unreadable.
            midiFiltrado.addEvent (meta.data, meta.numBytes, meta.samplePosition);
            continue;
        }

        if (! entrou || gatilhosAudio.aprendendoAudio)
            continue;

        const auto g = e.gatilho();
        bool consumido = false;
        for (int i = 0; i < gatilhosAudio.numGatilhos && ! consumido; ++i)
            consumido = gatilhosAudio.gatilhos[(size_t) i] == g;

        if (! consumido && e.tipo == 3 && gatilhosAudio.pcTrocaAudio)
            consumido = gatilhosAudio.canalPCAudio == 0 || gatilhosAudio.canalPCAudio == e.canal;

        if (! consumido)
            midiFiltrado.addEvent (meta.data, meta.numBytes, meta.samplePosition);
    }

    if (entrou)
        travaGatilhos.exit();

    midi.clear();
}

void ZirvanoProcessor::publicarGatilhos()
{
    GatilhosAudio novo;
    for (auto& m : mapaMidi.mapeamentos)
    {
        if (novo.numGatilhos >= (int) novo.gatilhos.size())
            break;
        if (m.gatilho.tipo != 0)
            novo.gatilhos[(size_t) novo.numGatilhos++] = m.gatilho;
    }
    novo.pcTrocaAudio = mapaMidi.pcTrocaPreset;
    novo.aprendendoAudio = aprendendo.isNotEmpty();
    novo.canalPCAudio = mapaMidi.canalPC;

    const juce::SpinLock::ScopedLockType sl (travaGatilhos);
    gatilhosAudio = novo;
}
