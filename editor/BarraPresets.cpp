/*
 * Draws the current preset's name and turns clicks into stepping, loading, saving, deleting or
 * emptying the board. The processor owns the preset state (name, modified flag, saved signature);
 * the bar itself keeps the name box's rectangle, the unsaved mark and the open dialog. Stepping,
 * opening and emptying go through `seguro`, which may run its task much later, after a question,
 * so the tasks hold a safe pointer to the bar and test it first. The mark that paint shows is as
 * old as the last `verificar`, while `seguro` compares the signatures afresh.
 */
#include "BarraPresets.h"

#include "Arredondar.h"
#include "Fontes.h"
#include "Lixeira.h"

namespace
{
const juce::Colour fundoCaixa (0xff0e0e0f);
const juce::Colour ambar (0xffffb43c);
const juce::Colour contorno (0xff4a4744);
const juce::Colour apagado (0xff9a948a);

juce::String utf8 (const char* texto) { return juce::String::fromUTF8 (texto); }

// Menu ids of the fixed entries; presets take 100 + their index.
enum IdMenu
{
    // Zero stays unused because the menu returns it when dismissed. The fixed ids must stay below
    // 100, since any result from 100 up is read as a preset index: 102 is the third file.
    idVazio = 1,
    idSalvarComo = 2,
    idAbrirPasta = 3,
    idNenhum = 99,
    idPrimeiroPreset = 100
};
} // namespace

BarraPresets::BarraPresets (ZirvanoProcessor& p) : proc (p)
{
    botaoAnterior.setButtonText (utf8 ("\xe2\x80\xb9"));
    botaoAnterior.setTooltip ("Preset anterior");
    botaoProximo.setButtonText (utf8 ("\xe2\x80\xba"));
    botaoProximo.setTooltip (utf8 ("Pr\xc3\xb3ximo preset"));

    for (auto* b : { &botaoAnterior, &botaoProximo, &botaoSalvar, &botaoExcluir })
        addAndMakeVisible (b);

    botaoAnterior.onClick = [this] { navegar (-1); };
    botaoProximo.onClick = [this] { navegar (1); };
    botaoSalvar.onClick = [this] { pedirNome(); };
    botaoExcluir.onClick = [this] { excluir(); };

    // The name box's outline follows the mouse; without a repaint when the
    // mouse leaves, it would stay amber.
    setRepaintsOnMouseActivity (true);
}

BarraPresets::~BarraPresets()
{
    // The dialog goes with the bar; its late modal callback finds the bar
    // gone and does nothing.
    if (dialogoAberto != nullptr)
    {
        dialogoAberto->exitModalState (0);
        dialogoAberto.reset();
    }
}

//==============================================================================
void BarraPresets::mouseMove (const juce::MouseEvent&)
{
    // Moving between the name box and the gaps beside it neither enters nor leaves the bar, so the
    // outline colour needs a repaint on each move.
    repaint();
}

void BarraPresets::mouseDown (const juce::MouseEvent& e)
{
    if (caixaNome.contains (e.getPosition()))
        menu();
}

void BarraPresets::resized()
{
    // The pieces are cut from the ends of one row, so the order of these calls sets the layout. In
    // a bar 500 px wide the two right buttons and their gaps take 144 and the arrows 52, which
    // leaves 304; the name box then gets 296, starting at x 30.
    auto linha = juce::Rectangle<int> (0, (getHeight() - 28) / 2, getWidth(), 28);

    botaoExcluir.setBounds (linha.removeFromRight (64));
    linha.removeFromRight (6);
    botaoSalvar.setBounds (linha.removeFromRight (64));
    linha.removeFromRight (10);
    botaoAnterior.setBounds (linha.removeFromLeft (26));
    botaoProximo.setBounds (linha.removeFromRight (26));

    caixaNome = { linha.getX() + 4, linha.getY(), juce::jmax (0, linha.getWidth() - 8), 28 };
}

