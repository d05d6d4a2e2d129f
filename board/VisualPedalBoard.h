#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The editor window's look-and-feel: dark rounded buttons with an amber
// outline when hovered, knob-style rotary sliders with an amber value arc,
// cream text and dark menus. Everything else is the framework's V4 look.
class VisualPedalBoard : public juce::LookAndFeel_V4
{
public:
    VisualPedalBoard();
    ~VisualPedalBoard() override;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& corDeFundo,
                               bool destacado, bool pressionado) override;

    void drawRotarySlider (juce::Graphics&, int x, int y, int largura, int altura,
                           float proporcao, float anguloInicial, float anguloFinal,
                           juce::Slider&) override;
};
