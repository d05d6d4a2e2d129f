// The preset bar's dialogs (questions, the save-as dialog, the error
// message) and the preset file writer.

#include "BarraPresets.h"

#include "Gravacao.h"
#include "Teclado.h"

namespace
{
juce::String utf8 (const char* texto) { return juce::String::fromUTF8 (texto); }

// The plug-in window's own top component: the dialog is drawn inside it, not
// as a window of its own on the desktop.
juce::Component& topo (juce::Component& c)
{
    auto* t = &c;
    while (auto* pai = t->getParentComponent())
        t = pai;
    return *t;
}

void botoesAtivos (juce::AlertWindow& janela, bool ativos)
{
    for (auto* filho : janela.getChildren())
        if (auto* botao = dynamic_cast<juce::Button*> (filho))
            botao->setEnabled (ativos);
}

// A dialog that shows while Return is still held (the Return that answered
// the dialog before it, held long enough for the keyboard to repeat it)
// keeps its buttons off until the key is let go: the repeats would answer
// it, an overwrite among them, before the player has read it. Let go means
// up on the keyboard and read as up here too: repeats still waiting to be
// read would answer buttons turned back on at the keyboard's word alone. A
// release that went to another window is waited for half a second at most.
bool returnSegurado()
{
    return Teclado::returnAbaixo() || juce::KeyPress::isKeyCurrentlyDown (juce::KeyPress::returnKey);
}

void esperarSoltarReturn (juce::Component::SafePointer<juce::AlertWindow> janela, int vezesSolto = 0)
{
    juce::Timer::callAfterDelay (20, [janela, vezesSolto]
                                 {
                                     if (janela == nullptr)
                                         return;
                                     const int solto = Teclado::returnAbaixo() ? 0 : vezesSolto + 1;
                                     const bool lido = ! juce::KeyPress::isKeyCurrentlyDown (juce::KeyPress::returnKey);
                                     if (solto > 0 && (lido || solto >= 25))
                                         // Behind the clicks the repeats have already
                                         // posted, which find the buttons still off.
                                         juce::MessageManager::callAsync ([janela]
                                                                          {
                                                                              if (janela != nullptr)
                                                                                  botoesAtivos (*janela, true);
                                                                          });
                                     else
                                         esperarSoltarReturn (janela, solto);
                                 });
}
} // namespace

juce::String BarraPresets::nomeLegal (const juce::String& digitado)
{
    // Removing illegal characters can leave spaces at the ends ("Meu board :"
    // becomes "Meu board "): trim after, so the name checked for overwriting
    // is the name written.
    return juce::File::createLegalFileName (digitado.trim()).trim();
}

void BarraPresets::dialogo (std::unique_ptr<juce::AlertWindow> janela, RetornoDialogo retorno)
{
    if (dialogoAberto != nullptr)
        dialogoAberto->exitModalState (0);
    dialogoAberto = std::move (janela);

    auto& w = *dialogoAberto;
    auto& t = topo (*this);
    t.addAndMakeVisible (w); // leaves the desktop for the plug-in window
    w.setCentrePosition (t.getWidth() / 2, t.getHeight() / 2);

    // The modal callback acts only while the bar still holds this very
    // window: a window replaced by a newer one must not take the newer one.
    juce::Component::SafePointer<BarraPresets> barra (this);
    juce::Component::SafePointer<juce::AlertWindow> este (&w);

    w.enterModalState (true,
                       juce::ModalCallbackFunction::create ([barra, este, retorno] (int resultado)
                       {
                           if (barra == nullptr || barra->dialogoAberto == nullptr
                               || este == nullptr || barra->dialogoAberto.get() != este.getComponent())
                               return;

                           std::shared_ptr<juce::AlertWindow> janela (barra->dialogoAberto.release());
                           if (retorno)
                               retorno (resultado, *janela);

                           // Gone from the screen now; the keys go back
                           // unless the answer opened another dialog.
                           janela->setVisible (false);
                           if (barra != nullptr && barra->dialogoAberto == nullptr && barra->aoMudarDialogo)
                               barra->aoMudarDialogo();

                           // Destroyed after its callback has returned, never inside it.
                           juce::MessageManager::callAsync ([janela] {});
                       }),
                       false);

    if (returnSegurado())
    {
        botoesAtivos (w, false);
        esperarSoltarReturn (este);
    }

    if (aoMudarDialogo)
        aoMudarDialogo();
}

