#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Who holds the keyboard, beside the hosted pedals' own windows.
//
// A hosted pedal's editor is a window of another connection to the window
// system (the pedal's own copy of the framework), inside ours. A click in it
// gives it the input focus, and from then on the framework here still takes
// its window for the focused one (the focus lies inside it), so nothing of
// ours ever asks for the focus back: keys went to the pedal, and a dialog
// opened over the board answered none. The rules:
//   - the editor holds the keys (the opened-pedal window, the board, the
//     header are its children, so its keys reach it from any of them);
//   - an open dialog, and a text field of ours being edited, hold them while
//     they show; when the dialog closes the editor has them again;
//   - a pedal's own window holds them only while the player works in it: the
//     pointer over it or a button held. Once the player has left it, the
//     tick gives the focus back to the editor's window;
//   - the editor's own keys (Escape, F11, and Control+F in the app) are
//     taken by the editor's top window from the window system whatever
//     window inside it has the focus, so they act even while the pointer
//     still lies over a pedal that was just turned;
//   - inside a plug-in host, a dialog of ours asks the host for the keyboard
//     (through the embedding protocol's request, and by taking the focus),
//     and gives it back to the window that had it when the dialog closes.
// Elsewhere than on Linux the framework's own focus handling is left alone.
class Teclado : private juce::FocusChangeListener
{
public:
    // `editor` is the component whose top window is watched; `noApp` tells
    // the stand-alone app (its own window, and Control+F) from a host.
    Teclado (juce::Component& editor, bool noApp);
    ~Teclado();

    // On every tick: takes the editor's keys on its top window (again when
    // the window changed), and takes the focus back from a pedal's window
    // the player has left.
    void vigiar();

    // A dialog or a text field of ours needs the keys now.
    void tomar();

    // The dialog closed: inside a host, the window that had the keys before
    // `tomar` has them again.
    void devolver();

    // While `c` shows, the keys stay inside it: when the window system gives
    // the window its focus back, the framework hands the keys to whatever
    // had them when it last lost it (the header's button that opened a
    // dialog), and the typing would miss the dialog's field. `preferido`,
    // inside `c`, is what takes them back (else the last thing inside `c`
    // that had them, else `c`). Null lets go.
    void segurar (juce::Component* c, juce::Component* preferido = nullptr);

    // Whether the player holds Return (or the keypad's Enter) down now, as
    // the keyboard itself says, whichever window its events go to.
    static bool returnAbaixo();

private:
    void globalFocusChanged (juce::Component* focado) override;

    juce::Component& editor;
    juce::Component::SafePointer<juce::Component> segurado, ultimoDentro;
    const bool noApp;
    juce::ComponentPeer* peerPreso = nullptr;
    unsigned long janelaPresa = 0;
    unsigned long focoDoHost = 0;
    unsigned long focoFora = 0; // the last window outside ours seen with the keys

    JUCE_DECLARE_NON_COPYABLE (Teclado)
};
