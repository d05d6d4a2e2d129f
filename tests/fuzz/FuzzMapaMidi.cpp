// The MIDI map file, <Music>/Zirvano/midi.xml: shared by every project and
// editable by anyone. Whatever it holds, reading it must leave a map the
// rest of the engine can use.

#include "ApoioFuzz.h"
#include "MapaMidi.h"

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    fuzz::iniciar();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* dados, size_t tamanho)
{
    const auto arquivo = fuzz::pastaLimpa().getChildFile ("midi.xml");
    arquivo.replaceWithData (dados, tamanho);

    MapaMidi mapa;
    mapa.ler (arquivo);

    for (auto& m : mapa.mapeamentos)
    {
        if (m.acao.isEmpty() || m.gatilho.tipo == 0 || m.gatilho.canal < 1 || m.gatilho.canal > 16
            || m.gatilho.numero < 0 || m.gatilho.numero > 127)
            __builtin_trap();
        (void) m.gatilho.texto();
    }

    // What was read is written back and read again unchanged.
    const auto copia = arquivo.getSiblingFile ("copia.xml");
    mapa.salvar (copia);
    MapaMidi relido;
    relido.ler (copia);
    if (relido.mapeamentos.size() != mapa.mapeamentos.size() || relido.pcTrocaPreset != mapa.pcTrocaPreset
        || relido.canalPC != mapa.canalPC)
        __builtin_trap();
    for (size_t i = 0; i < mapa.mapeamentos.size(); ++i)
        if (relido.mapeamentos[i].acao != mapa.mapeamentos[i].acao
            || relido.mapeamentos[i].gatilho != mapa.mapeamentos[i].gatilho
            || relido.mapeamentos[i].seguir != mapa.mapeamentos[i].seguir)
            __builtin_trap();

    return 0;
}
