// The whole board in one pass: the room, the amplifier slots, the plate with
// its jack sockets, the hint, the cables and the pedals, the empty-board
// texts, the drawer and, on top, whatever the player is dragging. Where the
// platform allows, the first four come from the background's image.

#include "Arredondar.h"
#include "BoardView.h"

#include <cmath>

namespace
{
using Estilo = PinturaBoard::Estilo;

juce::ColourGradient vertical (juce::Colour cima, float yCima, juce::Colour baixo, float yBaixo)
{
    return { cima, 0.0f, yCima, baixo, 0.0f, yBaixo, false };
}

// A radial gradient from `cor` at the centre to the same colour fully
// transparent at `raio`, over `area`. Beyond the rim it adds nothing, so only
// the part of the area within the rim's square is filled.
void luz (juce::Graphics& g, juce::Rectangle<float> area, juce::Point<float> centro, float raio, juce::Colour cor)
{
    if (raio <= 0.0f)
        return;
    const auto alcance = area.getIntersection (juce::Rectangle<float> (2 * raio, 2 * raio).withCentre (centro));
    if (alcance.isEmpty())
        return;
    g.setGradientFill ({ cor, centro.x, centro.y, cor.withAlpha ((juce::uint8) 0), centro.x + raio, centro.y, true });
    g.fillRect (alcance);
}

// A jack socket with its label just above it.
void tomada (juce::Graphics& g, PinturaBoard& p, juce::Rectangle<float> J, const juce::String& rotulo)
{
    const RecorteLocal recorte (g, J.getUnion ({ J.getCentreX() - 36.0f, J.getY() - 16.0f, 72.0f, 14.0f }).expanded (1.0f));
    g.setGradientFill ({ juce::Colour (0xff9c9c9c), J.getX(), J.getY(), juce::Colour (0xff4a4a4a), J.getRight(), J.getBottom(),
                         false });
    g.fillRoundedRectangle (J, 3.0f);

    g.setColour (juce::Colour (0xff101010));
    g.fillEllipse (juce::Rectangle<float> (10.0f, 10.0f).withCentre (J.getCentre()));

    g.setColour (juce::Colour (0xff9a948a));
    g.setFont (p.fonte (Estilo::negrito, 9.5f));
    g.drawText (rotulo, juce::Rectangle<int> (arredondar (J.getCentreX() - 35.0f), arredondar (J.getY() - 15.0f), 70, 12),
                juce::Justification::centred, true);
}

// Leaves out of the clip the pixels that an opaque fill drawn later will
// cover whatever lies under them.
void excluir (juce::Graphics& g, const std::vector<juce::Rectangle<int>>& cobertos)
{
    for (auto& r : cobertos)
        g.excludeClipRegion (r);
}
} // namespace

void BoardView::paint (juce::Graphics& g)
{
    // Every pedal's base is opaque: what lies under it need not be drawn.
    // Not so in the background's image, which outlives the pedals' places.
    pintura.cobertosPelosPedais.clear();
    const float escala = g.getInternalContext().getPhysicalPixelScaleFactor();
    if (FundoDoBoard::serveEscala (escala))
    {
        const auto chave = chaveDoFundo (escala);
        if (! fundo.serve (chave))
        {
            {
                juce::Graphics gf (fundo.refazer (chave));
                gf.addTransform (juce::AffineTransform::scale (escala));
                desenharFundo (gf);
            }
            fundo.acharTranslucidas();
        }
        const auto& linhas = fundo.translucidas();
        // The drawer's band, opaque on whole pixels, is drawn over whatever
        // lies there, so the background need not be: neither copied nor, where
        // the plate's shadow fades out over nothing, painted anew.
        const bool gavetaCobre = ImagemDaGaveta::serve (areaGaveta, escala);
        const auto soGaveta = areaGaveta.toNearestInt();
        {
            juce::Graphics::ScopedSaveState estado (g);
            for (auto& r : linhas)
                g.excludeClipRegion (r);
            if (gavetaCobre)
                g.excludeClipRegion (soGaveta);
            desenharNoPixel (g, fundo.copia(), getLocalBounds().toFloat());
        }
        if (! linhas.isEmpty())
        {
            juce::Graphics::ScopedSaveState estado (g);
            if (g.reduceClipRegion (linhas))
            {
                if (gavetaCobre)
                    g.excludeClipRegion (soGaveta);
                if (! g.isClipEmpty())
                    desenharFundo (g);
            }
        }
    }
    else
    {
        for (int i = 0; i < (int) itens.size(); ++i)
            if (i != arrastado)
                pixelsInteirosDentro (itens[(size_t) i].retAtual.translated (0.0f, 4.0f), 7.0f, pintura.cobertosPelosPedais);
        desenharFundo (g);
    }

    desenharCabos (g, true);
    for (int i = 0; i < (int) itens.size(); ++i)
        if (i != arrastado)
            desenharPedal (g, itens[(size_t) i], itens[(size_t) i].retAtual, false, i == pedalSobMouse);
    desenharCabos (g, false);

    if (itens.empty())
        desenharTextosDoBoardVazio (g);

    desenharGaveta (g);
    desenharArrasto (g);
    pintura.sombras.podar();
}

