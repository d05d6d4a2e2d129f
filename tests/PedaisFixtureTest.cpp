// The fixture pedals that the engine's tests host, checked through JUCE's
// VST3 hosting against the numbers their sonda.json promises, and the
// sample pedals that scripts/run installs.

#include "Ambiente.h"
#include "EditorHospedado.h"
#include "HostVst3Cru.h"
#include "Hospedagem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace
{
// Hosts real VST3 bundles through JUCE and compares their audio, parameters, layouts and state
// with fixed numbers. Pedal loads and prepares an instance; its processar fills a block with
// signals that depend only on the absolute sample number, and conferir compares a channel with a
// formula in that same number, so latency and MIDI steps become arithmetic on t. Plug-ins carry
// delay and MIDI counts from block to block, so tests pass consecutive block numbers starting at
// 0. Other tests read bundle files without loading them, scan class ids, or drive a sample pedal
// under a chosen host name.
constexpr double taxa = 48000.0;
// Shorter than the longest fixture latency, 300, so a delayed signal first appears in the second
// block.
constexpr int bloco = 256;
// What each received MIDI message adds to the output. Being a power of two, it adds to the scaled
// inputs without rounding, which the exact comparisons need.
constexpr float degrauMidi = 1.0f / 1024.0f;

juce::File bundle (const juce::String& caminho) { return teste::pastaPedais().getChildFile (caminho); }

// The id JUCE's VST3 wrapper gives a parameter of a JUCE plug-in.
juce::String idVst3 (const juce::String& id) { return juce::String (id.hashCode() & 0x7fffffff); }

// Returns nullptr when no hosted parameter has the id, and tests use that as an answer too: a
// pedal without "board" is not a router. The pointer belongs to the processor, so it must not be
// used after the instance is gone.
juce::AudioProcessorParameter* parametroPorIdVst3 (juce::AudioProcessor& p, const juce::String& id)
{
    for (auto* param : p.getParameters())
        if (auto* h = dynamic_cast<juce::HostedAudioProcessorParameter*> (param))
            if (h->getParameterID() == idVst3 (id))
                return param;
    return nullptr;
}

// Inputs whose products with the fixtures' gains are exact in float.
float entradaA (int canal, int t) { return canal == 0 ? (float) (t % 97 + 1) / 128.0f : -(float) (t % 89 + 1) / 128.0f; }
// The periods 97, 89, 83 and 79 share no factor, and the right channels are negative, so a swapped
// channel, a swapped bus or a shift in time shows as a mismatch. The + 1 keeps every sample away
// from zero, so silence cannot pass for signal. At t = 0 the four values are 1/128, -1/128, 1/256
// and -1/256.
float entradaB (int canal, int t) { return canal == 0 ? (float) (t % 83 + 1) / 256.0f : -(float) (t % 79 + 1) / 256.0f; }

// Each set in a list becomes one bus, in order: { estereo, estereo } means two stereo buses, not
// one bus of four channels.
juce::AudioProcessor::BusesLayout layout (std::initializer_list<juce::AudioChannelSet> ins,
                                          std::initializer_list<juce::AudioChannelSet> outs)
{
    juce::AudioProcessor::BusesLayout l;
    for (auto& s : ins)
        l.inputBuses.add (s);
    for (auto& s : outs)
        l.outputBuses.add (s);
    return l;
}

const auto mono = juce::AudioChannelSet::mono();
const auto estereo = juce::AudioChannelSet::stereo();

// Loads a bundle, prepares it for blocks of `bloco` samples and waits until
// the host has its latency.
struct Pedal
{
    // Takes a path relative to the fixture folder; the other constructor takes a file anywhere,
    // which the sample pedals use.
    explicit Pedal (const juce::String& caminho, int latenciaEsperada = 0)
        : Pedal (bundle (caminho), latenciaEsperada)
    {
    }

    explicit Pedal (const juce::File& arquivo, int latenciaEsperada = 0)
    {
        h = teste::carregarVst3 (arquivo, taxa, bloco);
        // A failed load leaves the instance null and the reason in h.erro, so a test must assert
        // on h.instancia before it calls p() or processar.
        if (h.instancia == nullptr)
            return;
        h.instancia->prepareToPlay (taxa, bloco);
        // The host may learn the latency only after prepareToPlay returns, hence the wait. With
        // the default of 0 it ends as soon as the host reports no latency.
        teste::esperarAte ([&] { return h.instancia->getLatencySamples() == latenciaEsperada; });
    }

    // Pairs with the prepareToPlay of the constructor. A test that releases the instance to ask
    // about layouts prepares it again before processing.
    ~Pedal()
    {
        if (h.instancia != nullptr)
            h.instancia->releaseResources();
    }

    juce::AudioProcessor& p() { return *h.instancia; }

    // Runs block number `n` (samples n*bloco ...): input bus A on channels
    // 0/1 (channel 0 only for a mono input), bus B on channels 2/3.
    juce::AudioBuffer<float> processar (int n, juce::MidiBuffer& midi)
    {
        const auto ins = p().getTotalNumInputChannels();
        // processBlock works in place, so the buffer needs the larger of the two channel counts: 4
        // for the splitter (2 in, 4 out) and also 4 for the joiner (4 in, 2 out).
        juce::AudioBuffer<float> b (juce::jmax (ins, p().getTotalNumOutputChannels()), bloco);
        // Output channels that have no input start silent rather than with whatever the allocation
        // held.
        b.clear();
        for (int c = 0; c < ins; ++c)
            for (int i = 0; i < bloco; ++i)
                b.setSample (c, i, c < 2 ? entradaA (c, n * bloco + i) : entradaB (c - 2, n * bloco + i));
        p().processBlock (b, midi);
        return b;
    }

    juce::AudioBuffer<float> processar (int n)
    {
        // processBlock takes a non-const reference, so even an empty MIDI buffer has to be a named
        // variable.
        juce::MidiBuffer vazio;
        return processar (n, vazio);
    }

    teste::Hospedado h;
};

// Compares one output channel over a block with what `esperado(t)` says,
// reporting the first mismatch only.
template <typename F>
void conferir (const juce::AudioBuffer<float>& b, int canal, int n, F esperado, const char* oQue)
{
    for (int i = 0; i < bloco; ++i)
    {
        // The absolute sample number, matching what processar fed in: sample 3 of block 1 is t =
        // 259.
        const auto t = n * bloco + i;
        // Compared without tolerance. This works because the inputs are small multiples of 1/128
        // or 1/256 and the expected gains are sums of powers of two.
        if (b.getSample (canal, i) != esperado (t))
        {
            // ADD_FAILURE lets the test go on, so the other channels and blocks are still
            // compared; the return keeps one wrong channel from printing up to 256 lines per
            // block.
            ADD_FAILURE() << oQue << ": channel " << canal << " sample " << t << " is " << b.getSample (canal, i)
                          << ", expected " << esperado (t);
            return;
        }
    }
}

// ---------------------------------------------------------------------------
// Ordinary pedals, amplifiers and routers that took one bus each way.

struct CasoGanhos
{
    // Folder name under bons/ without the extension. It also becomes the test's name, so it must
    // be unique in the table and hold only letters, digits or underscores.
    const char* bundle;
    int latencia;
    float gL, gR;
    // False for a pedal that takes only a mono input; its main input then has one channel, and
    // both outputs are expected to come from it.
    bool aceitaEstereoEstereo;
    // Whether the pedal must expose a "board" parameter; when false, the test requires that it has
    // none.
    bool roteador;
};

// Lets GoogleTest print a case by its bundle name in failure messages instead of as raw bytes.
std::ostream& operator<< (std::ostream& os, const CasoGanhos& c) { return os << c.bundle; }

struct PedalComGanhos : testing::TestWithParam<CasoGanhos>
{
};

TEST_P (PedalComGanhos, DaOsGanhosEALatenciaDaSuaConfig)
{
    const auto& caso = GetParam();
    Pedal pedal (juce::String ("bons/") + caso.bundle + ".vst3", caso.latencia);
    ASSERT_NE (pedal.h.instancia, nullptr) << pedal.h.erro;
    auto& p = pedal.p();

    EXPECT_TRUE (p.acceptsMidi());
    ASSERT_EQ (p.getBusCount (true), 1);
    ASSERT_EQ (p.getBusCount (false), 1);
    EXPECT_EQ (p.getLatencySamples(), caso.latencia);
    // Compared with the flag in both directions, so a plain pedal that gains a "board" parameter
    // fails just as a router that loses it does.
    EXPECT_EQ (parametroPorIdVst3 (p, "board") != nullptr, caso.roteador);
    EXPECT_NE (parametroPorIdVst3 (p, "volume"), nullptr);

    // Layouts are asked of an inactive instance, as a host does before preparing.
    p.releaseResources();
    EXPECT_EQ (p.checkBusesLayoutSupported (layout ({ estereo }, { estereo })), caso.aceitaEstereoEstereo);
    EXPECT_TRUE (p.checkBusesLayoutSupported (layout ({ mono }, { estereo })));
    EXPECT_TRUE (p.checkBusesLayoutSupported (layout ({ mono }, { mono })));
    EXPECT_EQ (p.getMainBusNumInputChannels(), caso.aceitaEstereoEstereo ? 2 : 1);
    EXPECT_EQ (p.getMainBusNumOutputChannels(), 2);
    // Prepared again after the layout questions, because the instance was released for them and
    // the blocks below need it active.
    p.prepareToPlay (taxa, bloco);

    // Two blocks, so that the longest latency (300) crosses a block border.
    const auto entradaMono = p.getMainBusNumInputChannels() == 1;
    // Blocks 0 to 2 cover samples 0 to 767. With a latency of 300, all of block 0 and the first 44
    // samples of block 1 must be exactly zero, and the input follows from there.
    for (int n = 0; n < 3; ++n)
    {
        const auto b = pedal.processar (n);
        // The input comes out caso.latencia samples late. For Latencia300, t = 300 expects
        // entradaA (0, 0) * 0.25 = 1/512.
        conferir (b, 0, n, [&] (int t) { return t < caso.latencia ? 0.0f : entradaA (0, t - caso.latencia) * caso.gL; }, "left");
        // With a mono input the right output is the left input times gR, since there is no channel
        // 1 to read.
        conferir (b, 1, n, [&] (int t)
                  { return t < caso.latencia ? 0.0f : entradaA (entradaMono ? 0 : 1, t - caso.latencia) * caso.gR; },
                  "right");
    }
}

// Left and right gains differ in most rows, so swapped outputs show. The gains are sums of powers
// of two, such as 0.4375 = 7/16, which keeps the products exact. DivisorRecusa and JuncaoRecusa
// are routers, yet have one bus each way, so they belong here and not with the two-bus tests.
INSTANTIATE_TEST_SUITE_P (Fixtures, PedalComGanhos,
                          testing::Values (CasoGanhos { "Estereo", 0, 0.5f, 0.25f, true, false },
                                           CasoGanhos { "Mono", 0, 0.75f, 0.375f, true, false },
                                           CasoGanhos { "Latencia64", 64, 0.5f, 0.5f, true, false },
                                           CasoGanhos { "Latencia300", 300, 0.25f, 0.25f, true, false },
                                           CasoGanhos { "Midi", 0, 1.0f, 1.0f, true, false },
                                           CasoGanhos { "Tap", 0, 0.625f, 0.3125f, true, false },
                                           CasoGanhos { "MonoEstereo", 0, 0.5f, 0.125f, false, false },
                                           CasoGanhos { "DivisorRecusa", 0, 0.875f, 0.4375f, true, true },
                                           CasoGanhos { "JuncaoRecusa", 0, 0.375f, 0.1875f, true, true },
                                           CasoGanhos { "AmpA", 0, 1.5f, 1.5f, true, false },
                                           CasoGanhos { "AmpB", 0, 0.75f, 0.75f, true, false }),
                          [] (const auto& info) { return std::string (info.param.bundle); });

// ---------------------------------------------------------------------------
// Routers with two buses.

TEST (PedaisFixture, DivisorMandaACadaCaminhoOsSeusGanhos)
{
    Pedal pedal ("bons/Divisor.vst3");
    ASSERT_NE (pedal.h.instancia, nullptr) << pedal.h.erro;
    auto& p = pedal.p();

    ASSERT_EQ (p.getBusCount (true), 1);
    ASSERT_EQ (p.getBusCount (false), 2);
    EXPECT_EQ (p.getTotalNumOutputChannels(), 4);

    auto* board = parametroPorIdVst3 (p, "board");
    ASSERT_NE (board, nullptr);
    EXPECT_EQ (board->getValue(), 0.0f);
    board->setValueNotifyingHost (1.0f);
    // Reads the value from the plug-in's own state. The host-side parameter alone would not show
    // that the write reached the plug-in.
    auto estado = teste::estadoSonda (p);
    ASSERT_NE (estado, nullptr);
    auto* param = estado->getChildByAttribute ("id", "board");
    ASSERT_NE (param, nullptr);
    EXPECT_EQ (param->getDoubleAttribute ("valor"), 1.0);

    // Released for the layout questions, then prepared again before any audio is processed.
    p.releaseResources();
    EXPECT_TRUE (p.checkBusesLayoutSupported (layout ({ estereo }, { estereo, estereo })));
    EXPECT_FALSE (p.checkBusesLayoutSupported (layout ({ mono }, { estereo, estereo })));
    p.prepareToPlay (taxa, bloco);

    // Channels 0 and 1 are the first output bus, 2 and 3 the second. All four gains differ, so no
    // two outputs can be exchanged unnoticed: at t = 0 they expect 1/128, -1/256, 1/512 and
    // -1/1024.
    for (int n = 0; n < 2; ++n)
    {
        const auto b = pedal.processar (n);
        conferir (b, 0, n, [] (int t) { return entradaA (0, t) * 1.0f; }, "A left");
        conferir (b, 1, n, [] (int t) { return entradaA (1, t) * 0.5f; }, "A right");
        conferir (b, 2, n, [] (int t) { return entradaA (0, t) * 0.25f; }, "B left");
        conferir (b, 3, n, [] (int t) { return entradaA (1, t) * 0.125f; }, "B right");
    }
}

TEST (PedaisFixture, JuncaoSomaOsDoisCaminhos)
{
    Pedal pedal ("bons/Juncao.vst3");
    ASSERT_NE (pedal.h.instancia, nullptr) << pedal.h.erro;
    auto& p = pedal.p();

    ASSERT_EQ (p.getBusCount (true), 2);
    ASSERT_EQ (p.getBusCount (false), 1);
    EXPECT_EQ (p.getTotalNumInputChannels(), 4);
    EXPECT_NE (parametroPorIdVst3 (p, "board"), nullptr);

    p.releaseResources();
    EXPECT_TRUE (p.checkBusesLayoutSupported (layout ({ estereo, estereo }, { estereo })));
    p.prepareToPlay (taxa, bloco);

    // Each output is bus A plus half of bus B on the same side. At t = 0 the left is 1/128 + 1/512
    // = 5/512, so losing either bus or its gain changes the result.
    for (int n = 0; n < 2; ++n)
    {
        const auto b = pedal.processar (n);
        conferir (b, 0, n, [] (int t) { return entradaA (0, t) * 1.0f + entradaB (0, t) * 0.5f; }, "left");
        conferir (b, 1, n, [] (int t) { return entradaA (1, t) * 1.0f + entradaB (1, t) * 0.5f; }, "right");
    }
}

TEST (PedaisFixture, DivisorQueRecusaSoTemUmBarramentoDeSaida)
{
    // So a host's offer of two output buses cannot be taken, and its next
    // offer, stereo in and out, is.
    auto h = teste::carregarVst3 (bundle ("bons/DivisorRecusa.vst3"));
    // Loaded without Pedal, whose constructor would prepare the instance; only bus layouts are
    // asked about here.
    ASSERT_NE (h.instancia, nullptr) << h.erro;
    EXPECT_EQ (h.instancia->getBusCount (false), 1);
    EXPECT_FALSE (h.instancia->checkBusesLayoutSupported (layout ({ estereo }, { estereo, estereo })));
    EXPECT_TRUE (h.instancia->checkBusesLayoutSupported (layout ({ estereo }, { estereo })));
}

// ---------------------------------------------------------------------------
// Tap tempo, MIDI and state.

TEST (PedaisFixture, TapLeMilissegundosComoTexto)
{
    auto h = teste::carregarVst3 (bundle ("bons/Tap.vst3"));
    ASSERT_NE (h.instancia, nullptr) << h.erro;
    auto& p = *h.instancia;

    auto* tempo = parametroPorIdVst3 (p, "tempo");
    auto* divisao = parametroPorIdVst3 (p, "divisao");
    ASSERT_NE (tempo, nullptr);
    ASSERT_NE (divisao, nullptr);

    // Text in milliseconds maps linearly from 1..10000 onto 0..1, so "375.0" gives (375 - 1) /
    // (10000 - 1) = 374/9999, about 0.0374.
    tempo->setValueNotifyingHost (tempo->getValueForText ("375.0"));
    EXPECT_EQ (tempo->getText (tempo->getValue(), 100), "375.0");
    EXPECT_FLOAT_EQ (tempo->getValue(), 374.0f / 9999.0f);
    EXPECT_FLOAT_EQ (tempo->getValueForText ("1.0"), 0.0f);
    EXPECT_FLOAT_EQ (tempo->getValueForText ("10000.0"), 1.0f);
    // Text above the range is held at the maximum instead of giving a value over 1.
    EXPECT_FLOAT_EQ (tempo->getValueForText ("12000.0"), 1.0f);

    // The plug-in itself holds the value the host wrote.
    auto estado = teste::estadoSonda (p);
    ASSERT_NE (estado, nullptr);
    ASSERT_NE (estado->getChildByAttribute ("id", "tempo"), nullptr);
    // The state holds a double while the parameter value is a float, so the cast makes the exact
    // comparison one between floats.
    EXPECT_EQ ((float) estado->getChildByAttribute ("id", "tempo")->getDoubleAttribute ("valor"), tempo->getValue());

    // Three choices lie evenly on 0..1, at 0, 0.5 and 1. Their order is part of the check: "3/4"
    // sits in the middle, between "1" and "1/2".
    EXPECT_EQ (divisao->getNumSteps(), 3);
    EXPECT_EQ (divisao->getText (0.0f, 100), "1");
    EXPECT_EQ (divisao->getText (0.5f, 100), "3/4");
    EXPECT_EQ (divisao->getText (1.0f, 100), "1/2");
    EXPECT_FLOAT_EQ (divisao->getValueForText ("1/2"), 1.0f);
}

TEST (PedaisFixture, MidiRecebidoViraDegrauNaSaidaEFicaNoEstado)
{
    Pedal pedal ("bons/Midi.vst3");
    ASSERT_NE (pedal.h.instancia, nullptr) << pedal.h.erro;

    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 10);
    // A real note-off message, not a note-on with velocity 0, so it must arrive with status 80 and
    // still count as one message.
    midi.addEvent (juce::MidiMessage::noteOff (1, 60, (juce::uint8) 0), 100);
    midi.addEvent (juce::MidiMessage::noteOn (2, 64, (juce::uint8) 33), 200);

    // The count expected at each sample, which rises on the very sample of an event: 0 up to
    // sample 9, 1 from 10, 2 from 100 and 3 from 200. At t = 150 the output is therefore the input
    // plus 2/1024.
    auto recebidos = [] (int t) { return t < 10 ? 0 : t < 100 ? 1 : t < 200 ? 2 : 3; };
    const auto b = pedal.processar (0, midi);
    conferir (b, 0, 0, [&] (int t) { return entradaA (0, t) + degrauMidi * (float) recebidos (t); }, "left");
    conferir (b, 1, 0, [&] (int t) { return entradaA (1, t) + degrauMidi * (float) recebidos (t); }, "right");

    // The count stays in the output of later blocks.
    const auto depois = pedal.processar (1);
    conferir (depois, 0, 1, [] (int t) { return entradaA (0, t) + 3 * degrauMidi; }, "later");

    auto estado = teste::estadoSonda (pedal.p());
    ASSERT_NE (estado, nullptr);
    EXPECT_EQ (estado->getIntAttribute ("midi"), 3);
    // The messages in arrival order as hex bytes: 90 3c 64 is note on, channel 1, note 60,
    // velocity 100, and the leading 91 of the last one is channel 2.
    EXPECT_EQ (estado->getStringAttribute ("ultimas"), "903c64 803c00 914021");
}

