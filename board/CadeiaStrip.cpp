// The chain strip's boxes and what the mouse does with them. Its painting is
// in CadeiaStrip_Pintura.cpp.

#include "CadeiaStrip.h"

#include "Arredondar.h"
#include "MenuDoAmp.h"
#include "MenuNoMouse.h"

#include <algorithm>

namespace
{
using R = juce::Rectangle<float>;

constexpr float margem = 14.0f;
constexpr float topo = 9.0f;
// The painting adds the same 12 pixels to a box's width for its drag step (passo in paint), so
// both values must change together.
constexpr float entreCaixas = 12.0f;
constexpr float larguraMaxima = 128.0f;

// A press becomes a drag this far from where it started.
constexpr int limiarArraste = 5;

// The lamp of a box, as a button: a little larger than the lamp drawn.
R botaoLiga (R caixa) { return { caixa.getRight() - 22.0f, caixa.getY() + 1.0f, 21.0f, 21.0f }; }
} // namespace

// The boxes stay empty until the first resized or calcular; the processor is kept by reference and
// must outlive the strip.
CadeiaStrip::CadeiaStrip (ZirvanoProcessor& processador)
    : proc (processador)
{
}

CadeiaStrip::~CadeiaStrip() = default;

// The right amplifier alone decides: with only that one present the strip still shows two
// positions, the left one empty.
bool CadeiaStrip::estereo() const { return proc.vagasAmp[1] != nullptr; }

void CadeiaStrip::resized() { calcular(); }

// The fixed blocks take their width first (input, output, amplifier) and the pedals share what is
// left. Each takes at most resto, so a narrow strip shrinks blocks to zero instead of giving them
// negative widths. With W = 800, one amplifier and 4 pedals: input 14 to 100, output at 716,
// amplifier 596 to 700, and 464 pixels left for the pedals, so each box is (464 - 36) / 4 = 107
// wide, from 116 on.
void CadeiaStrip::calcular()
{
    const float W = (float) getWidth(), H = (float) getHeight();
    const float largura = std::max (W - 2.0f * margem, 0.0f);
    const float h = std::max (H - 18.0f, 0.0f);

    const float le = std::min (largura, 86.0f);
    caixaEntrada = { margem, topo, le, h };
    float resto = largura - le;

    const float o = std::min (resto, 70.0f);
    caixaSaida = { margem + le + resto - o, topo, o, h };
    resto -= o;

    resto -= std::min (resto, 16.0f);

    const float a = std::min (resto, estereo() ? 176.0f : 104.0f);
    caixaAmp = { margem + le + resto - a, topo, a, h };
    resto -= a;

    // Cleared before the early return, so an empty chain leaves no old box to be hit.
    caixas.clear();
    const int n = (int) proc.cadeia.size();
    if (n == 0)
        return;

    resto -= std::min (resto, 16.0f);
    const float g2 = std::min (resto, 16.0f);
    resto -= g2;
    // With many pedals the width can reach zero or below: such boxes are
    // neither drawn nor hit.
    const float b = std::min ((resto - entreCaixas * (float) (n - 1)) / (float) n, larguraMaxima);
    caixas.reserve ((size_t) n);
    for (int i = 0; i < n; ++i)
        caixas.push_back ({ margem + le + g2 + (float) i * (b + entreCaixas), topo, b, h });
}

R CadeiaStrip::posicaoDoAmp (int k) const
{
    if (! estereo())
        return k == 0 ? caixaAmp : R();

    // Two halves with 6 pixels between them: 176 gives 85 each, the right one starting 91 pixels
    // in.
    const float metade = std::max ((caixaAmp.getWidth() - 6.0f) / 2.0f, 0.0f);
    if (k == 0)
        return caixaAmp.withWidth (metade);
    if (k == 1)
        return { caixaAmp.getRight() - (caixaAmp.getWidth() - 6.0f) / 2.0f, caixaAmp.getY(), metade, caixaAmp.getHeight() };
    return {};
}

//==============================================================================
void CadeiaStrip::mouseMove (const juce::MouseEvent& e)
{
    // -1 doubles as "not found yet" and ends both loops at the first hit; amplifier k is coded as
    // -2 - k to stay clear of the pedal indices.
    int agora = -1;
    for (int k = 0; k < 2 && agora == -1; ++k)
        if (posicaoDoAmp (k).contains (e.position))
            agora = -2 - k;
    for (int i = 0; i < (int) caixas.size() && agora == -1; ++i)
        if (caixas[(size_t) i].contains (e.position))
            agora = i;

    if (agora != sobMouse)
    {
        sobMouse = agora;
        repaint();
    }
    setMouseCursor (sobMouse != -1 ? juce::MouseCursor::PointingHandCursor : juce::MouseCursor::NormalCursor);
}

void CadeiaStrip::mouseExit (const juce::MouseEvent&)
{
    sobMouse = -1;
    repaint();
}