void BoardView::desenharFundo (juce::Graphics& g)
{
    // The plate and the amplifiers' photos are opaque: what lies under them
    // need not be drawn.
    pintura.cobertosPelaPlaca.clear();
    pixelsInteirosDentro (areaPedais, 10.0f, pintura.cobertosPelaPlaca);
    {
        // The pedals' bases lie on the plate; the amplifiers' photos hide
        // the floor behind them.
        juce::Graphics::ScopedSaveState estado (g);
        excluir (g, pintura.cobertosPelaPlaca);
        const float escala = g.getInternalContext().getPhysicalPixelScaleFactor();
        for (int i = 0; i < 2; ++i)
            if (const auto amp = cobertoPeloAmp (i, escala); ! amp.isEmpty())
                g.excludeClipRegion (amp);
        desenharSala (g);
    }
    desenharAmp (g, 0);
    desenharAmp (g, 1);
    desenharBoard (g);

    const auto P = areaPedais;
    g.setColour (juce::Colour (0x47ffffff));
    g.setFont (pintura.fonte (Estilo::normal, 11.0f));
    g.drawText (pintura.textos.dica,
                juce::Rectangle<int> (arredondar (P.getX()), arredondar (P.getBottom() - 1.0f), arredondar (P.getWidth()), 18),
                juce::Justification::centred, true);
}

