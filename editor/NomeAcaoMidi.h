#pragma once

#include "ZirvanoProcessor.h"

// The name a player reads for a MIDI action id, in the MIDI panel's rows and
// in the learn banner. Message thread only (reads the catalogue and the
// amplifier positions).
juce::String nomeAcaoMidi (const ZirvanoProcessor& proc, const juce::String& acao);
