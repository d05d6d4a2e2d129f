#pragma once

// What a hosted Zirvano finds in the test's HOME when it is created: the
// fixture pedals in the user's VST3 folder, the MIDI map and the presets.

#include <juce_core/juce_core.h>

#include <utility>
#include <vector>

namespace teste
{
struct Casa
{
    juce::StringArray pedais;   // bundles among the good fixture pedals
    juce::String mapaMidi;      // text of midi.xml; no file when empty
    std::vector<std::pair<juce::String, juce::String>> presets; // name, text
};

// ~/Music/Zirvano of the test's HOME.
juce::File pastaZirvano();

// Links the good fixture pedals `nomes` (bundle names without ".vst3") into
// ~/.vst3, next to what is there; the error, or an empty text.
juce::String instalarPedais (const juce::StringArray& nomes);

// Replaces what an earlier test of this process left there (the VST3 folder
// and the Zirvano folder), then lays `casa` out, with the presets folder
// always there; the error, or an empty text.
juce::String arrumarCasa (const Casa& casa);
} // namespace teste
