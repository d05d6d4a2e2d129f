// A pedal's picture file, as the catalogue decodes it (PNG, JPEG, GIF or
// WebP with loaders of our own) and samples its average colour. The same
// file also reaches FuzzFicha through a whole bundle; here the decoders get
// every execution.

#include "ApoioFuzz.h"
#include "PedalInfo.h"

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    fuzz::iniciar();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* dados, size_t tamanho)
{
    const auto arquivo = fuzz::pastaLimpa().getChildFile ("foto.png");
    arquivo.replaceWithData (dados, tamanho);

    const auto foto = carregarFoto (arquivo);
    if (foto.isValid() && (foto.getWidth() <= 0 || foto.getHeight() <= 0 || foto.getWidth() > 16384 || foto.getHeight() > 16384))
        __builtin_trap();

    const auto cor = corMedia (foto);
    if ((cor >> 24) != 0xff)
        __builtin_trap(); // always opaque

    return 0;
}
