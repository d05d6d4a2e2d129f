#pragma once

#include "ZirvanoProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// The MIDI map on screen: one row per action the board offers, with the
// trigger bound to it, its learn and clear buttons and, for switches, the
// switching mode; above the list, the program-change settings, the last MIDI
// message and a note on the pedals that receive MIDI. It edits the
// processor's map in place and commits with midiAlterado, whose midiMudou
// comes back here through the editor (atualizar).
class PainelMidi : public juce::Component
{
public:
    class Cabecalho : public juce::Component
    {
    public:
        explicit Cabecalho (const juce::String& r) : rotulo (r) {}
        ~Cabecalho() override = default;
        void paint (juce::Graphics&) override;

        juce::String rotulo;
    };

    class Linha : public juce::Component
    {
    public:
        Linha (PainelMidi& painel, const juce::String& acao, const juce::String& rotulo);
        ~Linha() override = default;
        void paint (juce::Graphics&) override;
        void resized() override;

        void atualizar();

        // The first binding of the row's action, if any.
        const MapeamentoMidi* primeiraLigacao() const;
        bool temSeletorModo() const { return seletorModo.getParentComponent() == this; }

        PainelMidi& painel;
        juce::String acao;
        juce::String rotulo;
        juce::TextButton botaoAprender;
        juce::TextButton botaoLimpar;
        juce::ComboBox seletorModo;
    };

    explicit PainelMidi (ZirvanoProcessor&);
    ~PainelMidi() override;
    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;

    void montarLista();
    void atualizar();

    // The panel's box inside the component; what lies outside closes it.
    juce::Rectangle<int> areaPainel() const;

    // The note on the pedals that receive the MIDI the board does not use;
    // empty when no catalogue pedal asks for MIDI.
    juce::String notaMidi() const;

    std::function<void()> aoFechar;
    ZirvanoProcessor& proc;
    juce::TextButton botaoVoltar;
    juce::ToggleButton chavePC;
    juce::ComboBox seletorCanal;
    juce::Viewport rolagem;
    juce::Component lista;
    juce::OwnedArray<juce::Component> itensLista;
    juce::Array<Linha*> linhas;
    int numPresetsLista = -1;
    int numPedaisLista = -1;
    juce::Rectangle<int> areaNota;

private:
    // What the pedal and preset rows are made of: the pedals' ids and names
    // and the preset names. A change, not only a change of count, means the
    // list is stale.
    juce::StringArray nomesDaLista() const;

    juce::StringArray nomesLista;
    bool reconstrucaoPostada = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PainelMidi)
};
