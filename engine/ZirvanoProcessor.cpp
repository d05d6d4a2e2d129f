#include "ZirvanoProcessor.h"

#include "TravaBoardDoHost.h"

#include <juce_audio_devices/juce_audio_devices.h>

namespace
{
juce::AudioProcessorValueTreeState::ParameterLayout criarParametros()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;

    layout.add (std::make_unique<juce::AudioParameterFloat> (
        juce::ParameterID { "entrada", 1 }, "Entrada",
        juce::NormalisableRange<float> (-24.0f, 24.0f, 0.1f, 1.0f), 0.0f,
        juce::AudioParameterFloatAttributes().withLabel ("dB")));

    layout.add (std::make_unique<juce::AudioParameterFloat> (
        juce::ParameterID { "saida", 1 }, "Saida",
        juce::NormalisableRange<float> (-36.0f, 12.0f, 0.1f, 1.0f), 0.0f,
        juce::AudioParameterFloatAttributes().withLabel ("dB")));

    layout.add (std::make_unique<juce::AudioParameterBool> (
        juce::ParameterID { "bypass", 1 }, "Bypass", false));

    layout.add (std::make_unique<juce::AudioParameterChoice> (
        juce::ParameterID { "entrada_canais", 1 }, "Canais da entrada",
        juce::StringArray { "Mono (entradas 1 + 2)", "Mono (entrada 1)", "Mono (entrada 2)",
                            juce::String::fromUTF8 ("Est\xc3\xa9reo") },
        0));

    return layout;
}

// Stand-alone only: once a second, enables every MIDI input the system
// offers, so a controller plugged in after the app started just works.
class LigaMidiDoApp : public juce::Timer
{
public:
    void timerCallback() override
    {
        auto devices = juce::MidiInput::getAvailableDevices();

        juce::String assinatura;
        for (auto& d : devices)
            assinatura << d.identifier << '\n';

        if (assinatura == vistos)
            return;

        auto* gerente = ZirvanoProcessor::gerenteDeAudioDoApp != nullptr
                            ? ZirvanoProcessor::gerenteDeAudioDoApp()
                            : nullptr;
        if (gerente == nullptr)
            return; // try again on the next tick

        for (auto& d : devices)
            if (! gerente->isMidiInputDeviceEnabled (d.identifier))
                gerente->setMidiInputDeviceEnabled (d.identifier, true);

        dispositivos = devices;
        vistos = assinatura;
    }

    juce::Array<juce::MidiDeviceInfo> dispositivos;
    juce::String vistos = juce::String::charToString (0x0001);
};
} // namespace

juce::AudioDeviceManager* (*ZirvanoProcessor::gerenteDeAudioDoApp)() = nullptr;

ZirvanoProcessor::ZirvanoProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Entrada", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Saida", juce::AudioChannelSet::stereo(), true)),
      parametros (*this, nullptr, "PARAMS", criarParametros())
{
    valorEntrada = parametros.getRawParameterValue ("entrada");
    valorSaida = parametros.getRawParameterValue ("saida");
    valorBypass = parametros.getRawParameterValue ("bypass");
    valorCanais = parametros.getRawParameterValue ("entrada_canais");

    catalogo.procurar();

    for (auto& f : listaPresets())
        programas.add (f.getFileNameWithoutExtension());

    // Ardour, known by the program that loaded the plug-in; the name it
    // gives as a VST3 host comes later (setIHostApplication).
    layoutFixo = juce::PluginHostType().isArdour();

    mapaMidi.mapeamentos.clear();
    mapaMidi.ler();

    publicarGatilhos();

    despachante.startTimerHz (100);

    if (rodandoNoApp())
    {
        ligaMidiDoApp = std::make_unique<LigaMidiDoApp>();
        ligaMidiDoApp->startTimer (1000);
    }

    triggerAsyncUpdate();
}

