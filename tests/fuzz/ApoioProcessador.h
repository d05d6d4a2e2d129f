#pragma once

// A processor for the fuzz programs that feed it boards: its catalogue knows
// a few pedals and amplifiers by id, with bundles that do not exist, so
// slots are made and published without loading any plug-in.

#include "ZirvanoProcessor.h"

namespace fuzz
{
// Made once, on the fuzzing thread (the message thread). `noApp`: as inside
// the stand-alone shell, where the first restored state goes to the drawer.
ZirvanoProcessor& processador (bool noApp = false);

// Empties the board, the drawer and the preset name, so one input does not
// depend on the ones before it.
void zerar (ZirvanoProcessor& p);

// The audio snapshot is exactly the board.
bool snapshotConfere (ZirvanoProcessor& p);
} // namespace fuzz
