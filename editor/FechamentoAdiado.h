#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// A window or panel of the editor asks to be closed from inside one of its
// own callbacks, so it cannot be destroyed there: the request runs later,
// from the message loop. By then the editor may be gone, the window may have
// been closed already, or another window may have taken its place. The
// request closes only its own window, and only while the editor lives:
// `aberta` says which window is open now, `fechar` closes it.
void adiarFechamento (juce::Component& dono, juce::Component& janela,
                      std::function<juce::Component*()> aberta, std::function<void()> fechar);
