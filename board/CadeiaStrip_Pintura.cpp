// The chain strip's painting: the band, the wire, the input and output
// blocks, the amplifier positions, a box per pedal with its lamp and path
// badge, and the box being dragged.

#include "CadeiaStrip.h"

#include "Arredondar.h"
#include "Desenho.h"
#include "Fontes.h"

#include <algorithm>
#include <cmath>

namespace
{
using R = juce::Rectangle<float>;

constexpr float canto = 6.0f;
const juce::Colour ambar (0xffffb43c);
const juce::Colour apagado (0xff9a948a);

// Insets an outline by half a pixel on each side, so that a 1-pixel stroke, centred on its path,
// stays inside the box. A box from 116 to 223 gets an outline from 116.5 to 222.5, which paints
// exactly 116 to 223.
R semMeioPixel (R r)
{
    return { r.getX() + 0.5f, r.getY() + 0.5f, std::max (r.getWidth() - 1.0f, 0.0f), std::max (r.getHeight() - 1.0f, 0.0f) };
}

// The box colour of a slot: its photo's average colour, grey without a
// record, dulled while switched off.
juce::Colour corDaCaixa (const ZirvanoProcessor& proc, const Slot& s)
{
    const auto* info = proc.catalogo.porId (s.id);
    juce::Colour c (info != nullptr ? info->cor : 0xff505050);
    if (! s.ligado.load())
        c = c.withMultipliedSaturation (0.45f).withMultipliedBrightness (0.55f);
    return c;
}

// Keeps 80% of the distance to white: 100 becomes 131, 0 becomes 51 and 255 stays. The result
// never leaves the byte's range.
juce::uint8 clarear (juce::uint8 c) { return (juce::uint8) (255.0f - 0.8f * (255.0f - (float) c)); }
// Two thirds, rounded down: 200 becomes 133. The product is taken as int, so 255 * 2 does not
// wrap.
juce::uint8 escurecer (juce::uint8 c) { return (juce::uint8) ((int) c * 2 / 3); }

// Perceived brightness, 0 to 1.
float brilho (juce::Colour c)
{
    // The three weights add up to 1, so white gives 1 and a grey gives its own level: 0x50 is
    // about 0.31.
    const float r = c.getFloatRed(), g = c.getFloatGreen(), b = c.getFloatBlue();
    return std::sqrt (0.241f * r * r + 0.691f * g * g + 0.068f * b * b);
}

// A slot's box: gradient, outline, lamp, name and subtitle. `contraste`:
// dark texts on a light box (pedal boxes).
void caixaDeSlot (juce::Graphics& g, const ZirvanoProcessor& proc, const Slot& s, R r, bool destacada,
                  bool contraste, float alturaNome)
{
    const float x = r.getX(), y = r.getY(), w = r.getWidth(), h = r.getHeight();
    const auto cor = corDaCaixa (proc, s);
    const bool ligado = s.ligado.load();

    // The gradient runs from a lighter top to a darker bottom, both derived from the box colour,
    // so a switched-off box is dulled over its whole height.
    const juce::Colour cima (juce::Colour::fromRGBA (clarear (cor.getRed()), clarear (cor.getGreen()), clarear (cor.getBlue()), cor.getAlpha()));
    const juce::Colour baixo (juce::Colour::fromRGBA (escurecer (cor.getRed()), escurecer (cor.getGreen()), escurecer (cor.getBlue()), cor.getAlpha()));
    g.setGradientFill ({ cima, 0.0f, y, baixo, 0.0f, y + h, false });
    g.fillRoundedRectangle (r, canto);

    g.setColour (destacada ? ambar : juce::Colour (0xb2000000));
    g.drawRoundedRectangle (semMeioPixel (r), canto, destacada ? 1.6f : 1.0f);

    const float direita = x + w;
    // Lamp and halo share a centre 11.5 pixels in from the right edge and from the top, which is
    // also the centre of the 21-pixel square that botaoLiga tests. Move all three together, or
    // clicks will miss the lamp.
    if (ligado)
    {
        g.setColour (juce::Colour (0xffff3b2e));
        g.fillEllipse (direita - 16.0f, y + 7.0f, 9.0f, 9.0f);
        g.setColour (juce::Colour (0x59ff3b2e));
        g.fillEllipse (direita - 19.0f, y + 4.0f, 15.0f, 15.0f);
    }
    else
    {
        g.setColour (juce::Colour (0xff3a1210));
        g.fillEllipse (direita - 16.0f, y + 7.0f, 9.0f, 9.0f);
    }

    juce::Colour corNome (ligado ? 0xf2ffffff : 0x99ffffff), corSub (0x8cffffff);
    // The brightness tested is that of the dulled colour. Even a white box falls to about 0.55
    // when switched off, so dark texts appear only on boxes that are switched on.
    if (contraste && brilho (cor) > 0.6f)
    {
        corNome = juce::Colour (0xff1a1a1a);
        corSub = juce::Colour (0xff3a3a3a);
    }

    // Name and subtitle share the height less 4 pixels at each end. For h = 62 the name's area
    // ends about 36 pixels down, with its text at the bottom, and the subtitle runs from about 42
    // to 58.
    const float util = std::max (h - 8.0f, 0.0f);
    g.setColour (corNome);
    g.setFont (fontes::negrito (alturaNome));
    g.drawFittedText (s.nome,
                      arredondar (R { x + 6.0f, y + 4.0f, std::max (w - 12.0f, 0.0f), std::max (util - 0.35f * h, 0.0f) }),
                      juce::Justification::centredBottom, 1);

    // A missing plug-in is reported before the catalogue is asked; a loaded one without a record
    // gets an empty subtitle.
    juce::String sub;
    if (s.instancia == nullptr)
        sub = juce::String::fromUTF8 ("n\xc3\xa3o instalado");
    else if (const auto* info = proc.catalogo.porId (s.id))
        sub = info->descricao;
    g.setColour (corSub);
    g.setFont (fontes::padrao (10.0f));
    g.drawFittedText (sub,
                      arredondar (R { x + 6.0f, y + 4.0f + 0.62f * h, std::max (w - 12.0f, 0.0f), std::max (util - 0.62f * h, 0.0f) }),
                      juce::Justification::centredTop, 1);
}
} // namespace

