#pragma once

#include "EstadoAudioApp.h"

#include <juce_gui_basics/juce_gui_basics.h>

// What the input warning shows for one reading of the app's input.
struct DecisaoEntrada
{
    bool mostrar = false;
    bool formaMuda = false;      // the input is open but the app mutes it
    juce::String nomeEntrada;    // the device the message names; empty = none
    juce::StringArray entradas;  // the inputs the choice button offers
    juce::String textoBotao;     // the choice button's text
};

// The input check's decision: the bass cannot reach the app when no input
// device is open, when none of its inputs is enabled, or when the app mutes
// its input (the stand-alone shell does so by default, against feedback).
DecisaoEntrada decidirEntrada (const EstadoAudioApp&);

// The stand-alone app's banner that says the bass is not reaching it, with a
// way to pick an input, the app's audio settings, and "not now".
class AvisoEntrada : public juce::Component
{
public:
    AvisoEntrada();

    void paint (juce::Graphics&) override;
    void resized() override;

    // The editor's once-a-second input check: reads the app and shows or
    // hides the banner. Never shows it again after "Agora não".
    void verificar();

    // Applies one decision (shown only while not dismissed).
    void aplicar (const DecisaoEntrada&);

    // The second line of the banner.
    juce::String mensagem() const;

    // What the choice button's menu offers: the inputs as items 1 to n; with
    // none at all, a line that says so and the app's audio settings
    // (`itemAjustes`).
    juce::PopupMenu menuDeEntradas() const;
    static constexpr int itemAjustes = 1000000;

    bool dispensado = false;
    juce::String nomeEntrada;
    juce::StringArray entradas;
    bool formaMuda = false;
    juce::TextButton botaoEntrada;
    juce::TextButton botaoAjustes;
    juce::TextButton botaoAgoraNao;

private:
    void escolher (const juce::String& nome);
    void clicarEntrada();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AvisoEntrada)
};
