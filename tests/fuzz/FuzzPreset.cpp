// A preset file in <Music>/Zirvano/Presets: anyone may have written it, by
// hand or by another version. Loading it must leave a board the audio thread
// can run and the host can save.

#include "ApoioFuzz.h"
#include "ApoioProcessador.h"

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    fuzz::iniciar();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* dados, size_t tamanho)
{
    auto& p = fuzz::processador();
    fuzz::zerar (p);

    p.pastaPresets().createDirectory();
    const auto arquivo = p.pastaPresets().getChildFile ("Fuzz.zirvano");
    arquivo.replaceWithData (dados, tamanho);

    if (p.carregarPreset (arquivo) && p.presetAtual != "Fuzz")
        __builtin_trap();

    if (! fuzz::snapshotConfere (p))
        __builtin_trap();

    // What the host would save now, and the preset check for unsaved changes.
    juce::MemoryBlock estado;
    p.getStateInformation (estado);
    (void) p.assinaturaAtual();

    for (auto& s : p.cadeia)
        if (s->id.isEmpty())
            __builtin_trap();

    return 0;
}
