// The menu of a pedal on the board: open it big, switch it, move it to
// either end, put it back in the drawer, choose its path between a splitter
// and a merger, learn a MIDI control for it.
//
// The menu is answered later, from the message loop. By then the pedal may
// have left the board, and another slot may even have been made at the same
// address; so the choice is carried out only for a chain slot with the same
// pointer and the same id, at the index it has then.

#include "BoardView.h"
#include "MenuNoMouse.h"

namespace
{
enum Entrada
{
    abrirGrande = 1,
    ligar = 2,
    paraOInicio = 3,
    paraOFim = 4,
    devolver = 5,
    aprender = 6,
    caminhoA = 7,
    caminhoB = 8
};
} // namespace

juce::PopupMenu BoardView::montarMenuDoPedal (int indice) const
{
    juce::PopupMenu m;
    if (! juce::isPositiveAndBelow (indice, (int) itens.size()))
        return m;

    const Slot& s = *itens[(size_t) indice].slot;
    const int n = (int) itens.size();

    m.addItem (abrirGrande, "Abrir grande", s.instancia != nullptr);
    m.addItem (ligar, s.ligado.load() ? "Desligar" : "Ligar");
    m.addSeparator();
    m.addItem (paraOInicio, juce::String::fromUTF8 ("Mover para o in\xc3\xad" "cio"), indice > 0);
    m.addItem (paraOFim, "Mover para o fim", indice < n - 1);
    m.addSeparator();
    m.addItem (devolver, juce::String::fromUTF8 ("Devolver \xc3\xa0 biblioteca"));

    if (const int caminho = proc.caminhoDe (indice); caminho >= 0)
    {
        m.addSeparator();
        m.addItem (caminhoA, "Caminho A (entre o Vorna e a Quenda)", true, caminho == 0);
        m.addItem (caminhoB, "Caminho B (entre o Vorna e a Quenda)", true, caminho == 1);
    }

    m.addSeparator();
    m.addItem (aprender, "MIDI: aprender liga/desliga deste pedal");
    return m;
}

void BoardView::menuDoPedal (int indice)
{
    if (! juce::isPositiveAndBelow (indice, (int) itens.size()))
        return;

    Slot* slot = itens[(size_t) indice].slot;
    const juce::String id = slot->id;
    juce::Component::SafePointer<BoardView> vista (this);
    mostrarNoMouse (montarMenuDoPedal (indice), *this, [vista, slot, id] (int r)
    {
        if (vista != nullptr)
            vista->escolherNoMenuDoPedal (slot, id, r);
    });
}

void BoardView::escolherNoMenuDoPedal (Slot* slot, const juce::String& id, int resultado)
{
    if (resultado < abrirGrande || resultado > caminhoB)
        return;

    int i = -1;
    for (int k = 0; k < (int) proc.cadeia.size(); ++k)
        if (proc.cadeia[(size_t) k].get() == slot && slot->id == id)
            i = k;
    if (i < 0)
        return;

    switch (resultado)
    {
        case abrirGrande:
            if (abrirPedal)
                abrirPedal (slot);
            break;

        case ligar:
            slot->ligado.store (! slot->ligado.load());
            repintarInteiro();
            if (repintarTudo)
                repintarTudo();
            break;

        case paraOInicio:
            proc.mover (i, 0);
            break;

        case paraOFim:
            proc.mover (i, (int) proc.cadeia.size() - 1);
            break;

        case devolver:
            proc.guardarNaGaveta (i);
            break;

        case aprender:
            proc.aprenderMidi ("pedal:" + id);
            break;

        case caminhoA:
        case caminhoB:
            proc.definirCaminho (i, resultado == caminhoB ? 1 : 0);
            repintarInteiro();
            if (repintarTudo)
                repintarTudo();
            break;

        default:
            break;
    }
}
