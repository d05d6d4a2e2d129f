#pragma once

#include "PedalInfo.h"
#include "Slot.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

// The opened-pedal window: over the board it dims everything and shows, in
// a centred panel, one slot's own plug-in editor at full size, its name and
// description, a footswitch that switches the slot on and off, and the way
// back to the board. The editor shell makes it (ZirvanoEditor::abrir), sizes
// its own window to fit it, and deletes it (ZirvanoEditor::fecharPedal).
// The panel follows the hosted editor's size and is never stored.
class PedalAberto : public juce::Component
{
public:
    // Takes the slot and its catalogue record (null when it has none), and
    // makes the slot's plug-in editor when it has a plug-in that gives one.
    PedalAberto (Slot& slot, const PedalInfo* info);
    ~PedalAberto() override;

    void mouseDown (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    void childBoundsChanged (juce::Component* filho) override;

    // The content's size: the panel's with a margin of 8 on every side.
    juce::Point<int> conteudo() const;

    // The panel, centred in the window and kept inside it.
    juce::Rectangle<int> painel() const;

    // Where a click switches the slot: the footswitch and its text.
    juce::Rectangle<int> zonaChave() const;

    // What the editor window's size must be at least to show the window:
    // the content plus the header, the chain strip and the margins.
    juce::Point<int> tamanhoNecessario() const;

    //==========================================================================
    std::function<void()> aoFechar;
    std::function<void()> aoMudar;
    Slot& slot;
    const PedalInfo* info;
    std::unique_ptr<juce::AudioProcessorEditor> editorPedal;
    juce::TextButton botaoVoltar;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PedalAberto)
};
