// One amplifier position on the floor at the right: the amplifier's photo
// with its pilot lamp and footswitch, the dashed outline of an amplifier
// when none is usable there, or the narrow "+ AMP R" box that offers a right
// amplifier.

#include "Arredondar.h"
#include "BoardView.h"
#include "Desenho.h"

#include <algorithm>
#include <cmath>

namespace
{
using Estilo = PinturaBoard::Estilo;
// Paints a position in one of three forms, tried in order: the narrow box for an empty position 1,
// the photo when there is both a slot and a photo rectangle, and otherwise the dashed outline. The
// first two return early. The rectangles are only read here, in view coordinates. desenharAmp asks
// imagemAmpCache for a copy of the photo at its exact pixel size, and cobertoPeloAmp answers from
// that copy only if the size matches, so both must compute the size in the same way.
const juce::Colour ambar (0xffffb43c);

// A rounded rectangle's outline as dashes.
void tracejar (juce::Graphics& g, PinturaBoard& p, juce::Rectangle<float> r, float canto, float espessura, float traco,
               float vao)
{
    // Both paths are scratch space kept in PinturaBoard and shared by the callers, so each is
    // cleared before use and holds nothing to rely on afterwards. The dashes take whatever colour
    // g has, so the caller sets it first.
    p.contorno.clear();
    p.contorno.addRoundedRectangle (r, canto);
    const float tracos[] = { traco, vao };
    p.tracejado.clear();
    // The 2 is the number of entries in tracos. With 7 and 5 the pattern repeats every 12 px along
    // the outline.
    juce::PathStrokeType (espessura).createDashedStroke (p.tracejado, p.contorno, tracos, 2);
    g.fillPath (p.tracejado);
}

// The outline of an amplifier slot: a faint fill and amber dashes.
void vagaTracejada (juce::Graphics& g, PinturaBoard& p, juce::Rectangle<float> r, float canto)
{
    g.setColour (juce::Colour (0x09ffffff));
    g.fillRoundedRectangle (r, canto);
    g.setColour (juce::Colour (0x80ffb43c));
    tracejar (g, p, r, canto, 1.6f, 7.0f, 5.0f);
}

// The amplifier's input socket, where its cable ends.
void entradaDoAmp (juce::Graphics& g, juce::Rectangle<float> J)
{
    const auto e = J.expanded (3.0f);
    g.setColour (juce::Colour (0xff0b0b0b));
    g.fillEllipse (e);
    g.setColour (juce::Colour (0xff9a9a9a));
    g.drawEllipse (e, 1.5f);
}

// Moves each side out by d, so a d of 3 makes the result 6 px wider and higher. A negative d
// shrinks it, and the size stops at zero: 10 px wide with d = -6 gives 0, not -2.
juce::Rectangle<float> crescido (juce::Rectangle<float> r, float d)
{
    return { r.getX() - d, r.getY() - d, std::max (r.getWidth() + 2 * d, 0.0f), std::max (r.getHeight() + 2 * d, 0.0f) };
}
} // namespace

// Where the amplifier's photo, drawn at full opacity, will hide what is
// under it: the opaque inside of the copy it will draw, when that copy is
// ready, in whole view pixels.
juce::Rectangle<int> BoardView::cobertoPeloAmp (int i, float escala)
{
    const auto P = retFotoAmp[(size_t) i];
    Slot* s = proc.vagasAmp[(size_t) i].get();
    const auto* info = s != nullptr ? proc.catalogo.porId (s->id) : nullptr;
    const auto& cache = imagemAmpCache[(size_t) i];
    // The scale is checked before it is used as a divisor below. An empty answer means that
    // nothing may be counted as hidden, which is also the case until a copy of this exact size
    // exists.
    if (P.isEmpty() || info == nullptr || escala <= 0.0f
        || ! cache.serve (info->foto, std::max (1, arredondar (P.getWidth() * escala)), std::max (1, arredondar (P.getHeight() * escala))))
        return {};

    // The opaque area is counted in the copy's own pixels, so it is moved to the photo's pixel
    // position and then divided by the scale to get view units.
    const auto o = cache.opaco().translated (arredondar (P.getX() * escala), arredondar (P.getY() * escala)).toFloat() / escala;
    // Rounds inwards, so that no pixel is claimed that the photo covers only in part. At scale
    // 1.5, a left edge at pixel 151 is 100.67 and becomes 101, and a right edge at pixel 400 is
    // 266.67 and becomes 266.
    return juce::Rectangle<int>::leftTopRightBottom ((int) std::ceil (o.getX()), (int) std::ceil (o.getY()),
                                                     (int) std::floor (o.getRight()), (int) std::floor (o.getBottom()));
}

