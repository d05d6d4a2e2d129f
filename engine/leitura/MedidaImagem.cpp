/*
 * Measures a picture through the format that claims its bytes, and sets the size limits the
 * decoders apply before allocating.
 */
#include "MedidaImagem.h"

#include "FormatoFoto.h"

bool medirImagem (const void* dados, size_t tamanho, MedidaImagem& medida)
{
    // Cleared first, so unclaimed bytes leave 0 by 0, which medidaAceitavel refuses.
    medida = {};

    const auto* formato = formatoDaFoto (dados, tamanho);
    return formato != nullptr && formato->medir (static_cast<const unsigned char*> (dados), tamanho, medida);
}

bool medidaAceitavel (const MedidaImagem& medida)
{
    constexpr long long ladoMaximo = 16384;
    constexpr long long areaMaxima = 16LL * 1024 * 1024;

    // Both limits are inclusive: 16384 by 1024 is exactly the maximum area, 16384 by 1025 is
    // refused.
    return medida.largura > 0 && medida.altura > 0
        && medida.largura <= ladoMaximo && medida.altura <= ladoMaximo
        && (long long) medida.largura * medida.altura <= areaMaxima;
}
