// The drawer ("BIBLIOTECA") along the bottom: its band, header and buttons
// and, while open, a scrolling row of the pedals that are not on the board
// and of every amplifier. Stores where each entry was drawn and how far the
// row scrolls, for the mouse.

#include "Arredondar.h"
#include "BoardView.h"

#include <algorithm>

namespace
{
using Estilo = PinturaBoard::Estilo;

// The drawer is laid out, then shown from a stored image that is painted again only when its key
// no longer fits. desenharGaveta runs disporGaveta first, since that corrects the scroll and
// places the entries, then fills the key and calls pintarGaveta on the image or, where no image
// can serve, straight on the view. pintarGaveta therefore relies on rectangles set beforehand and
// works in view coordinates in both cases. Whatever it reads that can change its picture has to be
// in the key as well.
void botaoDoCabecalho (juce::Graphics& g, PinturaBoard& p, juce::Rectangle<float> r, const juce::String& texto)
{
    const RecorteLocal recorte (g, r.expanded (1.0f));
    g.setColour (juce::Colour (0xff1b1a19));
    g.fillRoundedRectangle (r, 4.0f);
    g.setColour (juce::Colour (0xff4a4744));
    g.drawRoundedRectangle (r, 4.0f, 1.0f);
    g.setColour (juce::Colour (0xffe9e4da));
    g.setFont (p.fonte (Estilo::normal, 11.5f));
    g.drawText (texto, arredondar (r), juce::Justification::centred, true);
}

// A fading arrow over the row's end, when there is more to scroll to.
void seta (juce::Graphics& g, PinturaBoard& p, bool esquerda, juce::Rectangle<float> fileira)
{
    // The box is centred on the row's end, 14 px to either side. The band's own colour is opaque
    // at the outer edge and clear at the inner one, so the entries seem to fade out under the
    // arrow.
    const juce::Rectangle<float> caixa { esquerda ? fileira.getX() - 14.0f : fileira.getRight() - 14.0f, fileira.getY(), 28.0f,
                                         fileira.getHeight() };
    const float fora = esquerda ? caixa.getX() : caixa.getRight();
    const float dentro = esquerda ? caixa.getRight() : caixa.getX();
    g.setGradientFill ({ juce::Colour (0xff1c1b1a), fora, 0.0f, juce::Colour (0x001c1b1a), dentro, 0.0f, false });
    g.fillRect (caixa);
    g.setColour (juce::Colour (0xffffb43c));
    g.setFont (p.fonte (Estilo::negrito, 16.0f));
    g.drawText (esquerda ? p.textos.setaEsquerda : p.textos.setaDireita, arredondar (caixa), juce::Justification::centred, true);
}

// Width over height. An entry without a photo counts as 0.8, so it still gets a place in the row:
// 80 px wide at a height of 100.
float aspectoDe (const PedalInfo& info)
{
    return info.foto.isValid() ? (float) info.foto.getWidth() / (float) info.foto.getHeight() : 0.8f;
}
} // namespace

// Works in two passes, because the scroll limit depends on the whole row's width and the positions
// depend on the limited scroll. While the drawer is closed, the rectangles and the limit keep
// their last values.
void BoardView::disporGaveta()
{
    if (! gavetaAberta)
        return;

    const float gx = areaGaveta.getX(), gy = areaGaveta.getY(), gw = areaGaveta.getWidth(), gh = areaGaveta.getHeight();
    const float ix = gx + 14.0f, iy = gy + 38.0f, iw = std::max (gw - 28.0f, 0.0f);
    // A drawer 200 px high gives H = 156 and ih = 140. pintarGaveta repeats these sums, so a
    // change here must be made there too.
    const float H = std::max (std::max (gh - 32.0f, 0.0f) - 12.0f, 0.0f);
    const float ih = H - 16.0f; // the names go in the 16 px below

    // Each entry adds its width and a gap of 18, and starting at -18 takes back the gap after the
    // last one. Three entries of 80 give 276; an empty row gives -18, which the limit below turns
    // into 0.
    float conteudo = -18.0f;
    for (auto& e : itensGaveta)
        conteudo += aspectoDe (*e.info) * ih + 18.0f;
    rolagemMax = std::max (conteudo - iw, 0.0f);
    // Pulls the scroll back when the row has become shorter or the view wider: with a limit of 76,
    // a scroll of 100 becomes 76.
    rolagemGaveta = rolagemGaveta < 0.0f ? 0.0f : std::min (rolagemGaveta, rolagemMax);

    float x = ix - rolagemGaveta;
    for (auto& e : itensGaveta)
    {
        const float largura = aspectoDe (*e.info) * ih;
        e.ret = { x, iy, largura, ih };
        x += largura + 18.0f;
    }
}

