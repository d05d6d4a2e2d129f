#pragma once

// What every test may use: the temporary home, the message loop, and the
// artefacts the build made.

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

namespace teste
{
// The temporary folder that HOME points at for this test process.
juce::File home();

// Runs the message loop for about `ms` milliseconds.
void bombear (int ms);

// Runs the message loop until `pronto` holds or `ms` milliseconds passed;
// returns whether it holds.
bool esperarAte (std::function<bool()> pronto, int ms = 5000);

// Whether a display is there. Tests that need a window have "Janela" in their
// name and skip themselves without one; scripts/test runs them under a
// virtual X server.
bool temTela();

// The built Zirvano.vst3 bundle.
juce::File bundleZirvano();
} // namespace teste
