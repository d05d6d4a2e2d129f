#pragma once

#include <juce_graphics/juce_graphics.h>

// Tap-tempo data of a pedal sheet: which parameter takes the tapped period,
// which parameter picks the subdivision factor, and the limits of the
// written period in milliseconds.
struct TapInfo
{
    juce::String parametro;
    juce::String divisao;
    juce::Array<float> fatores;
    float min = 1.0f;
    float max = 10000.0f;
};

// One catalogue record, read from a pedal's sheet.
struct PedalInfo
{
    juce::String id;
    juce::String nome;
    juce::String descricao;
    juce::String versao;
    int ordem = 50;
    juce::File bundle;
    juce::Image foto; // pixels shared by every catalogue of the process: never drawn into
    juce::uint32 cor = 0xff3a3a3a;
    bool amp = false;
    juce::Point<float> jack { 0.1f, 0.2f };
    juce::Point<float> lampada { -1.0f, -1.0f };
    bool estereo = false;
    bool midi = false;
    int roteamento = 0; // 0 ordinary, 1 splitter, 2 merger
    TapInfo tap;
};

// Reads the pedal sheet of `bundle` (Contents/Resources/pedalboard/ficha.json)
// into `info`, which starts from the defaults above with `bundle` set and
// `nome` taken from the bundle's file name; decodes the picture and its
// average colour. False when the sheet is missing, unreadable, not JSON or
// not a JSON object; the id is not checked here (it may come back empty).
bool lerFicha (const juce::File& bundle, PedalInfo& info);

// The same without decoding: `foto` stays invalid and `cor` at its default,
// and `arquivoDaFoto` gets the picture file the sheet names (none, that is
// juce::File(), when the name would lead out of the sheet's folder).
bool lerFichaSemFoto (const juce::File& bundle, PedalInfo& info, juce::File& arquivoDaFoto);

// The folder inside a bundle that holds its sheet and picture.
juce::File pastaDaFicha (const juce::File& bundle);

// Decodes a picture file, trying PNG, JPEG, GIF and WebP in that order.
// Invalid when missing, undecodable or larger than medidaAceitavel allows.
juce::Image carregarFoto (const juce::File& arquivo);

// Opaque average colour of a picture sampled on a grid (0xff3a3a3a when the
// picture is invalid).
juce::uint32 corMedia (const juce::Image& foto);
