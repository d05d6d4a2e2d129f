// Audio through real hosted fixture pedals.

#include "Ambiente.h"
#include "BoardDeTeste.h"

#include <gtest/gtest.h>

#include <thread>

using teste::BoardDeTeste;

namespace
{
float constante (int c, int) { return c == 0 ? 1.0f : 0.5f; }
float impulso (int, int i) { return i == 0 ? 1.0f : 0.0f; }
} // namespace

TEST (EstradaPedais, OrdemDaCadeiaEIdentidadeDosCanais)
{
    // Estereo multiplies (0.5, 0.25); Mono takes (L + R) / 2 and multiplies
    // by 0.75 on both sides. The order shows in the output.
    struct Caso { std::vector<juce::String> ids; float esq, dir; } casos[] = {
        { { "estereo" }, 0.5f, 0.125f },
        { { "mono" }, 0.5625f, 0.5625f },
        { { "estereo", "mono" }, 0.234375f, 0.234375f },
        { { "mono", "estereo" }, 0.28125f, 0.140625f },
    };
    for (auto& c : casos)
    {
        BoardDeTeste t;
        t.montar (c.ids);
        auto b = t.rodar (512, constante);
        EXPECT_NEAR (b.getSample (0, 300), c.esq, 1e-6) << c.ids.front() << " x" << c.ids.size();
        EXPECT_NEAR (b.getSample (1, 300), c.dir, 1e-6) << c.ids.front() << " x" << c.ids.size();
    }
}

TEST (EstradaPedais, BypassEEntradaComPedais)
{
    BoardDeTeste t;
    t.montar ({ "estereo" });
    t.definir ("bypass", 1.0f);
    auto b = t.rodar (256, constante);
    EXPECT_NEAR (b.getSample (0, 100), 1.0f, 1e-6);
    EXPECT_NEAR (b.getSample (1, 100), 0.5f, 1e-6);

    // Mono from input 2 through the pedal.
    t.definir ("bypass", 0.0f);
    t.definir ("entrada_canais", 2.0f);
    b = t.rodar (256, constante);
    EXPECT_NEAR (b.getSample (0, 100), 0.25f, 1e-6);
    EXPECT_NEAR (b.getSample (1, 100), 0.125f, 1e-6);
}

TEST (EstradaPedais, LatenciaCompensadaLigadoOuDesligado)
{
    for (bool ligado : { true, false })
    {
        BoardDeTeste t;
        t.montar ({ "latencia64" });
        t.slot (0).ligado = ligado;
        t.p.prepareToPlay (48000.0, 512); // starts at the flag, no fade
        EXPECT_EQ (t.p.getLatencySamples(), 64);

        auto b = t.rodar (512, impulso);
        for (int i = 0; i < 512; ++i)
        {
            if (i == 64)
                continue;
            ASSERT_EQ (b.getSample (0, i), 0.0f) << i;
        }
        EXPECT_NEAR (b.getSample (0, 64), ligado ? 0.5f : 1.0f, 1e-6);
    }
}

TEST (EstradaPedais, CaminhosAlinhadosNaJuncao)
{
    // Splitter, path A: latency 300 (x0.25), path B: latency 64 (x0.5), merger.
    // Both paths reach the output at sample 300, the reported latency.
    BoardDeTeste t;
    t.montar ({ "divisor", "latencia300", "latencia64", "juncao" }, { 0, 0, 1, 0 });
    EXPECT_EQ (t.p.getLatencySamples(), 300);
    EXPECT_EQ (t.slot (3).atrasoA.load(), 0);
    EXPECT_EQ (t.slot (3).atrasoB.load(), 236);

    auto b = t.rodar (1024, impulso);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 1024; ++i)
        {
            if (i == 300)
                continue;
            ASSERT_EQ (b.getSample (c, i), 0.0f) << c << " " << i;
        }

    // A: splitter A gain x 0.25, B: splitter B gain x 0.5 x merger 0.5.
    EXPECT_NEAR (b.getSample (0, 300), 1.0f * 0.25f + 0.25f * 0.5f * 0.5f, 1e-6);
    EXPECT_NEAR (b.getSample (1, 300), 0.5f * 0.25f + 0.125f * 0.5f * 0.5f, 1e-6);
}

TEST (EstradaPedais, DoisAmplificadores)
{
    // Left output from the left amplifier fed with the left signal (x1.5),
    // right output from the right amplifier fed with the right one (x0.75).
    BoardDeTeste t;
    t.amp (0, "amp-a");
    t.amp (1, "amp-b");
    auto b = t.rodar (256, constante);
    EXPECT_NEAR (b.getSample (0, 10), 1.5f, 1e-6);
    EXPECT_NEAR (b.getSample (1, 10), 0.375f, 1e-6);

    BoardDeTeste soDireito;
    soDireito.amp (1, "amp-b");
    b = soDireito.rodar (256, constante);
    EXPECT_NEAR (b.getSample (0, 10), 0.75f, 1e-6);
    EXPECT_NEAR (b.getSample (1, 10), 0.375f, 1e-6);
}

