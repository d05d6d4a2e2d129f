// Draws the picture of a fixture or sample pedal at build time, from its
// sheet (name, kind, jack and lamp points) and its sonda.json (colour,
// optional "tamanhoFoto": [w, h]). With --fotografia it makes instead a
// picture that compresses like a photograph, for measuring the catalogue
// with pictures of a real maker's size.
//
//     zirvano_gerar_foto <ficha.json> <sonda.json> <saida.png>
//     zirvano_gerar_foto --fotografia <largura> <altura> <semente> <saida.png>

#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>

namespace
{
// A missing property, a non-array or an array of some other length gives padrao as a whole, so a
// point is never half read. The numbers are taken as they are: [0.9, 0.2] becomes (0.9, 0.2) with
// no range check.
juce::Point<float> ponto (const juce::var& v, juce::Point<float> padrao)
{
    // getArray gives null for a var that holds no array, which includes the empty var of an absent
    // property, so the size is looked at only when there is an array.
    if (auto* a = v.getArray(); a != nullptr && a->size() == 2)
        return { (float) (double) a->getReference (0), (float) (double) a->getReference (1) };
    return padrao;
}

// juce::String's plain constructor from char* is meant for ASCII; labels with bytes above 127 have
// to come through here.
juce::String utf8 (const char* s) { return juce::String::fromUTF8 (s); }

// What the picture shows, gathered from the two files.
struct Aparencia
{
    juce::String nome;
    juce::Colour cor;
    juce::String papel;        // "pedal", "divisor", "juncao" or "amp" (sonda.json)
    juce::StringArray botoes;  // the knobs' labels, left to right
    juce::Point<float> jack;   // where the cable plugs in, fractions of the picture
    juce::Point<float> lampada; // x < 0: no lamp
};

// The knobs the probe's parameters give each kind of pedal, in the order of
// its editor (Sonda.cpp makes the parameters; the picture only shows them).
juce::StringArray botoesDe (const juce::var& sonda)
{
    // A sonda that failed to parse, or has no "dsp", gives an empty text here, matches none of the
    // cases and ends with the lone VOLUME knob.
    const auto dsp = sonda["dsp"].toString();
    if (dsp == "nivel")
        return { "VOLUME", utf8 ("N\xc3\x8dVEL") };
    if (dsp == "drive")
        return { "VOLUME", "DRIVE" };
    if (dsp == "eco")
        return { "VOLUME", "TEMPO", "REPET.", "MISTURA" };
    // The literal for the third label is cut in two because a hex escape takes every hex digit
    // that follows: unsplit, the D of DIOS would be read as part of \x89. The V after \x8d above
    // is no hex digit, so that one needs no cut.
    if (dsp == "amp")
        return { "VOLUME", "GANHO", "GRAVES", utf8 ("M\xc3\x89" "DIOS"), "AGUDOS" };
    return { "VOLUME" };
}

// Heights are derived from the picture's size, which may be as small as one pixel, so the floor of
// 1 keeps the font height from shrinking to nearly nothing.
juce::Font fonte (float altura, bool negrito = true)
{
    return juce::Font (juce::jmax (1.0f, altura), negrito ? juce::Font::bold : juce::Font::plain);
}

// A knob seen from above: a dark skirt, a ribbed cap and a white pointer.
void desenharBotao (juce::Graphics& g, juce::Point<float> c, float raio, float angulo)
{
    // Painted from the bottom up: shadow, skirt, cap, rim, pointer. Every size is a share of raio,
    // so a knob keeps its proportions at any scale. The shadow is shifted more down than right, as
    // if lit from the upper left, which agrees with the gradients.
    const auto saia = juce::Rectangle<float> (2 * raio, 2 * raio).withCentre (c);
    g.setColour (juce::Colours::black.withAlpha (0.45f));
    g.fillEllipse (saia.translated (raio * 0.08f, raio * 0.18f));
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff3c3c3e), saia.getTopLeft(), juce::Colour (0xff0c0c0d),
                                             saia.getBottomRight(), false));
    g.fillEllipse (saia);

    // reduced takes the amount off each side, so the cap's radius is 0.78 of raio.
    const auto tampa = saia.reduced (raio * 0.22f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff5a5a5d), tampa.getTopLeft(), juce::Colour (0xff18181a),
                                             tampa.getBottomRight(), false));
    g.fillEllipse (tampa);
    g.setColour (juce::Colours::white.withAlpha (0.12f));
    g.drawEllipse (tampa, juce::jmax (0.5f, raio * 0.05f));

    // The angle is in radians, clockwise from straight up. Since y grows downwards, 0 gives (0,
    // -1), which is up, and half of pi gives (1, 0), which is right.
    const juce::Point<float> direcao { std::sin (angulo), -std::cos (angulo) };
    g.setColour (juce::Colour (0xfff2efe8));
    // For a raio of 20 the pointer runs from 5 to 18.4 pixels off the centre, so it passes the
    // cap's edge at 15.6 and ends on the skirt.
    g.drawLine ({ c + direcao * (raio * 0.25f), c + direcao * (raio * 0.92f) }, juce::jmax (1.0f, raio * 0.16f));
}

