/*
 * Sends requests about an editor's native view to a single Plataforma object, looked up again on
 * each call, so a replacement takes effect from the next one.
 */
#include "VistaNativa.h"

#include "Arredondar.h"

namespace vistanativa
{
namespace
{
// Not owned: the object given to usar must live until usar is called again. Null goes back to
// propria.
Plataforma* emUso = nullptr;
} // namespace

Plataforma& plataforma() { return emUso != nullptr ? *emUso : propria(); }

void usar (Plataforma* outra) { emUso = outra; }

bool ajustar (juce::Component& editor, juce::Rectangle<int> area, int largura, int altura, float alfa, bool mostrar)
{
    return plataforma().ajustar (editor, area, largura, altura, alfa, mostrar);
}

juce::Component* acharMoldura (juce::Component& editor) { return plataforma().acharMoldura (editor); }

void acompanhar (juce::Component& editor) { plataforma().acompanhar (editor); }

juce::Rectangle<int> emPixels (juce::Rectangle<int> area, double escala)
{
    // Rounds the edges, not the size, so areas that share an edge still share it: at 1.25, x = 1
    // with width 2 has edges 1.25 and 3.75, which become 1 and 4.
    return juce::Rectangle<int>::leftTopRightBottom (arredondar (area.getX() * escala), arredondar (area.getY() * escala),
                                                     arredondar (area.getRight() * escala),
                                                     arredondar (area.getBottom() * escala));
}

// Depth first, a component before its children; null when none matches.
juce::Component* primeiro (juce::Component& raiz, const std::function<bool (juce::Component&)>& e)
{
    if (e (raiz))
        return &raiz;
    for (auto* filho : raiz.getChildren())
        if (auto* achado = primeiro (*filho, e))
            return achado;
    return nullptr;
}

#if ! JUCE_LINUX && ! JUCE_MAC
// Elsewhere the hosted editors show where their components lie, and the
// board keeps drawing the pedals' photos.
Plataforma& propria()
{
    struct Nenhuma : Plataforma
    {
        // False reports that nothing was placed, which PedalVivo keeps in colocado.
        bool ajustar (juce::Component&, juce::Rectangle<int>, int, int, float, bool) override { return false; }
        juce::Component* acharMoldura (juce::Component&) override { return nullptr; }
    };
    static Nenhuma nenhuma;
    return nenhuma;
}
#endif
} // namespace vistanativa
