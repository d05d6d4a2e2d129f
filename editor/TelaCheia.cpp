/*
 * Switches a component's top-level window in and out of JUCE's kiosk mode. No state is kept here:
 * the desktop's kiosk component is the only record, read afresh on each call. Entering also
 * schedules two delayed refits, which measure the window against the displays as they are by then.
 */
#include "TelaCheia.h"

namespace telaCheia
{
bool ativa (const juce::Component& c)
{
    const auto* kiosk = juce::Desktop::getInstance().getKioskModeComponent();
    return kiosk != nullptr && kiosk == c.getTopLevelComponent();
}

void alternar (juce::Component& editor)
{
    auto& desktop = juce::Desktop::getInstance();
    auto* janela = editor.getTopLevelComponent();

    if (desktop.getKioskModeComponent() == janela)
    {
        desktop.setKioskModeComponent (nullptr);
        return;
    }

    // Only a window on the desktop can become the kiosk component.
    if (! janela->isOnDesktop())
        return;

    desktop.setKioskModeComponent (janela, false);
    // Either refit may run after the editor is deleted or full screen was left; the SafePointer
    // covers the first, the `ativa` test in `reajustar` the second.
    for (int atraso : { 120, 400 })
        juce::Timer::callAfterDelay (atraso, [seguro = juce::Component::SafePointer<juce::Component> (&editor)] {
            if (seguro != nullptr)
                reajustar (*seguro);
        });
}

void reajustar (juce::Component& editor)
{
    if (! ativa (editor))
        return;

    auto* janela = editor.getTopLevelComponent();
    const auto& telas = juce::Desktop::getInstance().getDisplays().displays;

    juce::Array<juce::Rectangle<int>> areas;
    for (auto& t : telas)
        areas.add (t.totalArea);

    const int escolhida = escolherTela (areas, janela->getScreenBounds());
    if (escolhida >= 0 && janela->getBounds() != areas[escolhida])
        janela->setBounds (areas[escolhida]);
}

int escolherTela (const juce::Array<juce::Rectangle<int>>& telas, juce::Rectangle<int> janela)
{
    int escolhida = -1;
    juce::int64 melhor = -1;
    for (int i = 0; i < telas.size(); ++i)
    {
        const auto comum = telas[i].getIntersection (janela);
        // Widened before multiplying, so the product cannot overflow an int.
        const auto area = (juce::int64) comum.getWidth() * comum.getHeight();
        // Starting from -1, even a zero overlap is accepted: overlaps 500, 500, 0 give index 1.
        if (area >= melhor)
        {
            melhor = area;
            escolhida = i;
        }
    }
    return escolhida;
}
} // namespace telaCheia
