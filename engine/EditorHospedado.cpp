#include "EditorHospedado.h"

std::unique_ptr<juce::AudioProcessorEditor> criarEditorSeLivre (juce::AudioProcessor& instancia)
{
    JUCE_ASSERT_MESSAGE_THREAD

    if (instancia.getActiveEditor() != nullptr || ! instancia.hasEditor())
        return {};

    return std::unique_ptr<juce::AudioProcessorEditor> (instancia.createEditorIfNeeded());
}