// The slot runs from lower left to upper right. Its ends lie 0.6 of raio away on both axes, about
// 0.85 of raio from the centre, so the line stays within the head.
void desenharParafuso (juce::Graphics& g, juce::Point<float> c, float raio)
{
    const auto cabeca = juce::Rectangle<float> (2 * raio, 2 * raio).withCentre (c);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xffe0e0e0), cabeca.getTopLeft(), juce::Colour (0xff6a6a6a),
                                             cabeca.getBottomRight(), false));
    g.fillEllipse (cabeca);
    g.setColour (juce::Colour (0xff3a3a3a));
    g.drawLine ({ c.translated (-raio * 0.6f, raio * 0.6f), c.translated (raio * 0.6f, -raio * 0.6f) },
                juce::jmax (0.6f, raio * 0.3f));
}

// A jack socket on the top plate: a nut around a dark hole, with its label
// under it, kept inside `dentro` so a jack at the edge keeps a readable label.
void desenharJack (juce::Graphics& g, juce::Point<float> c, float raio, const juce::String& rotulo, juce::Colour tinta,
                   juce::Rectangle<float> dentro)
{
    juce::Path porca;
    // The start angle of a twelfth of a turn puts flat sides at the top and bottom of the nut;
    // with 0 a corner would point up, as on the stomp switch.
    porca.addPolygon (c, 6, raio, juce::MathConstants<float>::pi / 6.0f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xfff0f0f0), c.translated (-raio, -raio), juce::Colour (0xff5c5c5c),
                                             c.translated (raio, raio), false));
    g.fillPath (porca);
    g.setColour (juce::Colour (0xff303030));
    g.strokePath (porca, juce::PathStrokeType (juce::jmax (0.5f, raio * 0.08f)));
    g.setColour (juce::Colour (0xff080808));
    // The rectangle takes a width and height, so raio here is the hole's diameter: the hole is
    // half as wide as the nut.
    g.fillEllipse (juce::Rectangle<float> (raio, raio).withCentre (c));

    if (rotulo.isNotEmpty())
    {
        g.setColour (tinta);
        g.setFont (fonte (raio * 0.9f));
        // The label box spans 1.1 to 2.2 raio below the centre, clear of the nut.
        // constrainedWithin moves it rather than cutting it: on a 150 x 225 pedal raio is 8.25 and
        // the box 33 wide, so around a jack at x = 15 it would start at -1.5 and is pushed right
        // to the face's edge at 9.75.
        const auto caixa = juce::Rectangle<float> (raio * 4, raio * 1.1f).withCentre (c.translated (0, raio * 1.65f));
        g.drawText (rotulo, caixa.constrainedWithin (dentro), juce::Justification::centred, false);
    }
}

// A metal stomp switch: hexagonal nut, chrome ring and a domed cap.
void desenharPisante (juce::Graphics& g, juce::Point<float> c, float raio)
{
    juce::Path porca;
    // The radii step inwards so each part leaves a rim of the one beneath: nut 1.18, ring 0.92 and
    // cap 0.70 of raio. The same path serves for the shadow, moved by a transform, so it must be
    // filled before the nut itself.
    porca.addPolygon (c, 6, raio * 1.18f, 0.0f);
    g.setColour (juce::Colours::black.withAlpha (0.4f));
    g.fillPath (porca, juce::AffineTransform::translation (raio * 0.06f, raio * 0.16f));
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xffd6d6d6), c.translated (-raio, -raio), juce::Colour (0xff4e4e4e),
                                             c.translated (raio, raio), false));
    g.fillPath (porca);

    const auto anel = juce::Rectangle<float> (2 * raio * 0.92f, 2 * raio * 0.92f).withCentre (c);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xfff8f8f8), anel.getTopLeft(), juce::Colour (0xff5a5a5a),
                                             anel.getBottomRight(), false));
    g.fillEllipse (anel);
    const auto tampa = anel.reduced (raio * 0.22f);
    // The cap's gradient goes from dark to light, against the ring's light to dark, which keeps
    // the edge between the two visible.
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff8a8a8a), tampa.getTopLeft(), juce::Colour (0xfff0f0f0),
                                             tampa.getBottomRight(), false));
    g.fillEllipse (tampa);
    g.setColour (juce::Colours::black.withAlpha (0.45f));
    g.drawEllipse (anel, juce::jmax (0.5f, raio * 0.05f));
}