void CadeiaStrip::paint (juce::Graphics& g)
{
    const float W = (float) getWidth(), H = (float) getHeight();

    g.setGradientFill ({ juce::Colour (0xff232325), 0.0f, 0.0f, juce::Colour (0xff141416), 0.0f, H, false });
    g.fillAll();
    g.setColour (juce::Colours::black);
    g.fillRect (0.0f, H - std::min (H, 1.0f), W, std::min (H, 1.0f));
    g.setColour (juce::Colour (0x0dffffff));
    g.fillRect (0.0f, 0.0f, W, 1.0f);

    // The chain may have changed length since the last calcular; the boxes are laid out again so
    // that each pedal has one.
    if (caixas.size() != proc.cadeia.size())
        calcular();

    // The wire, under the boxes.
    g.setColour (juce::Colour (0xff3b3a38));
    // Drawn as one bar from the input's centre to the output's; the blocks painted after it cover
    // it, leaving it to show in the gaps.
    const float x0 = caixaEntrada.getCentreX(), x1 = caixaSaida.getCentreX();
    g.fillRect (x0, caixaEntrada.getCentreY() - 1.5f, std::max (x1 - x0, 0.0f), 3.0f);

    pintarPonta (g, caixaEntrada, "ENTRADA", "baixo", false);
    pintarAmp (g, 0);
    if (estereo())
        pintarAmp (g, 1);
    // The literal is split because a hexadecimal escape takes every hex digit that follows: the D
    // and A would otherwise be read as part of \x8d.
    pintarPonta (g, caixaSaida, juce::String::fromUTF8 ("SA\xc3\x8d" "DA"), "DAW", false);

    const int n = (int) proc.cadeia.size();
    // The boxes all have one width, so the first gives the step; the 12 is entreCaixas of the
    // layout.
    const float passo = caixas.empty() ? 0.0f : caixas.front().getWidth() + 12.0f;
    for (int i = 0; i < (int) caixas.size() && i < n; ++i)
    {
        auto r = caixas[(size_t) i];
        if (arrastando)
        {
            if (i == pressionado)
                continue;
            // The boxes between the old and the new place close up by one step and open a gap at
            // the target. Dragging 1 to 3 moves boxes 2 and 3 left; dragging 3 to 1 moves boxes 1
            // and 2 right. Only the drawing shifts: caixas keeps its places, so mouseDrag goes on
            // comparing with fixed centres.
            if (pressionado < destino && i > pressionado && i <= destino)
                r = r.translated (-passo, 0.0f);
            else if (pressionado > destino && i >= destino && i < pressionado)
                r = r.translated (passo, 0.0f);
        }
        pintarCaixaDoPedal (g, i, r);
    }

    if (n == 0)
    {
        const float esquerda = caixaEntrada.getRight();
        g.setColour (apagado);
        g.setFont (fontes::padrao (13.0f));
        g.drawText ("nenhum pedal no board", arredondar (R { esquerda, 0.0f, caixaAmp.getX() - esquerda, H }),
                    juce::Justification::centred, true);
    }

    // Last, so that the dragged box lies over all the others.
    pintarArrastada (g);
}

