// The native view placement on macOS: the hosted editor's NSView, reached
// through the framework's NSViewComponent, is given the pedal's place as its
// frame and the editor's size as its bounds, which AppKit scales to the
// frame; bounds shorter than the editor leave its bottom outside. Compiled
// only on macOS (the build takes this file there alone).

#include "VistaNativa.h"

#if JUCE_MAC

 #include <juce_gui_extra/juce_gui_extra.h>

 #import <AppKit/AppKit.h>

 #include <cmath>

namespace vistanativa
{
namespace
{
class AppKit final : public Plataforma
{
public:
    bool ajustar (juce::Component& editor, juce::Rectangle<int> area, int largura, int altura, float alfa,
                  bool mostrar) override
    {
        auto* moldura = dynamic_cast<juce::NSViewComponent*> (acharMoldura (editor));
        if (moldura == nullptr)
            return false;
        auto* vista = (NSView*) moldura->getView();
        if (vista == nil || [vista superview] == nil)
            return false;

        if ((bool) [vista isHidden] != ! mostrar)
            [vista setHidden: ! mostrar];
        if (! mostrar)
            return true;

        const auto quadro = NSMakeRect (area.getX(), area.getY(), area.getWidth(), area.getHeight());
        if (! NSEqualRects ([vista frame], quadro))
        {
            [vista setAutoresizesSubviews: NO];
            [vista setFrame: quadro];
        }

        const auto limites = NSMakeRect (0, 0, largura, altura);
        if (! NSEqualRects ([vista bounds], limites))
            [vista setBounds: limites];

        if (std::abs ((double) [vista alphaValue] - (double) alfa) > 0.001)
            [vista setAlphaValue: alfa];
        return true;
    }

    juce::Component* acharMoldura (juce::Component& editor) override
    {
        return primeiro (editor, [] (juce::Component& c) { return dynamic_cast<juce::NSViewComponent*> (&c) != nullptr; });
    }
};
} // namespace

Plataforma& propria()
{
    static AppKit appKit;
    return appKit;
}
} // namespace vistanativa

#endif