// A lamp in its chrome bezel, drawn dark: the board lights its own lamp.
void desenharLed (juce::Graphics& g, juce::Point<float> c, float raio)
{
    const auto aro = juce::Rectangle<float> (2 * raio, 2 * raio).withCentre (c);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xffe8e8e8), aro.getTopLeft(), juce::Colour (0xff505050),
                                             aro.getBottomRight(), false));
    g.fillEllipse (aro);
    // The lens has 0.7 of the bezel's radius. The highlight is placed from the lens's own size, a
    // little up and left, and so stays inside it at every scale.
    const auto lente = aro.reduced (raio * 0.3f);
    g.setColour (juce::Colour (0xff5a1410));
    g.fillEllipse (lente);
    g.setColour (juce::Colours::white.withAlpha (0.35f));
    g.fillEllipse (lente.withSizeKeepingCentre (lente.getWidth() * 0.35f, lente.getHeight() * 0.35f)
                       .translated (-lente.getWidth() * 0.15f, -lente.getHeight() * 0.15f));
}

// The pedal's name on a plate screwed to the body.
void desenharPlaca (juce::Graphics& g, juce::Rectangle<float> placa, const juce::String& nome, juce::Colour corpo)
{
    // clara speaks of the plate, not the body: a dark body gets a light plate with dark letters,
    // and a light body the reverse. The 0.55 limit is the one desenharPedal uses for its ink, so
    // plate and labels switch together.
    const auto clara = corpo.getPerceivedBrightness() < 0.55f;
    const auto fundo = clara ? juce::Colour (0xffeee8d8) : juce::Colour (0xff1a1a1a);
    const auto canto = placa.getHeight() * 0.18f;

    g.setColour (juce::Colours::black.withAlpha (0.35f));
    g.fillRoundedRectangle (placa.translated (0, placa.getHeight() * 0.06f), canto);
    g.setGradientFill (juce::ColourGradient (fundo.brighter (0.15f), placa.getTopLeft(), fundo.darker (0.2f),
                                             placa.getBottomLeft(), false));
    g.fillRoundedRectangle (placa, canto);
    g.setColour (fundo.darker (0.6f));
    g.drawRoundedRectangle (placa, canto, juce::jmax (0.5f, placa.getHeight() * 0.03f));

    g.setColour (clara ? juce::Colour (0xff1c1b1a) : juce::Colour (0xffeee8d8));
    g.setFont (fonte (placa.getHeight() * 0.56f));
    // The name stays on one line: it is squeezed to as little as 0.6 of its width before it is cut
    // short. The side margin follows the plate's height, which keeps text off the round corners.
    g.drawFittedText (nome, placa.reduced (placa.getHeight() * 0.25f, 0).toNearestInt(), juce::Justification::centred, 1, 0.6f);
}

// A row of labelled knobs in `faixa`, the labels under them.
void desenharBotoes (juce::Graphics& g, juce::Rectangle<float> faixa, const juce::StringArray& rotulos, juce::Colour tinta)
{
    // At least 1, so that an empty list of labels does not divide by zero below; the loop then
    // draws nothing.
    const auto n = juce::jmax (1, rotulos.size());
    const auto passo = faixa.getWidth() / (float) n;
    // The smaller of two limits wins, so knobs neither touch their neighbours nor outgrow the
    // band; knob and label together are 3 raio high. On a 150 x 225 pedal the band is 106.5 x 54:
    // two knobs get 18.4 from the height, four get 9.6 from the width.
    const auto raio = juce::jmin (passo * 0.36f, faixa.getHeight() * 0.34f);
    // The angles come from the index alone, with no random numbers, so the same pedal gives the
    // same picture on each run. The factor for i = 0 to 4 is 2, 3, 0, 1, 2, which makes 0.6, 1.5,
    // -1.2, -0.3 and 0.6 radians.
    for (int i = 0; i < rotulos.size(); ++i)
    {
        const juce::Point<float> c { faixa.getX() + passo * ((float) i + 0.5f), faixa.getY() + raio * 1.05f };
        // Each knob set somewhere else, as a player would have left them.
        desenharBotao (g, c, raio, -1.2f + 0.9f * (float) ((i * 5 + 2) % 4));
        g.setColour (tinta);
        // Limited by the cell as well as the knob, so long labels in narrow cells start small
        // before the fitting squeezes them.
        g.setFont (fonte (juce::jmin (raio * 0.62f, passo * 0.2f)));
        g.drawFittedText (rotulos[i], juce::Rectangle<float> (passo, raio * 0.8f)
                                          .withCentre (c.translated (0, raio * 1.55f)).toNearestInt(),
                          juce::Justification::centred, 1, 0.7f);
    }
}

