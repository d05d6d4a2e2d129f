#pragma once

// What window tests read back from the X server, through the framework's own
// X connection: a window's geometry and map state, its children, whether it
// still exists, and a picture of what a window shows on screen (its child
// windows included, which no component snapshot can see). Linux only.

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace teste::x11
{
struct Geometria
{
    bool existe = false;
    juce::Rectangle<int> ret;    // relative to its parent
    bool mapeada = false;        // mapped (viewable or not)
    bool visivel = false;        // mapped and every ancestor mapped
    unsigned long pai = 0;
};

Geometria geometria (unsigned long janela);

// The window's children, bottom first.
std::vector<unsigned long> filhos (unsigned long janela);

// Whether a window with this id lies anywhere under the root window.
bool existe (unsigned long janela);

// The X window of a component's peer; 0 without one.
unsigned long janelaDe (juce::Component& c);

// The host window of the embedding component in a hosted editor's tree; 0
// without one.
unsigned long hostDe (juce::Component& editor);

// What `janela` shows on screen, child windows included.
juce::Image capturar (unsigned long janela);

// Sends the window what the X server sends for the player's mouse at
// `ponto` (in the window's own pixels): a turn of the wheel away from the
// player (`roda`), or a drag with the left button from `ponto` to `ate` in
// a few steps. Like enviarEsc, nothing of the program runs meanwhile.
void enviarRoda (unsigned long janela, juce::Point<int> ponto);
void enviarArrasto (unsigned long janela, juce::Point<int> ponto, juce::Point<int> ate);

// Sends the window a press of the Escape key, as the X server would, and
// lets it reach the program's X connection; nothing of the program runs.
void enviarEsc (unsigned long janela);

// The window that has the keyboard's input focus now (0 for none or for the
// window under the pointer).
unsigned long foco();

// Gives `janela` the input focus, as a window manager does for the window
// the player clicked.
void darFoco (unsigned long janela);

// Whether `janela` is `topo` or lies anywhere inside it.
bool dentro (unsigned long janela, unsigned long topo);

// Sends the window a press and a release of the left mouse button at `onde`
// (relative to the window), as the X server would; nothing of the program
// runs.
void clicar (unsigned long janela, juce::Point<int> onde);

// Waits for the X server's answer to one request, as many calls of the
// framework and of the program do: every event the server sent before it is
// read off the connection into Xlib's own queue. Nothing of the program runs.
void lerAteAResposta();

// How many requests the program has made on the framework's X connection
// so far (every paint of a window, every placement and every question to
// the server is one or more).
unsigned long pedidosFeitos();

// How many rectangles make the window's shape (1 for an unshaped window).
int retangulosDaForma (unsigned long janela);

// Runs xdotool (the real X input the journeys use) with these arguments;
// whether it ran and succeeded.
bool xdotool (const juce::StringArray& argumentos);
} // namespace teste::x11
