#pragma once

// The areas a component asks to repaint, gathered as its window gathers them
// until the next paint, without a window: the framework hands every repaint
// of a component to its cached-image hook first. The component paints as it
// would without the hook.

#include <juce_gui_basics/juce_gui_basics.h>

namespace teste
{
class RepinturasAnotadas : public juce::CachedComponentImage
{
public:
    // Made for `c` and handed to it (the component owns and deletes it).
    static RepinturasAnotadas& em (juce::Component& c)
    {
        auto* r = new RepinturasAnotadas (c);
        c.setVisible (true);
        c.setCachedComponentImage (r);
        return *r;
    }

    // What was asked since the last call, in the component's points.
    juce::RectangleList<int> tirar()
    {
        auto r = areas;
        areas.clear();
        return r;
    }

    bool invalidateAll() override
    {
        areas.add (alvo.getLocalBounds());
        return true;
    }

    bool invalidate (const juce::Rectangle<int>& area) override
    {
        areas.add (area);
        return true;
    }

    void releaseResources() override {}
    void paint (juce::Graphics& g) override { alvo.paint (g); }

private:
    explicit RepinturasAnotadas (juce::Component& c) : alvo (c) {}

    juce::Component& alvo;
    juce::RectangleList<int> areas;
};
} // namespace teste
