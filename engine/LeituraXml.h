#pragma once

#include <juce_core/juce_core.h>

#include <memory>

// Parses XML that this program wrote but that anyone may have edited or
// damaged. The framework's parser recurses once per nesting level and follows
// DTD entities into themselves, so a small crafted file can overflow the
// stack; such documents are refused before parsing (a document type
// declaration, or elements nested deeper than profundidadeMaximaXml), and a
// file above limiteBytes is refused unread. A refusal is a null result, like
// any other unparsable text.
constexpr int profundidadeMaximaXml = 64;

std::unique_ptr<juce::XmlElement> lerXml (const juce::String& texto);
std::unique_ptr<juce::XmlElement> lerXml (const juce::File& arquivo, juce::int64 limiteBytes);
