// Whole pixels for drawing: halves go to the even neighbour.

#include "Arredondar.h"

#include <gtest/gtest.h>

TEST (Arredondar, MetadesVaoParaOPar)
{
    const std::pair<double, int> casos[] = {
        { 0.5, 0 },   { 1.5, 2 },   { 2.5, 2 },   { 3.5, 4 },   { -0.5, 0 },  { -1.5, -2 }, { -2.5, -2 },
        { 2.4999, 2 }, { 2.5001, 3 }, { -2.5001, -3 }, { 0.0, 0 }, { 7.0, 7 }, { 1e12, 2147483647 },
        { -1e12, -2147483647 - 1 }, { 801.5, 802 }, { 800.5, 800 },
    };
    for (auto [v, esperado] : casos)
        EXPECT_EQ (arredondar (v), esperado) << v;
    EXPECT_EQ (arredondar (std::nan ("")), 0);
}

TEST (Arredondar, RetanguloCampoACampo)
{
    EXPECT_EQ (arredondar (juce::Rectangle<float> (0.5f, 1.5f, 2.5f, 3.5f)), juce::Rectangle<int> (0, 2, 2, 4));
    // Each field on its own: the right edge is not rounded as x + width.
    EXPECT_EQ (arredondar (juce::Rectangle<float> (10.4f, 0, 10.4f, 0)).getRight(), 20);
}
