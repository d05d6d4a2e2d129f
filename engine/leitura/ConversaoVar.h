#pragma once

#include <juce_core/juce_core.h>

// Values read from a pedal sheet, converted the way juce::var converts them
// but without its undefined corners: var's int conversion of a double
// outside the int range is undefined behaviour, and so is narrowing such a
// double to float; its reading of a text as int wraps around, and negates
// INT_MIN (undefined) for "-2147483648", and its bool conversion of a text
// goes through that reading.

// A var as an int: an int or a bool as var gives it; a double or a 64-bit
// int is cut to its integer part and held to the int range (NaN gives 0,
// like a text without a number); a text is read like juce::String's
// getIntValue (leading blanks, an optional '-', the digits that follow)
// but held to the int range instead of wrapping; anything else gives 0.
int varParaInt (const juce::var& valor);

// A var as a bool, as var converts it; a text counts as true when it reads
// as a non-zero number (read as varParaInt reads it) or is "true" or "yes".
bool varParaBool (const juce::var& valor);

// A var as a float, through var's double conversion: values beyond the
// float range are held to its largest finite values, and NaN (a text such
// as "nan" converts to it) gives 0 so that no coordinate, factor or limit
// of a sheet can be NaN.
float varParaFloat (const juce::var& valor);
