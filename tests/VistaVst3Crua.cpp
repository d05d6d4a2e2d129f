/*
 * Opens a plug-in's editor view in a JUCE desktop window and plays the host's part for it. Opening
 * sets the frame, sizes the window and attaches the view. From then on the view's size requests,
 * file descriptors and timers come back through the frame's methods, which hand them to JUCE's
 * window, event loop and timers. Two maps hold what is still registered, so that the destructor
 * can drop what the view left behind.
 */
#include "VistaVst3Crua.h"

#include <juce_events/juce_events.h>

namespace teste
{
using namespace Steinberg;

struct VistaCrua::Temporizador : juce::Timer
{
    explicit Temporizador (Linux::ITimerHandler* h) : handler (h) {}
    void timerCallback() override { handler->onTimer(); }
    Linux::ITimerHandler* handler;
};

std::unique_ptr<VistaCrua> VistaCrua::abrir (HostCru& h, juce::String& erro)
{
    std::unique_ptr<VistaCrua> v (new VistaCrua());

    // The caller owns the returned view. Each early return below destroys v, whose destructor
    // releases it.
    v->vista = h.controlador->createView (Vst::ViewType::kEditor);
    if (v->vista == nullptr)
    {
        erro = "no view";
        return {};
    }
    if (v->vista->isPlatformTypeSupported (kPlatformTypeX11EmbedWindowID) != kResultTrue)
    {
        erro = "no X11 view";
        return {};
    }
    // Set before attaching, so the view can already reach the run loop from inside attached().
    v->vista->setFrame (v.get());

    // The host's window, of the size the view starts with.
    ViewRect inicial {};
    v->vista->getSize (&inicial);
    v->janela = std::make_unique<juce::Component>();
    v->janela->setSize (juce::jmax (1, inicial.getWidth()), juce::jmax (1, inicial.getHeight()));
    // This creates the native window whose handle attached() needs.
    v->janela->addToDesktop (juce::ComponentPeer::windowIsTemporary);
    v->janela->setVisible (true);

    if (v->vista->attached (v->janela->getWindowHandle(), kPlatformTypeX11EmbedWindowID) != kResultTrue)
    {
        erro = "attached failed";
        return {};
    }
    v->anexada = true;
    return v;
}

VistaCrua::~VistaCrua()
{
    if (vista != nullptr)
    {
        // The view goes first, while the maps still exist for any unregister calls it makes.
        if (anexada)
            vista->removed();
        vista->setFrame (nullptr);
        vista->release();
    }
    temporizadores.clear();
    for (auto& f : fontes)
        juce::LinuxEventLoop::unregisterFdCallback (f.first);
}

tresult PLUGIN_API VistaCrua::queryInterface (const TUID iid, void** obj)
{
    // Both bases derive from FUnknown, so the cast must name one of them.
    QUERY_INTERFACE (iid, obj, FUnknown::iid, IPlugFrame)
    QUERY_INTERFACE (iid, obj, IPlugFrame::iid, IPlugFrame)
    QUERY_INTERFACE (iid, obj, Linux::IRunLoop::iid, Linux::IRunLoop)
    *obj = nullptr;
    return kNoInterface;
}

tresult PLUGIN_API VistaCrua::resizeView (IPlugView* v, ViewRect* novo)
{
    if (v == nullptr || novo == nullptr)
        return kInvalidArgument;

    pedidos.push_back ({ novo->left, novo->top, novo->getWidth(), novo->getHeight() });
    // The frame is set before the window exists, so a request can come with none.
    if (janela != nullptr)
        janela->setSize (juce::jmax (1, novo->getWidth()), juce::jmax (1, novo->getHeight()));
    v->onSize (novo);
    return kResultTrue;
}

tresult PLUGIN_API VistaCrua::registerEventHandler (Linux::IEventHandler* h, Linux::FileDescriptor fd)
{
    if (h == nullptr)
        return kInvalidArgument;

    fontes[fd] = h;
    juce::LinuxEventLoop::registerFdCallback (fd, [h] (int descritor) { h->onFDIsSet (descritor); });
    return kResultTrue;
}

tresult PLUGIN_API VistaCrua::unregisterEventHandler (Linux::IEventHandler* h)
{
    // One handler may serve several descriptors, so the search goes on after a match.
    for (auto it = fontes.begin(); it != fontes.end();)
    {
        if (it->second == h)
        {
            juce::LinuxEventLoop::unregisterFdCallback (it->first);
            it = fontes.erase (it);
        }
        else
        {
            ++it;
        }
    }
    return kResultTrue;
}

tresult PLUGIN_API VistaCrua::registerTimer (Linux::ITimerHandler* h, Linux::TimerInterval ms)
{
    if (h == nullptr || ms == 0)
        return kInvalidArgument;

    // Registering a handler again replaces its timer, and the new interval counts.
    auto& t = temporizadores[h];
    t = std::make_unique<Temporizador> (h);
    t->startTimer ((int) ms);
    return kResultTrue;
}

tresult PLUGIN_API VistaCrua::unregisterTimer (Linux::ITimerHandler* h)
{
    temporizadores.erase (h);
    return kResultTrue;
}

juce::Rectangle<int> VistaCrua::tamanho()
{
    ViewRect r {};
    if (vista == nullptr || vista->getSize (&r) != kResultTrue)
        return {};
    return { r.left, r.top, r.getWidth(), r.getHeight() };
}
void VistaCrua::redimensionar (juce::Rectangle<int> r)
{
    if (janela != nullptr)
        janela->setSize (juce::jmax (1, r.getWidth()), juce::jmax (1, r.getHeight()));
    // ViewRect takes edges, not a size: x 10 and width 100 give right 110.
    ViewRect novo { r.getX(), r.getY(), r.getRight(), r.getBottom() };
    vista->onSize (&novo);
}
} // namespace teste
