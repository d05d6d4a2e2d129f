#pragma once

#include <juce_core/juce_core.h>

// Moves a crossfade gain one step towards its target, never past it.
inline float passoRampa (float ganho, float alvo, float passo) noexcept
{
    return ganho < alvo ? juce::jmin (alvo, ganho + passo) : juce::jmax (alvo, ganho - passo);
}

// The step of a 10 ms on/off crossfade at this sample rate.
inline float passoCrossfade (double sampleRate) noexcept
{
    return (float) (1.0 / (0.01 * sampleRate));
}
