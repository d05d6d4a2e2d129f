#pragma once

#include <juce_graphics/juce_graphics.h>

// JPEG pictures decoded with libjpeg under an error handler that leaves by
// longjmp, as the library requires. JUCE 7.0.5's own JPEG loader lets the
// system's libjpeg carry on after a fatal error, which the library does not
// allow for; pedal pictures come from outside and must not be able to
// exploit that.
namespace ImagemJpeg
{
// Decodes a whole JPEG file held in memory into an RGB image, as JUCE
// would; invalid on any fatal error, on a picture larger than
// medidaAceitavel allows, or on a progressive file with an absurd
// number of scans.
juce::Image decodificar (const void* dados, size_t tamanho);
} // namespace ImagemJpeg
