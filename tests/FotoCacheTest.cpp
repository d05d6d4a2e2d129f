// The photo copy: kept by the picture it was made from as well as its size,
// one copy at a time, and what of it is opaque.

#include "FotoCache.h"

#include <gtest/gtest.h>

namespace
{
juce::Image lisa (int w, int h, juce::Colour c)
{
    juce::Image i (juce::Image::ARGB, w, h, true, juce::SoftwareImageType());
    i.clear (i.getBounds(), c);
    return i;
}
} // namespace

TEST (FotoCache, ChaveEOrigemETamanho)
{
    const auto a = lisa (40, 20, juce::Colours::red);
    const auto b = lisa (40, 20, juce::Colours::blue); // the same size, another picture
    FotoCache cache;
    EXPECT_FALSE (cache.serve (a, 20, 10));

    const auto primeira = cache.para (a, 20, 10);
    EXPECT_EQ (primeira.getWidth(), 20);
    EXPECT_EQ (primeira.getPixelAt (5, 5), juce::Colour (juce::Colours::red));
    EXPECT_TRUE (cache.serve (a, 20, 10));
    EXPECT_TRUE (cache.para (a, 20, 10) == primeira); // asked again: the same copy

    EXPECT_FALSE (cache.serve (b, 20, 10));
    EXPECT_EQ (cache.para (b, 20, 10).getPixelAt (5, 5), juce::Colour (juce::Colours::blue));
    EXPECT_TRUE (cache.origem() == b);
    EXPECT_EQ (primeira.getReferenceCount(), 1); // the old copy was let go

    EXPECT_FALSE (cache.serve (b, 21, 10));
    EXPECT_EQ (cache.para (b, 21, 10).getWidth(), 21);

    // A picture equal in every pixel but made anew is another picture.
    const auto b2 = b.createCopy();
    EXPECT_FALSE (cache.serve (b2, 21, 10));

    // Nothing to copy: an empty cache and an invalid image.
    EXPECT_FALSE (cache.para (juce::Image(), 21, 10).isValid());
    EXPECT_FALSE (cache.copia().isValid());
    EXPECT_FALSE (cache.para (a, 0, 10).isValid());
}

TEST (FotoCache, InteriorOpaco)
{
    FotoCache cache;
    // Opaque all over.
    cache.para (lisa (30, 30, juce::Colours::green), 30, 30);
    EXPECT_EQ (cache.opaco(), juce::Rectangle<int> (0, 0, 30, 30));

    // A transparent margin, a gap across the middle and a half-transparent
    // pixel in the centre column: the longest opaque run of that column,
    // narrowed to what all its rows share.
    juce::Image foto (juce::Image::ARGB, 40, 60, true, juce::SoftwareImageType());
    foto.clear ({ 5, 0, 30, 15 }, juce::Colours::white);
    foto.clear ({ 8, 18, 25, 40 }, juce::Colours::white);
    foto.clear ({ 3, 30, 36, 4 }, juce::Colours::white);
    foto.setPixelAt (20, 40, juce::Colours::white.withAlpha (0.5f));
    cache.para (foto, 40, 60);
    const auto o = cache.opaco();
    EXPECT_EQ (o.getY(), 18);
    EXPECT_EQ (o.getBottom(), 40);
    EXPECT_EQ (o.getX(), 8);
    EXPECT_EQ (o.getRight(), 33);
    for (int y = o.getY(); y < o.getBottom(); ++y)
        for (int x = o.getX(); x < o.getRight(); ++x)
            ASSERT_EQ (cache.copia().getPixelAt (x, y).getAlpha(), 255) << x << "," << y;

    // Nothing opaque at the centre: nothing found.
    cache.para (juce::Image (juce::Image::ARGB, 10, 10, true), 10, 10);
    EXPECT_TRUE (cache.opaco().isEmpty());
}

TEST (FotoCache, PorOrigemGuardaUmaCopiaPorFoto)
{
    const auto a = lisa (40, 20, juce::Colours::red), b = lisa (40, 20, juce::Colours::blue);
    FotosPorOrigem fotos;
    for (int tamanho = 10; tamanho < 60; tamanho += 5)
    {
        EXPECT_EQ (fotos.para (a, tamanho, tamanho / 2).getWidth(), tamanho);
        EXPECT_EQ (fotos.para (b, tamanho, tamanho / 2).getPixelAt (1, 1), juce::Colour (juce::Colours::blue));
        fotos.podar();
        EXPECT_EQ (fotos.tamanho(), 2u);
    }
    // A picture not asked for since the last prune goes.
    fotos.para (b, 10, 5);
    fotos.podar();
    EXPECT_EQ (fotos.tamanho(), 1u);
    fotos.podar();
    EXPECT_EQ (fotos.tamanho(), 0u);
}
