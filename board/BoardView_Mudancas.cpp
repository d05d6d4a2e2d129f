// What a change of the board's state repaints. A hover, a drag step and each
// frame of the slide change a few pedals, cables and the pedal in the hand;
// on Linux the software renderer takes most of a frame to paint the whole
// view, so there only the areas of the pieces that changed are repainted.
// Anything that spans the view (its size, the drawer opening, an amplifier
// lit, a pedal added or taken away) repaints all of it.

#include "BoardView.h"

#include <algorithm>

void BoardView::fazerQuadro (QuadroDoBoard& q) const
{
    q.valido = true;
    q.fundo = chaveDoFundo (1.0f);
    preencherChaveDaGaveta (q.gaveta, 1.0f);
    q.vazio = itens.empty();
    q.semPedaisNoCatalogo = proc.catalogo.pedais.isEmpty();

    const auto& cadeia = proc.cadeia;
    q.pedais.resize (itens.size());
    for (size_t i = 0; i < itens.size(); ++i)
    {
        const auto& item = itens[i];
        const Slot* s = item.slot;
        // Inside an engine operation (a preset loading, a pedal leaving) the
        // items may still hold slots the engine has let go, until the
        // boardMudou that ends it: then there is no frame to compare, and the
        // view is repainted whole. Nothing of such a slot is read.
        const auto k = std::find_if (cadeia.begin(), cadeia.end(), [s] (const auto& c) { return c.get() == s; });
        if (k == cadeia.end())
        {
            q.valido = false;
            return;
        }

        auto& p = q.pedais[i];
        const bool naMao = (int) i == arrastado;
        const bool destacado = ! naMao && (int) i == pedalSobMouse;
        p.slot = s;
        p.ret = naMao ? juce::Rectangle<float>() : item.retAtual;
        p.larguraAlvo = item.retAlvo.getWidth();
        p.foto = item.imagem;
        p.nome = s->nome;
        p.ligado = s->ligado.load();
        p.instanciado = s->instancia != nullptr;
        p.vivo = vivoAtivo (item.slot);
        p.caminho = proc.caminhoDe ((int) (k - cadeia.begin()));
        p.destacado = destacado;
        p.naAlca = destacado && alcaSobMouse;
        p.nosPontos = destacado && pontosSobMouse;
        p.naCruz = destacado && xSobMouse;
        p.area = naMao ? juce::Rectangle<float>() : areaDoPedal (item.retAtual);
    }

    cabosDePedais (q.cabos);
    q.areasDosCabos.resize (q.cabos.size());
    for (size_t i = 0; i < q.cabos.size(); ++i)
        q.areasDosCabos[i] = areaDoCabo (q.cabos[i]);

    auto& a = q.arrasto;
    a = {};
    a.visivel = arrastando && (arrastado >= 0 || infoArrastada != nullptr);
    if (a.visivel)
    {
        a.arrastado = arrastado;
        a.foto = juce::isPositiveAndBelow (arrastado, (int) itens.size()) ? itens[(size_t) arrastado].imagem : imagemArrastada;
        a.ret = retDoArrasto();
        a.dica = dicaDoArrasto();
        a.area = areaDoPedal (a.ret);
        if (a.dica != nullptr)
            a.area = a.area.getUnion (retDaDica (a.ret).toFloat());
    }
}

juce::RectangleList<int> BoardView::areaMudada()
{
    fazerQuadro (quadroNovo);
    std::vector<juce::Rectangle<float>> areas;
    juce::RectangleList<int> mudada;
    if (quadroNovo.mudancasDesde (quadro, areas))
    {
        // Each area is widened to the view's whole rows. The software
        // renderer's pixels depend on where a clip's runs start and end: a
        // shape running past the right edge of its clip's bounds is filled a
        // 256th short in that edge's column, and a scaled photo's pixels are
        // stepped across each run. Whole rows give every shape the runs a
        // whole paint gives it, whatever areas a window gathers before it
        // paints; a row's top and bottom cut nothing.
        for (auto& a : areas)
        {
            if (a.isEmpty())
                continue;
            // A pixel or two of margin: points become whole device pixels at
            // any scale, and antialiased edges reach into the next one.
            const auto r = a.getSmallestIntegerContainer().expanded (2);
            mudada.add (juce::Rectangle<int> (0, r.getY(), getWidth(), r.getHeight()).getIntersection (getLocalBounds()));
        }
    }
    else
    {
        mudada.add (getLocalBounds());
    }
    std::swap (quadro, quadroNovo);
    return mudada;
}

void BoardView::repintarMudancas()
{
   #if JUCE_LINUX
    for (auto& r : areaMudada())
        repaint (r);
   #else
    // Where the platform's renderer paints the whole view well within a
    // frame, it is repainted whole, as everywhere else.
    repintarInteiro();
   #endif
}

void BoardView::repintarInteiro()
{
    // Called inside engine operations too, where the items may hold slots
    // already gone: nothing of them is read here.
    quadro.valido = false;
    repaint();
}
