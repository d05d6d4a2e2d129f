#pragma once

#include "ZirvanoProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

// The chain as one row of boxes under the editor's header: the input, every
// pedal of the board in chain order, the amplifier (one position, or left and
// right), the output, joined by a wire. A second, compact way to use the
// board: a click on a box's lamp switches it, a click on a pedal box opens
// its window, a drag reorders the chain, and the amplifier box opens the
// amplifier's window or menu. Reads the engine on the message thread.
class CadeiaStrip : public juce::Component
{
public:
    explicit CadeiaStrip (ZirvanoProcessor& processador);
    ~CadeiaStrip() override;

    void mouseMove (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    // The boxes from the size, the chain's length and whether a right
    // amplifier is present. The editor calls it on every boardMudou.
    void calcular();

    // The slot is about to be destroyed: a press on its box ends.
    void slotVaiSair (Slot* slot);

    // Amplifier position k (0: left or only, 1: right); empty when the
    // position has no box.
    juce::Rectangle<float> posicaoDoAmp (int k) const;

    //==========================================================================
    std::function<void (Slot*)> abrirPedal;
    std::function<void()> repintarTudo;

    ZirvanoProcessor& proc;

    std::vector<juce::Rectangle<float>> caixas;
    juce::Rectangle<float> caixaEntrada;
    juce::Rectangle<float> caixaAmp;
    juce::Rectangle<float> caixaSaida;
    int sobMouse = -1;          // -1 nothing, i >= 0 pedal box i, -2 amplifier 0, -3 amplifier 1
    int pressionado = -1;
    int destino = -1;
    bool arrastando = false;
    int ampPressionado = -1;
    float xArraste = 0.0f;

private:
    bool estereo() const;
    int indicePressionado() const;
    void soltar();

    void pintarPonta (juce::Graphics& g, juce::Rectangle<float> r, const juce::String& titulo,
                      const juce::String& subtitulo, bool tracejada);
    void pintarAmp (juce::Graphics& g, int k);
    void pintarCaixaDoPedal (juce::Graphics& g, int i, juce::Rectangle<float> r);
    void pintarArrastada (juce::Graphics& g);

    // The pressed box's pedal, by identity: the chain may change between the
    // press and the release (MIDI, a preset), and the release acts on that
    // pedal wherever it is then, or not at all.
    Slot* slotPressionado = nullptr;
    juce::String idPressionado;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CadeiaStrip)
};
