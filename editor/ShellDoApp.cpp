/*
 * Reads and changes the app's audio input through two pointers, the device manager and the mute
 * value, fetched again on each call and tested for null. ler and escolherEntrada find the manager
 * and pass it to lerDe and escolherEntradaEm, which work on the manager they are given.
 */
#include "ShellDoApp.h"

#include "ZirvanoProcessor.h"

juce::Value* (*ShellDoApp::entradaMuda)() = nullptr;
void (*ShellDoApp::abrirAjustes)() = nullptr;

namespace
{
juce::AudioDeviceManager* gerente()
{
    return ZirvanoProcessor::gerenteDeAudioDoApp != nullptr ? ZirvanoProcessor::gerenteDeAudioDoApp() : nullptr;
}

juce::Value* valorMudo()
{
    return ShellDoApp::entradaMuda != nullptr ? ShellDoApp::entradaMuda() : nullptr;
}
} // namespace

bool ShellDoApp::ler (EstadoAudioApp& estado)
{
    auto* g = gerente();
    if (g == nullptr)
        return false;
    // A missing mute value counts as not muted.
    const auto* mudo = valorMudo();
    estado = lerDe (*g, mudo != nullptr && (bool) mudo->getValue());
    return true;
}

EstadoAudioApp ShellDoApp::lerDe (juce::AudioDeviceManager& g, bool muda)
{
    EstadoAudioApp estado;
    estado.muda = muda;

    auto* dispositivo = g.getCurrentAudioDevice();
    // With no input open, entradas lists device names instead of channel names; escolherEntradaEm
    // looks a name up in the same order.
    if (dispositivo != nullptr && ! dispositivo->getInputChannelNames().isEmpty())
    {
        estado.entradaAberta = true;
        estado.dispositivo = g.getAudioDeviceSetup().inputDeviceName;
        if (estado.dispositivo.isEmpty())
            estado.dispositivo = dispositivo->getName();
        // An open input can still have every channel off: entradaAberta is then true and
        // canalLigado false.
        estado.canalLigado = ! dispositivo->getActiveInputChannels().isZero();
        estado.entradas = dispositivo->getInputChannelNames();
    }
    else if (auto* tipo = g.getCurrentDeviceTypeObject())
    {
        estado.entradas = tipo->getDeviceNames (true);
    }
    return estado;
}

bool ShellDoApp::escolherEntrada (const juce::String& nome)
{
    auto* g = gerente();
    return g != nullptr && escolherEntradaEm (*g, nome);
}

bool ShellDoApp::escolherEntradaEm (juce::AudioDeviceManager& g, const juce::String& nome)
{
    // A copy: nothing changes until setAudioDeviceSetup.
    auto setup = g.getAudioDeviceSetup();
    auto* dispositivo = g.getCurrentAudioDevice();
    const int canal = dispositivo != nullptr ? dispositivo->getInputChannelNames().indexOf (nome) : -1;

    if (canal >= 0)
    {
        // Adds to the channels already on: with channel 0 active, picking index 1 leaves both on.
        setup.inputChannels.setBit (canal);
        // Left true, the manager would replace these bits with its default channels.
        setup.useDefaultInputChannels = false;
    }
    else if (auto* tipo = g.getCurrentDeviceTypeObject(); tipo != nullptr && tipo->getDeviceNames (true).contains (nome))
    {
        // Its first two inputs, for the board's two: the manager's default
        // count may have dropped to none when the player had switched every
        // input off.
        setup.inputDeviceName = nome;
        setup.inputChannels.clear();
        setup.inputChannels.setRange (0, 2, true);
        setup.useDefaultInputChannels = false;
    }
    else
    {
        return false;
    }
    // The manager returns an error text, empty on success; true records this as the user's choice,
    // so it enters the saved device state.
    return g.setAudioDeviceSetup (setup, true).isEmpty();
}

void ShellDoApp::tirarMudo()
{
    if (auto* mudo = valorMudo())
        mudo->setValue (false);
}

void ShellDoApp::ajustes()
{
    if (abrirAjustes != nullptr)
        abrirAjustes();
}