// Layers go down in order, each over the last: body, screws, knobs, plate, jacks, lamp, switch.
// Jack and lamp positions are fractions of the whole picture r, while knobs and plate are laid out
// from the painted face; mixing the two would shift the sockets away from the points the sheet
// gives.
void desenharPedal (juce::Graphics& g, juce::Rectangle<float> r, const Aparencia& a)
{
    const auto w = r.getWidth(), h = r.getHeight();
    // A 150 x 225 picture gives 150, and so does a 300 x 225 one: extra width spreads the parts
    // out but does not blow up corners, screws or jacks.
    const auto u = juce::jmin (w, h / 1.5f); // one "pedal width", for pictures of any shape
    // The margin left around the body is not painted, so it stays transparent in the finished
    // picture.
    const auto corpo = r.reduced (w * 0.05f, h * 0.012f);
    const auto canto = u * 0.08f;
    const auto cor = a.cor;

    // Die-cast body: painted face, a lit top edge and a darker lower rim.
    g.setColour (cor.darker (1.2f));
    g.fillRoundedRectangle (corpo, canto);
    const auto face = corpo.reduced (u * 0.015f);
    g.setGradientFill (juce::ColourGradient (cor.brighter (0.28f), face.getTopLeft(), cor.darker (0.35f), face.getBottomRight(),
                                             false));
    g.fillRoundedRectangle (face, canto * 0.9f);
    g.setColour (juce::Colours::white.withAlpha (0.22f));
    g.drawRoundedRectangle (face.reduced (u * 0.01f), canto * 0.85f, juce::jmax (0.5f, u * 0.012f));

    // The signs push each corner towards the middle of the face, by 0.065 u on both axes, which is
    // 9.75 pixels when u is 150.
    for (auto p : { face.getTopLeft(), face.getTopRight(), face.getBottomLeft(), face.getBottomRight() })
        desenharParafuso (g, p + juce::Point<float> (p.x < face.getCentreX() ? 1.0f : -1.0f,
                                                     p.y < face.getCentreY() ? 1.0f : -1.0f) * (u * 0.065f),
                          u * 0.028f);

    // The ink for labels painted straight on the body, light on dark and dark on light.
    const auto tinta = cor.getPerceivedBrightness() < 0.55f ? juce::Colour (0xffeee8d8) : juce::Colour (0xff1c1b1a);
    desenharBotoes (g, { face.getX() + u * 0.08f, face.getY() + h * 0.05f, face.getWidth() - u * 0.16f, h * 0.24f },
                    a.botoes, tinta);

    // The plate takes the height from 0.37 to 0.50 of the picture, between the knob band above it
    // and the switch centred at 0.82.
    desenharPlaca (g, { face.getX() + face.getWidth() * 0.14f, r.getY() + h * 0.37f, face.getWidth() * 0.72f, h * 0.13f },
                   a.nome, cor);

    // Jacks where the sheet puts the cable's plug, the input mirrored on the
    // other side; a splitter has two outputs, a merger two inputs.
    const auto raioJack = u * 0.055f;
    // A sheet jack at 0.1 and one at 0.9 both give 0.9 here, so the output lands on the right
    // whichever side the sheet names. The input then sits at 0.1, at the same height.
    const auto xSaida = juce::jmax (a.jack.x, 1.0f - a.jack.x); // the signal leaves on the right
    const auto jackDireito = juce::Point<float> (r.getX() + w * xSaida, r.getY() + h * a.jack.y);
    const auto jackEsquerdo = juce::Point<float> (r.getX() + w * (1.0f - xSaida), jackDireito.y);
    // Offset of the second socket on routers: 0.17 of the height, about 38 pixels on a picture 225
    // high.
    const auto abaixo = juce::Point<float> (0, h * 0.17f);
    // Any other papel, an empty one included, falls to the last branch and gets one input and one
    // output.
    if (a.papel == "divisor")
    {
        desenharJack (g, jackEsquerdo, raioJack, "IN", tinta, face);
        desenharJack (g, jackDireito, raioJack, "A", tinta, face);
        desenharJack (g, jackDireito + abaixo, raioJack, "B", tinta, face);
    }
    else if (a.papel == "juncao")
    {
        desenharJack (g, jackEsquerdo, raioJack, "A", tinta, face);
        desenharJack (g, jackEsquerdo + abaixo, raioJack, "B", tinta, face);
        desenharJack (g, jackDireito, raioJack, "OUT", tinta, face);
    }
    else
    {
        desenharJack (g, jackEsquerdo, raioJack, "IN", tinta, face);
        desenharJack (g, jackDireito, raioJack, "OUT", tinta, face);
    }

    // Both coordinates must be zero or more. The absent point is (-1, -1), which would otherwise
    // put a lamp outside the picture.
    if (a.lampada.x >= 0 && a.lampada.y >= 0)
        desenharLed (g, { r.getX() + w * a.lampada.x, r.getY() + h * a.lampada.y }, u * 0.045f);

    desenharPisante (g, { r.getCentreX(), r.getY() + h * 0.82f }, u * 0.13f);
}