TEST (PedaisFixture, ControladoresEProgramChangeTambemChegam)
{
    // Through VST3, a JUCE plug-in gets CC, pitch bend and channel pressure
    // by parameter emulation, at sample 0 of the block; program changes and
    // notes keep their sample positions. Either way each one counts once.
    Pedal pedal ("bons/Midi.vst3");
    ASSERT_NE (pedal.h.instancia, nullptr) << pedal.h.erro;

    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 7, 64), 150);
    midi.addEvent (juce::MidiMessage::programChange (1, 5), 160);
    const auto b = pedal.processar (0, midi);
    // Looks only at the last sample, because the controller takes effect at sample 0 and not at
    // 150. By the end of the block both messages have counted, whatever their positions.
    EXPECT_EQ (b.getSample (0, bloco - 1), entradaA (0, bloco - 1) + 2 * degrauMidi);

    auto estado = teste::estadoSonda (pedal.p());
    ASSERT_NE (estado, nullptr);
    EXPECT_EQ (estado->getIntAttribute ("midi"), 2);
    // The controller's 64 must still read 40 in hex after travelling as a parameter value. A
    // program change has a single data byte, hence the shorter second entry.
    EXPECT_EQ (estado->getStringAttribute ("ultimas"), "b00740 c005");
}

TEST (PedaisFixture, PedalSemMidiNaFichaTambemMarcaOMidiQueLheChega)
{
    // The marker is the probe's, not the sheet's: a host that leaks MIDI to a
    // pedal whose sheet does not ask for it shows in the audio.
    Pedal pedal ("bons/Estereo.vst3");
    ASSERT_NE (pedal.h.instancia, nullptr) << pedal.h.erro;

    juce::MidiBuffer midi;
    // At sample 0, so the step is expected in every sample of the block and one formula covers
    // them all.
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
    const auto b = pedal.processar (0, midi);
    conferir (b, 0, 0, [] (int t) { return entradaA (0, t) * 0.5f + degrauMidi; }, "left");
}

