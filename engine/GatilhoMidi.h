#pragma once

#include <juce_core/juce_core.h>

// What a binding reacts to: a CC, a note (on and off) or a program change.
struct GatilhoMidi
{
    int tipo = 0; // 0 none, 1 CC, 2 note, 3 program change
    int canal = 1;
    int numero = 0;

    bool operator== (const GatilhoMidi& o) const noexcept
    {
        return tipo == o.tipo && canal == o.canal && numero == o.numero;
    }
    bool operator!= (const GatilhoMidi& o) const noexcept { return ! (*this == o); }

    juce::String texto() const;
};
