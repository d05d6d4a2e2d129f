#pragma once

#include <juce_core/juce_core.h>

// Reads small files that come from outside (pedal sheets, property lists,
// pictures) without trusting them: only regular files are opened, so a
// named pipe cannot block the scan, and reading stops at a byte limit, so a
// device or a huge file cannot make us allocate without bound.

// Fills `dados` with the whole file; false when it is not a readable regular
// file or holds more than `limite` bytes.
bool lerArquivoLimitado (const juce::File& arquivo, size_t limite, juce::MemoryBlock& dados);

// The same, decoded as text the way juce::File::loadFileAsString does
// (UTF-8, or UTF-16 with a byte-order mark).
bool lerTextoLimitado (const juce::File& arquivo, size_t limite, juce::String& texto);

// The largest picture file a pedal may carry.
constexpr juce::int64 maiorFoto = 64 * 1024 * 1024;
