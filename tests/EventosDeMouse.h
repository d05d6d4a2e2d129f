#pragma once

// Mouse tests: events made up for a component and handed to its handlers, as
// the framework would after a press, moves and a release of the real mouse.
// No window is needed.

#include <juce_gui_basics/juce_gui_basics.h>

namespace teste
{
class MaoDeMouse
{
public:
    explicit MaoDeMouse (juce::Component& c) : alvo (c) {}

    // Left button, unless told otherwise; `teclas` are the keyboard
    // modifiers held (Control, Shift...).
    void pressionar (juce::Point<float> p, bool direito = false, int teclas = 0, int cliques = 1)
    {
        botao = direito ? juce::ModifierKeys::rightButtonModifier : juce::ModifierKeys::leftButtonModifier;
        mods = juce::ModifierKeys (botao | teclas);
        inicio = p;
        arrastou = false;
        alvo.mouseDown (evento (p, mods, cliques));
    }

    void arrastar (juce::Point<float> p)
    {
        arrastou = arrastou || p.getDistanceFrom (inicio) > 0.0f;
        alvo.mouseDrag (evento (p, mods, 1));
    }

    void soltar (juce::Point<float> p)
    {
        alvo.mouseUp (evento (p, juce::ModifierKeys (mods.getRawFlags() & ~botao), 1));
    }

    // A press and a release at the same point.
    void clicar (juce::Point<float> p, bool direito = false, int teclas = 0)
    {
        pressionar (p, direito, teclas);
        soltar (p);
    }

    // Press, a move through every step of `passos` on the straight line to
    // `fim`, release there.
    void arrastarAte (juce::Point<float> de, juce::Point<float> fim, int passos = 8)
    {
        pressionar (de);
        for (int i = 1; i <= passos; ++i)
            arrastar (de + (fim - de) * ((float) i / (float) passos));
        soltar (fim);
    }

    void duploClique (juce::Point<float> p)
    {
        clicar (p);
        pressionar (p, false, 0, 2);
        soltar (p);
        alvo.mouseDoubleClick (evento (p, juce::ModifierKeys(), 2));
    }

    void mover (juce::Point<float> p) { alvo.mouseMove (evento (p, juce::ModifierKeys(), 0)); }
    void sair (juce::Point<float> p) { alvo.mouseExit (evento (p, juce::ModifierKeys(), 0)); }

    void rodar (juce::Point<float> p, float dx, float dy)
    {
        juce::MouseWheelDetails roda;
        roda.deltaX = dx;
        roda.deltaY = dy;
        roda.isReversed = false;
        roda.isSmooth = false;
        roda.isInertial = false;
        alvo.mouseWheelMove (evento (p, juce::ModifierKeys(), 0), roda);
    }

private:
    juce::MouseEvent evento (juce::Point<float> p, juce::ModifierKeys m, int cliques) const
    {
        const auto agora = juce::Time::getCurrentTime();
        return { juce::Desktop::getInstance().getMainMouseSource(), p, m, juce::MouseInputSource::defaultPressure,
                 juce::MouseInputSource::defaultOrientation, juce::MouseInputSource::defaultRotation,
                 juce::MouseInputSource::defaultTiltX, juce::MouseInputSource::defaultTiltY,
                 &alvo, &alvo, agora, inicio, agora, cliques, arrastou };
    }

    juce::Component& alvo;
    int botao = juce::ModifierKeys::leftButtonModifier;
    juce::ModifierKeys mods;
    juce::Point<float> inicio;
    bool arrastou = false;
};
} // namespace teste
