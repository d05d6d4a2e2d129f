#pragma once

// What one probe bundle is: read from the small JSON file beside its pedal
// sheet, so one build of the probe becomes many different pedals.

#include <juce_graphics/juce_graphics.h>

struct ConfigSonda
{
    enum class Papel
    {
        pedal,
        divisor,
        juncao,
        amp
    };

    enum class Dsp
    {
        ganhos, // fixed per-channel gains: the test fixtures
        nivel,
        drive,
        eco,
        amp
    };

    enum class ModoJuncao
    {
        soma,
        soA,
        soB
    };

    juce::String nome { "Sonda" };
    juce::String id; // the sheet's pedal id, trimmed and lower-cased; empty without one
    Papel papel = Papel::pedal;
    Dsp dsp = Dsp::ganhos;

    // Accepted bus layouts, the first one being the default: "stereo-stereo",
    // "mono-stereo", "mono-mono", "stereo-mono", "2x-stereo-out", "2x-stereo-in".
    juce::StringArray barramentos { "stereo-stereo", "mono-stereo", "mono-mono" };

    int latencia = 0;
    float ganhos[2] { 1.0f, 1.0f };  // output channel 0 and 1 (path A on routers)
    float ganhosB[2] { 1.0f, 1.0f }; // path B on routers
    ModoJuncao modoJuncao = ModoJuncao::soma;

    bool tap = false;
    juce::StringArray divisoes { "1", "3/4", "1/2" };
    float tempoPadrao = 500.0f;

    // Sample pedals: the drive knob's starting point.
    float drivePadrao = 6.0f;

    // Added to every output sample for each MIDI event received so far.
    float degrauMidi = 1.0f / 1024.0f;

    int largura = 160;
    int altura = 120;
    juce::Colour cor { 0xff4a6a8a };
    bool liso = false; // the editor is its colour alone, without knobs or name

    bool temDoisBarramentosDeSaida() const;
    bool temDoisBarramentosDeEntrada() const;

    // Reads a config file; whatever is missing or malformed keeps its default.
    static ConfigSonda ler (const juce::File& sondaJson, const juce::File& fichaJson);

    // The config of the bundle this very .so was loaded from.
    static ConfigSonda doBundle();

    // The ".vst3" folder holding this .so, found from the .so's own path.
    static juce::File pastaDoBundle();
};