TEST (PedaisFixture, EstadoVoltaByteAByte)
{
    // Lives outside the inner scope, so the first instance is already destroyed when the second
    // one is loaded, and only these bytes link the two.
    juce::MemoryBlock estadoA;
    {
        Pedal a ("bons/Estereo.vst3");
        ASSERT_NE (a.h.instancia, nullptr) << a.h.erro;
        auto* volume = parametroPorIdVst3 (a.p(), "volume");
        ASSERT_NE (volume, nullptr);
        volume->setValueNotifyingHost (0.25f); // plain 0.5
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::noteOn (1, 40, (juce::uint8) 90), 5);
        midi.addEvent (juce::MidiMessage::noteOn (1, 41, (juce::uint8) 91), 6);
        // The block has to run before the state is taken, since that is how the two notes reach
        // the plug-in and its count.
        a.processar (0, midi);
        a.p().getStateInformation (estadoA);
    }

    Pedal b ("bons/Estereo.vst3");
    ASSERT_NE (b.h.instancia, nullptr) << b.h.erro;

    // A new instance is told apart from a restored one by its serial.
    const auto novo = teste::estadoSonda (b.p());
    const auto salvo = teste::estadoSonda (estadoA);
    ASSERT_NE (novo, nullptr);
    ASSERT_NE (salvo, nullptr);
    EXPECT_NE (novo->getStringAttribute ("serie"), salvo->getStringAttribute ("serie"));

    b.p().setStateInformation (estadoA.getData(), (int) estadoA.getSize());
    juce::MemoryBlock estadoB;
    b.p().getStateInformation (estadoB);
    // Equality covers the serial as well: a restored instance takes over the saved one instead of
    // keeping its own.
    EXPECT_EQ (estadoB, estadoA);

    const auto restaurado = teste::estadoSonda (estadoB);
    ASSERT_NE (restaurado, nullptr);
    EXPECT_EQ (restaurado->getStringAttribute ("serie"), salvo->getStringAttribute ("serie"));
    EXPECT_EQ (restaurado->getIntAttribute ("midi"), 2);
    EXPECT_EQ (restaurado->getStringAttribute ("ultimas"), "90285a 90295b");
    EXPECT_FLOAT_EQ (parametroPorIdVst3 (b.p(), "volume")->getValue(), 0.25f);

    // The restored volume and MIDI count act on the audio.
    const auto saida = b.processar (0);
    // The pedal's left gain 0.5 times the restored volume 0.5, plus two MIDI steps, though this
    // instance received no MIDI itself. At t = 0 that is 1/512 + 1/512 = 1/256.
    conferir (saida, 0, 0, [] (int t) { return entradaA (0, t) * 0.5f * 0.5f + 2 * degrauMidi; }, "left");
}

