#pragma once

// The probe's own window, drawn as the pedal's face: its colour, a labelled
// rotary knob per parameter and its name on a plate. Everything is laid out
// from the window's size, so the host may give it any size or scale.

#include "Sonda.h"

class EditorSonda : public juce::AudioProcessorEditor
{
public:
    explicit EditorSonda (Sonda& sonda);
    ~EditorSonda() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    // A knob that shows its parameter's name under it, and its value while
    // the mouse is on it.
    class Botao : public juce::Slider
    {
    public:
        Botao (const juce::String& nome, juce::Colour tinta);

        void mouseEnter (const juce::MouseEvent& e) override;
        void mouseExit (const juce::MouseEvent& e) override;
        void valueChanged() override;
        void stoppedDragging() override;

        juce::Label rotulo;

    private:
        void atualizarRotulo();
        juce::String nome;
    };

private:
    // Where the name plate goes: under the knobs on a pedal's tall face,
    // above them on a wide amplifier panel.
    juce::Rectangle<float> placa() const;
    bool largo() const;

    Sonda& sonda;
    std::unique_ptr<juce::LookAndFeel> visual;
    juce::OwnedArray<Botao> botoes;
    std::vector<std::unique_ptr<juce::SliderParameterAttachment>> ligacoes;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EditorSonda)
};
