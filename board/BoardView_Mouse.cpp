// Editing the board with the mouse: hover marks and cursor, the controls
// under each pedal, the amplifiers, dragging pedals to reorder them or back
// into the drawer, bringing pedals and amplifiers out of the drawer (by
// dragging or a double-click), the drawer's buttons and its scrolling. Every
// change goes through an engine operation or a slot's on/off flag; the
// engine's boardMudou then rebuilds the view.

#include "Arredondar.h"
#include "BoardView.h"
#include "MenuDoAmp.h"
#include "MenuNoMouse.h"

#include <algorithm>
#include <cmath>

namespace
{
using R = juce::Rectangle<float>;

// The room under every pedal that belongs to it: its controls.
constexpr float faixaControles = 34.0f;

// A drag starts once the mouse is this far from where it was pressed.
constexpr int limiarArraste = 5;

// An amplifier taken out of the drawer lands on a slot this close to it.
constexpr float folgaAmp = 8.0f;

// The pieces of a pedal drawn at `r`, as its painting lays them out.
R comFaixa (R r) { return { r.getX(), r.getY(), r.getWidth(), std::max (r.getHeight() + faixaControles, 0.0f) }; }
R alca (R r) { return { r.getX(), r.getBottom() + 5.0f, 30.0f, 24.0f }; }
R pisante (R r) { return { r.getX() + r.getWidth() / 2.0f - 24.0f, r.getBottom() + 5.0f, 40.0f, 26.0f }; }
R botaoPontos (R r) { return { r.getRight() - 30.0f, r.getBottom() + 5.0f, 30.0f, 24.0f }; }
R etiqueta (R r) { return BoardView::lugarDaEtiqueta (r); }
R cruz (R r) { return { r.getRight() - 24.0f, r.getY() + 4.0f, 20.0f, 20.0f }; }

bool temArea (R r) { return r.getWidth() > 0.0f && r.getHeight() > 0.0f; }

float aspectoDe (const juce::Image& foto)
{
    return foto.isValid() ? (float) foto.getWidth() / (float) foto.getHeight() : 0.8f;
}
} // namespace

//==============================================================================
int BoardView::pedalEm (juce::Point<float> ponto) const
{
    // A narrow pedal's path badge lies outside its strip.
    for (int i = (int) itens.size(); --i >= 0;)
        if (i != arrastado
            && (comFaixa (itens[(size_t) i].retAtual).contains (ponto)
                || (etiqueta (itens[(size_t) i].retAtual).contains (ponto) && proc.caminhoDe (i) >= 0)))
            return i;
    return -1;
}

int BoardView::gavetaEm (juce::Point<float> ponto) const
{
    // The drawer's entries keep where they were last painted: only while the
    // drawer is open do those places mean anything.
    const R lista { areaGaveta.getX(), areaGaveta.getY() + 30.0f, areaGaveta.getWidth(),
                    std::max (areaGaveta.getHeight() - 30.0f, 0.0f) };
    if (! gavetaAberta || ! lista.contains (ponto))
        return -1;
    for (int k = 0; k < (int) itensGaveta.size(); ++k)
        if (itensGaveta[(size_t) k].ret.contains (ponto))
            return k;
    return -1;
}

int BoardView::ampEm (juce::Point<float> ponto, bool& naChave) const
{
    naChave = false;
    for (int p = 0; p < 2; ++p)
    {
        if (temArea (retChaveAmp[(size_t) p]) && retChaveAmp[(size_t) p].contains (ponto))
        {
            naChave = true;
            return p;
        }
        const auto corpo = temArea (retFotoAmp[(size_t) p]) ? retFotoAmp[(size_t) p] : retAmp[(size_t) p];
        if (corpo.contains (ponto))
            return p;
    }
    return -1;
}

