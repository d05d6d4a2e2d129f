#pragma once

#include "AvisoEntrada.h"
#include "AvisoMidi.h"
#include "BarraPresets.h"
#include "BoardView.h"
#include "BotaoTap.h"
#include "BotaoTelaCheia.h"
#include "CadeiaStrip.h"
#include "PainelMidi.h"
#include "PedalAberto.h"
#include "Teclado.h"
#include "VisualPedalBoard.h"
#include "ZirvanoProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The plug-in's editor window: the header with the gain knobs, their meters
// and the header buttons, and the board below. It owns every screen
// component, lays them out, passes the engine's notifications on to them and
// runs the 24 Hz tick. The host may destroy it at any time; the engine runs
// the same without it.
class ZirvanoEditor : public juce::AudioProcessorEditor,
                      private ZirvanoProcessor::Ouvinte,
                      private juce::Timer
{
public:
    explicit ZirvanoEditor (ZirvanoProcessor& processador);
    ~ZirvanoEditor() override;

    void paint (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void resized() override;

    // The board view, its strip and its windows are drawn again.
    void repintarBoard();

    // The input-channel menu under the channel button.
    void menuCanais();

    // Opens the slot's opened-pedal window over the board (closing any
    // other first), growing the editor when it does not fit; nothing for
    // null.
    void abrir (Slot* slot);

    // Closes the opened-pedal window, gives the slot's live view back and
    // returns the editor to the size it had before abrir grew it.
    void fecharPedal();

    // The MIDI button: opens the MIDI panel, or closes it when open.
    void abrirMidi();
    // Closes the MIDI panel, cancelling a running learn.
    void fecharMidi();

    // Enters or leaves full screen; only the stand-alone app has one.
    void alternarTelaCheia();

    // Size limits and default size.
    static constexpr int larguraMinima = 1060, alturaMinima = 660;
    static constexpr int larguraMaxima = 3200, alturaMaxima = 2200;
    static constexpr int larguraPadrao = 1280, alturaPadrao = 800;

    //==========================================================================
    // Members, in the order they are built.
    ZirvanoProcessor& proc;
    VisualPedalBoard visual;
    juce::Slider knobEntrada;
    juce::Slider knobSaida;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> anexoEntrada;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> anexoSaida;
    BarraPresets barraPresets;
    BotaoTap botaoTap;
    juce::TextButton botaoMidi { "MIDI" };
    juce::TextButton botaoCanais { "MONO 1+2" };
    BotaoTelaCheia botaoTelaCheia { "tela cheia" };
    AvisoMidi avisoMidi;
    AvisoEntrada avisoEntrada;
    std::unique_ptr<PainelMidi> painelMidi;
    int ticks = 0;
    CadeiaStrip cadeiaStrip;
    BoardView boardView;
    std::unique_ptr<PedalAberto> pedalAberto;
    juce::Rectangle<int> boundsAntes;
    float nivelEntrada = 0.0f;
    float nivelSaida = 0.0f;
    juce::Rectangle<int> medidorEntrada;
    juce::Rectangle<int> medidorSaida;
    juce::uint64 assinaturaLigados = 0;
    Teclado teclado { *this, proc.rodandoNoApp() };

    // The level a meter shows for a peak: -60 dB and below give 0, +6 dB and
    // above give 1.
    static float nivelDoPico (float pico);

    // The fingerprint of the on/off flags that the tick compares: the number
    // of board slots, with bit (i mod 62) flipped for each board slot i that
    // is on and bit 63 for an amplifier in position 0 that is on.
    static juce::uint64 assinaturaDosLigados (const ZirvanoProcessor& p);

private:
    void boardMudou() override;
    void slotVaiSair (Slot*) override;
    void midiMudou() override;
    void instanciaVaiSair (Slot*) override;
    void timerCallback() override;

    void medirPicos();
    void pedirBotoesDaJanela();
    void atualizarTextoCanais();
    void conferirLigados();
    void ligarVivos();
    // Hides every live view while something covers the board.
    void esconderVivos();
    // A preset dialog opened or closed: what it covers hides or comes back,
    // and the keys go to it or back to the editor.
    void dialogoMudou();

    // Deletes the opened-pedal window with its hosted editor and restores
    // the editor's size; with `devolverVivo` the slot's live view may come
    // back.
    void fecharJanela (bool devolverVivo);

    // A size outside the limits, whoever gave it, is brought back within
    // them from the message loop.
    void manterLimites();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZirvanoEditor)
};
