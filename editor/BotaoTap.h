#pragma once

#include "ZirvanoProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The header's tap-tempo button: a click is one tap, the lamp blinks on the
// tapped tempo (lit by the editor's tick), the tempo is shown in BPM. Its
// pop-up menu learns or forgets the MIDI message bound to "tap".
class BotaoTap : public juce::Component
{
public:
    explicit BotaoTap (ZirvanoProcessor&);

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

    // "120.0 BPM", or "toque 2x" before there is a period.
    juce::String textoTempo() const;

    // Whether the lamp is lit at `agoraMs` on the high-resolution millisecond
    // counter: during the first 90 ms of every tapped period.
    bool lampadaAcesa (double agoraMs) const;

    // The editor's tick: lights or darkens the lamp, repainting on change.
    void atualizarLampada (double agoraMs);

    // The pop-up menu's items, and what choosing one does.
    juce::PopupMenu montarMenu() const;
    void escolher (int item);

    // Maps a mouse event's time (wall clock) onto the tap clock (the
    // high-resolution millisecond counter).
    static double horaDoToque (juce::Time quando);

    ZirvanoProcessor& proc;
    bool aceso = false;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BotaoTap)
};
