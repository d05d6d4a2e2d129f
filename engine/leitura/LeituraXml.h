#pragma once

#include <juce_core/juce_core.h>

#include <memory>

// Parses XML that this program wrote but that anyone may have edited or
// damaged. The framework's parser recurses once per nesting level, follows
// DTD entities into themselves, and loops for ever on some markup, so a
// small crafted file can overflow the stack or hang. A document is first
// walked the way the parser will walk it, and refused unless it keeps to the
// plain XML this program writes: no DTD, nesting no deeper than
// profundidadeMaximaXml, no entity references but the predefined ones and
// character references (see LeituraXml.cpp for the whole list). A file above
// limiteBytes is refused unread. A refusal is a null result, like any other
// unparsable text.
constexpr int profundidadeMaximaXml = 64;

std::unique_ptr<juce::XmlElement> lerXml (const juce::String& texto);
std::unique_ptr<juce::XmlElement> lerXml (const juce::File& arquivo, juce::int64 limiteBytes);
