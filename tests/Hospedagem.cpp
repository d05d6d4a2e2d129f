#include "Hospedagem.h"

namespace teste
{
Hospedado carregarVst3 (const juce::File& bundle, double sampleRate, int blockSize)
{
    Hospedado h;
    juce::VST3PluginFormat formato;
    juce::OwnedArray<juce::PluginDescription> tipos;
    formato.findAllTypesForFile (tipos, bundle.getFullPathName());
    if (tipos.isEmpty())
    {
        h.erro = "no plug-in type in " + bundle.getFullPathName();
        return h;
    }
    h.instancia = formato.createInstanceFromDescription (*tipos[0], sampleRate, blockSize, h.erro);
    return h;
}

juce::AudioProcessorParameter* parametroPorNome (juce::AudioProcessor& p, const juce::String& nome)
{
    for (auto* param : p.getParameters())
        if (param->getName (1000) == nome)
            return param;
    return nullptr;
}
} // namespace teste
