#pragma once

// The probe pedal: one plug-in binary that every fixture and sample bundle
// carries a copy of. At load time it reads its bundle's sonda.json and
// becomes what that file says (see pedals/CMakeLists.txt).

#include "ConfigSonda.h"
#include "ParametroSonda.h"

#include <array>
#include <atomic>

class Sonda : public juce::AudioProcessor,
              public juce::VST3ClientExtensions
{
public:
    Sonda();
    explicit Sonda (ConfigSonda config);
    ~Sonda() override;

    const juce::String getName() const override { return cfg.nome; }

    void prepareToPlay (double sampleRate, int blockSize) override;
    void releaseResources() override;
    bool isBusesLayoutSupported (const BusesLayout& layout) const override;
    void setIHostApplication (Steinberg::FUnknown* host) override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlock;

    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return false; }

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }

    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}

    void getStateInformation (juce::MemoryBlock& destino) override;
    void setStateInformation (const void* dados, int tamanho) override;

    // The name under which sonda.json lists a layout ("stereo-stereo",
    // "2x-stereo-out", ...); empty for a layout no probe can take.
    static juce::String nomeDoLayout (const BusesLayout& layout);

    const ConfigSonda cfg;

    // The probe's parameters in the order the host sees them.
    juce::Array<ParametroSonda*> parametrosSonda;

private:
    static BusesProperties barramentosPara (const ConfigSonda& c);
    ParametroSonda* novo (std::unique_ptr<ParametroSonda> p);

    const float* entrada (int bus, int canal) const;
    float* saida (juce::AudioBuffer<float>& buffer, int bus, int canal) const;
    void atrasar (int nIn, int n);
    void rotearGanhos (juce::AudioBuffer<float>& buffer, int n);
    void processarDsp (juce::AudioBuffer<float>& buffer, int n);
    void marcarMidi (juce::AudioBuffer<float>& buffer, const juce::MidiBuffer& midi, int n);
    juce::String textoUltimas() const;

    ParametroSonda* volume = nullptr;
    ParametroSonda* tempo = nullptr;
    ParametroSonda* divisao = nullptr;
    ParametroSonda* board = nullptr;
    ParametroSonda* nivel = nullptr;
    ParametroSonda* drive = nullptr;
    ParametroSonda* realimentacao = nullptr;
    ParametroSonda* mistura = nullptr;
    ParametroSonda* grave = nullptr;
    ParametroSonda* medio = nullptr;
    ParametroSonda* agudo = nullptr;

    double taxa = 48000.0;
    juce::AudioBuffer<float> copiaEntrada; // the input, delayed by the latency
    juce::AudioBuffer<float> linha;        // latency ring, one channel per input channel
    int posLinha = 0;
    juce::AudioBuffer<float> eco;          // eco pedal: up to 10 s of delay
    int posEco = 0;
    juce::IIRFilter filtros[2][4];         // amp: bass, middle, treble, cabinet
    float tomAtual[3] { -100.0f, -100.0f, -100.0f };

    // Unique per instance unless restored from a state: tells a fresh
    // instance from one that was given a saved state.
    juce::String serie;

    // In Ardour, which feeds the buses as they were declared when the
    // instance was created, whatever layout it agreed on later.
    std::atomic<bool> layoutFixo { false };

    // MIDI events received in this instance's life (carried by its state),
    // and the last 16 of them as (size << 24 | first three bytes).
    std::atomic<int> contagemMidi { 0 };
    std::array<std::atomic<juce::uint32>, 16> ultimas {};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Sonda)
};