void BarraPresets::confirmar (const juce::String& titulo, const juce::String& texto,
                              const juce::String& botao, std::function<void()> tarefa)
{
    auto janela = std::make_unique<juce::AlertWindow> (titulo, texto, juce::MessageBoxIconType::NoIcon);
    janela->addButton (botao, 1, juce::KeyPress (juce::KeyPress::returnKey));
    janela->addButton ("Cancelar", 0, juce::KeyPress (juce::KeyPress::escapeKey));

    dialogo (std::move (janela), [tarefa] (int resultado, juce::AlertWindow&)
             {
                 if (resultado == 1 && tarefa)
                     tarefa();
             });
}

void BarraPresets::pedirNome()
{
    auto janela = std::make_unique<juce::AlertWindow> (
        "Salvar preset do pedalboard",
        utf8 ("Guarda quais pedais est\xc3\xa3o no board, a ordem, os pisantes, os ajustes de cada pedal, "
              "o amplificador e a entrada/sa\xc3\xad" "da."),
        juce::MessageBoxIconType::NoIcon);
    janela->addTextEditor ("nome", proc.presetAtual.isNotEmpty() ? proc.presetAtual : juce::String ("Meu board"), "Nome:");
    janela->addButton ("Salvar", 1, juce::KeyPress (juce::KeyPress::returnKey));
    janela->addButton ("Cancelar", 0, juce::KeyPress (juce::KeyPress::escapeKey));

    juce::Component::SafePointer<BarraPresets> barra (this);
    dialogo (std::move (janela), [barra] (int resultado, juce::AlertWindow& j)
             {
                 if (resultado != 1 || barra == nullptr)
                     return;

                 const auto nome = nomeLegal (j.getTextEditorContents ("nome"));
                 if (nome.isEmpty())
                     return;

                 // After the name dialog has closed, so a question can follow.
                 juce::MessageManager::callAsync ([barra, nome]
                                                  {
                                                      if (barra != nullptr)
                                                          barra->salvarOuPerguntar (nome);
                                                  });
             });

    // The name is what the player came to type, with the offered one
    // selected so typing replaces it: left alone, the framework gives the
    // keyboard to the dialog's first button and the typing goes nowhere.
    if (dialogoAberto != nullptr)
        if (auto* campo = dialogoAberto->getTextEditor ("nome"))
            campo->grabKeyboardFocus();
}

void BarraPresets::salvarOuPerguntar (const juce::String& nome)
{
    const auto arquivo = proc.pastaPresets().getChildFile (nome + ".zirvano");
    if (! arquivo.existsAsFile() || nome == proc.presetAtual)
    {
        salvarComo (nome);
        return;
    }

    juce::Component::SafePointer<BarraPresets> barra (this);
    confirmar ("Sobrescrever",
               utf8 ("J\xc3\xa1 existe um preset \"") + nome + "\". Sobrescrever?",
               "Sobrescrever",
               [barra, nome]
               {
                   if (barra != nullptr)
                       barra->salvarComo (nome);
               });
}

void BarraPresets::salvarComo (const juce::String& nome)
{
    const auto n = nomeLegal (nome);
    const auto pasta = proc.pastaPresets();

    auto resultado = gravacao::Resultado::falhou;
    if (n.isNotEmpty() && pasta.createDirectory().wasOk())
    {
        auto arvore = proc.montarArvore (false);
        arvore.setProperty ("nome", nome.trim(), nullptr);

        if (arvore.isValid())
            if (const auto xml = arvore.createXml())
                resultado = gravacao::gravar (pasta.getChildFile (n + ".zirvano"), *xml);
    }

    if (resultado == gravacao::Resultado::gravado)
    {
        {
            // The host may read these for its state on another thread.
            const juce::ScopedLock sl (proc.travaBoard);
            proc.presetAtual = n;
            proc.assinaturaSalva = proc.assinaturaAtual();
            proc.modificado = false;
        }
        proc.avisar();
    }
    else if (resultado == gravacao::Resultado::nomeLongo)
    {
        confirmar ("Erro",
                   utf8 ("O nome \"") + n
                       + utf8 ("\" \xc3\xa9 longo demais para um arquivo. Escolha um nome mais curto."),
                   "OK", {});
    }
    else
    {
        confirmar ("Erro", utf8 ("N\xc3\xa3o consegui salvar em ") + pasta.getFullPathName(), "OK", {});
    }

    verificar();
    repaint();
}