int BoardView::procurarInsercao (juce::Point<float> ponto) const
{
    std::vector<float> ensaio;
    ensaio.reserve (itens.size() + 1);
    for (int i = 0; i < (int) itens.size(); ++i)
        if (i != arrastado)
            ensaio.push_back (itens[(size_t) i].aspecto);

    const int n = (int) ensaio.size();
    if (n == 0)
        return 0;

    // The dragged pedal tried at every position in turn: each trial packs
    // the board again (the common height may change with the order).
    const auto area = areaDoEmpacotamento();
    ensaio.insert (ensaio.begin(), aspectoArrastado);
    float melhor = 1.0e9f;
    int escolhida = 0;
    for (int k = 0;; ++k)
    {
        float altura = 0.0f;
        const auto rets = empacotar (ensaio, area, altura);
        const float d = ponto.getDistanceFrom (rets[(size_t) k].getCentre());
        if (d < melhor)
        {
            melhor = d;
            escolhida = k;
        }
        if (k == n)
            break;
        std::swap (ensaio[(size_t) k], ensaio[(size_t) k + 1]);
    }
    return escolhida;
}

//==============================================================================
void BoardView::mouseMove (const juce::MouseEvent& e)
{
    const auto p = e.position;
    const int pedal = pedalEm (p);
    const int gaveta = gavetaEm (p);

    bool naAlca = false, noPisante = false, nosPontos = false, naCruz = false;
    if (pedal >= 0)
    {
        const auto& item = itens[(size_t) pedal];
        const auto r = item.retAtual;
        noPisante = pisante (r).contains (p);
        naAlca = alca (r).contains (p);
        nosPontos = botaoPontos (r).contains (p);
        naCruz = ! vivoAtivo (item.slot) && cruz (r).contains (p);
    }

    bool naChave = false;
    const int amp = ampEm (p, naChave);
    const int ampCorpo = naChave ? -1 : amp;
    const int ampChave = naChave ? amp : -1;

    if (pedal != pedalSobMouse || gaveta != gavetaSobMouse || noPisante != pisanteSobMouse || naCruz != xSobMouse
        || naAlca != alcaSobMouse || nosPontos != pontosSobMouse || ampCorpo != ampSobMouse || ampChave != chaveAmpSobMouse)
    {
        pedalSobMouse = pedal;
        gavetaSobMouse = gaveta;
        pisanteSobMouse = noPisante;
        xSobMouse = naCruz;
        alcaSobMouse = naAlca;
        pontosSobMouse = nosPontos;
        ampSobMouse = ampCorpo;
        chaveAmpSobMouse = ampChave;
        repintarMudancas();
    }

    if (naAlca)
        setMouseCursor (juce::MouseCursor::DraggingHandCursor);
    else if (pedal >= 0 || gaveta >= 0 || amp >= 0 || botaoGaveta.contains (p) || botaoAtualizar.contains (p))
        setMouseCursor (juce::MouseCursor::PointingHandCursor);
    else
        setMouseCursor (juce::MouseCursor::NormalCursor);
}

void BoardView::mouseExit (const juce::MouseEvent&)
{
    pedalSobMouse = gavetaSobMouse = ampSobMouse = chaveAmpSobMouse = -1;
    pisanteSobMouse = xSobMouse = alcaSobMouse = pontosSobMouse = false;
    repintarMudancas();
}

