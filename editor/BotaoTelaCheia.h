#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The stand-alone app's full-screen button: four corner marks pointing out
// (enter) or in (leave). Its toggle state mirrors full screen; the editor
// sets it, the button never toggles itself.
class BotaoTelaCheia : public juce::Button
{
public:
    explicit BotaoTelaCheia (const juce::String& nome) : juce::Button (nome) {}

    void paintButton (juce::Graphics&, bool destacado, bool apertado) override;
};
