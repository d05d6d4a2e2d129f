// The audio road without pedals: input modes, gains, bypass, meters,
// output channels and sub-blocks.

#include "Ambiente.h"
#include "ZirvanoProcessor.h"

#include <gtest/gtest.h>

namespace
{
void definir (ZirvanoProcessor& p, const char* id, float valor)
{
    auto* param = p.parametros.getParameter (id);
    param->setValueNotifyingHost (param->convertTo0to1 (valor));
}

// Prepares a processor for the given bus widths.
void preparar (ZirvanoProcessor& p, int ins, int outs, int bloco = 512, double rate = 48000.0)
{
    using S = juce::AudioChannelSet;
    juce::AudioProcessor::BusesLayout l;
    l.inputBuses.add (ins == 1 ? S::mono() : S::stereo());
    l.outputBuses.add (outs == 1 ? S::mono() : S::stereo());
    ASSERT_TRUE (p.setBusesLayout (l));
    p.prepareToPlay (rate, bloco);
}

juce::AudioBuffer<float> bloco (int canais, int n, std::function<float (int, int)> f)
{
    juce::AudioBuffer<float> b (canais, n);
    for (int c = 0; c < canais; ++c)
        for (int i = 0; i < n; ++i)
            b.setSample (c, i, f (c, i));
    return b;
}

float seno (int i) { return 0.5f * std::sin (0.01f * (float) i); }
} // namespace

TEST (EstradaAudio, ModosDeEntrada)
{
    // {mode, input channels, in1 scale, in2 scale, expected left, expected right}
    // as multiples of the sine.
    struct Caso { int modo; int ins; float e1, e2; float esq, dir; } casos[] = {
        { 1, 2, 1.0f, 3.0f, 1.0f, 1.0f },   // input 1 on both sides
        { 2, 2, 1.0f, 3.0f, 3.0f, 3.0f },   // input 2 on both sides
        { 3, 2, 1.0f, 3.0f, 1.0f, 3.0f },   // stereo
        { 2, 1, 1.0f, 0.0f, 1.0f, 1.0f },   // input 2 of a mono bus reads channel 0
        { 0, 1, 1.0f, 0.0f, 1.0f, 1.0f },   // the sum of a mono bus is input 1
    };
    for (auto& c : casos)
    {
        ZirvanoProcessor p;
        definir (p, "entrada_canais", (float) c.modo);
        preparar (p, c.ins, 2);
        auto b = bloco (2, 512, [&] (int ch, int i) { return seno (i) * (ch == 0 ? c.e1 : c.e2); });
        juce::MidiBuffer midi;
        p.processBlock (b, midi);
        for (int i = 0; i < 512; i += 37)
        {
            EXPECT_NEAR (b.getSample (0, i), seno (i) * c.esq, 1e-6) << "mode " << c.modo << " ins " << c.ins;
            EXPECT_NEAR (b.getSample (1, i), seno (i) * c.dir, 1e-6) << "mode " << c.modo << " ins " << c.ins;
        }
    }
}

TEST (EstradaAudio, SomaNormalizada)
{
    // One input alone, or the same signal on both, comes out at unity once
    // the factor has settled; silence leaves the factor where it was.
    struct Caso { float e2; float esperado; float coef; } casos[] = { { 0.0f, 1.0f, 1.0f }, { 1.0f, 2.0f * 0.5f, 0.5f } };
    for (auto& c : casos)
    {
        ZirvanoProcessor p;
        preparar (p, 2, 2);
        juce::MidiBuffer midi;
        for (int k = 0; k < 40; ++k)
        {
            auto b = bloco (2, 512, [&] (int ch, int i) { return seno (i) * (ch == 0 ? 1.0f : c.e2); });
            p.processBlock (b, midi);
            if (k < 39)
                continue;
            for (int i = 0; i < 512; i += 51)
                EXPECT_NEAR (b.getSample (0, i), seno (i) * c.esperado, 1e-4);
        }
        EXPECT_NEAR (p.coefSoma, c.coef, 1e-4);

        const float antes = p.coefSoma;
        auto silencio = bloco (2, 512, [] (int, int) { return 0.0f; });
        p.processBlock (silencio, midi);
        EXPECT_EQ (p.coefSoma, antes);
    }
}

