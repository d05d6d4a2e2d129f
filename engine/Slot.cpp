#include "Slot.h"

juce::String textoHashId (const juce::String& id)
{
    // The 32-bit string hash (h = 31h + c over code points), masked to 31
    // bits: what a JUCE-built VST3 reports as a parameter's id.
    juce::uint32 h = 0;
    for (auto p = id.getCharPointer(); ! p.isEmpty();)
        h = 31u * h + (juce::uint32) p.getAndAdvance();
    return juce::String (h & 0x7fffffffu);
}

juce::AudioProcessorParameter* parametroPorId (juce::AudioPluginInstance& instancia, const juce::String& id)
{
    const auto hash = textoHashId (id);
    for (auto* p : instancia.getParameters())
        if (auto* hospedado = dynamic_cast<juce::HostedAudioProcessorParameter*> (p))
        {
            const auto pid = hospedado->getParameterID();
            if (pid == hash || pid == id)
                return p;
        }
    return nullptr;
}
