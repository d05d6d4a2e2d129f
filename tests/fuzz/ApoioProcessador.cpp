/*
 * Builds two long-lived processors over a fixed catalogue of made-up pedals and amplifiers, then
 * resets and checks them between inputs. Both are shared by every later call, so a caller empties
 * one with zerar before feeding it and runs snapshotConfere afterwards.
 */
#include "ApoioProcessador.h"

namespace fuzz
{
namespace
{
PedalInfo registro (const char* id, bool amp, int roteamento)
{
    PedalInfo info;
    info.id = id;
    info.nome = juce::String ("Nome de ") + id;
    info.amp = amp;
    info.roteamento = roteamento;
    info.bundle = juce::File ("/nao/existe").getChildFile (juce::String (id) + ".vst3");
    return info;
}

std::unique_ptr<ZirvanoProcessor> criar (bool noApp)
{
    // The AudioProcessor constructor picks this type up, so it must be set before make_unique and
    // put back after, or the next processor would also be made as stand-alone.
    if (noApp)
        juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Standalone);
    auto p = std::make_unique<ZirvanoProcessor>();
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);

    p->catalogo.pedais.clear();
    p->catalogo.amps.clear();
    for (auto* id : { "estereo", "tap", "midi", "eco" })
        p->catalogo.pedais.add (registro (id, false, 0));
    p->catalogo.pedais.add (registro ("divisor", false, 1));
    p->catalogo.pedais.add (registro ("juncao", false, 2));
    p->catalogo.amps.add (registro ("amp-a", true, 0));
    p->catalogo.amps.add (registro ("amp-b", true, 0));

    p->prepareToPlay (48000.0, 256);
    return p;
}
} // namespace

ZirvanoProcessor& processador (bool noApp)
{
    // Never destroyed, like JUCE itself here (see ApoioFuzz.cpp).
    static auto* normal = criar (false).release();
    // Both are built on the first call, whichever one is asked for.
    static auto* app = criar (true).release();
    return noApp ? *app : *normal;
}

void zerar (ZirvanoProcessor& p)
{
    // Applied first, so the fields below end up cleared whatever this call leaves in them.
    p.aplicarEstado (juce::ValueTree ("Zirvano"), true);
    const juce::ScopedLock sl (p.travaBoard);
    p.presetAtual.clear();
    p.modificado = false;
    p.assinaturaSalva = 0;
}

bool snapshotConfere (ZirvanoProcessor& p)
{
    // Compares addresses slot by slot, so order counts; two empty chains match, a null slot fails.
    const juce::SpinLock::ScopedLockType sl (p.travaAudio);
    if (p.ordemAudio.size() != p.cadeia.size())
        return false;
    for (size_t i = 0; i < p.cadeia.size(); ++i)
        if (p.cadeia[i] == nullptr || p.ordemAudio[i] != p.cadeia[i].get())
            return false;
    return p.ampAudio[0] == p.vagasAmp[0].get() && p.ampAudio[1] == p.vagasAmp[1].get();
}
} // namespace fuzz
