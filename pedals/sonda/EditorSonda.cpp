#include "EditorSonda.h"

EditorSonda::EditorSonda (Sonda& s) : juce::AudioProcessorEditor (s), sonda (s)
{
    for (auto* p : sonda.parametrosSonda)
    {
        // The host sets "board"; it is not the player's knob.
        if (p->getParameterID() == "board")
            continue;

        // A bar that shows its value inside: readable at the small sizes
        // the board gives a pedal's own controls.
        auto* botao = botoes.add (new juce::Slider (juce::Slider::LinearBar, juce::Slider::TextBoxBelow));
        botao->setColour (juce::Slider::trackColourId, sonda.cfg.cor.contrasting (0.35f).withAlpha (0.8f));
        botao->setColour (juce::Slider::textBoxTextColourId, sonda.cfg.cor.contrasting (0.9f));
        botao->setColour (juce::Slider::textBoxOutlineColourId, sonda.cfg.cor.darker (0.6f));
        addAndMakeVisible (botao);
        ligacoes.push_back (std::make_unique<juce::SliderParameterAttachment> (*p, *botao));

        auto* rotulo = rotulos.add (new juce::Label ({}, p->getName (32)));
        rotulo->setJustificationType (juce::Justification::centredLeft);
        rotulo->setFont (juce::Font (12.0f));
        rotulo->setColour (juce::Label::textColourId, sonda.cfg.cor.contrasting (0.9f));
        addAndMakeVisible (rotulo);
    }

    setSize (sonda.cfg.largura, sonda.cfg.altura);
}

EditorSonda::~EditorSonda()
{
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
    if (botoes.isEmpty())
        return;

    // One row per parameter, its name on the left and its bar on the right.
    const auto altura = juce::jmin (22, area.getHeight() / botoes.size());
    for (int i = 0; i < botoes.size(); ++i)
    {
        auto linha = area.removeFromTop (altura).reduced (0, 1);
        rotulos[i]->setBounds (linha.removeFromLeft (linha.getWidth() * 2 / 5));
        botoes[i]->setBounds (linha);
    }
}
