#pragma once

#include <juce_graphics/juce_graphics.h>

// GIF pictures (the first image of the file), decoded by a bounded LZW
// reader of our own. JUCE 7.0.5's GIF loader trusts the file's code size,
// palette indices and code chains, and corrupts memory on a damaged file;
// pedal pictures come from outside and must not be able to do that.
namespace ImagemGif
{
// Decodes a whole GIF file held in memory as JUCE would: the first image
// at its own size, RGB, or ARGB when a transparent colour is declared.
// Pixels the data does not reach stay black (transparent in ARGB);
// palette indices beyond the palette give black. Invalid when the file
// holds no image, is malformed before its pixel data, or is larger than
// medidaAceitavel allows.
juce::Image decodificar (const void* dados, size_t tamanho);
} // namespace ImagemGif
