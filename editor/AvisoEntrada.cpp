/*
 * Decides whether the bass can reach the app and, when it can't, shows a notice with a button for
 * the remedy. verificar reads the audio state, decidirEntrada turns it into a decision without
 * side effects, and aplicar copies that into the fields which the click handler, mensagem and
 * paint read. Unmuting or choosing an input hides the notice at once, and a later verificar shows
 * it again if the state still calls for it. Dismissal is lasting: dispensado is never cleared
 * here.
 */
#include "AvisoEntrada.h"

#include "Fontes.h"

#include "ShellDoApp.h"

namespace
{
juce::String utf8 (const char* texto) { return juce::String::fromUTF8 (texto); }
} // namespace

// The mute counts only once a device is open with its channel enabled: a closed device that is
// also muted leads to choosing an input, not to the unmute button.
DecisaoEntrada decidirEntrada (const EstadoAudioApp& e)
{
    DecisaoEntrada d;

    if (e.entradaAberta && e.canalLigado && ! e.muda)
        return d; // the bass gets in

    d.mostrar = true;

    if (e.entradaAberta && e.canalLigado)
    {
        // Open and enabled, but muted: the choice button unmutes it.
        d.formaMuda = true;
        d.nomeEntrada = e.dispositivo;
        d.textoBotao = "Tirar o mudo";
        return d;
    }

    // No input device, or none of its inputs enabled: pick one.
    d.nomeEntrada = e.entradaAberta ? e.dispositivo : juce::String();
    d.entradas = e.entradas;
    // Exactly one input is named on the button and taken on a click; none or several open the
    // menu. clicarEntrada makes the same size test, so the two must agree.
    d.textoBotao = d.entradas.size() == 1 ? "Usar " + d.entradas[0] : utf8 ("Escolher a entrada ▾");
    return d;
}

AvisoEntrada::AvisoEntrada()
    : botaoAjustes (utf8 ("Ajustes de áudio…")), botaoAgoraNao (utf8 ("Agora não"))
{
    botaoEntrada.onClick = [this] { clicarEntrada(); };
    botaoAjustes.onClick = [] { ShellDoApp::ajustes(); };
    botaoAgoraNao.onClick = [this] {
        dispensado = true;
        setVisible (false);
    };

    addAndMakeVisible (botaoEntrada);
    addAndMakeVisible (botaoAjustes);
    addAndMakeVisible (botaoAgoraNao);
    setVisible (false);
}

// No button calls this, so the outcome of a click shows only at the next call.
void AvisoEntrada::verificar()
{
    EstadoAudioApp estado;
    if (ShellDoApp::ler (estado))
        aplicar (decidirEntrada (estado));
    else
        setVisible (false); // nothing to ask: nothing to report
}

void AvisoEntrada::aplicar (const DecisaoEntrada& d)
{
    if (! d.mostrar || dispensado)
    {
        setVisible (false);
        return;
    }

    // Compared before the fields are overwritten, so repeated equal decisions cost no layout or
    // repaint.
    const bool mudou = formaMuda != d.formaMuda || nomeEntrada != d.nomeEntrada || entradas != d.entradas
                       || botaoEntrada.getButtonText() != d.textoBotao;
    formaMuda = d.formaMuda;
    nomeEntrada = d.nomeEntrada;
    entradas = d.entradas;
    botaoEntrada.setButtonText (d.textoBotao);

    if (mudou)
    {
        resized(); // the choice button's width follows its text
        repaint();
    }
    if (! isVisible())
    {
        // It lies below the chain strip in the editor's children.
        setVisible (true);
        // False leaves the keyboard focus where it is.
        toFront (false);
    }
}

