// Live pedal views (a pedal's own editor shown over its place on the board)
// are not built yet: no slot has one, so the board draws every pedal's photo.

#include "BoardView.h"

bool BoardView::vivoAtivo (Slot*) const { return false; }

void BoardView::sincronizarVivos() {}
