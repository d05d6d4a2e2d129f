#pragma once

#include <cstddef>

// The size of the image a decoder would allocate for an encoded picture,
// read from its headers alone, so that a picture that claims to be huge can
// be refused before anything is decoded. The file is claimed and measured
// by its format's entry in formatosFoto (FormatoFoto.h).

struct MedidaImagem
{
    int largura = 0;
    int altura = 0;
};

// False when the bytes are in none of those formats or their headers are
// cut short or malformed (the decoder would then fail as well).
bool medirImagem (const void* dados, size_t tamanho, MedidaImagem& medida);

// Whether a picture of this size may be decoded: at most 16384 pixels on a
// side and 16 megapixels in all (64 MB once decoded to ARGB).
bool medidaAceitavel (const MedidaImagem& medida);
