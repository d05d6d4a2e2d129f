#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A hosted plug-in's editor draws itself in a native view of its own (an
// NSView on macOS, an X window on Linux) that the framework embeds in the
// editor component. The board places that native view by hand, over a
// pedal's place in the window, scaled to the pedal's size: the framework
// keeps it only where the component lies, at the editor's own size, and on
// Linux not even hidden when the component is hidden.
//
// One backend a platform (VistaNativa_Linux.cpp, VistaNativa_Mac.mm); tests
// put a recording one in its place. Message thread only.
namespace vistanativa
{
// Shows or hides the native view of the hosted editor `editor`. Shown, it
// covers `area` (in the coordinates of the editor's window) and the part
// `largura` x `altura` of the editor's present size, from its top left
// corner, is what fills it: the editor is scaled to the area, and below
// `altura` it is cut. `alfa` is the view's opacity (on Linux, where X has
// none, black rows spread over the view come near it). Returns
// whether a native view was found and adjusted; false while the view is in
// no window yet.
bool ajustar (juce::Component& editor, juce::Rectangle<int> area, int largura, int altura, float alfa, bool mostrar);

// The component of the editor's tree that embeds the native view: the
// editor itself first, then its children in order, depth first; null when
// there is none.
juce::Component* acharMoldura (juce::Component& editor);

// Puts the native view of a hosted editor where its component now lies, for
// a component that the platform does not follow when it moves inside its
// window (the opened pedal's window lays its editor out itself).
void acompanhar (juce::Component& editor);

// `area`, in the window's coordinates, in the window's device pixels at
// `escala` per coordinate unit: each edge rounded on its own, so the pixels
// never pass those of the area, and areas side by side stay side by side.
juce::Rectangle<int> emPixels (juce::Rectangle<int> area, double escala);

// A backend: the three operations above for one platform.
class Plataforma
{
public:
    virtual ~Plataforma() = default;
    virtual bool ajustar (juce::Component& editor, juce::Rectangle<int> area, int largura, int altura, float alfa,
                          bool mostrar) = 0;
    virtual juce::Component* acharMoldura (juce::Component& editor) = 0;
    virtual void acompanhar (juce::Component&) {}
};

// The backend in use: this platform's own until `usar` puts another in its
// place; `usar (nullptr)` goes back to the platform's own.
Plataforma& plataforma();
void usar (Plataforma* outra);

// This platform's own backend.
Plataforma& propria();

// The first component of `raiz`'s tree, itself first, then its children in
// order, depth first, for which `e` holds; null when there is none.
juce::Component* primeiro (juce::Component& raiz, const std::function<bool (juce::Component&)>& e);
} // namespace vistanativa
