// After warm-up the audio callback allocates nothing of its own.

#include "Ambiente.h"
#include "BoardDeTeste.h"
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

// With real hosted pedals the audio callback allocates no more than the
// hosted plug-ins' own calls do: whatever JUCE's VST3 hosting allocates
// inside a plug-in's processBlock is not the engine's.
TEST (Alocacao, EstradaComPedaisSoAlocaOQueAHospedagemAloca)
{
    teste::BoardDeTeste t (256);
    t.montar ({ "estereo", "latencia64", "divisor", "mono", "midi", "juncao" }, { 0, 0, 0, 1, 0, 0 });
    t.amp (0, "amp-a");
    t.amp (1, "amp-b");

    juce::MidiBuffer midi;
    auto encher = [&] {
        midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 90), 5);
        midi.addEvent (juce::MidiMessage::controllerEvent (1, 7, 64), 100);
    };
    auto entrada = [] (int c, int i) { return 0.1f * std::sin (0.01f * (float) (i + c)); };

    for (int i = 0; i < 8; ++i)
    {
        encher();
        t.rodar (600, entrada, &midi); // longer than prepared: three sub-blocks
    }

    long engine = 0;
    for (int i = 0; i < 20; ++i)
    {
        encher();
        juce::AudioBuffer<float> b (2, 600);
        for (int c = 0; c < 2; ++c)
            for (int k = 0; k < 600; ++k)
                b.setSample (c, k, entrada (c, k));
        teste::GuardaAlocacao guarda;
        t.p.processBlock (b, midi);
        engine += guarda.alocacoes();
    }

    // The same plug-ins called directly, as often as the engine calls them.
    std::vector<Slot*> slots;
    for (auto& s : t.p.cadeia)
        slots.push_back (s.get());
    slots.push_back (t.p.vagasAmp[0].get());
    slots.push_back (t.p.vagasAmp[1].get());

    long hospedagem = 0;
    const int subBlocos = 20 * 3; // 600 samples in pieces of at most 256
    for (int i = 0; i < subBlocos; ++i)
        for (auto* s : slots)
        {
            auto& trabalho = s->trabalho;
            juce::AudioBuffer<float> vista (trabalho.getArrayOfWritePointers(), trabalho.getNumChannels(), t.p.blockSize);
            juce::MidiBuffer m;
            m.ensureSize (1024);
            if (s->midi)
                m.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 90), 5);
            teste::GuardaAlocacao guarda;
            s->instancia->processBlock (vista, m);
            hospedagem += guarda.alocacoes();
        }

    std::printf ("allocations over 20 blocks: engine %ld, hosted plug-ins alone %ld\n", engine, hospedagem);
    EXPECT_LE (engine, hospedagem);
}