// Tolex-covered box with rounded corners and metal corner caps.
void desenharCaixa (juce::Graphics& g, juce::Rectangle<float> caixa, juce::Colour tolex, float u)
{
    // u comes from the caller rather than from caixa, so the head and the cabinet of one amplifier
    // get equal corners and caps though their heights differ.
    g.setColour (tolex.darker (1.5f));
    g.fillRoundedRectangle (caixa, u * 0.035f);
    g.setGradientFill (juce::ColourGradient (tolex.brighter (0.15f), caixa.getTopLeft(), tolex.darker (0.3f),
                                             caixa.getBottomLeft(), false));
    // Slightly smaller than the dark shape beneath it, which is left showing as a thin rim.
    g.fillRoundedRectangle (caixa.reduced (u * 0.008f), u * 0.03f);

    // Tolex grain.
    g.setColour (juce::Colours::black.withAlpha (0.06f));
    // One faint line in every three pixel rows, held in from the sides. The spacing is in pixels,
    // so the grain does not coarsen on bigger pictures.
    for (auto y = caixa.getY() + 2.0f; y < caixa.getBottom() - 1.0f; y += 3.0f)
        g.drawHorizontalLine ((int) y, caixa.getX() + 2.0f, caixa.getRight() - 2.0f);

    // Each p is the upper left corner of a cap, hence the shifts by lado: without them the caps at
    // the right and bottom would lie outside the box.
    const auto lado = u * 0.055f;
    g.setColour (juce::Colour (0xff9a9a9a));
    for (auto p : { caixa.getTopLeft(), caixa.getTopRight().translated (-lado, 0), caixa.getBottomLeft().translated (0, -lado),
                    caixa.getBottomRight().translated (-lado, -lado) })
        g.fillRoundedRectangle ({ p.x, p.y, lado, lado }, lado * 0.3f);
}

// Speaker cloth with the maker's weave and the name on a logo plate.
void desenharTela (juce::Graphics& g, juce::Rectangle<float> tela, const juce::String& nome, juce::Colour tolex, float u)
{
    const auto pano = tolex.getPerceivedBrightness() > 0.5f ? juce::Colour (0xff5a4a36) : juce::Colour (0xff2e2b28);
    g.setGradientFill (juce::ColourGradient (pano.brighter (0.15f), tela.getTopLeft(), pano.darker (0.4f), tela.getBottomRight(),
                                             false));
    g.fillRoundedRectangle (tela, u * 0.02f);

    // The weave lines begin and end beyond the cloth, so they are clipped to it. The state has to
    // be restored before the frame and the logo, or the clip would go on for everything drawn
    // later.
    g.saveState();
    g.reduceClipRegion (tela.toNearestInt());
    g.setColour (juce::Colours::white.withAlpha (0.07f));
    // The lines rise at 45 degrees, so the first must start one cloth height to the left to cover
    // the upper left corner. For a cloth 100 high at x = 0, the line starting at -100 reaches the
    // top at 0.
    for (auto t = tela.getX() - tela.getHeight(); t < tela.getRight(); t += 4.0f)
        g.drawLine (t, tela.getBottom(), t + tela.getHeight(), tela.getY(), 1.0f);
    g.setColour (juce::Colours::black.withAlpha (0.12f));
    // The mirrored set leans left, so it runs one cloth height past the right edge for the same
    // reason.
    for (auto t = tela.getX(); t < tela.getRight() + tela.getHeight(); t += 4.0f)
        g.drawLine (t, tela.getBottom(), t - tela.getHeight(), tela.getY(), 1.0f);
    g.restoreState();

    g.setColour (juce::Colours::black.withAlpha (0.5f));
    g.drawRoundedRectangle (tela, u * 0.02f, juce::jmax (1.0f, u * 0.012f));

    // Logo in script-like italics on the cloth's upper left.
    const auto logo = juce::Rectangle<float> (tela.getX() + tela.getWidth() * 0.07f, tela.getY() + tela.getHeight() * 0.06f,
                                              tela.getWidth() * 0.62f, juce::jmax (6.0f, u * 0.13f));
    g.setColour (juce::Colour (0xffe9dcc0));
    g.setFont (fonte (logo.getHeight() * 0.85f).italicised());
    g.drawFittedText (nome, logo.toNearestInt(), juce::Justification::centredLeft, 1, 0.6f);
}