TEST (EstradaAudio, SubBlocosAtualizamOFatorUmaVezCada)
{
    ZirvanoProcessor p;
    preparar (p, 2, 2, 512);
    // A host block of 1000 samples is run as 512 + 488: the factor moves
    // twice towards 0.5, each time by 1 - exp(-m / (0.02 rate)).
    auto b = bloco (2, 1000, [] (int, int i) { return seno (i); });
    juce::MidiBuffer midi;
    p.processBlock (b, midi);

    double esperado = 1.0;
    for (int m : { 512, 488 })
        esperado += (0.5 - esperado) * (1.0 - std::exp (-m / (0.02 * 48000.0)));
    EXPECT_NEAR (p.coefSoma, esperado, 1e-6);

    // 41.3 % of the way per 512-sample sub-block at 48 kHz.
    EXPECT_NEAR (1.0 - std::exp (-512.0 / 960.0), 0.413, 1e-3);
}

TEST (EstradaAudio, GanhosBypassEMedidores)
{
    ZirvanoProcessor p;
    definir (p, "entrada_canais", 3.0f);
    definir (p, "entrada", 6.0f);
    definir (p, "saida", -6.0f);
    definir (p, "bypass", 1.0f); // pedals off, gains and meters still act
    preparar (p, 2, 2);

    auto b = bloco (2, 512, [] (int ch, int i) { return ch == 0 ? 0.25f : -0.5f; });
    juce::MidiBuffer midi;
    p.processBlock (b, midi);

    const float g = ZirvanoProcessor::linear (6.0f) * ZirvanoProcessor::linear (-6.0f);
    EXPECT_NEAR (b.getSample (0, 100), 0.25f * g, 1e-6);
    EXPECT_NEAR (b.getSample (1, 100), -0.5f * g, 1e-6);
    EXPECT_NEAR (p.picoEntrada.exchange (0.0f), 0.5f * ZirvanoProcessor::linear (6.0f), 1e-6);
    EXPECT_NEAR (p.picoSaida.exchange (0.0f), 0.5f * g, 1e-6);
}

TEST (EstradaAudio, GanhoMudaEmRampaDe30ms)
{
    ZirvanoProcessor p;
    definir (p, "entrada_canais", 3.0f);
    preparar (p, 2, 2, 512, 48000.0);
    definir (p, "saida", -12.0f);

    auto b = bloco (2, 2048, [] (int, int) { return 1.0f; });
    juce::MidiBuffer midi;
    p.processBlock (b, midi);
    // 1440 steps: still moving in the middle, settled after.
    EXPECT_LT (b.getSample (0, 700), 0.9f);
    EXPECT_GT (b.getSample (0, 700), ZirvanoProcessor::linear (-12.0f));
    EXPECT_NEAR (b.getSample (0, 1500), ZirvanoProcessor::linear (-12.0f), 1e-5);
}

TEST (EstradaAudio, CanaisDeSaida)
{
    {
        // A mono output gets (left + right) / 2.
        ZirvanoProcessor p;
        definir (p, "entrada_canais", 3.0f);
        preparar (p, 2, 1);
        auto b = bloco (2, 256, [] (int ch, int) { return ch == 0 ? 0.2f : 0.6f; });
        juce::MidiBuffer midi;
        p.processBlock (b, midi);
        EXPECT_NEAR (b.getSample (0, 10), 0.4f, 1e-6);
    }
    {
        // Channels beyond the first two are cleared.
        ZirvanoProcessor p;
        preparar (p, 2, 2);
        auto b = bloco (4, 256, [] (int, int) { return 0.3f; });
        juce::MidiBuffer midi;
        p.processBlock (b, midi);
        EXPECT_EQ (b.getMagnitude (2, 0, 256), 0.0f);
        EXPECT_EQ (b.getMagnitude (3, 0, 256), 0.0f);
    }
}

TEST (EstradaAudio, AntesDoPreparoNadaMuda)
{
    ZirvanoProcessor p;
    auto b = bloco (2, 64, [] (int, int) { return 0.7f; });
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 1, 1), 0);
    p.processBlock (b, midi);
    EXPECT_EQ (b.getSample (0, 5), 0.7f);
    EXPECT_TRUE (midi.isEmpty());
    EXPECT_EQ (p.filaMidi.getNumReady(), 1); // still queued for the dispatcher
}