//==============================================================================
void BoardView::mouseDown (const juce::MouseEvent& e)
{
    pressionado = pressionadoGaveta = -1;
    arrastando = false;
    slotPressionado = nullptr;
    idPressionado.clear();

    const auto p = e.position;
    const bool menu = cliqueDeMenu (e.mods);

    if (botaoGaveta.contains (p))
    {
        gavetaAberta = ! gavetaAberta;
        calcularAreas();
        layout (false);
        repintarInteiro();
        return;
    }

    if (botaoAtualizar.contains (p))
    {
        if (reprocurar)
            reprocurar();
        return;
    }

    bool naChave = false;
    if (const int a = ampEm (p, naChave); a >= 0)
    {
        Slot* s = proc.vagasAmp[(size_t) a].get();
        if (menu || s == nullptr)
        {
            menuDoAmp (proc, a, *this, abrirPedal, repintarTudo);
        }
        else if (naChave)
        {
            s->ligado.store (! s->ligado.load());
            repintarInteiro();
            if (repintarTudo)
                repintarTudo();
        }
        else if (abrirPedal)
        {
            abrirPedal (s);
        }
        return;
    }

    if (const int i = pedalEm (p); i >= 0)
    {
        Slot* s = itens[(size_t) i].slot;
        const auto r = itens[(size_t) i].retAtual;
        const bool vivo = vivoAtivo (s);
        const int caminho = proc.caminhoDe (i);

        if (menu)
        {
            menuDoPedal (i);
        }
        else if (pisante (r).contains (p))
        {
            s->ligado.store (! s->ligado.load());
            sincronizarVivos();
            repintarInteiro();
            if (repintarTudo)
                repintarTudo();
        }
        else if (botaoPontos (r).contains (p))
        {
            menuDoPedal (i);
        }
        else if (caminho >= 0 && etiqueta (r).contains (p))
        {
            proc.definirCaminho (i, 1 - caminho);
            repintarInteiro();
            if (repintarTudo)
                repintarTudo();
        }
        else if (! vivo && cruz (r).contains (p))
        {
            proc.guardarNaGaveta (i);
        }
        else if (alca (r).contains (p))
        {
            pressionarPedal (i, true, p);
        }
        else if (! vivo && r.contains (p))
        {
            pressionarPedal (i, false, p);
        }
        // Anything else of the pedal (its strip outside the controls, or its
        // body under a live view, whose clicks the plug-in's editor takes)
        // does nothing.
        return;
    }

    if (const int k = gavetaEm (p); k >= 0)
    {
        const auto& entrada = itensGaveta[(size_t) k];
        pressionadoGaveta = k;
        idPressionado = entrada.info->id;
        // The grab point as it will be on the pedal at the board's size.
        pontoPega = (p - entrada.ret.getPosition()) * (alturaPedal / std::max (entrada.ret.getHeight(), 1.0f));
    }
}

void BoardView::pressionarPedal (int i, bool naAlca, juce::Point<float> ponto)
{
    pressionado = i;
    pressionouAlca = naAlca;
    pontoPega = ponto - itens[(size_t) i].retAtual.getPosition();
    slotPressionado = itens[(size_t) i].slot;
    idPressionado = slotPressionado->id;
}

//==============================================================================
void BoardView::mouseDrag (const juce::MouseEvent& e)
{
    const auto p = e.position;

    if (! arrastando)
    {
        if (arredondar (e.mouseDownPosition.getDistanceFrom (p)) <= limiarArraste)
            return;

        if (juce::isPositiveAndBelow (pressionado, (int) itens.size()))
        {
            arrastando = true;
            arrastado = pressionado;
            aspectoArrastado = itens[(size_t) arrastado].aspecto;
        }
        else if (juce::isPositiveAndBelow (pressionadoGaveta, (int) itensGaveta.size()))
        {
            arrastando = true;
            infoArrastada = itensGaveta[(size_t) pressionadoGaveta].info;
            imagemArrastada = infoArrastada->foto;
            aspectoArrastado = aspectoDe (imagemArrastada);
        }
        else
        {
            return;
        }
    }

    posMouse = p;
    sobreGaveta = areaGaveta.contains (p);
    ampAlvo = -1;

    if (infoArrastada != nullptr && infoArrastada->amp)
    {
        // Where both slots' margins meet, the right one is marked.
        if (retAmp[0].expanded (folgaAmp).contains (p))
            ampAlvo = 0;
        if (retAmp[1].expanded (folgaAmp).contains (p))
            ampAlvo = 1;
        insercao = -1;
    }
    else if (sobreGaveta)
    {
        insercao = -1;
    }
    else
    {
        insercao = procurarInsercao (p);
    }

    setMouseCursor (juce::MouseCursor::DraggingHandCursor);
    layout (true);
    sincronizarVivos();
    repintarMudancas();
}

