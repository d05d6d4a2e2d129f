// The built Zirvano.vst3, loaded through JUCE's VST3 hosting as a DAW would.

#include "Ambiente.h"
#include "Hospedagem.h"

#include <gtest/gtest.h>

namespace
{
struct PluginVst3 : testing::Test
{
    void SetUp() override
    {
        ASSERT_TRUE (teste::bundleZirvano().isDirectory()) << teste::bundleZirvano().getFullPathName();
        h = teste::carregarVst3 (teste::bundleZirvano());
        ASSERT_NE (h.instancia, nullptr) << h.erro;
    }

    // Runs one stereo block of a sine through the plug-in.
    juce::AudioBuffer<float> umBloco (int n, juce::MidiBuffer& midi)
    {
        juce::AudioBuffer<float> b (2, n);
        for (int i = 0; i < n; ++i)
            for (int c = 0; c < 2; ++c)
                b.setSample (c, i, 0.5f * std::sin (0.05f * (float) i));
        h.instancia->processBlock (b, midi);
        return b;
    }

    teste::Hospedado h;
};
} // namespace

TEST_F (PluginVst3, ComoUmHostOVe)
{
    auto& p = *h.instancia;
    EXPECT_EQ (p.getName(), "Zirvano");
    EXPECT_TRUE (p.acceptsMidi());
    EXPECT_FALSE (p.producesMidi());
    EXPECT_DOUBLE_EQ (p.getTailLengthSeconds(), 10.0);

    ASSERT_EQ (p.getBusCount (true), 1);
    ASSERT_EQ (p.getBusCount (false), 1);
    EXPECT_EQ (p.getBus (true, 0)->getName(), "Entrada");
    EXPECT_EQ (p.getBus (false, 0)->getName(), "Saida");
    EXPECT_EQ (p.getMainBusNumInputChannels(), 2);
    EXPECT_EQ (p.getMainBusNumOutputChannels(), 2);

    for (auto* nome : { "Entrada", "Saida", "Bypass", "Canais da entrada" })
        EXPECT_NE (teste::parametroPorNome (p, nome), nullptr) << nome;
    auto* canais = teste::parametroPorNome (p, "Canais da entrada");
    ASSERT_NE (canais, nullptr);
    EXPECT_EQ (canais->getNumSteps(), 4);
    EXPECT_EQ (canais->getText (1.0f, 100), juce::String::fromUTF8 ("Est\xc3\xa9reo"));
    EXPECT_EQ (teste::parametroPorNome (p, "Entrada")->getLabel(), "dB");
}

TEST_F (PluginVst3, PreparaProcessaELibera)
{
    auto& p = *h.instancia;
    p.setPlayConfigDetails (2, 2, 48000.0, 256);
    p.prepareToPlay (48000.0, 256);
    teste::bombear (50);
    EXPECT_EQ (p.getLatencySamples(), 0);

    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 7, 100), 3);
    for (int bloco = 0; bloco < 4; ++bloco)
    {
        auto b = umBloco (256, midi);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < 256; ++i)
                ASSERT_TRUE (std::isfinite (b.getSample (c, i)));
    }
    p.releaseResources();
}