TEST (PedaisFixture, JanelaDoEditorTemOTamanhoDaConfig)
{
    // A plug-in window needs a screen, so on a machine without a display the test is skipped
    // rather than failed.
    if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
        GTEST_SKIP() << "no display";

    auto h = teste::carregarVst3 (teste::pastaAmostras().getChildFile ("AmpLimpo.vst3"));
    ASSERT_NE (h.instancia, nullptr) << h.erro;
    auto editor = criarEditorSeLivre (*h.instancia);
    ASSERT_NE (editor, nullptr);
    EXPECT_EQ (editor->getWidth(), 240);
    EXPECT_EQ (editor->getHeight(), 134);
}

// ---------------------------------------------------------------------------
// What the catalogue will read, without loading anything.

TEST (PedaisFixture, BundlesTemODesenhoPrometido)
{
    auto recursos = [] (const juce::String& b) { return bundle (b).getChildFile ("Contents/Resources/pedalboard"); };
    auto plist = [] (const juce::String& b) { return bundle (b).getChildFile ("Contents/Info.plist").loadFileAsString(); };

    for (auto* nome : { "Estereo", "Mono", "Latencia64", "Latencia300", "Midi", "Tap", "Divisor", "Juncao",
                        "DivisorRecusa", "JuncaoRecusa", "MonoEstereo", "AmpA", "AmpB" })
    {
        SCOPED_TRACE (nome);
        const auto b = juce::String ("bons/") + nome + ".vst3";
        // The binary must carry the bundle's own name inside the architecture folder, which is
        // where a VST3 host on Linux looks for it.
        EXPECT_TRUE (bundle (b).getChildFile ("Contents/x86_64-linux").getChildFile (juce::String (nome) + ".so").existsAsFile());
        // Matches the line break and the four spaces too, so changing how the plist is laid out
        // breaks this check even if its values stay the same.
        EXPECT_TRUE (plist (b).contains ("<key>CFBundleIdentifier</key>\n    <string>com.zirvano."));
        // juce::JSON::parse gives a void value for missing or malformed text, so isObject covers
        // both cases.
        const auto ficha = juce::JSON::parse (recursos (b).getChildFile ("ficha.json").loadFileAsString());
        EXPECT_TRUE (ficha.isObject());
        EXPECT_TRUE (ficha["id"].toString().isNotEmpty());
        EXPECT_TRUE (juce::ImageFileFormat::loadFrom (recursos (b).getChildFile ("foto.png")).isValid());
    }

    // From here on, each refused bundle is checked for its own defect, and some also for the parts
    // that must still be present, so that it is refused for the intended reason.
    EXPECT_FALSE (bundle ("ruins/sub/SemPlist.vst3/Contents/Info.plist").exists());
    EXPECT_TRUE (bundle ("ruins/sub/SemPlist.vst3/Contents/x86_64-linux/SemPlist.so").existsAsFile());
    EXPECT_TRUE (plist ("ruins/Estrangeiro.vst3").contains ("<string>com.outrofabricante.eco</string>"));
    EXPECT_FALSE (juce::JSON::parse (recursos ("ruins/SemId.vst3").getChildFile ("ficha.json").loadFileAsString()).hasProperty ("id"));
    EXPECT_EQ (juce::JSON::parse (recursos ("ruins/Duplicado.vst3").getChildFile ("ficha.json").loadFileAsString())["id"].toString(),
               "estereo");
    EXPECT_TRUE (recursos ("ruins/SemBinario.vst3").getChildFile ("ficha.json").existsAsFile());
    EXPECT_FALSE (bundle ("ruins/SemBinario.vst3/Contents/x86_64-linux").exists());
    EXPECT_FALSE (recursos ("ruins/SemFicha.vst3").getChildFile ("ficha.json").exists());

    // Not recursive, and equal to the number of names in the list above. A new good fixture needs
    // an entry there, this count raised, and the bundle total in CadaBundleEUmPluginProprio raised
    // as well.
    EXPECT_EQ (bundle ("bons").findChildFiles (juce::File::findDirectories, false, "*.vst3").size(), 13);
}