void BoardView::desenharSala (juce::Graphics& g)
{
    const auto B = areaBoard;
    const float x = B.getX(), w = B.getWidth(), h = B.getHeight(), fundo = B.getBottom();
    const float S = B.getY() + 0.3f * h;

    // Wall, with its panels.
    g.setGradientFill (vertical (juce::Colour (0xff1c1a19), B.getY(), juce::Colour (0xff0d0c0c), S));
    g.fillRect (x, B.getY(), w, std::max (0.3f * h, 0.0f));
    g.setColour (juce::Colour (0x59000000));
    for (float px = x + 24.0f; px < B.getRight(); px += 48.0f)
        g.fillRect (px, B.getY(), 2.0f, std::max (0.3f * h, 0.0f));
    g.setColour (juce::Colour (0x06ffffff));
    for (float px = x + 26.0f; px < B.getRight(); px += 48.0f)
        g.fillRect (px, B.getY(), 1.0f, std::max (0.3f * h, 0.0f));

    // Wooden floor: boards in perspective, seams closer together far away.
    g.setGradientFill (vertical (juce::Colour (0xff1a120c), S, juce::Colour (0xff2e2017), fundo));
    g.fillRect (x, S, w, fundo - S);
    {
        const RecorteLocal recorte (g, { x, S - 1.0f, w, fundo - S + 2.0f });
        g.setColour (juce::Colour (0x47000000));
        const float c = x + w / 2.0f;
        for (int i = -14; i <= 14; ++i)
            g.drawLine (c + (float) i * w / 26.0f, S, c + (float) i * w / 9.0f, fundo, 1.2f);
    }
    if (w > 0.0f)
    {
        g.setColour (juce::Colour (0x1f000000));
        for (float t = 0.08f; t < 1.0f; t = 1.05f * t + 0.11f)
            g.fillRect (x, std::trunc (S + (fundo - S) * t * t), w, 1.0f);
    }
    g.setGradientFill (vertical (juce::Colour (0xb2000000), S, juce::Colour (0x00000000), S + 26.0f));
    g.fillRect (x, S, w, 26.0f);

    // Warm lamps over the board and over the amplifiers, then the vignette.
    const juce::Colour ambar (0xffffb43c);
    luz (g, B, { areaPedais.getX() + 0.3f * areaPedais.getWidth(), B.getY() }, 0.9f * h, ambar.withAlpha ((juce::uint8) 0x17));
    luz (g, B, { areaPedais.getX() + 0.75f * areaPedais.getWidth(), B.getY() }, 0.8f * h, ambar.withAlpha ((juce::uint8) 0x12));
    luz (g, B, { areaAmps.getX() + 0.5f * areaAmps.getWidth(), B.getY() }, 0.75f * h, ambar.withAlpha ((juce::uint8) 0x1a));

    const auto centro = B.getCentre();
    g.setGradientFill ({ juce::Colour (0x00000000), centro.x, centro.y, juce::Colour (0x8c000000), x, B.getY(), true });
    g.fillRect (B);
}

void BoardView::desenharBoard (juce::Graphics& g)
{
    const auto P = areaPedais;

    // Bed of the rails, inside the plate.
    const juce::Rectangle<float> R { P.getX() + 30.0f, P.getY() + 12.0f, std::max (P.getWidth() - 60.0f, 0.0f),
                                     std::max (P.getHeight() - 24.0f, 0.0f) };
    {
        // The shadow's middle lies under the plate.
        juce::Graphics::ScopedSaveState estado (g);
        excluir (g, pintura.cobertosPelaPlaca);
        juce::DropShadow (juce::Colour (0xbf000000), 30, { 0, 16 }).drawForRectangle (g, arredondar (P));
    }

    {
        const RecorteLocal recorte (g, P.expanded (1.0f));
        {
            // Not where the bed or a pedal's base will cover it.
            juce::Graphics::ScopedSaveState estado (g);
            pintura.cobertosPelaCama.clear();
            pixelsInteirosDentro (R, 4.0f, pintura.cobertosPelaCama);
            excluir (g, pintura.cobertosPelaCama);
            excluir (g, pintura.cobertosPelosPedais);
            g.setGradientFill (vertical (juce::Colour (0xff3a3b3e), P.getY(), juce::Colour (0xff1b1c1e), P.getBottom()));
            g.fillRoundedRectangle (P, 10.0f);
        }
        g.setColour (juce::Colour (0x1fffffff));
        g.drawRoundedRectangle (P.getX() + 1.0f, P.getY() + 1.0f, std::max (P.getWidth() - 2.0f, 0.0f),
                                std::max (P.getHeight() - 2.0f, 0.0f), 10.0f, 1.0f);

        {
            // The bed and its rails, not under the pedals.
            juce::Graphics::ScopedSaveState estado (g);
            excluir (g, pintura.cobertosPelosPedais);
            g.setColour (juce::Colour (0xff070707));
            g.fillRoundedRectangle (R, 4.0f);
            for (float y = R.getY() + 3.0f; y < R.getBottom() - 8.0f; y += 30.0f)
            {
                g.setGradientFill (vertical (juce::Colour (0xff222224), y, juce::Colour (0xff141415), y + 22.0f));
                g.fillRect (R.getX(), y, R.getWidth(), 22.0f);
            }
        }
        // The texture of every rail.
        g.setColour (juce::Colour (0x05ffffff));
        g.fillRectList (pintura.texturaDosTrilhos (R));
        if (R.getWidth() > 0.0f)
        {
            g.setColour (juce::Colour (0x0fffffff));
            for (float y = R.getY() + 3.0f; y < R.getBottom() - 8.0f; y += 30.0f)
                g.fillRect (R.getX(), std::trunc (y), R.getWidth(), 1.0f);
        }

        // The front lip.
        g.setGradientFill (vertical (juce::Colour (0xff4a4b4f), P.getBottom() - 9.0f, juce::Colour (0xff141416), P.getBottom()));
        g.fillRoundedRectangle ({ P.getX(), P.getBottom() - 9.0f, P.getWidth(), 9.0f }, 4.0f);
    }

    tomada (g, pintura, jackEntrada, pintura.textos.entrada);
    tomada (g, pintura, jackSaida, pintura.textos.saida);
}

