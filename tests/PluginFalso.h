#pragma once

// A plug-in instance made in the test itself, for what a real bundle cannot
// show: the exact text a parameter is given, how often a state is restored,
// and which instance a slot keeps.

#include "ZirvanoProcessor.h"

#include <functional>
#include <memory>

namespace teste
{
// A time parameter from 0 to 10000 ms that remembers every text it was
// asked to turn into a value, and its change gestures.
class ParametroGravador : public juce::AudioParameterFloat,
                          private juce::AudioProcessorParameter::Listener
{
public:
    explicit ParametroGravador (const juce::String& id);
    ~ParametroGravador() override;

    float getValueForText (const juce::String& texto) const override;

    mutable juce::StringArray textos;
    int gestosAbertos = 0;
    int gestosFechados = 0;
    int mudancas = 0;

private:
    void parameterValueChanged (int, float) override { ++mudancas; }
    void parameterGestureChanged (int, bool comecando) override { ++(comecando ? gestosAbertos : gestosFechados); }
};

class PluginFalso : public juce::AudioPluginInstance
{
public:
    explicit PluginFalso (juce::MemoryBlock estadoInicial = {});
    ~PluginFalso() override
    {
        if (diario)
            diario ("destroi");
    }

    // Adds a recording parameter with this id; returns it.
    ParametroGravador& novoParametro (const juce::String& id);

    const juce::String getName() const override { return "Falso"; }
    void fillInPluginDescription (juce::PluginDescription& d) const override { d.name = getName(); }
    void prepareToPlay (double, int) override {}
    void releaseResources() override
    {
        ++liberacoes;
        if (diario)
            diario ("libera");
    }
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock& destino) override { destino = estado; }
    void setStateInformation (const void* dados, int tamanho) override
    {
        estado.replaceAll (dados, (size_t) tamanho);
        ++restauracoes;
    }

    juce::MemoryBlock estado;
    int restauracoes = 0;
    int liberacoes = 0;

    // Told when the plug-in is released and when it is destroyed.
    std::function<void (const char*)> diario;
};

// A slot that hosts a PluginFalso with this state; returns the slot and
// leaves a pointer to its plug-in in `plugin`.
std::unique_ptr<Slot> slotFalso (const juce::String& id, juce::MemoryBlock estado, PluginFalso** plugin = nullptr,
                                 bool ligado = true);

// A slot without plug-in, as for a pedal that is not installed.
std::unique_ptr<Slot> slotSemPlugin (const juce::String& id, juce::MemoryBlock estado = {}, bool ligado = true);

// A memory block holding these bytes.
juce::MemoryBlock bytes (std::initializer_list<int> valores);
} // namespace teste
