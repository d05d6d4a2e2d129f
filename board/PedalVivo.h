#pragma once

#include "Slot.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// One pedal's own plug-in editor, live over the pedal's place on the board:
// the player turns the pedal's real knobs there. The live view holds the
// editor as its child and, through vistanativa, places the editor's native
// view over the pedal; it paints nothing itself, is one pixel at the board
// view's top left and takes no clicks (the native view gets them directly).
// Made and placed by the board view (BoardView_Vivos.cpp).
class PedalVivo : public juce::Component,
                  public juce::AsyncUpdater
{
public:
    // Where the native view goes and how, as the board view computes it.
    struct Colocacao
    {
        juce::Rectangle<int> area;   // in the coordinates of the window
        int recorte = 0;             // pixels of the editor's height left out
        float alfa = 1.0f;
        bool visivel = false;
    };

    // Takes the slot's editor (null when its plug-in has none).
    PedalVivo (Slot& slot, std::unique_ptr<juce::AudioProcessorEditor> editor);

    // Deletes the editor: the plug-in then has no active editor.
    ~PedalVivo() override;

    // Places the editor again, as the last placement asked: every placement
    // is applied at once and once more from the message loop, after the
    // framework has done what the change of the moment made it do (it puts a
    // native view back where its component lies when it enters a window).
    void handleAsyncUpdate() override;

    // Stores the placement and applies it.
    void colocar (const Colocacao& c);

    Slot* slot;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    juce::Rectangle<int> area;
    int recorte = 0;
    float alfa = 1.0f;
    bool querVisivel = false;
    bool colocado = false;

private:
    void aplicar();

    // The editor's height when `recorte` was measured: an editor that the
    // placement scales (on Linux) changes its size, and the strip it loses
    // scales with it.
    int alturaMedida = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PedalVivo)
};
