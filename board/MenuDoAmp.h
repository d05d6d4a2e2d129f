#pragma once

#include "ZirvanoProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// The menu of an amplifier position, shared by the board and the chain strip:
// open or switch the amplifier, choose another installed one, take it away,
// or learn a MIDI control for it.
//
// The menu is answered later, when the board may have changed: a rescan may
// have replaced the catalogue, a preset or MIDI may have changed the
// amplifier. So it keeps what its entries meant when it was built, and each
// choice checks that against the engine of that moment.
struct EscolhasDoAmp
{
    int posicao = 0;
    juce::String idNaVaga;         // the amplifier in the position when built; empty when none
    juce::StringArray idsDosAmps;  // entry 100 + k chooses the amplifier idsDosAmps[k]
};

struct MenuDoAmp
{
    juce::PopupMenu menu;
    EscolhasDoAmp escolhas;
};

// The menu for position `posicao` (0 left or only, 1 right) as the engine
// stands now.
MenuDoAmp montarMenuDoAmp (const ZirvanoProcessor& proc, int posicao);

// Carries out choice `resultado` of a menu built with `escolhas`. Opening and
// switching act only while the same amplifier is in the position; a chosen
// amplifier is the one the entry showed, whatever the catalogue holds now.
void escolherNoMenuDoAmp (ZirvanoProcessor& proc, const EscolhasDoAmp& escolhas, int resultado,
                          const std::function<void (Slot*)>& abrir, const std::function<void()>& repintar);

// Builds the menu and shows it at the mouse for `alvo`; the choice is carried
// out only while `alvo` exists.
void menuDoAmp (ZirvanoProcessor& proc, int posicao, juce::Component& alvo,
                std::function<void (Slot*)> abrir, std::function<void()> repintar);
