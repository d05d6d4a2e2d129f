#include "BotaoTelaCheia.h"

void BotaoTelaCheia::paintButton (juce::Graphics& g, bool destacado, bool apertado)
{
    const auto r = getLocalBounds().toFloat().reduced (1.0f);
    const bool cheia = getToggleState();

    g.setColour (juce::Colour (destacado ? 0xff343332 : 0xff1c1b1a));
    g.fillRoundedRectangle (r, 5.0f);
    g.setColour (juce::Colour (0x99000000));
    g.drawRoundedRectangle (r, 5.0f, 1.0f);

    auto a = r.reduced (0.27f * r.getWidth());
    if (apertado)
        a = a.translated (0.0f, 1.0f);
    const float l = 0.36f * a.getWidth();

    // One L per corner: (x, y) is the corner, (dx, dy) points inwards.
    juce::Path marcas;
    auto canto = [&] (float x, float y, float dx, float dy) {
        if (cheia)
        {
            // Vertex inside the corner, arms out to the edges: leave.
            const float vx = x + dx * l, vy = y + dy * l;
            marcas.startNewSubPath (x, vy);
            marcas.lineTo (vx, vy);
            marcas.lineTo (vx, y);
        }
        else
        {
            // Vertex on the corner, arms along the edges: enter.
            marcas.startNewSubPath (x, y + dy * l);
            marcas.lineTo (x, y);
            marcas.lineTo (x + dx * l, y);
        }
    };
    canto (a.getX(), a.getY(), 1.0f, 1.0f);
    canto (a.getRight(), a.getY(), -1.0f, 1.0f);
    canto (a.getX(), a.getBottom(), 1.0f, -1.0f);
    canto (a.getRight(), a.getBottom(), -1.0f, -1.0f);

    g.setColour (cheia ? juce::Colour (0xffffb43c) : juce::Colour (0xffe9e4da).withAlpha (destacado ? 1.0f : 0.8f));
    g.strokePath (marcas, juce::PathStrokeType (1.8f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}
