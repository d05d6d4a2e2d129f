#pragma once

// The preset bar in the editor's header: the name box (the current preset,
// marked " *" when the board differs from it, opening the preset menu), the
// "‹" and "›" stepping buttons, "Salvar" and "Excluir". Every action that
// would replace the board passes through `seguro`, which asks before a board
// that is not saved in a preset is thrown away.
//
// Its questions are the framework's alert windows drawn inside the plug-in
// window; the bar holds at most one at a time (BarraPresets_Dialogos.cpp).

#include "ZirvanoProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

class BarraPresets : public juce::Component
{
public:
    explicit BarraPresets (ZirvanoProcessor& p);
    ~BarraPresets() override;

    void mouseMove (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;

    // Recomputes the unsaved mark (repainting only when it changes) and
    // whether "Excluir" is enabled.
    void verificar();

    // Loads the preset before (-1) or after (+1) the current one, wrapping
    // around and passing over files that cannot be loaded, through the guard.
    void navegar (int passo);

    // Runs `tarefa` now when the board is saved in its preset (or has no
    // pedal), else only after the player confirms.
    void seguro (std::function<void()> tarefa);

    // Builds the preset menu and shows it under the name box.
    void menu();

    // The preset menu for this list of preset files, and what a choice in it
    // does (`lista` is the list the menu was built from).
    juce::PopupMenu montarMenu (const juce::Array<juce::File>& lista) const;
    void escolherNoMenu (int resultado, const juce::Array<juce::File>& lista);

    // "Excluir": asks, then moves the current preset's file to the Trash.
    void excluir();

    // Starts an empty board (through the guard when called from the menu).
    void boardVazio();

    //==========================================================================
    // Dialogs

    // What runs when a dialog closes: the result (1 = action button, 0 =
    // "Cancelar" or dismissed) and the window, still alive.
    using RetornoDialogo = std::function<void (int, juce::AlertWindow&)>;

    // Shows `janela` modally inside the plug-in window, replacing any dialog
    // the bar holds; `retorno` runs once when it closes, unless a newer
    // dialog replaced it or the bar is gone.
    void dialogo (std::unique_ptr<juce::AlertWindow> janela, RetornoDialogo retorno);

    // A question with the action button `botao` (Return) and "Cancelar"
    // (Escape); `tarefa` runs only on the action button.
    void confirmar (const juce::String& titulo, const juce::String& texto,
                    const juce::String& botao, std::function<void()> tarefa);

    // The save-as dialog.
    void pedirNome();

    // Writes the board as the preset `nome` and makes it current; on failure
    // shows the error and changes nothing.
    void salvarComo (const juce::String& nome);

    // The file name a typed preset name is saved under: made legal for a
    // file name, with no white space at either end.
    static juce::String nomeLegal (const juce::String& digitado);

    //==========================================================================
    ZirvanoProcessor& proc;
    juce::TextButton botaoAnterior;
    juce::TextButton botaoProximo;
    juce::TextButton botaoSalvar { "Salvar" };
    juce::TextButton botaoExcluir { "Excluir" };
    juce::Rectangle<int> caixaNome;
    bool sujo = false;
    std::unique_ptr<juce::AlertWindow> dialogoAberto;
    // Called when a dialog has shown, and when the last one has closed (the
    // window it lies in hides what would cover it and hands the keys).
    std::function<void()> aoMudarDialogo;

private:
    // Save-as after the name dialog has closed: asks before replacing
    // another preset's file.
    void salvarOuPerguntar (const juce::String& nome);

    // Moves the file of preset `nome` to the Trash, when it lies directly in
    // the preset folder, and leaves no preset current; when the file cannot
    // be moved, tells the player and keeps the preset current.
    void apagarPreset (const juce::String& nome);

    // Loads a preset file, telling the player when it cannot be loaded.
    void abrir (const juce::File& arquivo);

    // Tells the player which preset files could not be loaded (none: nothing).
    void naoAbriu (const juce::Array<juce::File>& arquivos);

    // Clears the current preset and the modified flag, then notifies.
    void semPreset();

    // The current preset's name in the name box, with its unsaved mark.
    void desenharNome (juce::Graphics& g, juce::Rectangle<int> area) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BarraPresets)
};
