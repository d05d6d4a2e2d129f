#pragma once

#include "ZirvanoProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The banner shown while a MIDI learn runs (and the MIDI panel is closed):
// names the action being learned and cancels the learn.
class AvisoMidi : public juce::Component
{
public:
    explicit AvisoMidi (ZirvanoProcessor&);

    void resized() override;
    void paint (juce::Graphics&) override;

    // "APRENDENDO MIDI:  " and the name of the action being learned.
    juce::String titulo() const;

    ZirvanoProcessor& proc;
    juce::TextButton botaoCancelar;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AvisoMidi)
};
