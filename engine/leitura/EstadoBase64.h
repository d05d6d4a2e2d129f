#pragma once

#include <juce_core/juce_core.h>

// Plug-in state blobs inside board trees are kept as the framework's own
// base-64 text of a memory block: the byte count in decimal, a dot, then one
// character per 6 bits (least significant bit first) from the alphabet
// ".ABC...XYZabc...xyz0123456789+". It is not standard Base64.

// The text of `bloco`; "0." for an empty block.
juce::String estadoParaTexto (const juce::MemoryBlock& bloco);

// The block written in `texto`. Anything that is not exactly such a text (no
// dot, a count that is not plain digits or is larger than the characters can
// hold, a character outside the alphabet) gives an empty block, so a damaged
// file can neither throw nor make us allocate what it claims.
juce::MemoryBlock estadoDoTexto (const juce::String& texto);
