#pragma once

#include <juce_core/juce_core.h>

#include <cstring>

// Orders texts by the bytes of their UTF-8 form, so capitals come before
// small letters and accented letters after "z", the same on every machine.
struct OrdemBytes
{
    bool operator() (const juce::String& a, const juce::String& b) const
    {
        return std::strcmp (a.toRawUTF8(), b.toRawUTF8()) < 0;
    }
};
