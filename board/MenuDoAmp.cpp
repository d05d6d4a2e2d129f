/*
 * Builds the pop-up menu of one amplifier position and later carries out the entry picked. The
 * build step records the position, the model there and the ids behind the numbered entries; the
 * answer step looks the position up again and acts on those records, not on the catalogue of that
 * moment. The processor is captured by reference and must outlive the open menu, while the
 * component is watched and its deletion drops the answer.
 */
#include "MenuDoAmp.h"

#include "MenuNoMouse.h"

namespace
{
// Ids start at 1 because a dismissed menu answers 0. Amplifiers take 100 + k, so three installed
// ones use 100 to 102; a new fixed entry needs an unused id below 100.
enum Entrada
{
    abrir = 1,
    ligar = 2,
    semAmp = 3,
    aprender = 4,
    nenhumInstalado = 98,
    naoInstalado = 99,
    primeiroAmp = 100
};

Slot* slotNa (const ZirvanoProcessor& proc, int posicao)
{
    // Any other position gives null, just as an empty one does, so callers need a single check.
    // The pointer is borrowed from the processor.
    return posicao == 0 || posicao == 1 ? proc.vagasAmp[(size_t) posicao].get() : nullptr;
}

juce::String titulo (const ZirvanoProcessor& proc, int posicao)
{
    if (posicao != 0)
        return juce::String::fromUTF8 ("Amplificador R (est\xc3\xa9reo: recebe o canal direito)");
    return proc.vagasAmp[1] != nullptr ? "Amplificador L" : "Amplificador";
}
} // namespace

MenuDoAmp montarMenuDoAmp (const ZirvanoProcessor& proc, int posicao)
{
    MenuDoAmp r;
    r.escolhas.posicao = posicao;
    const Slot* s = slotNa (proc, posicao);
    if (s != nullptr)
        r.escolhas.idNaVaga = s->id;

    auto& m = r.menu;
    m.addItem (abrir, "Abrir", s != nullptr && s->instancia != nullptr);
    m.addItem (ligar, s != nullptr && s->ligado.load() ? "Desligar" : "Ligar", s != nullptr);
    m.addSeparator();
    m.addSectionHeader (titulo (proc, posicao));

    const auto& amps = proc.catalogo.amps;
    for (int k = 0; k < amps.size(); ++k)
    {
        m.addItem (primeiroAmp + k, amps.getReference (k).nome, true, s != nullptr && s->id == amps.getReference (k).id);
        // Recorded in the same pass as its item, which keeps index k in step with id 100 + k.
        r.escolhas.idsDosAmps.add (amps.getReference (k).id);
    }
    // A model in the position that the catalogue does not know still gets a line, ticked but
    // disabled, so the menu shows what is there.
    if (s != nullptr && proc.catalogo.porId (s->id) == nullptr)
        m.addItem (naoInstalado, s->nome + juce::String::fromUTF8 (" (n\xc3\xa3o instalado)"), false, true);
    if (amps.isEmpty())
        m.addItem (nenhumInstalado, "nenhum amplificador instalado", false, false);

    m.addItem (semAmp,
               posicao != 0 ? juce::String::fromUTF8 ("Sem o 2\xc2\xba amplificador (volta a mono)") : juce::String ("Sem amplificador"),
               s != nullptr, s == nullptr);
    m.addSeparator();
    m.addItem (aprender, "MIDI: aprender liga/desliga deste amp", s != nullptr);
    return r;
}

void escolherNoMenuDoAmp (ZirvanoProcessor& proc, const EscolhasDoAmp& escolhas, int resultado,
                          const std::function<void (Slot*)>& abrirSlot, const std::function<void()>& repintar)
{
    const int p = escolhas.posicao;

    // The amplifier the menu was about, if it is still there (a rescan may
    // have given it a new slot: the same model counts).
    Slot* s = slotNa (proc, p);
    // With another model there now, open and switch do nothing. Removing, learning and choosing do
    // not look at s and still act on the position.
    if (s != nullptr && s->id != escolhas.idNaVaga)
        s = nullptr;

    switch (resultado)
    {
        case abrir:
            if (s != nullptr && abrirSlot)
                abrirSlot (s);
            return;

        case ligar:
            if (s == nullptr)
                return;
            s->ligado.store (! s->ligado.load());
            if (repintar)
                repintar();
            return;

        case semAmp:
            proc.escolherAmp (p, {});
            return;

        case aprender:
            proc.aprenderMidi ("amp:" + juce::String (p));
            return;

        default:
            break;
    }

    // The engine refuses an id that is no longer an installed amplifier.
    const int k = resultado - primeiroAmp;
    // Ids 98 and 99 give k = -2 and -1 and stop here; 101 gives k = 1, the second recorded id.
    if (juce::isPositiveAndBelow (k, escolhas.idsDosAmps.size()))
        proc.escolherAmp (p, escolhas.idsDosAmps[k]);
}

void menuDoAmp (ZirvanoProcessor& proc, int posicao, juce::Component& alvo,
                std::function<void (Slot*)> abrir, std::function<void()> repintar)
{
    auto m = montarMenuDoAmp (proc, posicao);
    juce::Component::SafePointer<juce::Component> dono (&alvo);
    mostrarNoMouse (std::move (m.menu), alvo,
                    [dono, &proc, escolhas = std::move (m.escolhas), abrir = std::move (abrir), repintar = std::move (repintar)] (int r)
                    {
                        if (dono == nullptr || r == 0)
                            return;
                        escolherNoMenuDoAmp (proc, escolhas, r, abrir, repintar);
                    });
}
