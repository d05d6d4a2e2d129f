/*
 * Opens menus without blocking: the call returns at once, and the chosen id reaches the callback
 * that the menu took over.
 */
#include "MenuNoMouse.h"

bool cliqueDeMenu (const juce::ModifierKeys& teclas) noexcept
{
    return teclas.isPopupMenu() || teclas.isCtrlDown();
}

void mostrarNoMouse (juce::PopupMenu menu, juce::Component& alvo, std::function<void (int)> escolha)
{
    menu.setLookAndFeel (&alvo.getLookAndFeel());
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&alvo).withMousePosition(),
                        std::move (escolha));
}