// The control panel of an amplifier: jack, knobs and pilot lamp.
void desenharPainel (juce::Graphics& g, juce::Rectangle<float> painel, const Aparencia& a, juce::Rectangle<float> r, float u)
{
    // The panel contrasts with the covering: dark with light ink on a light amplifier, and a light
    // panel with dark ink on a dark one.
    const auto clara = a.cor.getPerceivedBrightness() > 0.5f;
    const auto fundo = clara ? juce::Colour (0xff1d1c1b) : juce::Colour (0xffc9b98a);
    const auto tinta = clara ? juce::Colour (0xffe9e4da) : juce::Colour (0xff1c1b1a);
    g.setGradientFill (juce::ColourGradient (fundo.brighter (0.25f), painel.getTopLeft(), fundo.darker (0.25f),
                                             painel.getBottomLeft(), false));
    g.fillRoundedRectangle (painel, u * 0.015f);
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    g.drawRoundedRectangle (painel, u * 0.015f, juce::jmax (0.5f, u * 0.008f));

    // Jack and lamp are fractions of the whole picture r, not of the panel, so the drawn socket
    // falls on the sheet's point whatever the panel's size.
    const juce::Point<float> jack { r.getX() + r.getWidth() * a.jack.x, r.getY() + r.getHeight() * a.jack.y };
    const auto lampada = juce::Point<float> (r.getX() + r.getWidth() * a.lampada.x, r.getY() + r.getHeight() * a.lampada.y);
    // lampada was worked out even for an absent lamp, where it lies outside the picture, so each
    // use of it below depends on this test.
    const auto temLampada = a.lampada.x >= 0 && a.lampada.y >= 0;

    // The knobs fill the panel between the jack and the lamp.
    auto faixa = painel.reduced (painel.getHeight() * 0.08f);
    // setLeft keeps the right edge in place, so the band shrinks instead of moving. On the default
    // 320 x 160 amplifier with the default jack, the panel is 46.5 high and the jack at x = 32, so
    // the knobs start at about 46 instead of 13.
    faixa.setLeft (juce::jmax (faixa.getX(), jack.x + painel.getHeight() * 0.3f));
    if (temLampada)
        faixa.setRight (juce::jmin (faixa.getRight(), lampada.x - painel.getHeight() * 0.25f));
    desenharBotoes (g, faixa, a.botoes, tinta);

    // Its size follows u but is capped by the panel's height, so that a thin panel still has room
    // for the socket and its label.
    desenharJack (g, jack, juce::jmin (u * 0.045f, painel.getHeight() * 0.16f), "INPUT", tinta, painel);
    if (temLampada)
    {
        const auto raio = juce::jmin (u * 0.04f, painel.getHeight() * 0.14f);
        desenharLed (g, lampada, raio);
    }
}

