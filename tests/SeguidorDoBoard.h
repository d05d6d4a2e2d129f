#pragma once

#include "BoardView.h"
#include "ZirvanoProcessor.h"

namespace teste
{
// Lets a leaving slot's live view go before its plug-in, as the editor does,
// for a bare board view that the test itself rebuilds. Without it a view on
// a screen (where it opens the pedals' live views) would delete a live
// editor after its plug-in.
struct SoltadorDeVivos : ZirvanoProcessor::Ouvinte
{
    SoltadorDeVivos (ZirvanoProcessor& p, BoardView& v) : proc (p), vista (v) { proc.ouvintes.add (this); }
    ~SoltadorDeVivos() override { proc.ouvintes.remove (this); }
    void boardMudou() override {}
    void slotVaiSair (Slot* s) override { vista.soltarVivo (s); }

    ZirvanoProcessor& proc;
    BoardView& vista;
};

// Stands in for the editor around a bare board view: also rebuilds the view
// on every boardMudou.
struct SeguidorDoBoard : SoltadorDeVivos
{
    using SoltadorDeVivos::SoltadorDeVivos;
    void boardMudou() override { ++avisos; vista.atualizar(); }

    int avisos = 0;
};
} // namespace teste