void BoardView::mouseUp (const juce::MouseEvent& e)
{
    if (! arrastando)
    {
        Slot* abrir = juce::isPositiveAndBelow (pressionado, (int) itens.size()) && ! pressionouAlca
                          ? itens[(size_t) pressionado].slot
                          : nullptr;
        pressionado = pressionadoGaveta = -1;
        pressionouAlca = false;
        slotPressionado = nullptr;
        idPressionado.clear();

        // A click on a pedal opens its big window; on the handle, nothing.
        if (abrir != nullptr && abrirPedal)
            abrirPedal (abrir);
        return;
    }

    const auto p = e.position;
    const bool sobre = areaGaveta.contains (p);
    const int k = insercao;
    const int de = arrastado;
    const bool eraAmp = infoArrastada != nullptr && infoArrastada->amp;
    const juce::String id = infoArrastada != nullptr ? infoArrastada->id : juce::String();
    const bool naEsquerda = retAmp[0].expanded (folgaAmp).contains (p);
    const bool naDireita = retAmp[1].expanded (folgaAmp).contains (p);

    largar();

    // The engine's boardMudou rebuilds the view inside these calls.
    if (de >= 0)
    {
        if (sobre)
            proc.guardarNaGaveta (de);
        else if (k >= 0 && k != de)
            proc.mover (de, k);
    }
    else if (eraAmp)
    {
        // Unlike the mark during the drag, the left slot wins where both
        // slots' margins meet.
        if (naEsquerda)
            proc.escolherAmp (0, id);
        else if (naDireita)
            proc.escolherAmp (1, id);
    }
    else if (id.isNotEmpty() && ! sobre && k >= 0)
    {
        proc.colocarNoBoard (id, k);
    }

    ampAlvo = -1;
    pressionouAlca = false;
    layout (true);
    sincronizarVivos();
    repintarInteiro();
}

void BoardView::largar()
{
    arrastado = -1;
    infoArrastada = nullptr;
    imagemArrastada = {};
    insercao = -1;
    arrastando = sobreGaveta = false;
    pressionado = pressionadoGaveta = -1;
    slotPressionado = nullptr;
    idPressionado.clear();
    setMouseCursor (juce::MouseCursor::NormalCursor);
}

void BoardView::reencontrarPressionado()
{
    // A pedal pressed or dragged: found again by its slot and id.
    if (pressionado >= 0 || arrastado >= 0)
    {
        int agora = -1;
        for (int i = 0; i < (int) itens.size(); ++i)
            if (itens[(size_t) i].slot == slotPressionado && slotPressionado->id == idPressionado)
                agora = i;

        if (agora < 0)
        {
            largar();
            ampAlvo = -1;
            pressionouAlca = false;
            return;
        }
        if (pressionado >= 0)
            pressionado = agora;
        if (arrastado >= 0)
            arrastado = agora;
    }

    // A drawer entry pressed or dragged: its record, from the catalogue as
    // it is now.
    if (pressionadoGaveta >= 0 || infoArrastada != nullptr)
    {
        int agora = -1;
        for (int k = 0; k < (int) itensGaveta.size(); ++k)
            if (itensGaveta[(size_t) k].info->id == idPressionado)
                agora = k;

        if (agora < 0)
        {
            largar();
            ampAlvo = -1;
            return;
        }
        if (pressionadoGaveta >= 0)
            pressionadoGaveta = agora;
        if (infoArrastada != nullptr)
            infoArrastada = itensGaveta[(size_t) agora].info;
    }

    // The other pedals may have changed: where the dragged one would land.
    const bool pedalNaMao = arrastado >= 0 || (infoArrastada != nullptr && ! infoArrastada->amp);
    if (arrastando && pedalNaMao && ! sobreGaveta)
        insercao = procurarInsercao (posMouse);
}

//==============================================================================
void BoardView::mouseDoubleClick (const juce::MouseEvent& e)
{
    const int k = gavetaEm (e.position);
    if (k < 0)
        return;

    const auto& info = *itensGaveta[(size_t) k].info;
    const juce::String id = info.id;
    if (! info.amp)
    {
        proc.colocarNoBoard (id, (int) proc.cadeia.size());
        return;
    }

    // Into the first free position; with both taken, in place of the left.
    const int p = proc.vagasAmp[0] == nullptr ? 0 : proc.vagasAmp[1] == nullptr ? 1 : 0;
    proc.escolherAmp (p, id);
}

void BoardView::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& roda)
{
    if (! gavetaAberta || ! areaGaveta.contains (e.position) || rolagemMax <= 0.0f)
        return;

    const float quanto = std::abs (roda.deltaX) > std::abs (roda.deltaY) ? roda.deltaX : roda.deltaY;
    rolagemGaveta = juce::jlimit (0.0f, rolagemMax, rolagemGaveta - 400.0f * quanto);
    repaint (arredondar (areaGaveta));
}
