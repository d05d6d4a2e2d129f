#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cmath>
#include <limits>

// Whole pixels for drawing: the nearest whole number, a half going to the
// even neighbour (2.5 -> 2, 3.5 -> 4, -0.5 -> 0). Worked out by hand rather
// than through the floating-point rounding mode, which a hosted plug-in could
// have changed.
inline int arredondar (double v) noexcept
{
    if (std::isnan (v))
        return 0;
    if (v >= 2147483647.0)
        return std::numeric_limits<int>::max();
    if (v <= -2147483648.0)
        return std::numeric_limits<int>::min();

    const double baixo = std::floor (v);
    const double resto = v - baixo;
    auto r = (long long) baixo;
    if (resto > 0.5 || (resto == 0.5 && (r % 2) != 0))
        ++r;
    return (int) r;
}

// A rectangle at whole pixels, each of x, y, width and height rounded on its own.
inline juce::Rectangle<int> arredondar (juce::Rectangle<float> r) noexcept
{
    return { arredondar (r.getX()), arredondar (r.getY()), arredondar (r.getWidth()), arredondar (r.getHeight()) };
}