void BarraPresets::paint (juce::Graphics& g)
{
    const auto b = caixaNome.toFloat();
    const float x = b.getX(), y = b.getY(), w = b.getWidth(), h = b.getHeight();

    g.setColour (fundoCaixa);
    g.fillRoundedRectangle (b, 4.0f);

    const int mouseX = getMouseXYRelative().x;
    // Read at paint time, not stored, so the colour is right only if a repaint follows the mouse.
    // Being over a child button does not count as being over the bar.
    const bool sobre = isMouseOver (false) && x <= (float) mouseX && (float) mouseX < x + w;
    g.setColour (sobre ? ambar : contorno);
    g.drawRoundedRectangle ({ x + 0.5f, y + 0.5f, juce::jmax (w - 1.0f, 0.0f), juce::jmax (h - 1.0f, 0.0f) }, 4.0f, 1.0f);

    // The 34 px taken off are 10 at the left and 24 at the right, which keeps the texts off the 16
    // px arrow: a box of 296 leaves 262 for them.
    const auto rotulo = arredondar (juce::Rectangle<float> (x + 10.0f, y + 1.0f, juce::jmax (w - 34.0f, 0.0f), 12.0f));
    g.setColour (apagado);
    g.setFont (fontes::negrito (9.5f));
    g.drawText ("PRESET", rotulo, juce::Justification::centredLeft, true);

    // Fitted on one line: squeezed a little, then cut with an ellipsis.
    const auto linhaNome = arredondar (juce::Rectangle<float> (x + 10.0f, y + 11.0f, (float) rotulo.getWidth(),
                                                                juce::jmax (h - 11.0f, 0.0f)));
    if (proc.presetAtual.isNotEmpty())
    {
        g.setColour (ambar);
        g.setFont (fontes::negrito (13.5f));
        desenharNome (g, linhaNome);
    }
    else
    {
        g.setColour (apagado);
        g.setFont (fontes::italico (13.5f));
        g.drawFittedText ("sem preset", linhaNome, juce::Justification::centredLeft, 1);
    }

    const float larguraSeta = juce::jmin (w, 16.0f);
    g.setColour (apagado);
    g.setFont (fontes::padrao (11.0f));
    g.drawText (utf8 ("\xe2\x96\xbe"), arredondar (juce::Rectangle<float> (x + w - larguraSeta, y, larguraSeta, h)),
                juce::Justification::centredLeft, true);
}

void BarraPresets::desenharNome (juce::Graphics& g, juce::Rectangle<int> area) const
{
    const auto& nome = proc.presetAtual;
    const auto fonte = g.getCurrentFont();
    const juce::String marca (" *");

    // The whole text is handed over in one piece when there is no mark to protect or when name and
    // mark fit unsqueezed.
    if (! sujo || fonte.getStringWidthFloat (nome + marca) <= (float) area.getWidth())
    {
        g.drawFittedText (sujo ? nome + marca : nome, area, juce::Justification::centredLeft, 1);
        return;
    }

    // A name too long for the box is cut with an ellipsis, but the unsaved
    // mark after it stays in sight.
    const float larguraMarca = fonte.getStringWidthFloat (marca);
    juce::GlyphArrangement letras;
    // The name is laid out first in the width left beside the mark: an area of 100 with a mark of
    // 8 gives it 92. Its glyphs are kept because the mark's place depends on where the squeezed or
    // cut name really ends.
    letras.addFittedText (fonte, nome, (float) area.getX(), (float) area.getY(),
                          juce::jmax (0.0f, (float) area.getWidth() - larguraMarca), (float) area.getHeight(),
                          juce::Justification::centredLeft, 1);
    letras.draw (g);

    // With no glyphs laid out there is no box to measure, so the mark starts at the left edge.
    const float fim = letras.getNumGlyphs() > 0 ? letras.getBoundingBox (0, -1, true).getRight() : (float) area.getX();
    // One extra pixel guards against rounding, and the ellipsis is off so that the mark itself is
    // never swapped for dots.
    g.drawText (marca, juce::Rectangle<float> (fim, (float) area.getY(), larguraMarca + 1.0f, (float) area.getHeight()),
                juce::Justification::centredLeft, false);
}

