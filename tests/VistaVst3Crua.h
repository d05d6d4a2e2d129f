#pragma once

// A bare VST3 host's window for the plug-in's editor, on Linux: the view
// asked from the controller, given the host's frame and attached to an X
// window of this program. The frame is also the host's run loop: the
// plug-in's event sources are served by this program's message loop, so
// from the attachment on the plug-in's messages run on this thread, as in a
// host that attaches its run loop (Ardour). The frame grants every size the
// plug-in asks for and tells the view, as such a host does. Needs a display.

#include "HostVst3Cru.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <pluginterfaces/gui/iplugview.h>

#include <map>
#include <memory>
#include <vector>

namespace teste
{
class VistaCrua : public Steinberg::IPlugFrame,
                  public Steinberg::Linux::IRunLoop
{
public:
    // The controller's editor view, attached; null (and why) when it fails.
    static std::unique_ptr<VistaCrua> abrir (HostCru& h, juce::String& erro);
    ~VistaCrua();

    Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** obj) override;
    Steinberg::uint32 PLUGIN_API addRef() override { return 1; }
    Steinberg::uint32 PLUGIN_API release() override { return 1; }

    Steinberg::tresult PLUGIN_API resizeView (Steinberg::IPlugView* view, Steinberg::ViewRect* novo) override;

    Steinberg::tresult PLUGIN_API registerEventHandler (Steinberg::Linux::IEventHandler* h,
                                                        Steinberg::Linux::FileDescriptor fd) override;
    Steinberg::tresult PLUGIN_API unregisterEventHandler (Steinberg::Linux::IEventHandler* h) override;
    Steinberg::tresult PLUGIN_API registerTimer (Steinberg::Linux::ITimerHandler* h,
                                                 Steinberg::Linux::TimerInterval ms) override;
    Steinberg::tresult PLUGIN_API unregisterTimer (Steinberg::Linux::ITimerHandler* h) override;

    // The view's size as it reports it.
    juce::Rectangle<int> tamanho();

    // The host's window takes this size and tells the view, without asking
    // it first (checkSizeConstraint), as Ardour does.
    void redimensionar (juce::Rectangle<int> r);

    Steinberg::IPlugView* vista = nullptr;

    // Every size the plug-in asked its window to take, in order.
    std::vector<juce::Rectangle<int>> pedidos;

private:
    VistaCrua() = default;

    struct Temporizador;

    std::unique_ptr<juce::Component> janela;
    std::map<int, Steinberg::Linux::IEventHandler*> fontes;
    std::map<Steinberg::Linux::ITimerHandler*, std::unique_ptr<Temporizador>> temporizadores;
    bool anexada = false;
};
} // namespace teste
