/*
 * Paints the header band and the knob blocks, and runs the input-channel menu, with free functions
 * that keep no state between calls. Painting goes from back to front, since each step covers the
 * one before. For the menu, menuCanais reads the parameter and shows what menuDosCanais builds;
 * the asynchronous answer goes to escolherCanal, whose return value decides whether the editor
 * repaints.
 */
#include "Cabecalho.h"

#include "Fontes.h"

namespace cabecalho
{
namespace
{
const juce::Colour fundo (0xff121214);
const juce::Colour gradienteTopo (0xff302f2d);
const juce::Colour gradienteBase (0xff1a1918);
const juce::Colour ambar (0xffffb43c);
const juce::Colour creme (0xffe9e4da);
const juce::Colour apagado (0xff9a948a);
const juce::Colour calha (0xff0b0b0b);
const juce::Colour verde (0xff3fbf6a);
const juce::Colour ambarMedidor (0xffffc23c);
const juce::Colour vermelho (0xffff3b2e);

juce::RangedAudioParameter* parametroCanais (ZirvanoProcessor& proc)
{
    // Both callers test the result for null before using it, so a processor without this id opens
    // no menu and sets nothing.
    return proc.parametros.getParameter ("entrada_canais");
}
} // namespace

void pintar (juce::Graphics& g, int largura, int alturaEditor)
{
    const int W = largura;
    // Keeps the band inside the editor: a height of 200 gives 54, a height of 30 gives 30 and a
    // negative one gives 0.
    const int hdr = juce::jmax (0, juce::jmin (alturaEditor, altura));

    g.fillAll (fundo);

    g.setGradientFill (juce::ColourGradient (gradienteTopo, 0.0f, 0.0f, gradienteBase, 0.0f, (float) hdr, false));
    g.fillRect (0, 0, W, hdr);

    // Faint horizontal hairlines: seeded the same on every paint, so the
    // texture never changes and nothing needs storing.
    juce::Random aleatorio (7);
    for (int i = 0; i < 220; ++i)
    {
        // Two draws per line, in this order: the first sets the opacity (0.012 to 0.032), the
        // second the row. An extra draw or a swap would change the whole texture.
        const float a = aleatorio.nextFloat();
        const float b = aleatorio.nextFloat();
        g.setColour (juce::Colours::white.withAlpha (0.012f + 0.02f * a));
        g.fillRect (0, (int) (b * (float) hdr), W, 1);
    }

    g.setColour (juce::Colours::black);
    // The edge takes the band's last row, 53 of 0..53, over the hairlines. With an empty band its
    // height is 0, so nothing is drawn at row -1.
    g.fillRect (0, hdr - 1, W, juce::jmin (hdr, 1));

    const juce::String titulo ("ZIRVANO");
    g.setColour (ambar);
    g.setFont (fontes::tituloItalico (15.0f));
    g.drawText (titulo.substring (0, 2), juce::Rectangle<int> (18, -1, 40, hdr), juce::Justification::centredLeft, true);

    g.setColour (creme);
    g.setFont (fontes::tituloCondensado (25.0f));
    // The 62 is the 44 px start plus an 18 px right margin, equal to the left one.
    g.drawText (titulo.substring (2), juce::Rectangle<int> (44, 0, juce::jmax (W - 62, 0), hdr),
                juce::Justification::centredLeft, true);

    g.setColour (apagado);
    g.setFont (fontes::padrao (9.5f));
    // The full band height from y = 8 puts the version's centre 8 px below the title's.
    g.drawText ("v0.5.0", juce::Rectangle<int> (180, 8, 40, hdr), juce::Justification::centredLeft, true);
}

juce::String textoDoValor (double dB)
{
    return juce::String (dB, 1) + " dB";
}

juce::Rectangle<int> linhaDoTexto (juce::Rectangle<int> medidor)
{
    // A meter at y = 30 gets its text in rows 12 to 26, which leaves a 4 px gap.
    return { medidor.getX(), medidor.getY() - 18, medidor.getWidth(), 14 };
}

void pintarKnob (juce::Graphics& g, juce::Rectangle<int> medidor, float nivel,
                 const juce::String& rotulo, const juce::Slider& knob)
{
    const auto x = medidor.getX(), y = medidor.getY(), w = medidor.getWidth(), h = medidor.getHeight();
    const auto linha = linhaDoTexto (medidor);

    g.setColour (apagado);
    g.setFont (fontes::negrito (10.5f));
    g.drawText (rotulo, linha, juce::Justification::centredLeft, true);

    g.setFont (fontes::padrao (10.5f));
    g.drawText (textoDoValor (knob.getValue()), linha, juce::Justification::centredRight, true);

    g.setColour (calha);
    g.fillRoundedRectangle (medidor.toFloat(), 2.0f);

    // One gradient over the whole bar: its end turns amber and then red as
    // the level nears full scale.
    juce::ColourGradient cores (verde, (float) x, 0.0f, vermelho, (float) (x + w), 0.0f, false);
    cores.addColour (0.78, ambarMedidor);
    g.setGradientFill (cores);
    // The fill sits 1 px inside the trough: a 102 px bar at 0.5 fills 50 px. Only the lower end is
    // clamped, so `nivel` must not exceed 1.
    g.fillRoundedRectangle ((float) x + 1.0f, (float) y + 1.0f,
                            juce::jmax ((float) (w - 2) * nivel, 0.0f), (float) juce::jmax (h - 2, 0), 1.5f);
}

juce::PopupMenu menuDosCanais (int atual)
{
    juce::PopupMenu m;
    m.addSectionHeader ("Canais da entrada");
    m.addItem (1, juce::String::fromUTF8 ("Mono \xc2\xb7 entradas 1 + 2 (o baixo pode estar em qualquer uma)"), true, atual == 0);
    m.addItem (2, juce::String::fromUTF8 ("Mono \xc2\xb7 s\xc3\xb3 a entrada 1"), true, atual == 1);
    m.addItem (3, juce::String::fromUTF8 ("Mono \xc2\xb7 s\xc3\xb3 a entrada 2"), true, atual == 2);
    m.addItem (4, juce::String::fromUTF8 ("Est\xc3\xa9reo \xc2\xb7 entradas 1 e 2"), true, atual == 3);
    return m;
}

bool escolherCanal (ZirvanoProcessor& proc, int resultado)
{
    auto* param = parametroCanais (proc);
    // JUCE reports 0 when a menu is dismissed without a choice.
    if (param == nullptr || resultado <= 0)
        return false;

    param->beginChangeGesture();
    // The host takes values from 0 to 1, so item 3 becomes choice 2 and is then normalised.
    param->setValueNotifyingHost (param->convertTo0to1 ((float) (resultado - 1)));
    param->endChangeGesture();
    return true;
}

void menuCanais (ZirvanoProcessor& proc, juce::Component& botao, std::function<void()> repintar)
{
    auto* param = parametroCanais (proc);
    if (param == nullptr)
        return;

    const int atual = (int) param->convertFrom0to1 (param->getValue());

    // The processor outlives its editor, but the choice may come after the
    // button (and the editor) are gone: then it is dropped.
    juce::Component::SafePointer<juce::Component> alvo (&botao);
    menuDosCanais (atual).showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&botao),
                                         [alvo, &proc, repintar] (int r)
                                         {
                                             // The test for the button comes first, so a late
                                             // choice leaves the parameter untouched.
                                             if (alvo == nullptr || ! escolherCanal (proc, r))
                                                 return;
                                             if (repintar)
                                                 repintar();
                                         });
}
} // namespace cabecalho
