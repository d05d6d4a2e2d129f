#pragma once

#include "BoardView.h"
#include "ZirvanoProcessor.h"

namespace teste
{
// Stands in for the editor around a bare board view: rebuilds the view on
// every boardMudou and lets a leaving slot's live view go before its plug-in.
struct SeguidorDoBoard : ZirvanoProcessor::Ouvinte
{
    SeguidorDoBoard (ZirvanoProcessor& p, BoardView& v) : proc (p), vista (v) { proc.ouvintes.add (this); }
    ~SeguidorDoBoard() override { proc.ouvintes.remove (this); }
    void boardMudou() override { ++avisos; vista.atualizar(); }
    void slotVaiSair (Slot* s) override { vista.soltarVivo (s); }

    ZirvanoProcessor& proc;
    BoardView& vista;
    int avisos = 0;
};
} // namespace teste