void BoardView::desenharAmp (juce::Graphics& g, int i)
{
    const auto r = retAmp[(size_t) i];
    const auto P = retFotoAmp[(size_t) i];
    const auto S = retChaveAmp[(size_t) i];
    const auto J = retPlugueAmp[(size_t) i];
    const float x = r.getX(), y = r.getY(), w = r.getWidth(), h = r.getHeight();
    Slot* s = proc.vagasAmp[(size_t) i].get();
    // Read once, so that the lamp, the darkening and the footswitch agree within one painting even
    // if the switch changes meanwhile.
    const bool ligado = s != nullptr && s->ligado.load();
    const bool hi = ampSobMouse == i || ampAlvo == i;
    const auto& t = pintura.textos;

    // The floor glow, the label above and the highlight all lie in here.
    const RecorteLocal recorte (g, { x - 32.0f, y - 24.0f, w + 64.0f, h + 46.0f });

    // Only position 1 has this form; position 0 without a slot goes on to the dashed amplifier
    // below.
    if (i == 1 && s == nullptr)
    {
        g.setColour (juce::Colour (hi ? 0x14ffffff : 0x08ffffff));
        g.fillRoundedRectangle (r, 8.0f);
        g.setColour (juce::Colour (hi ? 0xe6ffb43c : 0x73ffb43c));
        tracejar (g, pintura, r, 8.0f, 1.4f, 6.0f, 5.0f);
        entradaDoAmp (g, J);

        // Read from bottom to top, in a band along the box's height.
        const auto c = r.getCentre();
        // Length of the text band, 30 px short of the box at either end: a box 300 px high leaves
        // 240.
        const float faixa = std::max (h - 60.0f, 0.0f);
        juce::Graphics::ScopedSaveState estado (g);
        // A quarter turn anticlockwise about the centre. What is laid out above c.y lands in the
        // left half of the box and what is below it in the right half, so the two lines meet at
        // the middle. The saved state undoes the turn on return.
        g.addTransform (juce::AffineTransform::rotation (-juce::MathConstants<float>::halfPi, c.x, c.y));
        g.setColour (hi ? ambar : ambar.withAlpha (0.75f));
        g.setFont (pintura.fonte (Estilo::negrito, 12.0f));
        g.drawText (t.maisAmpR, arredondar (juce::Rectangle<float> (c.x - faixa / 2.0f, c.y - w / 2.0f, faixa, w / 2.0f)),
                    juce::Justification::centredBottom, true);
        g.setColour (juce::Colour (0xff9a948a));
        g.setFont (pintura.fonte (Estilo::normal, 10.0f));
        g.drawText (t.estereo, arredondar (juce::Rectangle<float> (c.x - faixa / 2.0f, c.y, faixa, w / 2.0f)),
                    juce::Justification::centredTop, true);
        return;
    }

    // Glow on the floor under the slot.
    g.setGradientFill ({ juce::Colour (0x29ffb43c), x + w / 2.0f, y + h, juce::Colour (0x00ffb43c), x - 30.0f, y + h, true });
    // The gradient's radius, w / 2 + 30, is half the ellipse's width, so the glow has faded to
    // nothing at its left and right tips.
    g.fillEllipse (x - 30.0f, y + h - 30.0f, w + 60.0f, 50.0f);

    // The letters tell two amplifiers apart, so position 0 gets its letter only while position 1
    // is filled as well.
    if (proc.vagasAmp[1] != nullptr)
    {
        // The letter sits above what is really drawn: the photo, which may be smaller than the
        // slot, or else the slot's outline.
        const auto ref = P.isEmpty() || s == nullptr ? r : P;
        g.setColour (juce::Colour (0xd9ffb43c));
        g.setFont (pintura.fonte (Estilo::negrito, 13.0f));
        g.drawText (i == 0 ? t.letraL : t.letraR,
                    juce::Rectangle<int> (arredondar (ref.getCentreX() - 20.0f), arredondar (ref.getY() - 21.0f), 40, 18),
                    juce::Justification::centred, true);
    }

    if (! P.isEmpty() && s != nullptr)
    {
        const float px = P.getX(), py = P.getY(), pw = P.getWidth(), ph = P.getHeight();
        const auto* info = proc.catalogo.porId (s->id);

        g.setGradientFill ({ juce::Colour (0xb2000000), P.getCentreX(), P.getBottom(), juce::Colour (0x00000000), px - 10.0f,
                             py + ph, true });
        // Painted before the photo, which then covers the part of this shadow that lies behind it.
        g.fillEllipse (px - 10.0f, py + ph - 14.0f, pw + 20.0f, 26.0f);

        const float escala = g.getInternalContext().getPhysicalPixelScaleFactor();
        // The copy is sized in physical pixels, at least 1 by 1: a photo 200 wide at scale 1.5
        // asks for 300 pixels. An id that the catalogue does not know passes an empty image.
        const auto& foto = imagemAmpCache[(size_t) i].para (info != nullptr ? info->foto : juce::Image(),
                                                            std::max (1, arredondar (pw * escala)),
                                                            std::max (1, arredondar (ph * escala)));
        // Images take the opacity of the current fill, so it is set to full after the shadow's
        // gradient.
        g.setOpacity (1.0f);
        desenharNoPixel (g, foto, P);

        // A negative x means that the photo has no lamp position. Otherwise the position is a
        // fraction of the photo: x = 0.25 on a photo 200 wide is 50 px from its left edge, with a
        // glow of radius 12.
        if (ligado && info != nullptr && info->lampada.x >= 0.0f)
        {
            const juce::Point<float> L { px + info->lampada.x * pw, py + info->lampada.y * ph };
            const float R = 0.06f * pw;
            g.setGradientFill ({ juce::Colour (0xbfff3b2a), L.x, L.y, juce::Colour (0x00ff3b2a), L.x + R, L.y, true });
            g.fillEllipse (L.x - R, L.y - R, 2 * R, 2 * R);
            g.setColour (juce::Colour (0xffff7a5c));
            g.fillEllipse (L.x - 0.18f * R, L.y - 0.18f * R, 0.36f * R, 0.36f * R);
        }
        if (! ligado)
        {
            // Darkens the amplifier inside its own outline, not the floor.
            g.setColour (juce::Colour (0x52000000));
            desenharNoPixel (g, foto, P, true);
        }
        if (hi)
        {
            g.setColour (juce::Colour (0xccffb43c));
            g.drawRoundedRectangle (crescido (P, 3.0f), 10.0f, 1.6f);
        }
        Desenho::pisante (g, { S.getX() + S.getWidth() / 2.0f + 6.0f, S.getCentreY() }, 9.5f, ligado);
        return;
    }

    // A dashed amplifier, head on cabinet.
    const juce::Rectangle<float> C { x, y + 0.36f * h, w, 0.64f * h };
    const juce::Rectangle<float> H { x + 0.03f * w, y + 6.0f, 0.94f * w, std::max (0.36f * h - 12.0f, 0.0f) };
    vagaTracejada (g, pintura, C, 10.0f);
    vagaTracejada (g, pintura, H, 8.0f);

    const float gw = std::max (w - 28.0f, 0.0f), gh = std::max (C.getHeight() - 28.0f, 0.0f);
    const juce::Rectangle<float> G { C.getX() + 14.0f, C.getY() + 14.0f, gw, gh };
    g.setColour (juce::Colour (0x06ffffff));
    for (float t0 = G.getX(); t0 < G.getX() + gw + gh; t0 += 7.0f)
        g.drawLine (t0, G.getY(), t0 - gh, G.getY() + gh, 1.0f);

    g.setColour (juce::Colour (0x08ffffff));
    // Measured from the smaller side, so the circles stay inside the panel: the radius is at most
    // 22 % of either side, while the centres are at least 28 % in from the edges.
    const float raio = 0.22f * std::min (gw, gh);
    for (auto c : { juce::Point<float> (G.getX() + 0.28f * gw, G.getY() + 0.3f * gh),
                    juce::Point<float> (G.getRight() - 0.28f * gw, G.getY() + 0.3f * gh),
                    juce::Point<float> (G.getX() + 0.28f * gw, G.getBottom() - 0.3f * gh),
                    juce::Point<float> (G.getRight() - 0.28f * gw, G.getBottom() - 0.3f * gh) })
        g.drawEllipse (c.x - raio, c.y - raio, 2 * raio, 2 * raio, 1.2f);

    g.setColour (juce::Colour (0x0fffffff));
    for (float k : { 0.36f, 0.49f, 0.62f, 0.75f, 0.88f })
        g.fillEllipse (H.getX() + k * H.getWidth() - 6.0f, H.getY() + H.getHeight() / 2.0f + 4.0f - 6.0f, 12.0f, 12.0f);

    entradaDoAmp (g, J);

    g.setColour (juce::Colour (0xd9ffb43c));
    g.setFont (pintura.fonte (Estilo::negrito, std::min (0.095f * w, 20.0f)));
    // Aligned to the bottom of the cabinet's upper 48 %, so the word ends just above the lines
    // that start at its middle.
    g.drawText (t.amplificador,
                juce::Rectangle<int> (arredondar (x), arredondar (C.getY()), arredondar (w), arredondar (0.48f * C.getHeight())),
                juce::Justification::centredBottom, true);

    // These point at strings owned by the texts or by the slot, and a null linha2 means no second
    // line. With no slot, an empty catalogue keeps this first text, and one with amplifiers
    // invites a choice instead.
    const juce::String* linha1 = &t.nenhumInstalado;
    const juce::String* linha2 = nullptr;
    if (s != nullptr)
    {
        // An amplifier that plays but has no usable photo is only named.
        linha1 = &s->nome;
        linha2 = s->instancia != nullptr ? nullptr : &t.naoInstaladoNeste;
    }
    else if (! proc.catalogo.amps.isEmpty())
    {
        linha1 = &t.semAmplificador;
        linha2 = &t.cliqueParaEscolher;
    }
    const float meio = C.getY() + C.getHeight() / 2.0f;
    g.setColour (juce::Colour (0xff9a948a));
    g.setFont (pintura.fonte (Estilo::normal, 12.5f));
    g.drawFittedText (*linha1, { arredondar (x), arredondar (meio), arredondar (w), 18 }, juce::Justification::centred, 1);
    if (linha2 != nullptr)
    {
        g.setFont (pintura.fonte (Estilo::italico, 11.0f));
        g.drawFittedText (*linha2, { arredondar (x), arredondar (meio + 18.0f), arredondar (w), 16 }, juce::Justification::centred, 1);
    }

    if (hi)
    {
        g.setColour (juce::Colour (0x99ffb43c));
        g.drawRoundedRectangle (crescido (r, 3.0f), 10.0f, 1.4f);
    }
    // The footswitch needs a slot to act on, and a rectangle that the layout may have left empty.
    if (s != nullptr && ! S.isEmpty())
        Desenho::pisante (g, { S.getX() + S.getWidth() / 2.0f + 6.0f, S.getCentreY() }, 9.5f, ligado);
}
