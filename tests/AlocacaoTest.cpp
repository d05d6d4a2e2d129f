// After warm-up the audio callback allocates nothing of its own.

#include "Ambiente.h"
#include "GuardaAlocacao.h"
#include "ZirvanoProcessor.h"

#include <gtest/gtest.h>

TEST (Alocacao, OGuardaContaSoEstaThread)
{
    teste::GuardaAlocacao guarda;
    auto* p = new int (3);
    delete p;
    EXPECT_EQ (guarda.alocacoes(), 1);
}

TEST (Alocacao, EstradaSemPedaisNaoAloca)
{
    ZirvanoProcessor p;
    p.mapaMidi.mapeamentos.push_back ({ "tap", { 1, 1, 7 }, false });
    p.publicarGatilhos();
    p.prepareToPlay (48000.0, 256);

    juce::AudioBuffer<float> b (2, 1000);
    juce::MidiBuffer midi;
    auto umBloco = [&] {
        b.clear();
        midi.addEvent (juce::MidiMessage::controllerEvent (1, 7, 100), 3);
        midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 90), 700);
        midi.addEvent (juce::MidiMessage::pitchWheel (1, 300), 900);
        p.processBlock (b, midi);
    };

    for (int i = 0; i < 4; ++i)
        umBloco();

    // midi itself is the host's buffer; filling it is not the engine's work.
    long doHost = 0;
    long total = 0;
    for (int i = 0; i < 50; ++i)
    {
        {
            teste::GuardaAlocacao guarda;
            midi.addEvent (juce::MidiMessage::controllerEvent (1, 7, 100), 3);
            doHost += guarda.alocacoes();
        }
        teste::GuardaAlocacao guarda;
        umBloco();
        total += guarda.alocacoes();
    }
    EXPECT_EQ (total, doHost);
}
