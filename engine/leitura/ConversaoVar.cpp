/*
 * Turns juce::var values into int, bool and float, clamping what does not fit. varParaInt sends
 * doubles and 64-bit ints through doubleParaInt and text through textoParaInt. varParaBool uses
 * the same text reader, so both agree on the number a text holds.
 */
#include "ConversaoVar.h"

#include <cmath>
#include <limits>

namespace
{
int doubleParaInt (double d)
{
    if (std::isnan (d))
        return 0;

    // The bounds are tested before the cast, since casting a double outside the int range is
    // undefined; 3e9 gives 2147483647.
    if (d >= (double) std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();

    if (d <= (double) std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();

    return (int) d; // in range now, and truncation is what var does
}

int textoParaInt (const juce::String& texto)
{
    auto p = texto.getCharPointer().findEndOfWhitespace();
    const bool negativo = *p == '-';
    if (negativo)
        ++p;

    // Accumulated as a negative number, whose range is one wider.
    constexpr long long limite = -(long long) std::numeric_limits<int>::min();
    long long v = 0;

    for (;;)
    {
        const auto c = p.getAndAdvance();
        if (c < '0' || c > '9')
            break;

        // v is at most 2147483648 here, so ten times it plus 9 fits a long long. "-2147483648"
        // therefore negates to exactly INT_MIN, while the same digits without the sign end as
        // 2147483647.
        v = v * 10 + (c - '0');
        if (v > limite)
            v = limite; // saturate, the remaining digits cannot bring it down
    }

    if (negativo)
        return (int) -v;

    return (int) juce::jmin (v, (long long) std::numeric_limits<int>::max());
}
} // namespace

int varParaInt (const juce::var& valor)
{
    if (valor.isInt() || valor.isBool())
        return (int) valor;

    if (valor.isInt64() || valor.isDouble())
        return doubleParaInt ((double) valor);

    if (valor.isString())
        return textoParaInt (valor.toString());

    return (int) valor;
}

bool varParaBool (const juce::var& valor)
{
    if (valor.isString())
    {
        const auto texto = valor.toString();
        return textoParaInt (texto) != 0
            || texto.trim().equalsIgnoreCase ("true")
            || texto.trim().equalsIgnoreCase ("yes");
    }

    return (bool) valor;
}

float varParaFloat (const juce::var& valor)
{
    const auto d = (double) valor;

    if (std::isnan (d))
        return 0.0f;

    constexpr auto maior = (double) std::numeric_limits<float>::max();
    return (float) juce::jlimit (-maior, maior, d);
}
