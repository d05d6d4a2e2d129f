/*
 * Draws a banner naming the MIDI action being learned, with a button that cancels the learn. It
 * keeps no copy of that action: each paint asks the processor for it, so the text is as fresh as
 * the last repaint.
 */
#include "AvisoMidi.h"

#include "Fontes.h"

#include "NomeAcaoMidi.h"

AvisoMidi::AvisoMidi (ZirvanoProcessor& p) : proc (p), botaoCancelar ("Cancelar")
{
    // The editor hides the banner on the midiMudou that follows.
    botaoCancelar.onClick = [this] { proc.aprenderMidi ({}); };
    addAndMakeVisible (botaoCancelar);
}

void AvisoMidi::resized()
{
    const int w = getWidth(), h = getHeight();
    // The right strip of up to 100 px is the button's, inset by 8 px: at a width of 400 it spans x
    // 308 to 392.
    const int b = juce::jmin (w, 100);
    botaoCancelar.setBounds (w - b + 8, 6, juce::jmax (b - 16, 0), juce::jmax (h - 12, 0));
}

juce::String AvisoMidi::titulo() const
{
    return "APRENDENDO MIDI:  " + nomeAcaoMidi (proc, proc.aprendendo);
}

void AvisoMidi::paint (juce::Graphics& g)
{
    const float w = (float) getWidth(), h = (float) getHeight();
    const juce::Colour ambar (0xffffb43c);

    g.setColour (juce::Colour (0xf0221a0e));
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, 6.0f);
    g.setColour (ambar);
    g.drawRoundedRectangle (0.5f, 0.5f, w - 1.0f, h - 1.0f, 6.0f, 1.5f);

    // Keeps both texts clear of the button strip: at a width of 400 they run from 14 to 286.
    const float largura = (float) juce::jmax (0, juce::jmax (0, getWidth() - 28) - 100);

    g.setFont (fontes::negrito (13.5f));
    g.drawText (titulo(),
                juce::Rectangle<float> (14.0f, 0.0f, largura, 0.55f * h).toNearestInt(),
                juce::Justification::bottomLeft, true);

    g.setColour (juce::Colour (0xcce9e4da));
    g.setFont (fontes::padrao (11.5f));
    g.drawText (juce::String::fromUTF8 ("aperte o botão / pedal do controlador (CC, nota ou Program Change)"),
                juce::Rectangle<float> (14.0f, 0.58f * h, largura, 0.42f * h).toNearestInt(),
                juce::Justification::topLeft, true);
}
