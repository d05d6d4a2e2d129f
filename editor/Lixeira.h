#pragma once

// Moving a file to the user's Trash, so the player can take back a deleted
// preset from the desktop's Trash. It never deletes anything outright: when the
// file cannot be trashed it stays where it was.
//
// On Linux this follows the freedesktop.org Trash layout of the home trash:
// the file goes into Trash/files/ and a NAME.trashinfo in Trash/info/ records
// its original path and the deletion date, which is what a file manager needs
// to put it back. On macOS the system's own Trash call is used.

#include <juce_core/juce_core.h>

namespace lixeira
{
// The home trash: $XDG_DATA_HOME/Trash when that variable holds an absolute
// path, else ~/.local/share/Trash. Not created here.
juce::File pasta();

// Moves `arquivo` into the home trash; true when it has left its place.
bool mover (const juce::File& arquivo);

// The same into a given trash folder, dated `quando` (local time).
bool moverPara (const juce::File& arquivo, const juce::File& lixo, juce::Time quando);

// The original path as the trash information writes it: every byte of its
// UTF-8 form except letters, digits, "-._~" and "/" as %XX.
juce::String caminhoCodificado (const juce::String& caminho);
} // namespace lixeira
