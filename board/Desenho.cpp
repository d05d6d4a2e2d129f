/*
 * Paints small fixtures by stacking flat fills and gradients from back to front, so the order of
 * the fills in each function decides what stays visible. Cable drawing is split in two:
 * tracosDoCabo() turns a centre line into outlines and pintarCabo() fills them, so a caller can
 * keep the outlines while the curve, thickness and scale stay the same. cabo() does both in one go
 * and keeps nothing. The lamp and the plug have fixed dimensions in the context's units, while the
 * footswitch's body follows its radius.
 */
#include "Desenho.h"

#include "Fontes.h"

#include <algorithm>

namespace Desenho
{
void etiquetaCaminho (juce::Graphics& g, juce::Rectangle<float> area, int caminho, bool destacado, const juce::Font* fonte)
{
    const bool b = caminho == 1;
    auto cor = juce::Colour (b ? 0xff2aa6b8 : 0xffd2892e);

    g.setColour (juce::Colour (0x80000000));
    // Drawn before the badge and 1.5 lower, so only a thin crescent stays visible below it.
    g.fillEllipse (area.translated (0.0f, 1.5f));

    if (destacado)
        cor = cor.brighter (0.3f);
    g.setColour (cor);
    g.fillEllipse (area);

    const juce::Colour tinta (0xd9ffffff);
    g.setColour (tinta);
    // The stroke is centred on the reduced ellipse, so the ring lies 0.9 to 2.1 inside the badge's
    // edge and never widens it. The letter reuses the same tint.
    g.drawEllipse (area.reduced (1.5f), 1.2f);
    if (fonte != nullptr)
        g.setFont (*fonte);
    else
        g.setFont (fontes::negrito (12.5f));
    // Made once: a text built from a literal at every paint is a heap block.
    static const juce::String letraA ("A"), letraB ("B");
    g.drawText (b ? letraB : letraA, area, juce::Justification::centred, true);
}

void pisante (juce::Graphics& g, juce::Point<float> c, float r, bool ligado)
{
    const juce::Point<float> L { c.x - r - 9.0f, c.y };
    const juce::Colour vermelho (0xffff3b2e);

    if (ligado)
    {
        // Radial, with its radius of 10 equal to that of the disc filled next: the glow reaches
        // zero alpha exactly at the disc's edge and shows no rim.
        g.setGradientFill ({ vermelho.withAlpha ((juce::uint8) 0x8c), L.x, L.y,
                             vermelho.withAlpha ((juce::uint8) 0x00), L.x + 10.0f, L.y, true });
        g.fillEllipse (L.x - 10.0f, L.y - 10.0f, 20.0f, 20.0f);
    }

    g.setColour (ligado ? vermelho : juce::Colour (0xff4a1612));
    g.fillEllipse (L.x - 3.25f, L.y - 3.25f, 6.5f, 6.5f);

    g.setColour (juce::Colour (ligado ? 0xccffffff : 0x26ffffff));
    g.fillEllipse (L.x - 2.1f, L.y - 2.1f, 2.2f, 2.2f);

    g.setColour (juce::Colour (0x80000000));
    // A disc of radius r + 1 centred 2 below the switch, so it must go down before the ring that
    // covers most of it.
    g.fillEllipse (c.x - r - 1.0f, c.y - r + 1.0f, 2.0f * r + 2.0f, 2.0f * r + 2.0f);

    // A switch of no size has no ring, cap or outline (and its gradients
    // would have no length).
    if (r <= 0.0f)
        return;

    juce::ColourGradient anel (juce::Colour (0xfff5f5f5), c.x - r, c.y - r,
                               juce::Colour (0xff4d4d4d), c.x + r, c.y + r, false);
    anel.addColour (0.5, juce::Colour (0xffa9a9a9));
    g.setGradientFill (anel);
    g.fillEllipse (c.x - r, c.y - r, 2.0f * r, 2.0f * r);

    // The cap's gradient runs the other way, so it looks concave.
    const float i = 0.28f * r;
    // With r = 10 the inset is 2.8 and the cap 14.4 across, leaving a ring 2.8 wide all round.
    const float lado = std::max (2.0f * r - 2.0f * i, 0.0f);
    const float x = c.x - r + i, y = c.y - r + i;
    g.setGradientFill ({ juce::Colour (0xff6a6a6a), x, y, juce::Colour (0xffe8e8e8), x + lado, y + lado, false });
    g.fillEllipse (x, y, lado, lado);

    g.setColour (juce::Colour (0x73000000));
    g.drawEllipse (c.x - r, c.y - r, 2.0f * r, 2.0f * r, 0.8f);
}

void tracosDoCabo (const juce::Path& curso, float t, float escala, std::array<juce::Path, 4>& tracos)
{
    const auto traco = [] (float largura)
    {
        return juce::PathStrokeType (largura, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
    };
    // With t = 5 the widths are 7.5, 6.6, 5 and 1.4, so the rim shows 0.8 on each side of the body
    // and the highlight sits 1.1 above the centre line. The scale sets how finely curves are
    // flattened, so outlines made for one scale look coarse at a larger one. Each call replaces
    // what its path held.
    traco (t + 2.5f).createStrokedPath (tracos[0], curso, juce::AffineTransform::translation (2.5f, 5.0f), escala);
    traco (t + 1.6f).createStrokedPath (tracos[1], curso, {}, escala);
    traco (t).createStrokedPath (tracos[2], curso, {}, escala);
    traco (0.28f * t).createStrokedPath (tracos[3], curso, juce::AffineTransform::translation (-0.6f, -0.22f * t), escala);
}

void pintarCabo (juce::Graphics& g, const std::array<juce::Path, 4>& tracos, juce::Colour cor)
{
    // Index for index the layers of tracosDoCabo(), back to front; reordering one side alone would
    // paint the shadow's colour on another layer.
    const juce::Colour cores[4] { juce::Colour (0x61000000), cor.darker (0.9f), cor, juce::Colour (0x38ffffff) };
    for (size_t i = 0; i < tracos.size(); ++i)
    {
        g.setColour (cores[i]);
        g.fillPath (tracos[i]);
    }
}

void cabo (juce::Graphics& g, const juce::Path& curso, juce::Colour cor, float t)
{
    // Stroking the curve is the costly part, so it is skipped when nothing could show.
    if (curso.isEmpty() || g.getClipBounds().isEmpty())
        return;

    std::array<juce::Path, 4> tracos;
    tracosDoCabo (curso, t, g.getInternalContext().getPhysicalPixelScaleFactor(), tracos);
    pintarCabo (g, tracos, cor);
}

void plugue (juce::Graphics& g, juce::Point<float> p, bool paraDireita, juce::Colour cor)
{
    // The plug's parts are given as distances from p, and this sign mirrors them: the body runs
    // towards +x when paraDireita is true, towards -x otherwise.
    const float s = paraDireita ? 1.0f : -1.0f;
    // The part from distance a to distance b along the plug, `meia` above and
    // below its axis.
    const auto trecho = [&] (float a, float b, float meia)
    {
        const float x1 = p.x + s * a, x2 = p.x + s * b;
        // Mirroring swaps the ends, hence min and abs: with p.x = 100 and s = -1, the stretch 3 to
        // 15 gives x1 = 97 and x2 = 85, a rectangle from 85 that is 12 wide.
        return juce::Rectangle<float> { std::min (x1, x2), p.y - meia, std::abs (x2 - x1), 2.0f * meia };
    };
    const auto vertical = [] (juce::Rectangle<float> r, juce::Colour cima, juce::Colour baixo)
    {
        return juce::ColourGradient (cima, 0.0f, r.getY(), baixo, 0.0f, r.getBottom(), false);
    };

    const auto colar = trecho (-2.0f, 3.0f, 6.5f);
    g.setGradientFill (vertical (colar, juce::Colour (0xffd8d8d8), juce::Colour (0xff5a5a5a)));
    g.fillRoundedRectangle (colar, 1.5f);

    const auto luva = trecho (3.0f, 15.0f, 4.5f);
    auto gradLuva = vertical (luva, juce::Colour (0xfff2f2f2), juce::Colour (0xff6c6c6c));
    gradLuva.addColour (0.35, juce::Colour (0xffbdbdbd));
    g.setGradientFill (gradLuva);
    g.fillRoundedRectangle (luva, 2.0f);

    g.setColour (juce::Colour (0x59000000));
    g.drawLine (p.x + s * 9.0f, p.y - 3.5f, p.x + s * 9.0f, p.y + 3.5f, 1.0f);

    // Starts where the sleeve ends and takes the cable's colour, so plug and cable read as one
    // piece.
    const auto bota = trecho (15.0f, 23.0f, 4.0f);
    g.setGradientFill (vertical (bota, cor.brighter (0.3f), cor.darker (0.8f)));
    g.fillRoundedRectangle (bota, 2.5f);
}

juce::Colour corDoCabo (int i)
{
    static constexpr juce::uint32 paleta[8] = {
        0xff1e1e20,   // near black
        0xffc23a2b,   // red
        0xff2f6db5,   // blue
        0xffd9a227,   // yellow
        0xff2f8f5b,   // green
        0xff7d45b8,   // purple
        0xffd2652a,   // orange
        0xff3aa3a8,   // teal
    };
    // The mask keeps any int inside the table: 9 gives entry 1, and -1 gives entry 7, where a
    // remainder would go negative.
    return juce::Colour (paleta[i & 7]);
}
} // namespace Desenho
