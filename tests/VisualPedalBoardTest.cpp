// The look-and-feel: its colours, the buttons' background and the knobs.

#include "Pixels.h"
#include "VisualPedalBoard.h"

#include <gtest/gtest.h>

TEST (VisualPedalBoard, Cores)
{
    VisualPedalBoard lf;
    const std::pair<int, juce::uint32> cores[] = {
        { juce::TextButton::textColourOffId, 0xffe9e4da },
        { juce::TextButton::textColourOnId, 0xffe9e4da },
        { juce::Slider::textBoxTextColourId, 0xffe9e4da },
        { juce::Slider::textBoxOutlineColourId, 0x00000000 },
        { juce::PopupMenu::backgroundColourId, 0xff1e1d1c },
        { juce::PopupMenu::highlightedBackgroundColourId, 0xffb86e12 },
        { juce::PopupMenu::textColourId, 0xffe9e4da },
    };
    for (auto [id, cor] : cores)
        EXPECT_EQ (lf.findColour (id).getARGB(), cor) << std::hex << id;
}

// Fill from top to bottom, outline amber when hovered; pressed is darker.
TEST (VisualPedalBoard, FundoDoBotao)
{
    VisualPedalBoard lf;
    juce::TextButton botao ("x");
    botao.setSize (100, 30);

    struct Caso { bool destacado, pressionado; juce::uint32 topo, contorno; };
    const Caso casos[] = {
        { false, false, 0xff3a3936, 0xff4f4c48 },
        { true, false, 0xff3a3936, 0xffffb43c },
        { false, true, 0xff1a1918, 0xff4f4c48 },
        { true, true, 0xff1a1918, 0xffffb43c },   // pressed and hovered: dark fill, amber outline
    };
    for (const auto& c : casos)
    {
        SCOPED_TRACE (juce::String (c.destacado ? "destacado " : "") + (c.pressionado ? "pressionado" : ""));
        const auto imagem = teste::pintar (100, 30, juce::Colours::black, [&] (juce::Graphics& g) {
            lf.drawButtonBackground (g, botao, juce::Colours::red, c.destacado, c.pressionado);
        });
        // The 1-px outline on the half-pixel line covers row 0 and column 0.
        EXPECT_COR (imagem, 50, 0, c.contorno, 3);
        EXPECT_COR (imagem, 0, 15, c.contorno, 3);
        EXPECT_COR (imagem, 99, 15, c.contorno, 3);
        // Just inside the top and the bottom: the gradient's two ends.
        EXPECT_COR (imagem, 50, 1, c.topo, 4);
        EXPECT_COR (imagem, 50, 28, 0xff1f1e1d, 4);
        // Rounded corners leave the very corner pixel mostly dark.
        EXPECT_LT (imagem.getPixelAt (0, 0).getBrightness(), 0.2f);
    }
}

namespace
{
juce::Image botaoGiratorio (VisualPedalBoard& lf, float proporcao, int lado = 60)
{
    juce::Slider s (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox);
    return teste::pintar (lado, lado, juce::Colours::black, [&] (juce::Graphics& g) {
        lf.drawRotarySlider (g, 0, 0, lado, lado, proporcao, -2.4f, 2.4f, s);
    });
}

// A point at `raio` from the centre of a 60-px knob, at `angulo` (0 up, clockwise).
juce::Point<int> noAngulo (float angulo, float raio)
{
    return { (int) std::floor (30.0f + raio * std::sin (angulo)), (int) std::floor (30.0f - raio * std::cos (angulo)) };
}
} // namespace

// The value arc covers the track from the start angle up to the value; the
// pointer shows the value's angle.
TEST (VisualPedalBoard, BotaoGiratorioNosExtremos)
{
    VisualPedalBoard lf;
    const juce::Colour trilho (0xff2b2a28), ambar (0xffffb43c), creme (0xffe9e4da);
    const float R = 27.0f;   // 60 - 6, halved

    const auto minimo = botaoGiratorio (lf, 0.0f);
    const auto maximo = botaoGiratorio (lf, 1.0f);

    // Track: past the start angle, and just before the end angle.
    for (float a : { -2.0f, 0.0f, 2.0f })
    {
        const auto p = noAngulo (a, R);
        EXPECT_COR (minimo, p.x, p.y, trilho.getARGB(), 40);
        EXPECT_COR (maximo, p.x, p.y, ambar.getARGB(), 40);
    }

    // The pointer (2 px, from 0.25 to 0.85 of the knob's radius, 0.68 · 27 · ...).
    const float kr = 0.68f * 54.0f / 2.0f;
    const auto pMin = noAngulo (-2.4f, 0.6f * kr), pMax = noAngulo (2.4f, 0.6f * kr);
    EXPECT_COR (minimo, pMin.x, pMin.y, creme.getARGB(), 60);
    EXPECT_COR (maximo, pMax.x, pMax.y, creme.getARGB(), 60);
    EXPECT_GT (teste::distancia (minimo.getPixelAt (pMax.x, pMax.y), creme), 100);
    EXPECT_GT (teste::distancia (maximo.getPixelAt (pMin.x, pMin.y), creme), 100);

    // Straight up at the middle of the range.
    const auto meio = botaoGiratorio (lf, 0.5f);
    const auto pCima = noAngulo (0.0f, 0.6f * kr);
    EXPECT_COR (meio, pCima.x, pCima.y, creme.getARGB(), 60);
    EXPECT_COR (meio, noAngulo (-1.2f, R).x, noAngulo (-1.2f, R).y, ambar.getARGB(), 40);
    EXPECT_COR (meio, noAngulo (1.2f, R).x, noAngulo (1.2f, R).y, trilho.getARGB(), 40);

    // The knob body: light at its top left, dark at its bottom right.
    EXPECT_GT (minimo.getPixelAt (20, 20).getBrightness(), minimo.getPixelAt (40, 40).getBrightness());
}

// At proportion 0 no amber shows anywhere.
TEST (VisualPedalBoard, ValorZeroSemArcoAmbar)
{
    VisualPedalBoard lf;
    const auto imagem = botaoGiratorio (lf, 0.0f);
    EXPECT_EQ (teste::contar (imagem, imagem.getBounds(), [] (juce::Colour c) {
                   return c.getRed() > 150 && c.getBlue() < 100 && c.getGreen() > 90;
               }), 0);
}

// Narrower than 6 px: nothing visible.
TEST (VisualPedalBoard, BotaoGiratorioMinusculo)
{
    VisualPedalBoard lf;
    const auto imagem = botaoGiratorio (lf, 0.7f, 5);
    EXPECT_EQ (teste::contar (imagem, imagem.getBounds(), [] (juce::Colour c) { return c.getBrightness() > 0.05f; }), 0);
}