void CadeiaStrip::mouseDown (const juce::MouseEvent& e)
{
    const auto p = e.position;
    ampPressionado = -1;

    for (int k = 0; k < 2; ++k)
    {
        const auto posicao = posicaoDoAmp (k);
        if (! posicao.contains (p))
            continue;

        // Ends any pedal press, so mouseDrag, which looks only at pressionado, does nothing while
        // the amplifier is held.
        soltar();
        Slot* s = proc.vagasAmp[(size_t) k].get();
        // An empty position has nothing to switch or open, so any button brings up its menu there.
        if (cliqueDeMenu (e.mods) || s == nullptr)
        {
            menuDoAmp (proc, k, *this, abrirPedal, repintarTudo);
        }
        else if (botaoLiga (posicao).contains (p))
        {
            s->ligado.store (! s->ligado.load());
            repaint();
            if (repintarTudo)
                repintarTudo();
        }
        else
        {
            ampPressionado = k;
        }
        return;
    }

    for (int i = 0; i < (int) caixas.size(); ++i)
    {
        if (! caixas[(size_t) i].contains (p))
            continue;

        // The lamp switches the pedal, with any button, and never opens it.
        if (botaoLiga (caixas[(size_t) i]).contains (p))
        {
            soltar();
            // The boxes can be older than the chain until calcular runs again, so a box index is
            // checked before it is used on the chain.
            if (i < (int) proc.cadeia.size())
            {
                auto& s = *proc.cadeia[(size_t) i];
                s.ligado.store (! s.ligado.load());
            }
            repaint();
            if (repintarTudo)
                repintarTudo();
            return;
        }

        pressionado = destino = i;
        arrastando = false;
        slotPressionado = i < (int) proc.cadeia.size() ? proc.cadeia[(size_t) i].get() : nullptr;
        idPressionado = slotPressionado != nullptr ? slotPressionado->id : juce::String();
        return;
    }

    soltar();
}

void CadeiaStrip::mouseDrag (const juce::MouseEvent& e)
{
    if (pressionado < 0)
        return;
    // The threshold counts only until the drag starts; coming back near the starting point
    // afterwards does not turn it into a click again.
    if (! arrastando && arredondar (e.mouseDownPosition.getDistanceFrom (e.position)) < limiarArraste)
        return;

    arrastando = true;
    xArraste = e.position.x;
    // The target is the last box whose centre lies left of the mouse, or 0 when none does. With
    // centres at 169.5, 288.5 and 407.5, a mouse at 300 gives 1.
    destino = 0;
    for (int i = 0; i < (int) caixas.size(); ++i)
        if (caixas[(size_t) i].getCentreX() < xArraste)
            destino = i;
    setMouseCursor (juce::MouseCursor::DraggingHandCursor);
    repaint();
}

void CadeiaStrip::mouseUp (const juce::MouseEvent& e)
{
    if (ampPressionado >= 0)
    {
        const int k = ampPressionado;
        ampPressionado = -1;
        // Leaving the position before the release cancels the click. The slot is read again here,
        // so an amplifier exchanged during the press opens as the one present now.
        if (posicaoDoAmp (k).contains (e.position))
            if (Slot* s = proc.vagasAmp[(size_t) k].get(); s != nullptr && abrirPedal)
                abrirPedal (s);
        return;
    }

    if (pressionado >= 0)
    {
        // Index, target and drag flag are copied first because soltar clears them; it runs before
        // mover and abrirPedal so that these find no press still in progress.
        const int de = indicePressionado();
        const int para = destino;
        const bool arrastou = arrastando;
        soltar();
        setMouseCursor (juce::MouseCursor::NormalCursor);
        repaint();

        // After a drag the pedal moves; a click, with any button, opens it
        // (a null slot when it has left the board meanwhile).
        if (arrastou)
        {
            if (de >= 0)
                proc.mover (de, para);
        }
        else if (abrirPedal)
        {
            abrirPedal (de >= 0 ? proc.cadeia[(size_t) de].get() : nullptr);
        }
        return;
    }

    soltar();
    setMouseCursor (juce::MouseCursor::NormalCursor);
    repaint();
}

int CadeiaStrip::indicePressionado() const
{
    // The pointer is compared first, and the id is read only once the chain is known to hold that
    // slot, so a destroyed slot is never read. The id then rejects a different pedal created at
    // the same address.
    for (int i = 0; i < (int) proc.cadeia.size(); ++i)
        if (proc.cadeia[(size_t) i].get() == slotPressionado && slotPressionado->id == idPressionado)
            return i;
    return -1;
}

// Ends the pedal press only: ampPressionado, the cursor and the repaint are left to the callers.
void CadeiaStrip::soltar()
{
    pressionado = destino = -1;
    arrastando = false;
    slotPressionado = nullptr;
    idPressionado.clear();
}

void CadeiaStrip::slotVaiSair (Slot* slot)
{
    // Without the null test, a null slot would match the idle state, where slotPressionado is null
    // too. An amplifier press needs nothing here, as it keeps a position and not a pointer.
    if (slot == nullptr || slot != slotPressionado)
        return;

    soltar();
    setMouseCursor (juce::MouseCursor::NormalCursor);
    repaint();
}