void BoardView::desenharGaveta (juce::Graphics& g)
{
    // Must come before the key is filled, as the key stores the scroll and its limit as corrected
    // here.
    disporGaveta();

    const float escala = g.getInternalContext().getPhysicalPixelScaleFactor();
    if (! ImagemDaGaveta::serve (areaGaveta, escala))
    {
        pintarGaveta (g);
        return;
    }

    preencherChaveDaGaveta (gaveta.proxima(), escala);
    const auto area = areaGaveta.toNearestInt();
    if (! gaveta.serveAtual())
    {
        juce::Graphics gi (gaveta.refazer());
        // The image is measured in physical pixels. With this scale pintarGaveta can go on using
        // view coordinates: at scale 2, x = 50 falls on pixel 100.
        gi.addTransform (juce::AffineTransform::scale (escala));
        gi.reduceClipRegion (area);
        pintarGaveta (gi);
    }
    // The band is opaque: the copy replaces what lies under it.
    const juce::Graphics::ScopedSaveState estado (g);
    // False when nothing of the band needs repainting, and then the copy is not drawn.
    if (g.reduceClipRegion (area))
    {
        g.setColour (juce::Colours::black);
        // The target is the whole view, so the band's pixels land where they were painted; the
        // clip keeps the rest of the copy out.
        desenharNoPixel (g, gaveta.copia(), { 0.0f, 0.0f, (float) getWidth(), (float) getHeight() });
    }
}

// Gathers what pintarGaveta reads. A value that is painted but left out here would leave an
// outdated image on display. The entries' rectangles need no place of their own, as they follow
// from the area, the scroll and the photos.
void BoardView::preencherChaveDaGaveta (ImagemDaGaveta::Chave& c, float escala) const
{
    c.escala = escala;
    c.area = areaGaveta;
    c.botaoAtualizar = botaoAtualizar;
    c.botaoGaveta = botaoGaveta;
    c.aberta = gavetaAberta;
    c.devolvendo = arrastado >= 0 && sobreGaveta;
    c.rolagem = rolagemGaveta;
    c.rolagemMax = rolagemMax;
    c.sobMouse = gavetaSobMouse;
    c.instalados = (int) (proc.catalogo.pedais.size() + proc.catalogo.amps.size());
    // Null unless a drag is under way, so a leftover infoArrastada does not count as a change.
    c.naMao = arrastando ? infoArrastada : nullptr;
    c.entradas.clear();
    for (auto& e : itensGaveta)
        c.entradas.push_back ({ e.info, e.info->foto, e.info->nome, e.info->amp });
}

