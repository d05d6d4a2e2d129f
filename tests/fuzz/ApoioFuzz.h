#pragma once

// What every fuzz program shares: JUCE started once on the fuzzing thread
// (which so becomes the message thread), HOME in a temporary folder so no
// input ever reaches the real home, and a scratch folder per input.

#include <juce_events/juce_events.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace fuzz
{
// Call from LLVMFuzzerInitialize, before anything touches JUCE.
void iniciar();

// The temporary home.
juce::File home();

// An empty folder for one input's files (emptied on every call).
juce::File pastaLimpa();

// Splits an input at every occurrence of `marca`, at most `maximo` parts
// (the last one keeps the rest). Seeds stay readable: one text after the
// other with the mark between them.
std::vector<juce::MemoryBlock> partes (const uint8_t* dados, size_t tamanho, const char* marca, int maximo);
} // namespace fuzz