void desenharAmp (juce::Graphics& g, juce::Rectangle<float> r, const Aparencia& a)
{
    // The shorter side sets the scale of corners, caps and lines, so a very long or very tall
    // picture does not get oversized ones.
    const auto u = juce::jmin (r.getWidth(), r.getHeight());
    // Room kept free under the boxes for the feet, which are painted last.
    const auto pes = r.getHeight() * 0.025f;
    const auto tudo = r.withTrimmedBottom (pes);

    // Taller than wide: a head on a cabinet; otherwise a combo.
    if (r.getHeight() > r.getWidth() * 0.9f)
    {
        // The switch comes a little before the height equals the width: a 300 wide picture counts
        // as tall from just above 270. At 300 x 400 the feet take 10, the head 117, a gap 3.9 and
        // the cabinet the remaining 269.1.
        const auto cabeca = tudo.withHeight (tudo.getHeight() * 0.3f);
        const auto gabinete = tudo.withTrimmedTop (cabeca.getHeight() + tudo.getHeight() * 0.01f);
        desenharCaixa (g, cabeca, a.cor, u);
        desenharCaixa (g, gabinete, a.cor, u);
        desenharPainel (g, cabeca.reduced (u * 0.05f, cabeca.getHeight() * 0.16f), a, r, u);
        desenharTela (g, gabinete.reduced (u * 0.065f), a.nome, a.cor, u);

        // The handle on top of the head.
        g.setColour (juce::Colour (0xff111111));
        g.fillRoundedRectangle (cabeca.withSizeKeepingCentre (cabeca.getWidth() * 0.3f, u * 0.03f)
                                    .withY (cabeca.getY() + u * 0.004f), u * 0.012f);
    }
    else
    {
        desenharCaixa (g, tudo, a.cor, u);
        // Inside the covering the panel takes the top 34 percent and the cloth starts at 40, which
        // leaves a strip of covering between them.
        const auto dentro = tudo.reduced (u * 0.06f);
        desenharPainel (g, dentro.withHeight (dentro.getHeight() * 0.34f), a, r, u);
        desenharTela (g, dentro.withTrimmedTop (dentro.getHeight() * 0.4f), a.nome, a.cor, u);
    }

    // The feet reach half a pes up over the box, so their rounded tops leave no gap beneath it.
    // They span 0.08 to 0.18 and 0.82 to 0.92 of the width, the same distance from either side.
    g.setColour (juce::Colour (0xff0c0c0c));
    for (auto x : { 0.08f, 0.82f })
        g.fillRoundedRectangle ({ r.getX() + r.getWidth() * x, r.getBottom() - pes * 1.5f, r.getWidth() * 0.1f, pes * 1.5f },
                                pes * 0.5f);
}

// Soft shapes under strong grain: like a photograph, it leaves the PNG
// encoder little to squeeze (800 x 1200 comes to about 2.7 MB).
int gerarFotografia (char** argv)
{
    // main has checked the count, so argv[2] to argv[5] exist. atoi gives 0 for text that is no
    // number, and the limit turns that into 1, so the image is never empty.
    const int largura = juce::jlimit (1, 4000, std::atoi (argv[2]));
    const int altura = juce::jlimit (1, 4000, std::atoi (argv[3]));
    // Colours, shapes and grain all draw on this one generator in turn, so one more or one fewer
    // call changes all that follows for the same seed.
    juce::Random aleatorio (std::atoi (argv[4]));
    const auto saida = juce::File (juce::String (juce::CharPointer_UTF8 (argv[5])));

    // Not cleared on creation, since fillAll below covers every pixel.
    juce::Image foto (juce::Image::RGB, largura, altura, false);
    {
        // The block ends the Graphics before the pixels are opened directly below, so all drawing
        // is finished by then.
        juce::Graphics g (foto);
        const auto r = foto.getBounds().toFloat();
        const auto cor = [&] { return juce::Colour ((juce::uint8) aleatorio.nextInt (256), (juce::uint8) aleatorio.nextInt (256),
                                                    (juce::uint8) aleatorio.nextInt (256)); };
        g.setGradientFill (juce::ColourGradient (cor(), r.getTopLeft(), cor(), r.getBottomRight(), false));
        g.fillAll();
        for (int i = 0; i < 12; ++i)
        {
            const auto raio = r.getWidth() * (0.2f + 0.5f * aleatorio.nextFloat());
            const juce::Point<float> c { r.getWidth() * aleatorio.nextFloat(), r.getHeight() * aleatorio.nextFloat() };
            // A radial gradient that fades to full transparency at the circle's edge, so the
            // shapes melt into each other without an outline.
            g.setGradientFill (juce::ColourGradient (cor().withAlpha (0.7f), c, cor().withAlpha (0.0f), c.translated (raio, 0), true));
            g.fillEllipse (juce::Rectangle<float> (2 * raio, 2 * raio).withCentre (c));
        }
    }
    {
        juce::Image::BitmapData pixels (foto, juce::Image::BitmapData::readWrite);
        for (int y = 0; y < altura; ++y)
            for (int x = 0; x < largura; ++x)
                for (int c = 0; c < 3; ++c)
                {
                    // All three bytes of a pixel are treated alike, so their order in memory does
                    // not matter.
                    auto& v = pixels.getPixelPointer (x, y)[c];
                    // nextInt (97) gives 0 to 96, so the grain is -48 to 48. The sum is an int and
                    // is limited before the cast: 250 + 30 becomes 255, where a bare cast would
                    // wrap it to 24.
                    v = (juce::uint8) juce::jlimit (0, 255, v + aleatorio.nextInt (97) - 48);
                }
    }

    juce::MemoryOutputStream png;
    // A temporary file made for a target lies in the target's folder, so the last step is a move
    // and not a copy across disks.
    juce::TemporaryFile temporario (saida);
    // The steps stop at the first failure, so the target is replaced only after encoding and
    // writing both worked. The && chain binds tighter than ?:, which makes success 0 and any
    // failure 1, the exit code main returns.
    return juce::PNGImageFormat().writeImageToStream (foto, png)
        && temporario.getFile().replaceWithData (png.getData(), png.getDataSize())
        && temporario.overwriteTargetFileWithTemporary() ? 0 : 1;
}
} // namespace

