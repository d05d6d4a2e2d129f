#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// The board's pop-up menus: which click asks for one, and how one is shown.

// A click that asks for a menu: the right button, or the left one with
// Control held. The framework's own test counts Control only on the Mac.
bool cliqueDeMenu (const juce::ModifierKeys& teclas) noexcept;

// Shows `menu` asynchronously at the mouse, on behalf of `alvo`, drawn with
// `alvo`'s look-and-feel (a menu does not take it from its target component).
// `escolha` receives the chosen id, 0 when the menu was dismissed; it runs
// later from the message loop and must check that what it acts on is still
// there.
void mostrarNoMouse (juce::PopupMenu menu, juce::Component& alvo, std::function<void (int)> escolha);
