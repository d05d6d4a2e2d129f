#pragma once

#include <juce_core/juce_core.h>

#include <memory>

// Reads XML that came from outside (a host's saved state, a preset file)
// without trusting it.
//
// The framework's parser descends once per nesting level, so a few hundred
// kilobytes of "<a><a><a>..." overflow the stack of whichever thread reads
// them; and every element and attribute becomes a heap node. A board tree is
// four levels deep and holds a few hundred nodes, so the text is first
// walked flat, and anything deeper than `profundidadeMaxima`, with more than
// `nosMaximos` elements and attributes, or outside plain XML (a DOCTYPE, a
// tag or attribute that does not close, an unquoted value) is refused
// before the framework's parser sees it.
namespace xmlseguro
{
constexpr int profundidadeMaxima = 64;
constexpr int nosMaximos = 200000;

// True when `texto` stays within the limits above.
bool dentroDosLimites (const juce::String& texto);

// The document element of `texto`; null when it is refused or is not XML.
std::unique_ptr<juce::XmlElement> ler (const juce::String& texto);

// The document element of a file no larger than `bytesMaximos`; null when
// the file is missing, larger, refused or not XML.
std::unique_ptr<juce::XmlElement> lerArquivo (const juce::File& arquivo, juce::int64 bytesMaximos);
} // namespace xmlseguro
