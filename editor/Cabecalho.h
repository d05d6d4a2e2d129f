#pragma once

// The editor's header band: its painted surface (background, gradient,
// hairline texture, title and version), the label, value and meter beside
// each gain knob, and the input-channel menu that the channel button opens.
// The editor calls these from its paint and from the button's click.

#include "ZirvanoProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace cabecalho
{
// Height of the header band at the top of the editor.
constexpr int altura = 54;

// The editor's own surface under its children, for an editor of this size:
// background, header with its texture and bottom edge, title and version.
void pintar (juce::Graphics& g, int largura, int alturaEditor);

// One gain knob's block: its label and value above the meter rectangle, and
// the meter at `nivel` (0..1).
void pintarKnob (juce::Graphics& g, juce::Rectangle<int> medidor, float nivel,
                 const juce::String& rotulo, const juce::Slider& knob);

// Where the label and the value of a knob's block lie, above its meter.
juce::Rectangle<int> linhaDoTexto (juce::Rectangle<int> medidor);

// A knob's value as the header shows it: one decimal and " dB".
juce::String textoDoValor (double dB);

// The input-channel menu with item `atual` (0..3) ticked; item ids are the
// choice index plus one.
juce::PopupMenu menuDosCanais (int atual);

// The menu's result on parameter `entrada_canais`: 0 or less does nothing;
// otherwise the choice r - 1 is set inside a change gesture, notifying the
// host. Returns whether it set the parameter.
bool escolherCanal (ZirvanoProcessor& proc, int resultado);

// Shows the input-channel menu under `botao`, asynchronously; after a choice
// `repintar` runs. Does nothing when the processor has no such parameter.
void menuCanais (ZirvanoProcessor& proc, juce::Component& botao, std::function<void()> repintar);
} // namespace cabecalho
