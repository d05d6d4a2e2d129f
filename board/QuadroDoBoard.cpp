/*
 * Compares two frames and collects the areas to repaint. Pedals and cables are matched by index,
 * so a reordering counts as a change at each index that differs.
 */
#include "QuadroDoBoard.h"

bool QuadroDoBoard::Pedal::operator== (const Pedal& o) const noexcept
{
    return slot == o.slot && ret == o.ret && larguraAlvo == o.larguraAlvo && foto == o.foto && nome == o.nome
           && caminho == o.caminho && ligado == o.ligado && instanciado == o.instanciado && vivo == o.vivo
           && destacado == o.destacado && naAlca == o.naAlca && nosPontos == o.nosPontos && naCruz == o.naCruz;
}

bool QuadroDoBoard::Arrasto::operator== (const Arrasto& o) const noexcept
{
    // Two hidden drags are equal whatever else they hold, so leftover values cause no repaint. The
    // hint is compared by address, not by its text.
    if (visivel != o.visivel)
        return false;
    return ! visivel || (arrastado == o.arrastado && foto == o.foto && ret == o.ret && dica == o.dica);
}

bool QuadroDoBoard::mudancasDesde (const QuadroDoBoard& antes, std::vector<juce::Rectangle<float>>& areas) const
{
    areas.clear();
    if (! valido || ! antes.valido || fundo != antes.fundo || vazio != antes.vazio
        || semPedaisNoCatalogo != antes.semPedaisNoCatalogo || pedais.size() != antes.pedais.size()
        || cabos.size() != antes.cabos.size())
        return false;

    if (! (gaveta == antes.gaveta))
        areas.push_back (gaveta.area.getUnion (antes.gaveta.area));

    for (size_t i = 0; i < pedais.size(); ++i)
        if (pedais[i] != antes.pedais[i])
        {
            // The old area wipes the piece from where it was, the new one draws it where it is
            // now.
            areas.push_back (antes.pedais[i].area);
            areas.push_back (pedais[i].area);
        }

    for (size_t i = 0; i < cabos.size(); ++i)
        if (cabos[i] != antes.cabos[i])
        {
            // Each frame must hold one area per cable, at the cable's own index.
            areas.push_back (antes.areasDosCabos[i]);
            areas.push_back (areasDosCabos[i]);
        }

    if (arrasto != antes.arrasto)
    {
        areas.push_back (antes.arrasto.area);
        areas.push_back (arrasto.area);
    }
    return true;
}
