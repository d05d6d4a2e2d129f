#pragma once

#include "EstadoAudioApp.h"

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_data_structures/juce_data_structures.h>

// What the editor asks of the stand-alone application shell: its audio
// input's state, enabling an input, unmuting, its audio settings dialog.
// The plug-in's entry file sets the hooks inside the app (the screens never
// see the shell's own classes); elsewhere they stay null and every request
// does nothing. The device manager comes through the engine's hook,
// ZirvanoProcessor::gerenteDeAudioDoApp.
struct ShellDoApp
{
    // The app's "mute input" value; null outside the app.
    static juce::Value* (*entradaMuda)();
    // Shows the app's own audio settings dialog.
    static void (*abrirAjustes)();

    // Fills `estado` from the app; false when there is no app to ask.
    static bool ler (EstadoAudioApp& estado);

    // What a device manager says, with the app's mute flag.
    static EstadoAudioApp lerDe (juce::AudioDeviceManager& gerente, bool muda);

    // Enables the input named `nome`: an input channel of the open device,
    // else an input device of the current device type (with its first two
    // inputs). False when nothing has that name or the device refused.
    static bool escolherEntrada (const juce::String& nome);
    static bool escolherEntradaEm (juce::AudioDeviceManager& gerente, const juce::String& nome);

    static void tirarMudo();
    static void ajustes();
};