TEST (PedaisFixture, SemBinarioNaoCarrega)
{
    auto h = teste::carregarVst3 (bundle ("ruins/SemBinario.vst3"));
    // A bundle without a binary gives a null instance, the same result that Pedal's constructor
    // checks for.
    EXPECT_EQ (h.instancia, nullptr);
}

// ---------------------------------------------------------------------------
// Sample pedals: load and make finite, non-silent sound.

struct Amostra : testing::TestWithParam<const char*>
{
};

TEST_P (Amostra, CarregaESoaFinito)
{
    Pedal pedal (teste::pastaAmostras().getChildFile (juce::String (GetParam()) + ".vst3"));
    ASSERT_NE (pedal.h.instancia, nullptr) << pedal.h.erro;
    EXPECT_TRUE (juce::File (teste::pastaAmostras().getChildFile (juce::String (GetParam()) + ".vst3")
                                 .getChildFile ("Contents/Resources/pedalboard/foto.png")).existsAsFile());

    double energia = 0;
    // Eight blocks are 2048 samples, about 43 ms at this rate.
    for (int n = 0; n < 8; ++n)
    {
        const auto b = pedal.processar (n);
        // Goes over the output channels only. The joiner's buffer is wider than its output, and
        // leftover input in the extra channels would count as sound.
        for (int c = 0; c < pedal.p().getTotalNumOutputChannels(); ++c)
            for (int i = 0; i < bloco; ++i)
            {
                const auto v = b.getSample (c, i);
                // Fatal, so the first NaN or infinity ends the test before it can spoil the energy
                // sum.
                ASSERT_TRUE (std::isfinite (v)) << "channel " << c << " sample " << i;
                // Squared so that positive and negative samples cannot cancel; a single non-zero
                // sample is enough to pass.
                energia += (double) v * v;
            }
    }
    EXPECT_GT (energia, 0.0);
}