//==============================================================================
void BarraPresets::verificar()
{
    // A board with no current preset has nothing to differ from, so it gets no mark, though
    // `seguro` still counts it as unsaved. The signature is worked out only when the modified flag
    // has not already settled the answer.
    const bool s = proc.presetAtual.isNotEmpty()
                   && (proc.modificado || proc.assinaturaAtual() != proc.assinaturaSalva);
    if (s != sujo)
    {
        sujo = s;
        repaint();
    }

    // Outside the test above, because the name can come or go while the mark stays the same.
    botaoExcluir.setEnabled (proc.presetAtual.isNotEmpty());
}

void BarraPresets::seguro (std::function<void()> tarefa)
{
    if (! tarefa)
        return;

    // An empty chain has no pedal to lose, so no question is asked even when other settings have
    // changed.
    if (proc.cadeia.empty())
    {
        tarefa();
        return;
    }

    // Stricter than the absence of a mark: a board that was never saved has no name and must lead
    // to the question.
    const bool salvo = proc.presetAtual.isNotEmpty()
                       && ! proc.modificado
                       && proc.assinaturaAtual() == proc.assinaturaSalva;
    if (salvo)
    {
        tarefa();
        return;
    }

    // Returns at once with the task still waiting. Callers must not expect the board to have
    // changed when `seguro` returns, and "Cancelar" drops the task.
    confirmar ("Trocar o board",
               utf8 ("O board atual n\xc3\xa3o est\xc3\xa1 salvo num preset. Trocar mesmo assim?\n"
                     "(Os ajustes de cada pedal ficam guardados na biblioteca.)"),
               "Trocar", std::move (tarefa));
}

void BarraPresets::navegar (int passo)
{
    // Checked before the guard, so the player is not asked to give up the board when there is no
    // preset to step to.
    if (proc.listaPresets().isEmpty())
        return;

    juce::Component::SafePointer<BarraPresets> barra (this);
    seguro ([barra, passo]
            {
                // The step itself gets past files that fail to load; those it refused come back
                // here and are named in a single message.
                if (barra != nullptr)
                    barra->naoAbriu (barra->proc.passoPreset (passo).recusados);
            });
}

void BarraPresets::abrir (const juce::File& arquivo)
{
    if (! proc.carregarPreset (arquivo))
        naoAbriu ({ arquivo });
}

void BarraPresets::naoAbriu (const juce::Array<juce::File>& arquivos)
{
    if (arquivos.isEmpty())
        return;

    juce::StringArray nomes;
    for (auto& f : arquivos)
        nomes.add ("\"" + f.getFileNameWithoutExtension() + "\"");

    const auto texto = arquivos.size() == 1
        ? utf8 ("N\xc3\xa3o consegui abrir o preset ") + nomes[0]
              + utf8 (": o arquivo est\xc3\xa1 vazio, danificado ou n\xc3\xa3o \xc3\xa9 um preset.")
        : utf8 ("N\xc3\xa3o consegui abrir os presets ") + nomes.joinIntoString (", ")
              + utf8 (": os arquivos est\xc3\xa3o vazios, danificados ou n\xc3\xa3o s\xc3\xa3o presets.");
    // With an empty task either button just closes the message. Called from a guard's answer this
    // still works, because `dialogo` lets go of the old window before running the answer.
    confirmar ("Erro", texto, "OK", {});
}

//==============================================================================
juce::PopupMenu BarraPresets::montarMenu (const juce::Array<juce::File>& lista) const
{
    juce::PopupMenu m;
    m.addSectionHeader ("Presets do pedalboard");

    for (int j = 0; j < lista.size(); ++j)
    {
        const auto nome = lista[j].getFileNameWithoutExtension();
        // The id carries the position in `lista`, so the choice must be looked up in this same
        // list. The tick compares the file name without its extension to the current preset's
        // name.
        m.addItem (idPrimeiroPreset + j, nome, true, nome == proc.presetAtual);
    }

    if (lista.isEmpty())
        m.addItem (idNenhum, "nenhum preset salvo ainda", false, false);

    m.addSeparator();
    // The literal is split after the escape because the "a" that follows is a hex digit and would
    // be read as part of it.
    m.addItem (idVazio, utf8 ("Board vazio (come\xc3\xa7" "ar do zero)"));
    m.addItem (idSalvarComo, "Salvar como...");
    m.addItem (idAbrirPasta, "Abrir a pasta dos presets");
    return m;
}

