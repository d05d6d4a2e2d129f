#include "PedalCatalog.h"

const char* const PedalCatalog::prefixoBundle = "com.zirvano.";

PedalCatalog::PedalCatalog() = default;

juce::Array<juce::File> PedalCatalog::pastasPadrao()
{
   #if JUCE_MAC
    return { juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("Library/Audio/Plug-Ins/VST3"),
             juce::File ("/Library/Audio/Plug-Ins/VST3") };
   #else
    return { juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (".vst3"),
             juce::File ("/usr/local/lib/vst3"),
             juce::File ("/usr/lib/vst3") };
   #endif
}

void PedalCatalog::procurar() { procurarNasPastas (pastasPadrao()); }

void PedalCatalog::procurarNasPastas (const juce::Array<juce::File>&)
{
    pedais.clear();
    amps.clear();
}

const PedalInfo* PedalCatalog::porId (const juce::String& id) const
{
    for (auto& p : pedais)
        if (p.id == id)
            return &p;
    for (auto& a : amps)
        if (a.id == id)
            return &a;
    return nullptr;
}
