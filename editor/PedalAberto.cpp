#include "PedalAberto.h"

#include "Desenho.h"
#include "EditorHospedado.h"
#include "Fontes.h"
#include "VistaNativa.h"

namespace
{
// The board's header and chain strip above the window, and the margins.
constexpr int margemLargura = 20, margemAltura = 136;

// What the back button (10 + 160 px from the panel's left) and the switch
// zone (150 px from its right) take of the title band, with a gap, on both
// sides alike.
constexpr int lateralDosTextos = 178;
} // namespace

PedalAberto::PedalAberto (Slot& s, const PedalInfo* i)
    : slot (s), info (i), botaoVoltar (juce::String::fromUTF8 ("\xe2\x97\x80  Voltar ao palco"))
{
    addAndMakeVisible (botaoVoltar);
    botaoVoltar.onClick = [this] {
        if (aoFechar)
            aoFechar();
    };

    if (slot.instancia != nullptr)
    {
        editorPedal = criarEditorSeLivre (*slot.instancia);
        if (editorPedal != nullptr)
            addAndMakeVisible (*editorPedal);
    }
    setWantsKeyboardFocus (true);
}

PedalAberto::~PedalAberto()
{
    // The hosted editor goes first, while its plug-in surely lives.
    if (editorPedal != nullptr)
    {
        removeChildComponent (editorPedal.get());
        editorPedal.reset();
    }
}

//==============================================================================
juce::Point<int> PedalAberto::conteudo() const
{
    if (editorPedal == nullptr)
        return { 520, 260 };
    return { juce::jmax (editorPedal->getWidth(), 480) + 40, editorPedal->getHeight() + 88 };
}

juce::Point<int> PedalAberto::tamanhoNecessario() const
{
    return conteudo() + juce::Point<int> (margemLargura, margemAltura);
}

juce::Rectangle<int> PedalAberto::painel() const
{
    const int W = getWidth(), H = getHeight();
    const int pw = conteudo().x - 16, ph = conteudo().y - 16;
    const int x = juce::jlimit (0, juce::jmax (W - pw, 0), W / 2 - pw / 2);
    const int y = juce::jlimit (0, juce::jmax (H - ph, 0), H / 2 - ph / 2);
    return { x, y, juce::jmin (pw, W), juce::jmin (ph, H) };
}

juce::Rectangle<int> PedalAberto::zonaChave() const
{
    const auto p = painel();
    return { p.getRight() - 150, p.getY() + 8, 136, 32 };
}

//==============================================================================
void PedalAberto::resized()
{
    const auto p = painel();
    botaoVoltar.setBounds (p.getX() + 10, p.getY() + 9, 160, 30);
    if (editorPedal != nullptr)
    {
        editorPedal->setTopLeftPosition (p.getX() + p.getWidth() / 2 - editorPedal->getWidth() / 2, p.getY() + 48);
        // Where the platform does not move the editor's own window with it.
        vistanativa::acompanhar (*editorPedal);
    }
}

void PedalAberto::childBoundsChanged (juce::Component*)
{
    // The hosted editor resized itself: the panel follows it, inside the
    // same window.
    resized();
    repaint();
}

//==============================================================================
void PedalAberto::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xb8000000));

    const auto p = painel();
    const auto pf = p.toFloat();
    juce::DropShadow (juce::Colour (0xff000000), 40, { 0, 14 }).drawForRectangle (g, p);
    g.setGradientFill ({ juce::Colour (0xff2c2b29), 0.0f, pf.getY(), juce::Colour (0xff181817), 0.0f, pf.getBottom(), false });
    g.fillRoundedRectangle (pf, 10.0f);
    g.setColour (juce::Colour (0xff4a4744));
    g.drawRoundedRectangle (pf.reduced (0.5f), 10.0f, 1.0f);

    // The name and the description line are centred on the panel between
    // the back button and the switch, which lie beside them: a long text is
    // cut with an ellipsis rather than run under either.
    const int margem = juce::jmin (lateralDosTextos, p.getWidth() / 2);
    const int xTexto = p.getX() + margem, larguraTexto = p.getWidth() - 2 * margem;

    g.setColour (juce::Colour (0xffe9e4da));
    g.setFont (fontes::negrito (19.0f));
    g.drawText (slot.nome, xTexto, p.getY(), larguraTexto, 48, juce::Justification::centred, true);

    if (info != nullptr)
    {
        g.setColour (juce::Colour (0xff9a948a));
        g.setFont (fontes::padrao (11.0f));
        g.drawText (info->descricao + juce::String::fromUTF8 ("  \xe2\x80\xa2  v") + info->versao,
                    xTexto, p.getY() + 30, larguraTexto, 18, juce::Justification::centredTop, true);
    }

    const auto z = zonaChave();
    const bool ligado = slot.ligado.load();
    Desenho::pisante (g, { (float) z.getX() + 120.0f, (float) z.getY() + 16.0f }, 11.0f, ligado);
    g.setColour (juce::Colour (ligado ? 0xffe9e4da : 0xff9a948a));
    g.setFont (fontes::negrito (12.5f));
    g.drawText (ligado ? "LIGADO" : "DESLIGADO", z.getX(), z.getY(), 92, 32, juce::Justification::centredRight, true);

    if (editorPedal == nullptr)
    {
        const auto texto = slot.instancia == nullptr
                               ? juce::String::fromUTF8 ("Este pedal n\xc3\xa3o est\xc3\xa1 instalado neste computador.\n"
                                                         "Os ajustes ficam guardados na sess\xc3\xa3o.")
                               : slot.erro;
        g.setColour (juce::Colour (0xff9a948a));
        g.setFont (fontes::padrao (14.0f));
        g.drawFittedText (texto,
                          { p.getX() + 20, p.getY() + 68, juce::jmax (p.getWidth() - 40, 0), juce::jmax (p.getHeight() - 88, 0) },
                          juce::Justification::centred, 3);
    }
}

//==============================================================================
void PedalAberto::mouseDown (const juce::MouseEvent& e)
{
    const auto m = e.getPosition();
    const auto z = zonaChave();
    const auto p = painel();

    if (m.x >= z.getX() && m.x < z.getX() + 136 && m.y >= z.getY() && m.y < z.getY() + 32)
    {
        // One atomic step: the audio thread reads the flag.
        bool antes = slot.ligado.load();
        while (! slot.ligado.compare_exchange_weak (antes, ! antes))
        {
        }
        repaint();
        if (aoMudar)
            aoMudar();
    }
    else if (m.x < p.getX() || m.y < p.getY() || m.x >= p.getRight() || m.y >= p.getY() + p.getHeight())
    {
        if (aoFechar)
            aoFechar();
    }
}
