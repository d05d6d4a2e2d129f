#pragma once

#include "GatilhoMidi.h"

#include <array>

// The audio thread's flat copy of what the MIDI filter needs to know.
struct GatilhosAudio
{
    std::array<GatilhoMidi, 256> gatilhos {};
    int numGatilhos = 0;
    bool pcTrocaAudio = true;
    bool aprendendoAudio = false;
    int canalPCAudio = 0;
};
