// One pedal of the board: its photo (or a placeholder), shadow, off-state
// dimming and outline, and under it the controls the mouse works: handle,
// footswitch with lamp, path badge, "•••" button and the remove cross.

#include "Arredondar.h"
#include "BoardView.h"
#include "Desenho.h"

#include <algorithm>
#include <cmath>

namespace
{
using Estilo = PinturaBoard::Estilo;

// A row of dots of one diameter, centred on the given points.
void pontos (juce::Graphics& g, std::initializer_list<juce::Point<float>> centros, float diametro)
{
    for (auto c : centros)
        g.fillEllipse (c.x - diametro / 2.0f, c.y - diametro / 2.0f, diametro, diametro);
}

// A small control box under the pedal, lit while the mouse is on it.
void caixaDeControle (juce::Graphics& g, juce::Rectangle<float> caixa, bool aceso)
{
    g.setColour (juce::Colour (aceso ? 0x29ffffff : 0x12ffffff));
    g.fillRoundedRectangle (caixa, 5.0f);
}
} // namespace

juce::Rectangle<float> BoardView::lugarDaEtiqueta (juce::Rectangle<float> pedal)
{
    using R = juce::Rectangle<float>;
    const float x = pedal.getX(), b = pedal.getBottom(), cx = pedal.getCentreX(), direita = pedal.getRight();
    constexpr float largura = 24.0f, altura = 22.0f, folga = 2.0f;

    // Lamp and switch, as wide as the mouse takes the footswitch.
    const float chaveEsquerda = cx - 24.0f, chaveDireita = cx + 16.0f;

    // Its usual place, right of the handle.
    const R usual { x + 35.0f, b + 6.0f, largura, altura };
    if (usual.getRight() + folga <= chaveEsquerda)
        return usual;

    // Between the switch and the "•••" button.
    const float vao = (direita - 30.0f) - chaveDireita;
    if (vao >= largura + 2.0f * folga)
        return { chaveDireita + (vao - largura) / 2.0f, b + 6.0f, largura, altura };

    // In the gap before the pedal (at least 34 px to the one on its left).
    return { x - 4.0f - largura, b + 6.0f, largura, altura };
}

juce::Rectangle<float> BoardView::areaDoPedal (juce::Rectangle<float> r)
{
    return { r.getX() - 30.0f, r.getY() - 20.0f, r.getWidth() + 70.0f, r.getHeight() + 70.0f };
}

