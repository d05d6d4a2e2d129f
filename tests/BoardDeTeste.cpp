/*
 * Builds boards by writing slots straight into the processor's chain and amplifier positions under
 * its lock, then publishing, and pushes generated stereo blocks through processBlock.
 */
#include "BoardDeTeste.h"

namespace teste
{
juce::File pastaBons() { return pastaPedais().getChildFile ("bons"); }

BoardDeTeste::BoardDeTeste (int bloco, double rate)
{
    p.catalogo.procurarNasPastas ({ pastaBons() });
    p.prepareToPlay (rate, bloco);
    definir ("entrada_canais", 3.0f); // stereo: keeps left and right apart
}

// Appends to the chain, so a second call extends the board; with three ids and caminhos { 0, 1 },
// the third pedal gets 0.
void BoardDeTeste::montar (std::vector<juce::String> ids, std::vector<int> caminhos)
{
    const juce::ScopedLock sl (p.travaBoard);
    for (size_t i = 0; i < ids.size(); ++i)
    {
        auto s = p.novoSlot (ids[i], nullptr, true);
        s->caminho = i < caminhos.size() ? caminhos[i] : 0;
        p.cadeia.push_back (std::move (s));
    }
    p.publicar();
}

void BoardDeTeste::amp (int posicao, const juce::String& id)
{
    const juce::ScopedLock sl (p.travaBoard);
    p.vagasAmp[(size_t) posicao] = p.novoSlot (id, nullptr, true);
    p.publicar();
}

void BoardDeTeste::definir (const char* parametro, float valor)
{
    auto* param = p.parametros.getParameter (parametro);
    // The host-facing setter takes 0 to 1, so valor, given in the parameter's own range, is
    // converted first.
    param->setValueNotifyingHost (param->convertTo0to1 (valor));
}

juce::AudioBuffer<float> BoardDeTeste::rodar (int n, std::function<float (int, int)> entrada, juce::MidiBuffer* midi)
{
    juce::AudioBuffer<float> b (2, n);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < n; ++i)
            b.setSample (c, i, entrada (c, i));
    // processBlock needs a MIDI buffer by reference, so a null midi becomes this empty one.
    juce::MidiBuffer vazio;
    p.processBlock (b, midi != nullptr ? *midi : vazio);
    return b;
}
} // namespace teste
