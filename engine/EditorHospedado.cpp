#include "EditorHospedado.h"

std::unique_ptr<juce::AudioProcessorEditor> criarEditorSeLivre (juce::AudioProcessor& instancia)
{
    JUCE_ASSERT_MESSAGE_THREAD

    if (instancia.getActiveEditor() != nullptr || ! instancia.hasEditor())
        return {};

    // A plug-in loaded from a bundle draws its editor in a window of the
    // system's window system, which cannot be made without a display (the
    // framework would fail making it): a program run without one gets none.
    if (auto* hospedado = dynamic_cast<juce::AudioPluginInstance*> (&instancia))
        if (hospedado->getPluginDescription().pluginFormatName.isNotEmpty()
            && juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
            return {};

    return std::unique_ptr<juce::AudioProcessorEditor> (instancia.createEditorIfNeeded());
}