void BarraPresets::menu()
{
    const auto lista = proc.listaPresets();
    juce::Component::SafePointer<BarraPresets> barra (this);

    // The list is copied into the callback: the folder may change while the menu is open, and
    // reading it again could make an index point at another file. The screen area is set after the
    // target component, which would otherwise put the menu against the whole bar.
    montarMenu (lista).showMenuAsync (juce::PopupMenu::Options()
                                          .withTargetComponent (this)
                                          .withTargetScreenArea (localAreaToGlobal (caixaNome)),
                                      [barra, lista] (int r)
                                      {
                                          if (barra != nullptr)
                                              barra->escolherNoMenu (r, lista);
                                      });
}

void BarraPresets::escolherNoMenu (int resultado, const juce::Array<juce::File>& lista)
{
    juce::Component::SafePointer<BarraPresets> barra (this);

    // A dismissed menu gives 0, which matches no branch here, so nothing happens.
    if (resultado >= idPrimeiroPreset)
    {
        const int j = resultado - idPrimeiroPreset;
        if (j >= lista.size())
            return;

        // Copied out of the list, since the guard's question can outlive this call and its
        // reference.
        const auto arquivo = lista[j];
        seguro ([barra, arquivo]
                {
                    if (barra != nullptr)
                        barra->abrir (arquivo);
                });
    }
    else if (resultado == idVazio)
    {
        seguro ([barra]
                {
                    if (barra != nullptr)
                        barra->boardVazio();
                });
    }
    else if (resultado == idSalvarComo)
    {
        pedirNome();
    }
    else if (resultado == idAbrirPasta)
    {
        const auto pasta = proc.pastaPresets();
        // The folder may not exist before the first save, and it has to be there to be shown.
        pasta.createDirectory();
        pasta.revealToUser();
    }
}

//==============================================================================
void BarraPresets::boardVazio()
{
    // The board's pedals and amplifiers keep their settings in the drawer.
    proc.guardarBoardNaBiblioteca();
    // Must come after the settings are stored: the bare state replaces the board they are read
    // from.
    proc.aplicarEstado (juce::ValueTree ("Zirvano"), false);
    semPreset();
}

void BarraPresets::semPreset()
{
    {
        // The host may read these for its state on another thread.
        const juce::ScopedLock sl (proc.travaBoard);
        proc.presetAtual.clear();
        proc.modificado = false;
    }
    // Called once the lock's scope has ended, so whatever the notice sets off does not run while
    // this method holds the board lock.
    proc.avisar();
}

void BarraPresets::excluir()
{
    // The name is taken before the question, so the file deleted is the one the player was asked
    // about even if the current preset changes meanwhile.
    const auto nome = proc.presetAtual;
    if (nome.isEmpty())
        return;

    juce::Component::SafePointer<BarraPresets> barra (this);
    confirmar ("Excluir preset",
               "Excluir o preset \"" + nome + "\"? O arquivo vai para o Lixo.",
               "Excluir",
               [barra, nome]
               {
                   if (barra != nullptr)
                       barra->apagarPreset (nome);
               });
}

void BarraPresets::apagarPreset (const juce::String& nome)
{
    // The current name may come from a host project: only a file directly
    // inside the preset folder is ever touched.
    const auto pasta = proc.pastaPresets();
    const auto arquivo = pasta.getChildFile (nome + ".zirvano");
    // A name can carry path parts: "../x" resolves to a file beside the folder and "a/b" to one in
    // a subfolder. Both have another parent and fail this test.
    const bool naPasta = arquivo.getParentDirectory() == pasta && arquivo.getFileName() == nome + ".zirvano";

    // The order matters: the move is tried only on an existing file inside the folder. A file
    // already gone, or a name leading elsewhere, is no error; the code falls through and just
    // leaves no preset current.
    if (naPasta && arquivo.existsAsFile() && ! lixeira::mover (arquivo))
    {
        // The file is still there, so the preset stays current.
        confirmar ("Erro",
                   utf8 ("N\xc3\xa3o consegui mover o preset \"") + nome
                       + utf8 ("\" para o Lixo. O arquivo continua na pasta dos presets."),
                   "OK", {});
        return;
    }

    semPreset();
}