void CadeiaStrip::pintarPonta (juce::Graphics& g, R r, const juce::String& titulo, const juce::String& subtitulo,
                               bool tracejada)
{
    g.setColour (juce::Colour (0xff1b1b1d));
    g.fillRoundedRectangle (r, canto);

    const auto borda = semMeioPixel (r);
    if (tracejada)
    {
        juce::Path contorno, tracos;
        contorno.addRoundedRectangle (borda, canto);
        const float padrao[] = { 4.0f, 3.0f };
        // The dashes, 4 pixels on and 3 off, come back as a closed outline, so they are filled and
        // not stroked.
        juce::PathStrokeType (1.2f).createDashedStroke (tracos, contorno, padrao, 2);
        g.setColour (juce::Colour (0x8cffb43c));
        g.fillPath (tracos);
    }
    else
    {
        g.setColour (juce::Colour (0xff4a4844));
        g.drawRoundedRectangle (borda, canto, 1.0f);
    }

    const float x = r.getX(), y = r.getY(), w = r.getWidth(), h = r.getHeight();
    g.setColour (juce::Colour (tracejada ? 0xccffb43c : 0xffe9e4da));
    g.setFont (fontes::negrito (12.5f));
    // Title and subtitle meet at 58% of the height, the title resting on that line and the
    // subtitle hanging from it.
    g.drawText (titulo, arredondar (R { x, y, w, 0.58f * h }), juce::Justification::centredBottom, true);
    g.setColour (apagado);
    g.setFont (fontes::padrao (10.5f));
    g.drawText (subtitulo, arredondar (R { x, y + 0.58f * h, w, 0.42f * h }), juce::Justification::centredTop, true);
}

void CadeiaStrip::pintarAmp (juce::Graphics& g, int k)
{
    const auto r = posicaoDoAmp (k);
    if (r.getWidth() <= 0.0f || r.getHeight() <= 0.0f)
        return;

    const juce::String rotulo = ! estereo() ? "AMP" : k == 0 ? "AMP L" : "AMP R";
    const Slot* s = proc.vagasAmp[(size_t) k].get();
    // An empty position still gets a dashed block, since a click on it opens the menu; the
    // subtitle tells an empty amplifier catalogue from a position merely left free.
    if (s == nullptr)
    {
        pintarPonta (g, r, rotulo, proc.catalogo.amps.isEmpty() ? "nenhum instalado" : "sem amplificador", true);
        return;
    }

    // The name shrinks with the box, up to 13: a single 104-pixel box reaches the limit, a stereo
    // half of 85 gets 11.9.
    caixaDeSlot (g, proc, *s, r, sobMouse == -2 - k, false, std::min (0.14f * r.getWidth(), 13.0f));
    g.setColour (juce::Colour (0xe6ffb43c));
    g.setFont (fontes::negrito (9.0f));
    g.drawText (rotulo, arredondar (r.reduced (7.0f, 5.0f)), juce::Justification::topLeft, true);
}

void CadeiaStrip::pintarCaixaDoPedal (juce::Graphics& g, int i, R r)
{
    // Boxes of no width: more pedals than the strip can show.
    if (r.getWidth() <= 0.0f || r.getHeight() <= 0.0f)
        return;

    const Slot* s = proc.cadeia[(size_t) i].get();
    if (s == nullptr)
        return;

    // The name is limited to 14, reached at a width of 87.5; a 60-pixel box gets 9.6.
    caixaDeSlot (g, proc, *s, r, sobMouse == i, true, std::min (0.16f * r.getWidth(), 14.0f));
    // A negative path means no badge. It is drawn after the box, in the top left corner, away from
    // the lamp.
    if (const int caminho = proc.caminhoDe (i); caminho >= 0)
        Desenho::etiquetaCaminho (g, { r.getX() + 4.0f, r.getY() + 4.0f, 16.0f, 16.0f }, caminho, false);
}

void CadeiaStrip::pintarArrastada (juce::Graphics& g)
{
    // The chain can shrink during a drag, so the pressed index is checked against both the boxes
    // and the chain before either is read.
    if (! arrastando || ! juce::isPositiveAndBelow (pressionado, (int) caixas.size())
        || ! juce::isPositiveAndBelow (pressionado, (int) proc.cadeia.size()))
        return;

    const auto& base = caixas[(size_t) pressionado];
    // The box follows the mouse sideways only, centred on it, and sits 2 pixels above the row to
    // look lifted.
    const R r { xArraste - base.getWidth() / 2.0f, base.getY() - 2.0f, base.getWidth(), base.getHeight() };

    g.setColour (juce::Colour (0x80000000));
    g.fillRoundedRectangle (r.translated (2.0f, 4.0f), canto);
    g.setColour (juce::Colour (0xe6ffb43c));
    g.fillRoundedRectangle (r, canto);

    g.setColour (juce::Colour (0xff1a1a1a));
    g.setFont (fontes::negrito (13.0f));
    g.drawFittedText (proc.cadeia[(size_t) pressionado]->nome, arredondar (r.reduced (6.0f)), juce::Justification::centred, 1);
}