// Exit codes: 0 when the picture is in place, 1 when encoding or writing failed, 2 for a wrong
// number of arguments.
int main (int argc, char** argv)
{
    if (argc == 6 && juce::String (argv[1]) == "--fotografia")
    {
        juce::ScopedJuceInitialiser_GUI juce;
        return gerarFotografia (argv);
    }

    if (argc != 4)
    {
        std::cerr << "uso: zirvano_gerar_foto <ficha.json> <sonda.json> <saida.png>\n";
        return 2;
    }

    // Created before any font or image and so destroyed after them, as JUCE's graphics classes
    // need it alive while they are in use.
    juce::ScopedJuceInitialiser_GUI juce;

    // A file that is missing or does not parse gives an empty var. Lookups in it are empty too, so
    // the defaults below apply and a picture is still made.
    const auto ficha = juce::JSON::parse (juce::File (juce::String (juce::CharPointer_UTF8 (argv[1]))).loadFileAsString());
    const auto sonda = juce::JSON::parse (juce::File (juce::String (juce::CharPointer_UTF8 (argv[2]))).loadFileAsString());
    const auto saida = juce::File (juce::String (juce::CharPointer_UTF8 (argv[3])));

    // The sheet alone decides whether this is an amplifier, ignoring case and outer spaces. It
    // also overrides the "papel" of the sonda below.
    const auto amp = ficha["tipo"].toString().trim().equalsIgnoreCase ("amp");

    Aparencia a;
    a.nome = ficha.hasProperty ("nome") ? ficha["nome"].toString() : juce::String ("?");
    // The text is hexadecimal with alpha first, as in ff4a6a8a.
    a.cor = sonda.hasProperty ("cor") ? juce::Colour::fromString (sonda["cor"].toString()) : juce::Colour (0xff4a6a8a);
    a.papel = amp ? juce::String ("amp") : sonda["papel"].toString();
    a.botoes = botoesDe (sonda);
    a.jack = ponto (ficha["jack"], { 0.1f, 0.2f }); // the catalogue's defaults
    // The negative default stands for no lamp, which the drawing functions test for.
    a.lampada = ponto (ficha["lampada"], { -1.0f, -1.0f });

    int largura = amp ? 320 : 150, altura = amp ? 160 : 225;
    // Only an array of exactly two replaces the default size, and each side is held between 1 and
    // 2000 pixels.
    if (auto* t = sonda["tamanhoFoto"].getArray(); t != nullptr && t->size() == 2)
    {
        largura = juce::jlimit (1, 2000, (int) t->getReference (0));
        altura = juce::jlimit (1, 2000, (int) t->getReference (1));
    }

    // Cleared to transparent, because the shapes do not cover the margins and corners.
    juce::Image foto (juce::Image::ARGB, largura, altura, true);
    {
        juce::Graphics g (foto);
        g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
        const auto r = foto.getBounds().toFloat();
        if (amp)
            desenharAmp (g, r, a);
        else
            desenharPedal (g, r, a);
    }

    juce::MemoryOutputStream png;
    if (! juce::PNGImageFormat().writeImageToStream (foto, png))
        return 1;

    // Written whole and then moved, so a build never sees half a picture.
    juce::TemporaryFile temporario (saida);
    if (! temporario.getFile().replaceWithData (png.getData(), png.getDataSize()) || ! temporario.overwriteTargetFileWithTemporary())
        return 1;
    return 0;
}
