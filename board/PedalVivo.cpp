#include "PedalVivo.h"

#include "VistaNativa.h"

PedalVivo::PedalVivo (Slot& s, std::unique_ptr<juce::AudioProcessorEditor> e)
    : slot (&s), editor (std::move (e))
{
    setInterceptsMouseClicks (false, false);
    // The keyboard never comes in here: a click on the board would hand it
    // to the first pedal's editor (the framework looks for a child that
    // wants it), and with it the keys the editor answers (full screen,
    // Escape) would go to that plug-in's own window.
    setFocusContainerType (juce::Component::FocusContainerType::keyboardFocusContainer);
    if (editor != nullptr)
    {
        editor->setInterceptsMouseClicks (false, false);
        editor->setVisible (true);
        addChildComponent (*editor);
    }
    setBounds (0, 0, 1, 1);
    setVisible (true);
}

PedalVivo::~PedalVivo()
{
    cancelPendingUpdate();
    if (editor != nullptr)
    {
        removeChildComponent (editor.get());
        editor.reset();
    }
}

void PedalVivo::colocar (const Colocacao& c)
{
    area = c.area;
    recorte = c.recorte;
    alfa = c.alfa;
    querVisivel = c.visivel;
    if (editor == nullptr)
    {
        colocado = false;
        return;
    }
    alturaMedida = editor->getHeight();
    aplicar();
    triggerAsyncUpdate();
}

void PedalVivo::handleAsyncUpdate()
{
    if (editor == nullptr)
    {
        colocado = false;
        return;
    }
    aplicar();
}

void PedalVivo::aplicar()
{
    const int altura = editor->getHeight();
    const int corte = alturaMedida > 0 && alturaMedida != altura
                          ? juce::roundToInt ((double) recorte * altura / alturaMedida)
                          : recorte;
    const bool mostrar = querVisivel && area.getWidth() > 0 && area.getHeight() > 0;
    colocado = vistanativa::ajustar (*editor, area, editor->getWidth(), juce::jmax (altura - corte, 1), alfa, mostrar);
}
