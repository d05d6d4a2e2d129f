#pragma once

#include <juce_graphics/juce_graphics.h>

// Every font the screens draw with. On Linux the faces are named exactly
// (DejaVu, from the Debian packages fonts-dejavu-core and fonts-dejavu-extra),
// so text looks the same on every machine whatever else is installed.
namespace fontes
{
juce::Font padrao (float altura);            // the framework's default typeface, plain
juce::Font negrito (float altura);           // bold
juce::Font italico (float altura);           // italic (on Linux the installed oblique face)
juce::Font tituloCondensado (float altura);  // header title: condensed bold sans
juce::Font tituloItalico (float altura);     // header title: italic sans

// Makes the framework's default sans-serif (what its own buttons, menus and
// dialogs draw with) the face padrao() uses. Called by the look-and-feel;
// harmless to call again.
void fixarPadrao();
} // namespace fontes
