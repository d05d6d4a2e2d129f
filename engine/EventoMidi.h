#pragma once

#include "GatilhoMidi.h"

// A MIDI message queued by the audio thread for the dispatcher.
struct EventoMidi
{
    int tipo = 0;
    int canal = 1;
    int numero = 0;
    int valor = 0;
    double tempoMs = 0.0;

    GatilhoMidi gatilho() const noexcept { return { tipo, canal, numero }; }
};
