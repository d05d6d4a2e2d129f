// A pedal bundle as the catalogue scan finds it: its Contents/Info.plist,
// its pedal sheet Contents/Resources/pedalboard/ficha.json and the picture
// beside it, all written by whoever made or damaged the bundle.
//
// Input: plist, sheet and picture, separated by the line "@@@@". An empty
// plist part means the bundle has none. The bundle lies directly in the
// searched folder, and a copy one folder down, where a plist is required.

#include "ApoioFuzz.h"
#include "PedalCatalog.h"

namespace
{
void escrever (const juce::File& f, const juce::MemoryBlock& dados)
{
    f.getParentDirectory().createDirectory();
    f.replaceWithData (dados.getData(), dados.getSize());
}

void montarBundle (const juce::File& bundle, const std::vector<juce::MemoryBlock>& p)
{
    const auto contents = bundle.getChildFile ("Contents");
    if (p[0].getSize() > 0)
        escrever (contents.getChildFile ("Info.plist"), p[0]);
    if (p.size() > 1)
        escrever (contents.getChildFile ("Resources/pedalboard/ficha.json"), p[1]);
    if (p.size() > 2)
        escrever (contents.getChildFile ("Resources/pedalboard/foto.png"), p[2]);
    escrever (contents.getChildFile ("x86_64-linux/Pedal.so"), {});
}
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    fuzz::iniciar();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* dados, size_t tamanho)
{
    const auto p = fuzz::partes (dados, tamanho, "\n@@@@\n", 3);

    const auto pasta = fuzz::pastaLimpa();
    montarBundle (pasta.getChildFile ("Pedal.vst3"), p);
    montarBundle (pasta.getChildFile ("sub/Pedal.vst3"), p);

    static PedalCatalog catalogo;
    catalogo.procurarNasPastas ({ pasta });

    // Whatever was admitted is a usable record.
    if (catalogo.pedais.size() + catalogo.amps.size() > 1)
        __builtin_trap(); // the same id twice
    for (auto* lista : { &catalogo.pedais, &catalogo.amps })
        for (auto& info : *lista)
        {
            if (info.id.isEmpty() || catalogo.porId (info.id) != &info)
                __builtin_trap();
            if (info.foto.isValid() && (info.foto.getWidth() <= 0 || info.foto.getHeight() <= 0))
                __builtin_trap();
        }

    return 0;
}
