#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Full screen for the stand-alone app: the editor's window becomes the
// desktop's kiosk component (on Linux the framework only sets the window's
// bounds to its display), and is fitted to its display again a little later,
// when the window manager has settled.
namespace telaCheia
{
// Whether the top-level component of `c` is the desktop's kiosk component.
bool ativa (const juce::Component& c);

// Enters or leaves full screen for the window holding `editor`.
void alternar (juce::Component& editor);

// Fits the kiosk window to the display it overlaps most; nothing when the
// editor's window is no longer in full screen.
void reajustar (juce::Component& editor);

// Index in `telas` of the display that overlaps `janela` most; a later one
// wins a tie, and the last one when nothing overlaps. -1 when there is none.
int escolherTela (const juce::Array<juce::Rectangle<int>>& telas, juce::Rectangle<int> janela);
} // namespace telaCheia
