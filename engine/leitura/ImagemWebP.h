#pragma once

#include <juce_graphics/juce_graphics.h>

// WebP pictures, decoded with libwebp; JUCE's default formats stop at PNG,
// JPEG and GIF. Reading only: pedal pictures are never written back.
namespace ImagemWebP
{
// Decodes a whole WebP file held in memory; invalid on failure, on an
// animation, or on a picture larger than medidaAceitavel allows.
juce::Image decodificar (const void* dados, size_t tamanho);
} // namespace ImagemWebP
