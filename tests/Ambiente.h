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

// How long a wait for something that must happen may take: `ms` on an
// ordinary build, longer in a checked build, whose programs run several
// times slower (ZIRVANO_FATOR_ESPERA). A wait is a bound for a fault that
// never ends, not a measure of speed: a slow or busy machine must never fail
// a test, so the bounds are generous.
int prazo (int ms);

// Runs the message loop until `pronto` holds or prazo (ms) passed; returns
// whether it holds.
bool esperarAte (std::function<bool()> pronto, int ms = 60000);

// Whether a display is there. Tests that need a window have "Janela" in their
// name and skip themselves without one; scripts/test runs them under a
// virtual X server.
bool temTela();

// The built Zirvano.vst3 bundle.
juce::File bundleZirvano();
} // namespace teste

// Leaves the rest of a test out of the thread checker's build, saying why
// (the test reports itself skipped there); elsewhere it does nothing.
#if defined (__SANITIZE_THREAD__)
 #define SO_FORA_DO_VERIFICADOR_DE_THREADS(porque) GTEST_SKIP() << (porque)
#else
 #define SO_FORA_DO_VERIFICADOR_DE_THREADS(porque) (void) 0
#endif
