// The MIDI that reaches the audio callback: queued for the dispatcher, and
// filtered before it reaches the pedals.

#include "Ambiente.h"
#include "ZirvanoProcessor.h"

#include <gtest/gtest.h>

namespace
{
struct FilaMidi : testing::Test
{
    FilaMidi() { p.prepareToPlay (48000.0, 512); }

    // Runs one block with these messages; returns what was left for pedals.
    std::vector<juce::MidiMessage> rodar (std::initializer_list<juce::MidiMessage> mensagens)
    {
        juce::MidiBuffer midi;
        int pos = 0;
        for (auto& m : mensagens)
            midi.addEvent (m, pos++);
        juce::AudioBuffer<float> b (2, 512);
        b.clear();
        p.processBlock (b, midi);
        EXPECT_TRUE (midi.isEmpty());

        std::vector<juce::MidiMessage> passou;
        for (const auto meta : p.midiFiltrado)
            passou.push_back (meta.getMessage());
        return passou;
    }

    std::vector<EventoMidi> retirar()
    {
        std::vector<EventoMidi> r;
        const auto escopo = p.filaMidi.read (p.filaMidi.getNumReady());
        escopo.forEach ([&] (int i) { r.push_back (p.eventos[(size_t) i]); });
        return r;
    }

    void ligar (GatilhoMidi g)
    {
        p.mapaMidi.mapeamentos.push_back ({ "tap", g, false });
        p.publicarGatilhos();
    }

    ZirvanoProcessor p;
};
} // namespace

TEST_F (FilaMidi, EventosEnfileirados)
{
    using M = juce::MidiMessage;
    rodar ({ M::controllerEvent (3, 64, 100), M::noteOn (1, 60, (juce::uint8) 100), M::noteOff (1, 60),
             M::noteOn (2, 61, (juce::uint8) 0), M::programChange (16, 5), M::pitchWheel (1, 100),
             M::channelPressureChange (1, 3) });

    struct Esperado { int tipo, canal, numero, valor; } esperados[] = {
        { 1, 3, 64, 100 }, { 2, 1, 60, 127 }, { 2, 1, 60, 0 }, { 2, 2, 61, 0 }, { 3, 16, 5, 127 },
    };
    auto eventos = retirar();
    ASSERT_EQ (eventos.size(), std::size (esperados));
    for (size_t i = 0; i < eventos.size(); ++i)
    {
        EXPECT_EQ (eventos[i].tipo, esperados[i].tipo) << i;
        EXPECT_EQ (eventos[i].canal, esperados[i].canal) << i;
        EXPECT_EQ (eventos[i].numero, esperados[i].numero) << i;
        EXPECT_EQ (eventos[i].valor, esperados[i].valor) << i;
    }
    // The block is taken to end now: later positions, later times.
    EXPECT_LT (eventos[0].tempoMs, eventos[4].tempoMs);
    EXPECT_LE (eventos[4].tempoMs, juce::Time::getMillisecondCounterHiRes());
}

TEST_F (FilaMidi, FilaCheiaDescartaOExcesso)
{
    juce::MidiBuffer midi;
    for (int i = 0; i < 600; ++i)
        midi.addEvent (juce::MidiMessage::controllerEvent (1, i % 128, i % 100), i % 512);
    juce::AudioBuffer<float> b (2, 512);
    b.clear();
    p.processBlock (b, midi);
    EXPECT_EQ (p.filaMidi.getNumReady(), 511);

    auto eventos = retirar();
    EXPECT_EQ (eventos.front().numero, 0);
    // The queue works again once drained.
    rodar ({ juce::MidiMessage::controllerEvent (1, 7, 7) });
    EXPECT_EQ (p.filaMidi.getNumReady(), 1);
}

