#pragma once

// The probe's own window: its name on its colour and a knob per parameter,
// at the size its sonda.json asks for.

#include "Sonda.h"

class EditorSonda : public juce::AudioProcessorEditor
{
public:
    explicit EditorSonda (Sonda& sonda);
    ~EditorSonda() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    Sonda& sonda;
    juce::OwnedArray<juce::Slider> botoes;
    juce::OwnedArray<juce::Label> rotulos;
    std::vector<std::unique_ptr<juce::SliderParameterAttachment>> ligacoes;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EditorSonda)
};
