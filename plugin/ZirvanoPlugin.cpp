// The plug-in's entry point: the wrappers create the processor through here,
// and the processor its editor. Defined with the plug-in (and the programs
// that stand in for it) so that the engine never depends on the screens.
#include "SaidaPorSinal.h"
#include "ShellDoApp.h"
#include "ZirvanoEditor.h"
#include "ZirvanoProcessor.h"

#if JucePlugin_Build_Standalone
 #include <juce_audio_utils/juce_audio_utils.h>
 #include <juce_audio_plugin_client/juce_audio_plugin_client.h>
 #include <juce_audio_plugin_client/Standalone/juce_StandaloneFilterWindow.h>

static juce::AudioDeviceManager* gerenteDoApp()
{
    if (auto* holder = juce::StandalonePluginHolder::getInstance())
        return &holder->deviceManager;
    return nullptr;
}

static juce::Value* entradaMudaDoApp()
{
    if (auto* holder = juce::StandalonePluginHolder::getInstance())
        return &holder->getMuteInputValue();
    return nullptr;
}

static void ajustesDoApp()
{
    if (auto* holder = juce::StandalonePluginHolder::getInstance())
        holder->showAudioSettingsDialog();
}
#endif

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
   #if JucePlugin_Build_Standalone
    ZirvanoProcessor::gerenteDeAudioDoApp = gerenteDoApp;
    ShellDoApp::entradaMuda = entradaMudaDoApp;
    ShellDoApp::abrirAjustes = ajustesDoApp;
    if (juce::PluginHostType::getPluginLoadedAs() == juce::AudioProcessor::wrapperType_Standalone)
        saidaPorSinal::instalar();
   #endif
    return new ZirvanoProcessor();
}

juce::AudioProcessorEditor* ZirvanoProcessor::createEditor()
{
   #if JucePlugin_Build_Standalone
    // The app's window asks for its editor before it decides whether to show
    // its own strip about muted input above it: the editor's input warning
    // says that (and more), so the player sees one warning, not two. The
    // same flag decides whether the app's audio settings dialog has its
    // "mute input" toggle, the player's way back to sound after dismissing
    // the warning: once the window has decided (right after this call, in
    // the same message), the flag is set again for every dialog to come.
    if (auto* holder = juce::StandalonePluginHolder::getInstance())
    {
        holder->processorHasPotentialFeedbackLoop = false;
        juce::MessageManager::callAsync ([] {
            if (auto* h = juce::StandalonePluginHolder::getInstance())
                h->processorHasPotentialFeedbackLoop = true;
        });
    }
   #endif
    return new ZirvanoEditor (*this);
}