ZirvanoProcessor::~ZirvanoProcessor()
{
    despachante.stopTimer();
    cancelPendingUpdate();

    {
        const juce::SpinLock::ScopedLockType sl (travaAudio);
        ordemAudio.clear();
        ampAudio = { nullptr, nullptr };
    }

    // Refused instances still in their slots (released when they were
    // refused) go with them: there are no screens any more.
    entregaDeSaidas.cancelPendingUpdate();

    for (auto& s : cadeia)
        if (s != nullptr && s->instancia != nullptr && ! s->recusado())
            s->instancia->releaseResources();
    cadeia.clear();

    for (auto& a : vagasAmp)
    {
        if (a != nullptr && a->instancia != nullptr && ! a->recusado())
            a->instancia->releaseResources();
        a.reset();
    }

    ultimaSolta.reset();
}

const juce::String ZirvanoProcessor::getName() const { return "Zirvano"; }
double ZirvanoProcessor::getTailLengthSeconds() const { return 10.0; }
bool ZirvanoProcessor::acceptsMidi() const { return true; }
bool ZirvanoProcessor::producesMidi() const { return false; }
bool ZirvanoProcessor::isMidiEffect() const { return false; }
bool ZirvanoProcessor::hasEditor() const { return true; }

juce::AudioProcessorParameter* ZirvanoProcessor::getBypassParameter() const
{
    return parametros.getParameter ("bypass");
}

bool ZirvanoProcessor::rodandoNoApp() const
{
    return wrapperType == wrapperType_Standalone;
}

float ZirvanoProcessor::linear (float dB) noexcept
{
    return dB > -100.0f ? std::pow (10.0f, 0.05f * dB) : 0.0f;
}

void ZirvanoProcessor::prepareToPlay (double rate, int n)
{
    const TravaBoardDoHost trava (travaBoard);

    sampleRate = rate;
    blockSize = juce::jmax (16, n);

    for (auto* b : { &bufA, &bufAmpR, &bufB })
        if (b->getNumChannels() != 2 || b->getNumSamples() != blockSize)
            b->setSize (2, blockSize);

    midiFiltrado.ensureSize (8192);
    midiBloco.ensureSize (8192);

    const auto passos = (int) std::floor (rate * 0.03);
    ganhoEntrada.reset (passos);
    ganhoSaida.reset (passos);
    ganhoEntrada.setCurrentAndTargetValue (linear (valorEntrada->load()));
    ganhoSaida.setCurrentAndTargetValue (linear (valorSaida->load()));

    preparado = true;

    for (auto& s : cadeia)
        prepararSlot (*s);
    for (auto& a : vagasAmp)
        if (a != nullptr)
            prepararSlot (*a);

    publicar();
}

void ZirvanoProcessor::releaseResources()
{
    const TravaBoardDoHost trava (travaBoard);

    // (A refused instance was released when it was refused.)
    for (auto& s : cadeia)
        if (s->instancia != nullptr && ! s->recusado())
            s->instancia->releaseResources();
    for (auto& a : vagasAmp)
        if (a != nullptr && a->instancia != nullptr && ! a->recusado())
            a->instancia->releaseResources();

    preparado = false;
}

bool ZirvanoProcessor::isBusesLayoutSupported (const BusesLayout& layout) const
{
    const auto saida = layout.getMainOutputChannelSet();
    if (saida != juce::AudioChannelSet::stereo() && saida != juce::AudioChannelSet::mono())
        return false;

    const auto entrada = layout.getMainInputChannelSet();

    // Ardour passes as many channels as the buses were declared with (two
    // each way), also after it agreed on mono, and the framework's wrapper
    // then hands the processor silence. Stereo each way is what it really
    // delivers: a mono track on the first input, the second one silent,
    // which the input-channel mode takes as it is.
    if (hostComLayoutFixo())
        return entrada == juce::AudioChannelSet::stereo() && saida == juce::AudioChannelSet::stereo();

    return entrada == juce::AudioChannelSet::stereo() || entrada == juce::AudioChannelSet::mono();
}
