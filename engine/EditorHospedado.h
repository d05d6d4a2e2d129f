#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// A hosted plug-in's editor, for a screen that will own it.
//
// A plug-in has at most one active editor, and whoever created it owns it.
// The framework's createEditorIfNeeded hands back the active editor when
// there is one, so a second caller would end up deleting an editor that
// another screen still shows. This creates an editor only when the instance
// has none active, and gives null otherwise (and when the plug-in has no
// editor, and for a plug-in loaded from a bundle when there is no display).
// A hosted instance's editor tells its plug-in when it is deleted,
// so the owner just deletes it. Message thread only.
std::unique_ptr<juce::AudioProcessorEditor> criarEditorSeLivre (juce::AudioProcessor& instancia);
