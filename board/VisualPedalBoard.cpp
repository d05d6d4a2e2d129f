/*
 * Paints the editor's buttons and rotary sliders and sets the colours that the inherited V4
 * drawing uses for text, menus and slider value boxes. The constructor sets the palette and
 * default font once; afterwards the framework calls the draw methods as components repaint, and
 * they work only from their arguments and the constants here, keeping nothing between calls. Sizes
 * are clamped at zero, so a tiny component never yields negative dimensions.
 */
#include "VisualPedalBoard.h"

#include "Fontes.h"

#include <algorithm>
#include <cmath>

namespace
{
const juce::Colour creme { 0xffe9e4da };
const juce::Colour ambar { 0xffffb43c };
} // namespace

VisualPedalBoard::VisualPedalBoard()
{
    setColour (juce::TextButton::textColourOffId, creme);
    setColour (juce::TextButton::textColourOnId, creme);
    setColour (juce::Slider::textBoxTextColourId, creme);
    setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (0x00000000));
    setColour (juce::PopupMenu::backgroundColourId, juce::Colour (0xff1e1d1c));
    setColour (juce::PopupMenu::highlightedBackgroundColourId, juce::Colour (0xffb86e12));
    setColour (juce::PopupMenu::textColourId, creme);

    // The framework's own texts (button labels, menus, dialogs) come from
    // the default look-and-feel's sans-serif: pin it to the face our own
    // drawing uses.
    fontes::fixarPadrao();
}

VisualPedalBoard::~VisualPedalBoard() = default;

// The background colour passed in is ignored, so a button's own buttonColourId has no effect here.
void VisualPedalBoard::drawButtonBackground (juce::Graphics& g, juce::Button& botao, const juce::Colour&,
                                             bool destacado, bool pressionado)
{
    const float w = (float) botao.getWidth(), h = (float) botao.getHeight();
    // Inset by half the outline's width, since a stroke is centred on its path: at 100 wide the
    // path runs from 0.5 to 99.5 and the stroke stays within 0 to 100.
    const juce::Rectangle<float> r { 0.5f, 0.5f, std::max (w - 1.0f, 0.0f), std::max (h - 1.0f, 0.0f) };

    // A button of a pixel or less has nothing to fill (and its gradient
    // would have no length).
    if (r.getHeight() > 0.0f && r.getWidth() > 0.0f)
    {
        g.setGradientFill ({ juce::Colour (pressionado ? 0xff1a1918 : 0xff3a3936), 0.0f, 0.5f,
                             juce::Colour (0xff1f1e1d), 0.0f, h - 0.5f, false });
        g.fillRoundedRectangle (r, 5.0f);
    }

    g.setColour (destacado ? ambar : juce::Colour (0xff4f4c48));
    g.drawRoundedRectangle (r, 5.0f, 1.0f);
}

void VisualPedalBoard::drawRotarySlider (juce::Graphics& g, int x, int y, int largura, int altura,
                                         float proporcao, float anguloInicial, float anguloFinal,
                                         juce::Slider&)
{
    // The 3-pixel margin holds the half of the arc's stroke (1.5) that lies outside its radius.
    const juce::Rectangle<float> area { (float) x + 3.0f, (float) y + 3.0f,
                                        (float) std::max (largura - 6, 0), (float) std::max (altura - 6, 0) };
    const float d = std::min (area.getWidth(), area.getHeight());
    const float R = d / 2.0f;
    const float cx = area.getCentreX(), cy = area.getCentreY();
    const float angulo = anguloInicial + proporcao * (anguloFinal - anguloInicial);
    const juce::PathStrokeType traco (3.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);

    juce::Path trilho;
    trilho.addCentredArc (cx, cy, R, R, 0.0f, anguloInicial, anguloFinal, true);
    g.setColour (juce::Colour (0xff2b2a28));
    g.strokePath (trilho, traco);

    juce::Path valor;
    valor.addCentredArc (cx, cy, R, R, 0.0f, anguloInicial, angulo, true);
    g.setColour (ambar);
    g.strokePath (valor, traco);

    // The knob is inset 16% of the diameter on each side, leaving a gap inside the arc: a diameter
    // of 50 gives k = 8 and a knob 34 wide.
    const float k = 0.16f * d;
    const float kd = std::max (d - 2.0f * k, 0.0f);
    if (kd <= 0.0f)
        return;   // nothing visible, and a gradient of no length
    const float kx = cx - R + k, ky = cy - R + k;

    // The shadow is the same disc 2 pixels lower; drawn before the knob, it shows only as a
    // crescent below.
    g.setColour (juce::Colour (0x99000000));
    g.fillEllipse (kx, ky + 2.0f, kd, kd);

    g.setGradientFill ({ juce::Colour (0xff6d6b68), kx, ky, juce::Colour (0xff1c1b1a), kx + kd, ky + kd, false });
    g.fillEllipse (kx, ky, kd, kd);

    g.setColour (juce::Colour (0x26ffffff));
    g.drawEllipse (kx + 1.0f, ky + 1.0f, std::max (kd - 2.0f, 0.0f), std::max (kd - 2.0f, 0.0f), 1.0f);

    // Angle 0 points straight up; angles grow clockwise.
    const float kr = kd / 2.0f;
    const juce::Point<float> centro { kx + kr, ky + kr };
    const juce::Point<float> direcao { std::sin (angulo), -std::cos (angulo) };
    g.setColour (creme);
    g.drawLine ({ centro + direcao * (0.25f * kr), centro + direcao * (0.85f * kr) }, 2.0f);
}