INSTANTIATE_TEST_SUITE_P (Amostras, Amostra,
                          testing::Values ("Nivel", "Drive", "Eco", "Divisor", "Juncao", "AmpLimpo", "AmpSaturado"));
} // namespace

// ---------------------------------------------------------------------------
// Every bundle is its own plug-in to a DAW: its own class id, and the
// pedal's name (the sheet's, else the bundle's). A DAW scans one folder of
// them at a time, where the names differ too; the tests' fixtures and the
// sample pedals share two names (Divisor, Junção), never a class id.

namespace
{
// Searches subfolders as well, and keeps only bundles that hold a .so of their own name.
// SemBinario drops out here, as there is nothing in it to scan.
juce::Array<juce::File> bundlesComBinario (const juce::File& pasta)
{
    juce::Array<juce::File> r;
    for (auto& f : pasta.findChildFiles (juce::File::findDirectories, true, "*.vst3"))
        if (f.getChildFile ("Contents/x86_64-linux").getChildFile (f.getFileNameWithoutExtension() + ".so").existsAsFile())
            r.add (f);
    return r;
}

juce::String nomeDoPedal (const juce::File& bundle)
{
    const auto ficha = juce::JSON::parse (bundle.getChildFile ("Contents/Resources/pedalboard/ficha.json").loadFileAsString());
    // A missing or unreadable sheet parses to a void value with no properties, so it falls back to
    // the bundle's file name just as a sheet without "nome" does.
    return ficha.hasProperty ("nome") ? ficha["nome"].toString() : bundle.getFileNameWithoutExtension();
}
} // namespace

