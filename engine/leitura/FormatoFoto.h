#pragma once

#include "MedidaImagem.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <cstddef>

// A picture format a pedal may carry: the test that claims a file by its
// first bytes, the size its decoder would allocate (read from the headers
// alone) and the decoder itself. The decoders are ours (ImagemPng,
// ImagemJpeg, ImagemGif, ImagemWebP): JUCE 7.0.5's own PNG, JPEG and GIF
// loaders can be crashed by a damaged file, and it has no WebP.
struct FormatoFoto
{
    const char* nome;

    // The first bytes claim the file for this format. PNG, JPEG and GIF use
    // JUCE's own tests, so files are claimed as JUCE's loaders would claim
    // them; no file is claimed by two formats.
    bool (*reconhece) (const unsigned char* dados, size_t tamanho);

    // False when the headers are cut short or malformed (the decoder would
    // then fail as well).
    bool (*medir) (const unsigned char* dados, size_t tamanho, MedidaImagem& medida);

    // Decodes a whole file held in memory; invalid on any failure and on a
    // picture larger than medidaAceitavel allows.
    juce::Image (*decodificar) (const void* dados, size_t tamanho);
};

// PNG, JPEG, GIF and WebP, in the order JUCE's default formats would be
// tried, then WebP.
const std::array<FormatoFoto, 4>& formatosFoto();

// The format that claims the bytes; null when none does.
const FormatoFoto* formatoDaFoto (const void* dados, size_t tamanho);

// Decodes a whole picture file held in memory. A picture whose headers
// claim more than medidaAceitavel allows is refused before anything is
// decoded: the decoders allocate the whole image from that size before they
// find out whether the rest of the file holds up.
juce::Image decodificarFoto (const void* dados, size_t tamanho);