void BoardView::pintarGaveta (juce::Graphics& g)
{
    const float gx = areaGaveta.getX(), gy = areaGaveta.getY(), gw = areaGaveta.getWidth(), gh = areaGaveta.getHeight();
    const auto& t = pintura.textos;

    g.setGradientFill ({ juce::Colour (0xff2a2826), 0.0f, gy, juce::Colour (0xff151413), 0.0f, gy + gh, false });
    g.fillRect (areaGaveta);
    g.setColour (juce::Colours::black);
    g.fillRect (gx, gy, gw, 1.0f);
    g.setColour (juce::Colour (0x12ffffff));
    g.fillRect (gx, gy + 1.0f, gw, 1.0f);

    // The same test as devolvendo in the key: a pedal from the board is held over the drawer.
    if (arrastado >= 0 && sobreGaveta)
    {
        g.setColour (juce::Colour (0x1fffb43c));
        g.fillRect (areaGaveta);
        g.setColour (juce::Colour (0xffffb43c));
        g.drawRect (areaGaveta, 2.0f);
    }

    g.setColour (juce::Colour (0xffe9e4da));
    g.setFont (pintura.fonte (Estilo::negrito, 13.0f));
    g.drawText (t.biblioteca,
                juce::Rectangle<int> (arredondar (gx + 14.0f), arredondar (gy), arredondar (std::max (gw - 28.0f, 0.0f)), 30),
                juce::Justification::centredLeft, true);

    const int m = (int) (proc.catalogo.pedais.size() + proc.catalogo.amps.size());
    const int n = (int) itensGaveta.size();
    const int xContagem = arredondar (gx + 110.0f);
    g.setColour (juce::Colour (0xff9a948a));
    g.setFont (pintura.fonte (Estilo::normal, 11.5f));
    g.drawText (pintura.textoContagem (n, m),
                juce::Rectangle<int> (xContagem, arredondar (gy),
                                      std::max (arredondar (botaoAtualizar.getX() - 8.0f) - xContagem, 0), 30),
                juce::Justification::centredLeft, true);

    botaoDoCabecalho (g, pintura, botaoAtualizar, t.atualizar);
    botaoDoCabecalho (g, pintura, botaoGaveta, gavetaAberta ? t.fechar : t.abrir);

    if (! gavetaAberta)
        return;

    const float ix = gx + 14.0f, iy = gy + 38.0f, iw = std::max (gw - 28.0f, 0.0f);
    const float H = std::max (std::max (gh - 32.0f, 0.0f) - 12.0f, 0.0f);
    const float ih = H - 16.0f; // the names go in the 16 px below

    {
        // This scope closes before the arrows are drawn. The left arrow starts at gx, and the clip
        // set here would cut off its first 6 px.
        juce::Graphics::ScopedSaveState estado (g);
        g.reduceClipRegion (arredondar (gx + 6.0f), arredondar (gy + 32.0f), arredondar (iw + 16.0f), arredondar (H + 12.0f));

        // Asked of g again, because g may be the view's or the stored image's.
        const float escala = g.getInternalContext().getPhysicalPixelScaleFactor();
        for (int k = 0; k < (int) itensGaveta.size(); ++k)
        {
            auto& e = itensGaveta[(size_t) k];
            const auto& info = *e.info;
            const float largura = e.ret.getWidth();
            const float xAqui = e.ret.getX();

            // The entry in the hand is not painted but keeps its rectangle, so the row shows a gap
            // and the others do not move.
            const bool naMao = arrastando && e.info == infoArrastada;
            // The 10 px margin is what a name sticks out on either side of its photo, so an entry
            // just past the end is still painted for its name.
            if (naMao || ix - 10.0f > xAqui + largura || xAqui > ix + iw + 10.0f)
                continue;

            // Its shadow, outline, tag and name all lie in here.
            const RecorteLocal recorteDaEntrada (g, { xAqui - 14.0f, iy - 10.0f, largura + 28.0f, ih + 36.0f });
            pintura.sombras.desenhar (g, juce::DropShadow (juce::Colour (0x99000000), 8, { 1, 4 }), arredondar (e.ret));
            if (info.foto.isValid())
            {
                // Drawn from a copy at the exact pixel size, made once.
                const auto& copia = pintura.fotosGaveta.para (info.foto, std::max (1, arredondar (largura * escala)),
                                                              std::max (1, arredondar (ih * escala)));
                // The clip rounds the photo's corners and ends with this block; otherwise it would
                // cut away the outer half of the outline drawn next.
                juce::Graphics::ScopedSaveState recorte (g);
                pintura.contorno.clear();
                pintura.contorno.addRoundedRectangle (e.ret, 5.0f);
                g.reduceClipRegion (pintura.contorno);
                g.setOpacity (1.0f);
                desenharNoPixel (g, copia, e.ret);
            }

            if (k == gavetaSobMouse)
            {
                g.setColour (juce::Colour (0xffffb43c));
                g.drawRoundedRectangle (e.ret, 5.0f, 2.0f);
            }
            else
            {
                g.setColour (juce::Colours::black);
                g.drawRoundedRectangle (e.ret, 5.0f, 1.0f);
            }

            if (info.amp)
            {
                const juce::Rectangle<float> tag { xAqui + 4.0f, iy + 4.0f, 34.0f, 14.0f };
                g.setColour (juce::Colour (0xffffb43c));
                g.fillRoundedRectangle (tag, 3.0f);
                g.setColour (juce::Colour (0xff1a1a1a));
                g.setFont (pintura.fonte (Estilo::negrito, 9.5f));
                g.drawText (t.tagAmp, arredondar (tag), juce::Justification::centred, true);
            }

            g.setColour (juce::Colour (0xff9a948a));
            g.setFont (pintura.fonte (Estilo::normal, 10.5f));
            g.drawText (info.nome,
                        juce::Rectangle<int> (arredondar (xAqui - 10.0f), arredondar (iy + ih + 1.0f), arredondar (largura + 20.0f), 14),
                        juce::Justification::centred, true);
        }
    }
    pintura.fotosGaveta.podar();

    const juce::Rectangle<float> fileira { ix, iy, iw, ih };
    // The half pixel absorbs rounding at either end: with a limit of 76, the right arrow goes at
    // 75.5. A row that fits has a limit and a scroll of 0, and shows neither arrow.
    if (rolagemGaveta > 0.5f)
        seta (g, pintura, true, fileira);
    if (rolagemGaveta < rolagemMax - 0.5f)
        seta (g, pintura, false, fileira);
}
