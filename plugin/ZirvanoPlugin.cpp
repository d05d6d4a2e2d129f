// The plug-in's entry point: the wrappers create the processor through here,
// and the processor its editor. Defined with the plug-in (and the programs
// that stand in for it) so that the engine never depends on the screens.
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
#endif

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
   #if JucePlugin_Build_Standalone
    ZirvanoProcessor::gerenteDeAudioDoApp = gerenteDoApp;
   #endif
    return new ZirvanoProcessor();
}

juce::AudioProcessorEditor* ZirvanoProcessor::createEditor()
{
    return new ZirvanoEditor (*this);
}
