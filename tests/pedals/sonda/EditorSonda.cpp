/*
 * Builds a plug-in editor with one labelled rotary knob for each parameter except "board", on a
 * background of the configured colour with the name across the top. The constructor fills the knob
 * and label arrays in step, so resized() can place both by one index.
 */
#include "EditorSonda.h"

EditorSonda::EditorSonda (Sonda& s) : juce::AudioProcessorEditor (s), sonda (s)
{
    for (auto* p : sonda.parametrosSonda)
    {
        // The host sets "board"; it is not the player's knob.
        if (p->getParameterID() == "board")
            continue;

        auto* botao = botoes.add (new juce::Slider (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::TextBoxBelow));
        botao->setTextBoxStyle (juce::Slider::TextBoxBelow, false, 56, 16);
        botao->setColour (juce::Slider::rotarySliderFillColourId, sonda.cfg.cor.contrasting (0.6f));
        addAndMakeVisible (botao);
        ligacoes.push_back (std::make_unique<juce::SliderParameterAttachment> (*p, *botao));

        auto* rotulo = rotulos.add (new juce::Label ({}, p->getName (32)));
        rotulo->setJustificationType (juce::Justification::centred);
        rotulo->setFont (juce::Font (12.0f));
        rotulo->setColour (juce::Label::textColourId, sonda.cfg.cor.contrasting (0.9f));
        addAndMakeVisible (rotulo);
    }

    // Comes last because it triggers resized(), which lays out only the children already added.
    setSize (sonda.cfg.largura, sonda.cfg.altura);
}

EditorSonda::~EditorSonda()
{
    // The attachments refer to the sliders, so they must go first, whatever order the members are
    // declared in.
    ligacoes.clear();
}

void EditorSonda::paint (juce::Graphics& g)
{
    g.fillAll (sonda.cfg.cor);
    g.setColour (sonda.cfg.cor.contrasting (0.9f));
    g.setFont (juce::Font (15.0f, juce::Font::bold));
    g.drawFittedText (sonda.cfg.nome, getLocalBounds().removeFromTop (24).reduced (4, 0), juce::Justification::centred, 1);
}

void EditorSonda::resized()
{
    auto area = getLocalBounds().reduced (4);
    area.removeFromTop (22);
    // With no knobs, linhas would be 0 and the height division below would fail.
    if (botoes.isEmpty())
        return;

    // As many knobs per row as fit at 64 px, rows sharing the height left.
    const auto porLinha = juce::jmax (1, juce::jmin (botoes.size(), area.getWidth() / 64));
    // Rounds up: 5 knobs in a 192 px wide area give 3 per row and 2 rows, with index 4 at row 1,
    // column 1.
    const auto linhas = (botoes.size() + porLinha - 1) / porLinha;
    const auto altura = area.getHeight() / linhas;
    for (int i = 0; i < botoes.size(); ++i)
    {
        auto linha = area.withHeight (altura).translated (0, altura * (i / porLinha));
        auto celula = linha.withWidth (area.getWidth() / porLinha).translated ((area.getWidth() / porLinha) * (i % porLinha), 0);
        rotulos[i]->setBounds (celula.removeFromTop (14));
        botoes[i]->setBounds (celula);
    }
}
