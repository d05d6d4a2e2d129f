/*
 * Gives a real juce::AudioDeviceManager invented hardware to choose from. gerenteFalso registers a
 * TipoFalso and selects it; abrir then hands the manager a setup, from which it asks the type for
 * a DispositivoFalso and opens it with the requested channel bits. The type remembers the names
 * each device was created with, so that it can later report the device's position in its lists.
 * Callbacks are told of starting and stopping, but no blocks are delivered to them.
 */
#pragma once

// An audio device type with made-up devices, so the app's audio input can be
// set up in every state without sound hardware. Devices run no audio.

#include <juce_audio_devices/juce_audio_devices.h>

#include <map>

namespace teste
{
class DispositivoFalso : public juce::AudioIODevice
{
public:
    DispositivoFalso (const juce::String& nome, juce::StringArray entradas, juce::StringArray saidas)
        : juce::AudioIODevice (nome, "Falso"), nomesEntrada (std::move (entradas)), nomesSaida (std::move (saidas))
    {
    }
    // Closing here also stops, so a callback still attached is told before the device goes away.
    ~DispositivoFalso() override { close(); }

    juce::StringArray getOutputChannelNames() override { return nomesSaida; }
    juce::StringArray getInputChannelNames() override { return nomesEntrada; }
    juce::Array<double> getAvailableSampleRates() override { return { 48000.0 }; }
    juce::Array<int> getAvailableBufferSizes() override { return { 256 }; }
    int getDefaultBufferSize() override { return 256; }

    juce::String open (const juce::BigInteger& entradas, const juce::BigInteger& saidas, double, int) override
    {
        ativasEntrada = entradas;
        // Clears the bits from the channel count upwards, so the active mask never names a channel
        // the device lacks. With one input and a mask of 3, the highest bit is 1, so bits 1 and 2
        // are cleared and only bit 0 stays. An empty mask has highest bit -1, which makes the
        // range empty.
        ativasEntrada.setRange (nomesEntrada.size(), juce::jmax (0, ativasEntrada.getHighestBit() + 1), false);
        ativasSaida = saidas;
        ativasSaida.setRange (nomesSaida.size(), juce::jmax (0, ativasSaida.getHighestBit() + 1), false);
        aberto = true;
        return {};
    }
    void close() override { stop(); aberto = false; }
    bool isOpen() override { return aberto; }
    void start (juce::AudioIODeviceCallback* c) override
    {
        if (c != nullptr)
            c->audioDeviceAboutToStart (this);
        callback = c;
    }
    void stop() override
    {
        // The pointer is cleared before the call, so isPlaying is already false inside
        // audioDeviceStopped, and a second stop, such as the one from the destructor, notifies
        // nobody.
        if (auto* c = std::exchange (callback, nullptr))
            c->audioDeviceStopped();
    }
    bool isPlaying() override { return callback != nullptr; }
    juce::String getLastError() override { return {}; }
    int getCurrentBufferSizeSamples() override { return 256; }
    double getCurrentSampleRate() override { return 48000.0; }
    int getCurrentBitDepth() override { return 32; }
    juce::BigInteger getActiveOutputChannels() const override { return ativasSaida; }
    juce::BigInteger getActiveInputChannels() const override { return ativasEntrada; }
    int getOutputLatencyInSamples() override { return 0; }
    int getInputLatencyInSamples() override { return 0; }

private:
    juce::StringArray nomesEntrada, nomesSaida;
    juce::BigInteger ativasEntrada, ativasSaida;
    bool aberto = false;
    juce::AudioIODeviceCallback* callback = nullptr;
};

// Separate input and output devices, each with its channel names.
class TipoFalso : public juce::AudioIODeviceType
{
public:
    TipoFalso (std::map<juce::String, juce::StringArray> entradas, std::map<juce::String, juce::StringArray> saidas)
        : juce::AudioIODeviceType ("Falso"), canaisEntrada (std::move (entradas)), canaisSaida (std::move (saidas))
    {
    }

    // The device maps are filled on construction, so there is nothing to look for.
    void scanForDevices() override {}
    juce::StringArray getDeviceNames (bool entrada) const override
    {
        juce::StringArray nomes;
        // A std::map iterates in key order, so a device's index follows its sorted name:
        // "Interface" is 0 and "Microfone" is 1, however they were listed.
        for (auto& [nome, canais] : entrada ? canaisEntrada : canaisSaida)
            nomes.add (nome);
        return nomes;
    }
    int getDefaultDeviceIndex (bool) const override { return 0; }
    int getIndexOfDevice (juce::AudioIODevice* d, bool entrada) const override
    {
        if (d == nullptr)
            return -1;
        auto* falso = dynamic_cast<DispositivoFalso*> (d);
        // A device created without an input has an empty input name, which is not in the list, so
        // its input index is -1. The lookup with [] may insert an entry, which is why the maps are
        // mutable in this const method.
        return falso == nullptr ? -1 : getDeviceNames (entrada).indexOf (entrada ? entradaDe[falso] : saidaDe[falso]);
    }
    bool hasSeparateInputsAndOutputs() const override { return true; }
    juce::AudioIODevice* createDevice (const juce::String& saida, const juce::String& entrada) override
    {
        // An empty or unknown name yields no channels, which is how a device with only one
        // direction comes about.
        auto canais = [] (auto& mapa, const juce::String& nome) {
            auto i = mapa.find (nome);
            return i != mapa.end() ? i->second : juce::StringArray();
        };
        // The input name wins when both are given. The caller takes ownership of the device.
        auto* d = new DispositivoFalso (entrada.isNotEmpty() ? entrada : saida, canais (canaisEntrada, entrada),
                                        canais (canaisSaida, saida));
        entradaDe[d] = entrada;
        saidaDe[d] = saida;
        return d;
    }

private:
    std::map<juce::String, juce::StringArray> canaisEntrada, canaisSaida;
    mutable std::map<DispositivoFalso*, juce::String> entradaDe, saidaDe;
};

// A device manager whose only type is the made-up one: two input devices
// ("Interface" with two inputs, "Microfone" with one) and one output device.
inline std::unique_ptr<juce::AudioDeviceManager> gerenteFalso()
{
    auto g = std::make_unique<juce::AudioDeviceManager>();
    g->addAudioDeviceType (std::make_unique<TipoFalso> (
        std::map<juce::String, juce::StringArray> { { "Interface", { "Entrada 1", "Entrada 2" } },
                                                    { "Microfone", { "Mic" } } },
        std::map<juce::String, juce::StringArray> { { "Saida", { "L", "R" } } }));
    // The type must already be registered, and this text must match the name TipoFalso passes to
    // its base class.
    g->setCurrentAudioDeviceType ("Falso", true);
    return g;
}

// Opens `saida` with `entrada` (empty: none) and exactly the inputs in
// `canais` (bits).
inline juce::String abrir (juce::AudioDeviceManager& g, const juce::String& entrada, int canais)
{
    auto setup = g.getAudioDeviceSetup();
    setup.outputDeviceName = "Saida";
    setup.inputDeviceName = entrada;
    // With the defaults left on, the manager would choose the channels itself and ignore the masks
    // set below.
    setup.useDefaultInputChannels = false;
    setup.useDefaultOutputChannels = false;
    // Bit 0 is the first input: 1 opens "Entrada 1", 2 opens "Entrada 2" and 3 opens both.
    setup.inputChannels = canais;
    setup.outputChannels = 3;
    // The result is the manager's error text, empty on success.
    return g.setAudioDeviceSetup (setup, true);
}
} // namespace teste