void BoardView::desenharPedal (juce::Graphics& g, Item& item, juce::Rectangle<float> r, bool flutuante, bool destacado)
{
    const float x = r.getX(), y = r.getY(), w = r.getWidth(), h = r.getHeight();
    const float b = y + h, cx = x + w / 2.0f, direita = x + w;
    Slot* s = item.slot;
    const bool ligado = s != nullptr && s->ligado.load();
    const bool semInstancia = s != nullptr && s->instancia == nullptr;
    const bool vivo = s != nullptr && vivoAtivo (s);

    // Shadow, body and the controls under it all lie in here.
    const RecorteLocal recorte (g, areaDoPedal (r));

    if (flutuante)
        pintura.sombras.desenhar (g, juce::DropShadow (juce::Colour (0xbf000000), 28, { 6, 18 }), arredondar (r));
    else
        pintura.sombras.desenhar (g, juce::DropShadow (juce::Colour (0xa6000000), 12, { 2, 7 }), arredondar (r));

    g.setColour (juce::Colour (0xff0a0a0a));
    g.fillRoundedRectangle (r.translated (0.0f, 4.0f), 7.0f);

    {
        juce::Graphics::ScopedSaveState estado (g);
        pintura.contorno.clear();
        pintura.contorno.addRoundedRectangle (r, 7.0f);
        g.reduceClipRegion (pintura.contorno);

        bool rosto = true; // a placeholder or a photo, which an off pedal dims
        if (vivo)
        {
            g.setColour (juce::Colour (0xff0b0b0c));
            g.fillRect (r);
            rosto = false;
        }
        else if (! item.imagem.isValid() || semInstancia)
        {
            g.setGradientFill ({ juce::Colour (0xff4a4a4c), 0.0f, y, juce::Colour (0xff262628), 0.0f, b, false });
            g.fillRect (r);

            g.setColour (juce::Colour (0xcce9e4da));
            g.setFont (pintura.fonte (Estilo::negrito, std::min (0.15f * w, 18.0f)));
            const auto dentro = r.reduced (6.0f);
            g.drawFittedText (s != nullptr ? s->nome : juce::String(),
                              arredondar ({ dentro.getX(), dentro.getY(), std::max (dentro.getWidth(), 0.0f),
                                            std::max (dentro.getHeight(), 0.0f) }),
                              juce::Justification::centred, 2);

            const float yTexto = y + 0.62f * h;
            g.setColour (juce::Colour (0xccffb43c));
            g.setFont (pintura.fonte (Estilo::normal, 11.0f));
            g.drawText (pintura.textos.naoInstalado,
                        juce::Rectangle<int> (arredondar (x), arredondar (yTexto), arredondar (w), arredondar (b - yTexto)),
                        juce::Justification::centred, true);
        }
        else
        {
            // The copy at the exact pixel size is made once the pedal has
            // reached its laid-out width; while it moves or grows the old
            // copy (or the photo itself) is drawn scaled.
            const float escala = g.getInternalContext().getPhysicalPixelScaleFactor();
            const int pw = std::max (1, arredondar (w * escala));
            const int ph = std::max (1, arredondar (h * escala));
            auto& cache = item.imagemCache;
            if (! flutuante && ! cache.serve (item.imagem, pw, ph) && std::abs (w - item.retAlvo.getWidth()) < 1.0f)
                cache.para (item.imagem, pw, ph);

            g.setOpacity (1.0f);
            g.setImageResamplingQuality (juce::Graphics::mediumResamplingQuality);
            if (cache.serve (item.imagem, pw, ph))
                desenharNoPixel (g, cache.copia(), r);
            else
                g.drawImage (item.imagem, r);
        }

        if (rosto && ! ligado && ! flutuante)
        {
            g.setColour (juce::Colour (0x52000000));
            g.fillRect (r);
        }

        // Past 40 % of the height the gloss is fully transparent.
        g.setGradientFill ({ juce::Colour (0x1affffff), 0.0f, y, juce::Colour (0x00ffffff), 0.0f, y + 0.4f * h, false });
        g.fillRect (r.withHeight (0.4f * h));
    }

    if (destacado)
    {
        g.setColour (juce::Colour (0xffffb43c));
        g.drawRoundedRectangle (r, 7.0f, 2.0f);
    }
    else
    {
        g.setColour (juce::Colour (0xcc000000));
        g.drawRoundedRectangle (r, 7.0f, 1.0f);
    }

    if (s == nullptr || flutuante)
        return;

    Desenho::pisante (g, { cx + 2.0f, b + 18.0f }, 9.5f, ligado);

    const auto& cadeia = proc.cadeia;
    const auto k = std::find_if (cadeia.begin(), cadeia.end(), [s] (const auto& c) { return c.get() == s; });
    if (k != cadeia.end())
        if (const int caminho = proc.caminhoDe ((int) (k - cadeia.begin())); caminho >= 0)
            Desenho::etiquetaCaminho (g, lugarDaEtiqueta (r), caminho, destacado, &pintura.fonte (Estilo::negrito, 12.5f));

    const bool naAlca = destacado && alcaSobMouse;
    caixaDeControle (g, { x, b + 5.0f, 30.0f, 24.0f }, naAlca);
    g.setColour (juce::Colour (naAlca ? 0xffffb43c : 0x73ffffff));
    pontos (g, { { x + 11.0f, b + 11.0f }, { x + 17.0f, b + 11.0f }, { x + 11.0f, b + 17.0f },
                 { x + 17.0f, b + 17.0f }, { x + 11.0f, b + 23.0f }, { x + 17.0f, b + 23.0f } }, 3.2f);

    const bool nosPontos = destacado && pontosSobMouse;
    caixaDeControle (g, { direita - 30.0f, b + 5.0f, 30.0f, 24.0f }, nosPontos);
    g.setColour (juce::Colour (nosPontos ? 0xffffb43c : 0x99ffffff));
    pontos (g, { { direita - 21.5f, b + 17.0f }, { direita - 15.0f, b + 17.0f }, { direita - 8.5f, b + 17.0f } }, 3.6f);

    if (destacado && ! vivo)
    {
        g.setColour (juce::Colour (xSobMouse ? 0xd9000000 : 0x99000000));
        g.fillEllipse (direita - 24.0f, y + 4.0f, 20.0f, 20.0f);
        g.setColour (juce::Colour (xSobMouse ? 0xffffb43c : 0xccffffff));
        g.drawLine (direita - 17.5f, y + 10.5f, direita - 10.5f, y + 17.5f, 1.8f);
        g.drawLine (direita - 10.5f, y + 10.5f, direita - 17.5f, y + 17.5f, 1.8f);
    }
}