TEST_F (FilaMidi, FiltroRetemOQueABoardConsome)
{
    using M = juce::MidiMessage;
    ligar ({ 1, 1, 64 });
    ligar ({ 2, 1, 60 });

    // Bound CC and both halves of a bound note are withheld; others pass.
    auto passou = rodar ({ M::controllerEvent (1, 64, 127), M::controllerEvent (1, 65, 127),
                           M::noteOn (1, 60, (juce::uint8) 90), M::noteOff (1, 60), M::noteOn (2, 60, (juce::uint8) 90) });
    ASSERT_EQ (passou.size(), 2u);
    EXPECT_EQ (passou[0].getControllerNumber(), 65);
    EXPECT_EQ (passou[1].getChannel(), 2);
    // Still queued for the dispatcher, all five.
    EXPECT_EQ (p.filaMidi.getNumReady(), 5);
}

TEST_F (FilaMidi, ProgramChangeParaPresets)
{
    using M = juce::MidiMessage;
    // {switch, channel setting, message channel, passes to the pedals}
    struct Caso { bool troca; int canalPC; int canal; bool passa; } casos[] = {
        { true, 0, 4, false }, { true, 3, 4, true }, { true, 3, 3, false }, { false, 0, 1, true },
    };
    for (auto& c : casos)
    {
        p.mapaMidi.pcTrocaPreset = c.troca;
        p.mapaMidi.canalPC = c.canalPC;
        p.publicarGatilhos();
        EXPECT_EQ (rodar ({ M::programChange (c.canal, 2) }).size(), c.passa ? 1u : 0u)
            << c.troca << " " << c.canalPC << " " << c.canal;
    }

    // A bound program change is consumed whatever the settings.
    p.mapaMidi.pcTrocaPreset = false;
    ligar ({ 3, 5, 9 });
    EXPECT_TRUE (rodar ({ M::programChange (5, 9) }).empty());
}

TEST_F (FilaMidi, AprendendoRetemTudoMenosOResto)
{
    using M = juce::MidiMessage;
    p.aprendendo = "bypass";
    p.publicarGatilhos();
    auto passou = rodar ({ M::controllerEvent (1, 1, 1), M::noteOn (1, 1, (juce::uint8) 1), M::programChange (1, 1),
                           M::pitchWheel (1, 5000), M::channelPressureChange (1, 9), M::aftertouchChange (1, 60, 3) });
    ASSERT_EQ (passou.size(), 3u);
    EXPECT_TRUE (passou[0].isPitchWheel());
    EXPECT_TRUE (passou[1].isChannelPressure());
    EXPECT_TRUE (passou[2].isAftertouch());
}

TEST_F (FilaMidi, GatilhosAlemDe256ChegamAosPedais)
{
    p.mapaMidi.pcTrocaPreset = false;
    for (int i = 0; i < 300; ++i)
        p.mapaMidi.mapeamentos.push_back ({ "tap", { 1, 1 + i / 128, i % 128 }, false });
    p.publicarGatilhos();
    EXPECT_EQ (p.gatilhosAudio.numGatilhos, 256);

    // Binding 255 (channel 2, CC 127) is in the snapshot; 256 (channel 3, CC 0) is not.
    EXPECT_TRUE (rodar ({ juce::MidiMessage::controllerEvent (2, 127, 1) }).empty());
    EXPECT_EQ (rodar ({ juce::MidiMessage::controllerEvent (3, 0, 1) }).size(), 1u);
}

TEST_F (FilaMidi, GatilhosOcupadosRetemDoBloco)
{
    // While the message thread republishes, the block's CCs are withheld
    // from the pedals but still queued.
    const juce::SpinLock::ScopedLockType sl (p.travaGatilhos);
    auto passou = rodar ({ juce::MidiMessage::controllerEvent (1, 30, 1), juce::MidiMessage::pitchWheel (1, 1) });
    ASSERT_EQ (passou.size(), 1u);
    EXPECT_TRUE (passou[0].isPitchWheel());
    EXPECT_EQ (p.filaMidi.getNumReady(), 1);
}
