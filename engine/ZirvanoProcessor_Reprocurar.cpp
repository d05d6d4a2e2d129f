// The rescan: pedals installed after their slot was made come back.
//
// The slots without a plug-in are already in the audio snapshot, and the
// audio thread reads a slot's instance, flags and buffers without a lock, so
// no slot it can run is ever given a plug-in in place. For each such slot a
// fresh one is made beside it, off the snapshot, with the same id, settings,
// on/off flag and path; its plug-in is created and prepared there. The fresh
// slot then takes the old one's place in the board, one publication swaps
// the audio thread over, and the old slot leaves like any removed slot. The
// audio thread never loses a slot and never sees a half-built one.

#include "ZirvanoProcessor.h"

std::unique_ptr<Slot> ZirvanoProcessor::slotRefeito (Slot& velho)
{
    // Without a catalogue record there is nothing to load.
    if (catalogo.porId (velho.id) == nullptr)
        return {};

    auto novo = novoSlot (velho.id, &velho.estado, velho.ligado.load());
    novo->caminho = velho.caminho.load();

    // A plug-in that loaded, or a routing role that the audio road must
    // follow, needs the new slot in the board.
    if (novo->instancia != nullptr || novo->roteamento != velho.roteamento)
        return novo;

    // Still failing: the old slot stays, with the catalogue's name and the
    // new failure text (neither is read by the audio thread).
    velho.nome = novo->nome;
    velho.erro = novo->erro;
    return {};
}

void ZirvanoProcessor::reprocurar()
{
    std::vector<std::unique_ptr<Slot>> trocados;

    {
        const juce::ScopedLock sl (travaBoard);

        catalogo.procurar();

        auto refazer = [&] (std::unique_ptr<Slot>& lugar)
        {
            if (lugar == nullptr || lugar->instancia != nullptr)
                return;
            if (auto novo = slotRefeito (*lugar))
            {
                trocados.push_back (std::move (lugar));
                lugar = std::move (novo);
            }
        };

        for (auto& s : cadeia)
            refazer (s);
        for (auto& a : vagasAmp)
            refazer (a);

        publicar();
    }

    for (auto& s : trocados)
        apagarSlot (std::move (s));

    avisar();
}