TEST (EstradaPedais, CrossfadeDe10ms)
{
    BoardDeTeste t;
    t.montar ({ "estereo" });
    t.rodar (512, constante);
    t.slot (0).ligado = false;

    auto b = t.rodar (1024, constante);
    const float passoMaximo = 0.5f / 480.0f + 1e-6f; // wet 0.5, dry 1.0
    for (int i = 1; i < 1024; ++i)
        ASSERT_LE (std::abs (b.getSample (0, i) - b.getSample (0, i - 1)), passoMaximo) << i;
    EXPECT_NEAR (b.getSample (0, 0), 0.5f + 0.5f / 480.0f, 1e-6);
    EXPECT_NEAR (b.getSample (0, 479), 1.0f, 1e-6);
    EXPECT_EQ (t.slot (0).ganho, 0.0f);

    t.slot (0).ligado = true;
    b = t.rodar (1024, constante);
    EXPECT_NEAR (b.getSample (0, 479), 0.5f, 1e-6);
}

TEST (EstradaPedais, BlocoMaiorQueOPreparadoEmPedacos)
{
    // 1000 samples through a 300-sample latency with blocks of 512: the
    // same as two host blocks of 512 and 488.
    BoardDeTeste inteiro, partido;
    inteiro.montar ({ "latencia300" });
    partido.montar ({ "latencia300" });
    auto rampa = [] (int c, int i) { return (float) (i + c) / 1000.0f; };

    auto b = inteiro.rodar (1000, rampa);
    auto b1 = partido.rodar (512, rampa);
    auto b2 = partido.rodar (488, [&] (int c, int i) { return rampa (c, i + 512); });
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ (b.getSample (0, i), i < 512 ? b1.getSample (0, i) : b2.getSample (0, i - 512)) << i;
    EXPECT_NEAR (b.getSample (0, 700), 0.25f * 0.4f, 1e-6);
}

TEST (EstradaPedais, MidiSoParaQuemPede)
{
    BoardDeTeste t;
    t.montar ({ "divisor", "midi", "estereo", "juncao" }, { 0, 0, 1, 0 });
    t.p.mapaMidi.mapeamentos.push_back ({ "tap", { 1, 1, 20 }, false });
    t.p.publicarGatilhos();

    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 10);
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 20, 127), 20); // bound: withheld
    midi.addEvent (juce::MidiMessage::noteOff (1, 60), 30);
    t.rodar (512, constante, &midi);

    auto contagem = [&] (int i) {
        auto estado = teste::estadoSonda (*t.slot (i).instancia);
        return estado != nullptr ? estado->getIntAttribute ("midi", -1) : -1;
    };
    EXPECT_EQ (contagem (0), 0); // splitter: never
    EXPECT_EQ (contagem (1), 2); // the MIDI pedal: both notes, not the bound CC
    EXPECT_EQ (contagem (2), 0); // its sheet does not ask for MIDI
    EXPECT_EQ (contagem (3), 0); // merger: never
    auto estado = teste::estadoSonda (*t.slot (1).instancia);
    EXPECT_EQ (estado->getStringAttribute ("ultimas"), "903c64 803c00"); // unchanged, velocity kept
}

TEST (EstradaPedais, ATravaDoBoardNuncaSeguraOAudio)
{
    BoardDeTeste t;
    t.montar ({ "estereo" });

    juce::WaitableEvent segurando, terminou;
    bool esperouDemais = false;
    std::thread editor ([&] {
        const juce::ScopedLock sl (t.p.travaBoard);
        segurando.signal();
        esperouDemais = ! terminou.wait (teste::prazo (60000));
    });
    segurando.wait();
    for (int i = 0; i < 50; ++i)
        t.rodar (256, constante);
    terminou.signal();
    editor.join();
    EXPECT_FALSE (esperouDemais);
}

TEST (EstradaPedais, TravaDoAudioOcupadaPulaACadeia)
{
    BoardDeTeste t;
    t.montar ({ "estereo" });
    t.definir ("saida", -6.0f);
    t.p.prepareToPlay (48000.0, 512);

    juce::AudioBuffer<float> b;
    {
        const juce::SpinLock::ScopedLockType sl (t.p.travaAudio);
        b = t.rodar (256, constante);
    }
    const float g = ZirvanoProcessor::linear (-6.0f);
    EXPECT_NEAR (b.getSample (0, 100), 1.0f * g, 1e-6);
    EXPECT_NEAR (b.getSample (1, 100), 0.5f * g, 1e-6);
    EXPECT_NEAR (t.p.picoSaida.load(), g, 1e-6);

    b = t.rodar (256, constante);
    EXPECT_NEAR (b.getSample (0, 100), 0.5f * g, 1e-6);
}
