// Sheet values converted as juce::var converts them, without its undefined
// corners (values no JSON text can give are checked here directly).

#include "leitura/ConversaoVar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
constexpr int intMax = std::numeric_limits<int>::max();
constexpr int intMin = std::numeric_limits<int>::min();
constexpr float floatMax = std::numeric_limits<float>::max();
const double naoNumero = std::numeric_limits<double>::quiet_NaN();
const double infinito = std::numeric_limits<double>::infinity();
} // namespace

TEST (ConversaoVar, Inteiros)
{
    struct Caso { juce::var valor; int esperado; };
    // Fractions are cut toward zero, so 7.99 gives 7 and -7.99 gives -7, and numbers beyond the
    // int range stop at its ends. Text is read as leading spaces, an optional minus and digits up
    // to the first other character: "1e3" gives 1, while "+5" gives 0. "4294967296" is 2^32, which
    // would wrap to 0 in 32 bits, so expecting intMax tells clamping from wrapping.
    const Caso casos[] = {
        { 7, 7 }, { -7, -7 }, { intMin, intMin }, { true, 1 }, { false, 0 },
        { 7.99, 7 }, { -7.99, -7 }, { 2147483647.5, intMax }, { -2147483648.5, intMin },
        { naoNumero, 0 }, { infinito, intMax }, { -infinito, intMin },
        { (juce::int64) 1 << 40, intMax }, { -((juce::int64) 1 << 40), intMin }, { (juce::int64) -5, -5 },
        { "12", 12 }, { "  -12abc", -12 }, { "+5", 0 }, { "abc", 0 }, { "", 0 }, { "1e3", 1 },
        { "2147483647", intMax }, { "2147483648", intMax }, { "-2147483648", intMin }, { "-2147483649", intMin },
        { "4294967296", intMax }, { "-00000000000000000000000000000042", -42 },
        { juce::var(), 0 }, { juce::var (juce::Array<juce::var> { 5 }), 0 },
    };

    for (auto& c : casos)
        EXPECT_EQ (varParaInt (c.valor), c.esperado) << c.valor.toString();
}

TEST (ConversaoVar, Reais)
{
    struct Caso { juce::var valor; float esperado; };
    // Infinities and doubles too large for a float end at plus or minus floatMax, and NaN becomes
    // 0, also when they come from text. 2^40 is a power of two, so the float holds it exactly and
    // can be compared with EXPECT_EQ.
    const Caso casos[] = {
        { 0.5, 0.5f }, { 3, 3.0f }, { true, 1.0f }, { "0.25", 0.25f }, { "abc", 0.0f }, { juce::var(), 0.0f },
        { 1e300, floatMax }, { -1e300, -floatMax }, { infinito, floatMax }, { -infinito, -floatMax },
        { naoNumero, 0.0f }, { "nan", 0.0f }, { "-inf", -floatMax }, { (juce::int64) 1 << 40, 1099511627776.0f },
    };

    for (auto& c : casos)
        EXPECT_EQ (varParaFloat (c.valor), c.esperado) << c.valor.toString();
}

TEST (ConversaoVar, Booleanos)
{
    struct Caso { juce::var valor; bool esperado; };
    // NaN counts as true because it differs from zero. The low 32 bits of 4294967296 are all zero,
    // so a wrapping conversion would read that text as false.
    const Caso casos[] = {
        { true, true }, { false, false }, { 1, true }, { 0, false }, { 0.1, true }, { naoNumero, true },
        { "1", true }, { "0", false }, { " true ", true }, { "YES", true }, { "no", false }, { "", false },
        { "-2147483648", true }, { "4294967296", true }, { juce::var(), false },
    };

    for (auto& c : casos)
        EXPECT_EQ (varParaBool (c.valor), c.esperado) << c.valor.toString();
}