TEST (PedaisFixture, CadaBundleEUmPluginProprio)
{
    // Maps each class id to the path of the bundle that has it, so a clash names both bundles. It
    // spans the two folders, while the list of names starts afresh in each one.
    std::map<int, juce::String> porId;
    int bundles = 0;

    for (auto& pasta : { teste::pastaPedais(), teste::pastaAmostras() })
    {
        juce::StringArray nomes;
        for (auto& b : bundlesComBinario (pasta))
        {
            SCOPED_TRACE (b.getFullPathName());
            juce::VST3PluginFormat formato;
            juce::OwnedArray<juce::PluginDescription> tipos;
            formato.findAllTypesForFile (tipos, b.getFullPathName());
            // Must hold before tipos[0] is read, and also says that a bundle offers exactly one
            // plug-in.
            ASSERT_EQ (tipos.size(), 1);
            const auto& d = *tipos[0];

            EXPECT_EQ (d.name, nomeDoPedal (b));
            EXPECT_FALSE (nomes.contains (d.name)) << d.name;
            nomes.add (d.name);

            // Both ids go into the same map, so they must differ from each other as well as from
            // those of every other bundle.
            for (int id : { d.uniqueId, d.deprecatedUid })
            {
                EXPECT_EQ (porId.count (id), 0u) << "class id shared with " << porId[id];
                porId[id] = b.getFullPathName();
            }
            ++bundles;
        }
    }

    // 13 good fixtures, 1 of one colour, 5 refused ones with a binary, 7
    // sample pedals.
    EXPECT_EQ (bundles, 26);
}

