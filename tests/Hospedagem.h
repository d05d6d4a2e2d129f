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

// Where the build puts the fixture pedals (bons/, ruins/; see
// tests/pedals/CMakeLists.txt) and the sample pedals (pedals/amostras).
juce::File pastaPedais();
juce::File pastaAmostras();

// JUCE's VST3 host wraps a plug-in's own state (its component state, in
// base64 under "IComponent") in a "VST3PluginState" element. These read the
// plug-in's own binary-XML state out of such a blob, and build one around a
// plug-in's own XML, as a host restoring a project would hand it over.
std::unique_ptr<juce::XmlElement> estadoDoComponente (const juce::MemoryBlock& estadoDoHost);
juce::MemoryBlock estadoDeHost (const juce::XmlElement& estadoDoComponente);

// The board tree ("Zirvano") that a hosted Zirvano hands its host; null when
// its state holds none.
std::unique_ptr<juce::XmlElement> arvoreDoZirvano (juce::AudioProcessor& hospedado);

// The probe pedal's own state (its "SONDA" element: serie, midi, ultimas,
// PARAM children) inside a hosted VST3 instance's state blob; null when the
// blob holds none.
std::unique_ptr<juce::XmlElement> estadoSonda (const juce::MemoryBlock& estadoDoHost);
std::unique_ptr<juce::XmlElement> estadoSonda (juce::AudioProcessor& hospedado);
} // namespace teste
