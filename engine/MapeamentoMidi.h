#pragma once

#include "GatilhoMidi.h"

// One binding of an action id to a trigger.
struct MapeamentoMidi
{
    juce::String acao;
    GatilhoMidi gatilho;
    bool seguir = false;
};
