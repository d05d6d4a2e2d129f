// The host state blob: whatever a project file holds is handed back to
// setStateInformation. On the message thread the board is rebuilt at once;
// inside the stand-alone shell the first restore goes to the drawer. What
// was restored must save, and saving again what was restored from that save
// must give the same blob.

#include "ApoioFuzz.h"
#include "ApoioProcessador.h"

namespace
{
juce::MemoryBlock salvar (ZirvanoProcessor& p)
{
    juce::MemoryBlock b;
    p.getStateInformation (b);
    return b;
}
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    fuzz::iniciar();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* dados, size_t tamanho)
{
    if (tamanho > (size_t) std::numeric_limits<int>::max())
        return 0;

    auto& app = fuzz::processador (true);
    fuzz::zerar (app);
    app.primeiraRestauracaoFeita = false;
    app.setStateInformation (dados, (int) tamanho);
    if (! fuzz::snapshotConfere (app))
        __builtin_trap();

    auto& p = fuzz::processador();
    fuzz::zerar (p);
    p.setStateInformation (dados, (int) tamanho);
    if (! fuzz::snapshotConfere (p))
        __builtin_trap();

    const auto primeiro = salvar (p);
    p.setStateInformation (primeiro.getData(), (int) primeiro.getSize());
    const auto segundo = salvar (p);
    p.setStateInformation (segundo.getData(), (int) segundo.getSize());
    if (salvar (p) != segundo)
        __builtin_trap();

    return 0;
}
