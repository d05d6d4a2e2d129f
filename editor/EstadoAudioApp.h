#pragma once

#include <juce_core/juce_core.h>

// The stand-alone app's audio input as the input check sees it, read afresh
// once a second.
struct EstadoAudioApp
{
    bool entradaAberta = false;  // a device is open and has inputs
    juce::String dispositivo;    // the name of that input device
    bool canalLigado = false;    // at least one of its inputs is enabled
    bool muda = false;           // the app mutes its input
    juce::StringArray entradas;  // what the player can pick: that device's
                                 // inputs, else the input devices offered
};
