// Board edits and the drawer.
//
// Every edit that changes the board keeps one order: take the board lock,
// change the owned slots (creating plug-ins under the lock), publish the new
// chain, release the lock, dispose of the slots that left, notify. A refused
// edit changes nothing and notifies nobody.

#include "ZirvanoProcessor.h"

namespace
{
// The drawer key of an amplifier: the right one keeps its own settings, so
// a stereo pair of the same model does not share them.
juce::String chaveDoAmp (const juce::String& id, int posicao)
{
    return posicao == 0 ? id : id + "#2";
}
} // namespace

// Refuses an id already in the chain and one the catalogue knows as an amplifier.
void ZirvanoProcessor::colocarNoBoard (const juce::String& id, int indice)
{
    {
        const juce::ScopedLock sl (travaBoard);

        for (auto& s : cadeia)
            if (s->id == id)
                return;

        if (const auto* info = catalogo.porId (id); info != nullptr && info->amp)
            return;

        const auto guardado = gaveta.find (id);
        const bool tinhaGuardado = guardado != gaveta.end();

        auto slot = novoSlot (id, tinhaGuardado ? &guardado->second : nullptr, true);
        // Erased only after `novoSlot`, which is given a pointer into this very entry.
        if (tinhaGuardado)
            gaveta.erase (guardado);

        // Out-of-range positions go to the nearest end: with three pedals, -5 inserts first and 99
        // last.
        const auto posicao = juce::jlimit (0, (int) cadeia.size(), indice);
        cadeia.insert (cadeia.begin() + posicao, std::move (slot));

        publicar();
    }

    aplicarTap();
    avisar();
}

void ZirvanoProcessor::guardarNaGaveta (int indice)
{
    // Declared outside the locked block so the slot outlives the lock and is disposed of after it.
    std::unique_ptr<Slot> removido;

    {
        const juce::ScopedLock sl (travaBoard);

        if (! juce::isPositiveAndBelow (indice, (int) cadeia.size()))
            return;

        removido = std::move (cadeia[(size_t) indice]);
        cadeia.erase (cadeia.begin() + indice);

        publicar();

        // Replaces any older entry under this id; `colocarNoBoard` looks it up there when the
        // pedal returns.
        gaveta[removido->id] = estadoAtual (*removido);
    }

    apagarSlot (std::move (removido));
    avisar();
}

void ZirvanoProcessor::mover (int de, int para)
{
    {
        const juce::ScopedLock sl (travaBoard);

        const int n = (int) cadeia.size();
        if (! juce::isPositiveAndBelow (de, n))
            return;

        // The target is the pedal's final index, counted after its removal: moving 0 to 2 in A B C
        // D gives B C A D.
        const int destino = para < 0 ? 0 : juce::jmin (para, n - 1);
        if (destino == de)
            return;

        auto slot = std::move (cadeia[(size_t) de]);
        cadeia.erase (cadeia.begin() + de);
        cadeia.insert (cadeia.begin() + destino, std::move (slot));

        publicar();
    }

    avisar();
}

// The path the pedal really runs on, or -1 when it is outside a split, is a router, or the index
// is invalid. The nearest router before it decides: a splitter means split, a merger or none means
// not. It takes no lock itself.
int ZirvanoProcessor::caminhoDe (int indice) const
{
    if (! juce::isPositiveAndBelow (indice, (int) cadeia.size()))
        return -1;

    if (cadeia[(size_t) indice]->roteamento != 0)
        return -1;

    for (int i = indice - 1; i >= 0; --i)
    {
        const auto& s = *cadeia[(size_t) i];
        if (s.roteamento == 2)
            return -1;
        if (s.roteamento == 1)
            return cadeia[(size_t) indice]->caminho.load();
    }

    return -1;
}

void ZirvanoProcessor::definirCaminho (int indice, int caminho)
{
    {
        const juce::ScopedLock sl (travaBoard);

        if (! juce::isPositiveAndBelow (indice, (int) cadeia.size()))
            return;

        // Stored even for a pedal outside a split, where the audio walk ignores it until a
        // splitter precedes it.
        cadeia[(size_t) indice]->caminho.store (caminho > 0 ? 1 : 0);

        publicar();
    }

    avisar();
}

// An empty id clears the place. The new id is checked before anything is touched, so a refusal
// leaves the current amplifier and the drawer alone.
void ZirvanoProcessor::escolherAmp (int posicao, const juce::String& id)
{
    if (posicao != 0 && posicao != 1)
        return;

    std::unique_ptr<Slot> substituido;

    {
        const juce::ScopedLock sl (travaBoard);

        auto& vaga = vagasAmp[(size_t) posicao];

        if (vaga != nullptr && vaga->id == id)
            return;

        if (id.isNotEmpty())
        {
            const auto* info = catalogo.porId (id);
            if (info == nullptr || ! info->amp)
                return;
        }

        bool ligado = true;

        if (vaga != nullptr)
        {
            // A replacement inherits the on/off state of the amplifier it replaces; in an empty
            // place it starts on.
            ligado = vaga->ligado.load();
            gaveta[chaveDoAmp (vaga->id, posicao)] = estadoAtual (*vaga);
            // The move leaves `vaga` null, which is the final state when the id is empty.
            substituido = std::move (vaga);
        }

        if (id.isNotEmpty())
        {
            // Looked up under the key for this place, so the right amplifier never picks up the
            // left one's settings.
            const auto guardado = gaveta.find (chaveDoAmp (id, posicao));
            const bool tinhaGuardado = guardado != gaveta.end();

            vaga = novoSlot (id, tinhaGuardado ? &guardado->second : nullptr, ligado);
            if (tinhaGuardado)
                gaveta.erase (guardado);
        }

        publicar();
    }

    apagarSlot (std::move (substituido));
    avisar();
}
