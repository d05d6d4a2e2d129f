#pragma once

#include <juce_graphics/juce_graphics.h>

// PNG pictures decoded with libpng's simplified API, which keeps its error
// handling to itself. JUCE 7.0.5's own PNG loader, built against the
// system's libpng, returns from its error callback into a setjmp frame
// that has already ended, so any damaged PNG crashes the process; pedal
// pictures come from outside and must not be able to do that.
namespace ImagemPng
{
// Decodes a whole PNG file held in memory, as JUCE would (RGB without
// alpha, premultiplied ARGB with it); invalid on any error or on a
// picture larger than medidaAceitavel allows.
juce::Image decodificar (const void* dados, size_t tamanho);
} // namespace ImagemPng