// The class id stays with the bundle: a rebuilt or copied bundle keeps it,
// so a project finds its pedal again.
TEST (PedaisFixture, IdDeClasseVemDoBundle)
{
    const auto origem = teste::pastaAmostras().getChildFile ("Drive.vst3");
    const auto copia = teste::home().getChildFile ("outra pasta").getChildFile ("Drive.vst3");
    // The parent folder is created first; its name has a space, so the scan and the load below
    // also go through such a path.
    ASSERT_TRUE (copia.getParentDirectory().createDirectory());
    ASSERT_TRUE (origem.copyDirectoryTo (copia));

    juce::VST3PluginFormat formato;
    juce::OwnedArray<juce::PluginDescription> a, b;
    formato.findAllTypesForFile (a, origem.getFullPathName());
    formato.findAllTypesForFile (b, copia.getFullPathName());
    ASSERT_EQ (a.size(), 1);
    ASSERT_EQ (b.size(), 1);
    // Same bundle, different path: the id must not depend on where the bundle lies.
    EXPECT_EQ (a[0]->uniqueId, b[0]->uniqueId);
    EXPECT_EQ (a[0]->name, "Drive");

    // The class the factory lists is the one it creates.
    auto h = teste::carregarVst3 (copia);
    ASSERT_NE (h.instancia, nullptr) << h.erro;
    EXPECT_EQ (h.instancia->getName(), "Drive");
}

// A sample pedal straight on a mono track in Ardour: mono is refused, so the
// two channels Ardour passes (the track's, and a silent second input it
// leaves unconnected) are processed; the track comes out on the left. A host
// that honours the layout keeps mono in, stereo out: both sides.
TEST (PedaisFixture, AmostraNumaFaixaMono)
{
    // monoAceito is the expected answer to the mono-in, stereo-out request, canaisPassados the
    // number of input channels then handed over, and direita the expected right output.
    struct Caso { const char* host; bool monoAceito; int canaisPassados; float direita; };
    const Caso casos[] = { { "Ardour", false, 2, 0.0f }, { "Outro", true, 1, 0.5f } };
    for (auto& c : casos)
    {
        SCOPED_TRACE (c.host);
        juce::String erro;
        auto h = teste::HostCru::abrir (teste::pastaAmostras().getChildFile ("Nivel.vst3"), c.host, erro);
        ASSERT_NE (h, nullptr) << erro;
        // The layout is requested before activation, and a refusal does not end the test: under
        // the name Ardour it is the expected answer, and processing goes on with two input
        // channels.
        EXPECT_EQ (h->arranjar (1, 2), c.monoAceito);
        ASSERT_TRUE (h->ativar (taxa, bloco));

        std::vector<std::vector<float>> entrada ((size_t) c.canaisPassados, std::vector<float> (bloco, 0.0f));
        std::vector<std::vector<float>> saida (2, std::vector<float> (bloco, 0.0f));
        // Only the first channel carries signal. With two inputs the silent second one must come
        // out as 0 on the right; with one input its 0.5 must appear on both sides.
        std::fill (entrada[0].begin(), entrada[0].end(), 0.5f);
        ASSERT_TRUE (h->processar (entrada, saida));
        for (int i = 0; i < bloco; ++i)
        {
            // A small tolerance instead of exact equality, since this is a sample pedal and not a
            // fixture with exact gains. The assertion is fatal, so one bad sample does not print a
            // whole block of failures.
            ASSERT_NEAR (saida[0][(size_t) i], 0.5f, 1e-6f) << i;
            ASSERT_NEAR (saida[1][(size_t) i], c.direita, 1e-6f) << i;
        }
    }
}