void BoardView::desenharTextosDoBoardVazio (juce::Graphics& g)
{
    const auto P = areaPedais;
    const bool temPedais = ! proc.catalogo.pedais.isEmpty();

    g.setColour (juce::Colour (0xbfe9e4da));
    g.setFont (pintura.fonte (Estilo::negrito, 18.0f));
    g.drawText (temPedais ? pintura.textos.tituloComPedais : pintura.textos.tituloSemPedais,
                arredondar (P.withHeight (P.getHeight() / 2.0f)), juce::Justification::centredBottom, true);

    const int esquerda = arredondar (P.getX()) + 20;
    const int topo = arredondar (P.getY() + 0.5f * P.getHeight() + 8.0f);
    const int largura = std::max (arredondar (P.getWidth()) - 40, 0);
    const int altura = arredondar (std::max (P.getBottom() - (float) topo, 0.0f));
    g.setColour (juce::Colour (0xff9a948a));
    g.setFont (pintura.fonte (Estilo::normal, 13.5f));
    g.drawFittedText (temPedais ? pintura.textos.explicacaoComPedais : pintura.textos.explicacaoSemPedais,
                      { esquerda, topo, largura, altura }, juce::Justification::centredTop, 2);
}

juce::Rectangle<float> BoardView::retDoArrasto() const
{
    // 4 % larger than on the board, the same point under the mouse.
    const float H = 1.04f * alturaPedal;
    const auto canto = posMouse - pontoPega * (H / std::max (alturaPedal, 1.0f));
    return { canto.x, canto.y, aspectoArrastado * H, H };
}

const juce::String* BoardView::dicaDoArrasto() const
{
    if (arrastado >= 0 && sobreGaveta)
        return &pintura.textos.devolver;
    if (infoArrastada != nullptr && infoArrastada->amp)
        return ampAlvo == 0 ? &pintura.textos.usarAmp : ampAlvo == 1 ? &pintura.textos.ampDireito : &pintura.textos.levarAteVaga;
    return nullptr;
}

void BoardView::desenharArrasto (juce::Graphics& g)
{
    if (! arrastando || (arrastado < 0 && infoArrastada == nullptr))
        return;

    const auto r = retDoArrasto();
    if (juce::isPositiveAndBelow (arrastado, (int) itens.size()))
    {
        desenharPedal (g, itens[(size_t) arrastado], r, true, false);
    }
    else if (infoArrastada != nullptr)
    {
        Item solto;
        solto.imagem = imagemArrastada;
        solto.aspecto = aspectoArrastado;
        desenharPedal (g, solto, r, true, false);
    }

    const auto* dica = dicaDoArrasto();
    if (dica == nullptr)
        return;

    g.setColour (juce::Colour (0xffffb43c));
    g.setFont (pintura.fonte (Estilo::negrito, 13.0f));
    g.drawText (*dica, retDaDica (r), juce::Justification::centred, true);
}

juce::Rectangle<int> BoardView::retDaDica (juce::Rectangle<float> r)
{
    return { arredondar (r.getX() - 60.0f), arredondar (r.getY() - 22.0f), arredondar (std::max (r.getWidth() + 120.0f, 0.0f)), 20 };
}
