#pragma once

// A hosted plug-in's editor in a window of its own, as a host shows one,
// and the X windows below it: what the window tests of hosted editors share.

#include "Ambiente.h"
#include "EditorHospedado.h"
#include "JanelasX.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <optional>
#include <set>

namespace teste
{
// The editor shown at `onde` (where the window system puts it when not
// given), once it shows and has had a moment to draw; null when the plug-in
// gave none.
inline std::unique_ptr<juce::AudioProcessorEditor> abrirEditorDoHost (juce::AudioProcessor& p,
                                                                     std::optional<juce::Point<int>> onde = {})
{
    auto editor = criarEditorSeLivre (p);
    if (editor == nullptr)
        return {};
    if (onde)
        editor->setTopLeftPosition (*onde);
    editor->addToDesktop (juce::ComponentPeer::windowIsTemporary);
    editor->setVisible (true);
    if (! esperarAte ([&] { return editor->isShowing(); }))
        return {};
    bombear (200);
    return editor;
}

// The host closes the window as JUCE's plug-in window lets it: the events
// of its last moments are handled, then the editor is deleted.
inline void fecharEditorDoHost (std::unique_ptr<juce::AudioProcessorEditor>& editor)
{
    editor->setVisible (false);
    editor->removeFromDesktop();
    bombear (100);
    editor.reset();
}

// Every X window below `janela`.
inline void descendentes (unsigned long janela, std::set<unsigned long>& todas)
{
    for (auto f : x11::filhos (janela))
        if (todas.insert (f).second)
            descendentes (f, todas);
}
} // namespace teste
