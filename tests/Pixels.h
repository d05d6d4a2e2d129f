#pragma once

// Paint tests: a blank software image to draw into, and colour comparison
// with a tolerance for anti-aliasing.

#include <juce_graphics/juce_graphics.h>

#include <cstdlib>
#include <functional>
#include <string>

namespace teste
{
// An ARGB software image of w × h filled with `fundo`.
inline juce::Image tela (int w, int h, juce::Colour fundo = juce::Colours::transparentBlack)
{
    juce::Image imagem (juce::Image::ARGB, w, h, true, juce::SoftwareImageType());
    juce::Graphics g (imagem);
    g.fillAll (fundo);
    return imagem;
}

// Draws with `desenhar` into a fresh image.
inline juce::Image pintar (int w, int h, juce::Colour fundo, const std::function<void (juce::Graphics&)>& desenhar)
{
    auto imagem = tela (w, h, fundo);
    juce::Graphics g (imagem);
    desenhar (g);
    return imagem;
}

// Largest difference of any channel, alpha included.
inline int distancia (juce::Colour a, juce::Colour b)
{
    const int d[] = { std::abs (a.getAlpha() - b.getAlpha()), std::abs (a.getRed() - b.getRed()),
                      std::abs (a.getGreen() - b.getGreen()), std::abs (a.getBlue() - b.getBlue()) };
    int m = 0;
    for (int v : d)
        m = std::max (m, v);
    return m;
}

inline std::string hex (juce::Colour c) { return c.toDisplayString (true).toStdString(); }

// Pixels whose colour matches `pronto`, in a region.
inline int contar (const juce::Image& imagem, juce::Rectangle<int> r, const std::function<bool (juce::Colour)>& pronto)
{
    int n = 0;
    r = r.getIntersection (imagem.getBounds());
    for (int y = r.getY(); y < r.getBottom(); ++y)
        for (int x = r.getX(); x < r.getRight(); ++x)
            if (pronto (imagem.getPixelAt (x, y)))
                ++n;
    return n;
}
} // namespace teste

// EXPECT_COR (image, x, y, colour, tolerance)
#define EXPECT_COR(imagem, x, y, cor, tol)                                                          \
    do                                                                                              \
    {                                                                                               \
        const auto obtida_ = (imagem).getPixelAt ((x), (y));                                        \
        EXPECT_LE (teste::distancia (obtida_, juce::Colour (cor)), (tol))                          \
            << "pixel (" << (x) << ", " << (y) << ") is " << teste::hex (obtida_) << ", expected " \
            << teste::hex (juce::Colour (cor));                                                     \
    } while (false)
