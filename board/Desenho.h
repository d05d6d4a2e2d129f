#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

// The small pieces of hardware that recur on the screens, drawn the same way
// everywhere so a pedal on the board, a box of the chain strip and the opened
// pedal window look alike. Stateless; each leaves the context's colour or
// fill changed.
namespace Desenho
{
// Round A/B path badge: teal "B" for path 1, amber "A" for anything else.
// `fonte`, when given, is the bold 12.5 px face the caller keeps between
// paints.
void etiquetaCaminho (juce::Graphics& g, juce::Rectangle<float> area, int caminho, bool destacado,
                      const juce::Font* fonte = nullptr);

// Round metal footswitch, with its red lamp 9 px beyond its left edge.
void pisante (juce::Graphics& g, juce::Point<float> centro, float raio, bool ligado);

// A patch cable along `curso`: shadow, edge, body and gloss.
void cabo (juce::Graphics& g, const juce::Path& curso, juce::Colour cor, float espessura);

// A cable's four layers (shadow, rim, body, highlight) as outlines to fill,
// as the framework strokes them at this pixel scale; and those outlines
// filled, which paints what cabo() paints.
void tracosDoCabo (const juce::Path& curso, float espessura, float escala, std::array<juce::Path, 4>& tracos);
void pintarCabo (juce::Graphics& g, const std::array<juce::Path, 4>& tracos, juce::Colour cor);

// A jack plug lying along the x axis with its tip at `ponta`.
void plugue (juce::Graphics& g, juce::Point<float> ponta, bool paraDireita, juce::Colour cor);

// The cable palette entry at i & 7.
juce::Colour corDoCabo (int i);
} // namespace Desenho