void AvisoEntrada::clicarEntrada()
{
    // Tested first because the muted form carries no inputs: it would otherwise fall through to
    // the empty menu.
    if (formaMuda)
    {
        ShellDoApp::tirarMudo();
        setVisible (false);
        return;
    }
    if (entradas.size() == 1)
    {
        escolher (entradas[0]);
        return;
    }

    // The answer comes later, when the notice may be gone or its list replaced: hence the safe
    // pointer, and a copy of the names that still matches the ids shown.
    menuDeEntradas().showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&botaoEntrada),
                                    [seguro = juce::Component::SafePointer<AvisoEntrada> (this), nomes = entradas] (int r) {
                                        if (seguro == nullptr)
                                            return;
                                        if (r == itemAjustes)
                                            ShellDoApp::ajustes();
                                        else if (r >= 1 && r <= nomes.size())
                                            seguro->escolher (nomes[r - 1]);
                                    });
}

juce::PopupMenu AvisoEntrada::menuDeEntradas() const
{
    juce::PopupMenu menu;
    // Ids start at 1 because a menu closed without a choice returns 0.
    for (int i = 0; i < entradas.size(); ++i)
        menu.addItem (i + 1, entradas[i]);
    if (entradas.isEmpty())
    {
        // Nothing to pick: an empty menu would look like a button that does
        // nothing.
        menu.addItem (-1, utf8 ("Nenhuma entrada de áudio encontrada"), false);
        menu.addItem (itemAjustes, utf8 ("Ajustes de áudio…"));
    }
    return menu;
}

void AvisoEntrada::escolher (const juce::String& nome)
{
    // Hidden at once; the next check shows it again if the device refused.
    ShellDoApp::escolherEntrada (nome);
    setVisible (false);
}

void AvisoEntrada::resized()
{
    // Laid out from the right; what remains on the left is for the text. At 600 wide, the buttons
    // end at 592, 494 and 356.
    auto linha = juce::Rectangle<int> (8, 7, juce::jmax (getWidth() - 16, 0), juce::jmax (getHeight() - 14, 0));
    botaoAgoraNao.setBounds (linha.removeFromRight (92));
    linha.removeFromRight (6);
    botaoAjustes.setBounds (linha.removeFromRight (132));
    linha.removeFromRight (6);

    const int t = getLookAndFeel().getTextButtonWidthToFitText (botaoEntrada, linha.getHeight());
    // The width stays between 130 and 220: a text width of 100 gives 160, and 200 is capped to
    // 220.
    botaoEntrada.setBounds (linha.removeFromRight (t >= 70 ? juce::jmin (t, 160) + 60 : 130));
}

juce::String AvisoEntrada::mensagem() const
{
    if (formaMuda)
        return utf8 ("A entrada é \"") + nomeEntrada + utf8 ("\", mas o app está com ela muda (proteção contra microfonia).");
    return utf8 ("A entrada é \"") + (nomeEntrada.isNotEmpty() ? nomeEntrada : juce::String ("nenhuma"))
           + "\" e o app a deixa muda para não microfonar.";
}

void AvisoEntrada::paint (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    const juce::Colour ambar (0xffffb43c);

    g.setColour (juce::Colour (0xf0221a0e));
    g.fillRoundedRectangle (0.0f, 0.0f, (float) w, (float) h, 6.0f);
    g.setColour (ambar);
    g.drawRoundedRectangle (0.5f, 0.5f, (float) w - 1.0f, (float) h - 1.0f, 6.0f, 1.5f);

    const int x0 = botaoEntrada.getX();
    const int x = juce::jmin (x0 - 10, 14);
    // The text ends 10 pixels before the choice button; with that button less than 24 from the
    // left edge, the width is 0.
    const int largura = juce::jmax (x0 - 24, 0);
    const int alturaTitulo = juce::roundToInt (0.55f * (float) h);

    g.setFont (fontes::negrito (13.0f));
    g.drawText (utf8 ("O baixo não está entrando no app"), x, 0, largura, alturaTitulo,
                juce::Justification::bottomLeft, true);

    g.setColour (juce::Colour (0xd9e9e4da));
    g.setFont (fontes::padrao (11.5f));
    g.drawFittedText (mensagem(), x, alturaTitulo, largura, juce::roundToInt (0.45f * (float) h),
                      juce::Justification::topLeft, 1);
}
