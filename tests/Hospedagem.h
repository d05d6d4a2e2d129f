#pragma once

// Loads real VST3 bundles the way a DAW does: through JUCE's VST3 hosting.

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace teste
{
struct Hospedado
{
    std::unique_ptr<juce::AudioPluginInstance> instancia;
    juce::String erro;
};

// The first plug-in type of the bundle, created synchronously.
Hospedado carregarVst3 (const juce::File& bundle, double sampleRate = 48000.0, int blockSize = 512);

// The hosted parameter whose name is `nome`; null when there is none.
juce::AudioProcessorParameter* parametroPorNome (juce::AudioProcessor& p, const juce::String& nome);
} // namespace teste
