// The built Zirvano.vst3, loaded through JUCE's VST3 hosting as a DAW would.
//
// The hosted plug-in runs in this process with the same HOME (a temporary
// folder): it finds its pedals in ~/.vst3 and its MIDI map and presets under
// ~/Music/Zirvano, so each test lays those out before it loads the plug-in.
// Inside the plug-in, JUCE runs a message thread of its own: a restored state
// and the MIDI dispatcher act there, and the host sees the outcome (the
// latency, the saved state) only later, so the tests pump and wait, with
// timeouts that fail.

#include "Ambiente.h"
#include "CasaDoHost.h"
#include "HostVst3Cru.h"
#include "Hospedagem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <thread>
#include <utility>
#include <vector>

namespace
{
using teste::arrumarCasa;
using teste::Casa;

// HOME laid out, then the plug-in loaded through JUCE's VST3 hosting.
teste::Hospedado zirvanoCom (const Casa& casa)
{
    teste::Hospedado falha;
    falha.erro = arrumarCasa (casa);
    if (falha.erro.isNotEmpty())
        return falha;

    return teste::carregarVst3 (teste::bundleZirvano());
}

void preparar (juce::AudioProcessor& p)
{
    p.setPlayConfigDetails (2, 2, 48000.0, 512);
    p.prepareToPlay (48000.0, 512);
}

// One block of a constant input, 0.8 on the left and 0.4 on the right.
juce::AudioBuffer<float> bloco (juce::AudioProcessor& p, juce::MidiBuffer midi = {})
{
    juce::AudioBuffer<float> b (2, 512);
    juce::FloatVectorOperations::fill (b.getWritePointer (0), 0.8f, 512);
    juce::FloatVectorOperations::fill (b.getWritePointer (1), 0.4f, 512);
    p.processBlock (b, midi);
    return b;
}

// The board tree that the hosted Zirvano hands its host (one name for it and
// for a bare host's plug-in, below).
std::unique_ptr<juce::XmlElement> arvoreDe (juce::AudioProcessor& p) { return teste::arvoreDoZirvano (p); }

// For failure messages.
juce::String textoDe (juce::AudioProcessor& p)
{
    const auto arvore = arvoreDe (p);
    return arvore != nullptr ? arvore->toString() : juce::String ("(no board tree)");
}

// "id:ligado" of each child of this type, in order.
juce::StringArray filhos (const juce::XmlElement& arvore, const char* tipo)
{
    juce::StringArray r;
    for (auto* f : arvore.getChildWithTagNameIterator (tipo))
        r.add (f->getStringAttribute ("id") + ":" + juce::String ((int) f->getBoolAttribute ("ligado")));
    return r;
}

const juce::XmlElement* pedal (const juce::XmlElement& arvore, const juce::String& id)
{
    for (auto* f : arvore.getChildWithTagNameIterator ("Pedal"))
        if (f->getStringAttribute ("id") == id)
            return f;
    return nullptr;
}

struct Esperado
{
    float l, r;
};

void confere (const juce::AudioBuffer<float>& b, int desde, Esperado e)
{
    for (int i = desde; i < b.getNumSamples(); ++i)
    {
        ASSERT_NEAR (b.getSample (0, i), e.l, 1e-5f) << "left, sample " << i;
        ASSERT_NEAR (b.getSample (1, i), e.r, 1e-5f) << "right, sample " << i;
    }
}
} // namespace

TEST (PluginVst3, ComoUmHostOVe)
{
    auto h = zirvanoCom (Casa {});
    ASSERT_NE (h.instancia, nullptr) << h.erro;

    auto& p = *h.instancia;
    EXPECT_EQ (p.getName(), "Zirvano");
    EXPECT_TRUE (p.acceptsMidi());
    EXPECT_FALSE (p.producesMidi());
    EXPECT_DOUBLE_EQ (p.getTailLengthSeconds(), 10.0);

    ASSERT_EQ (p.getBusCount (true), 1);
    ASSERT_EQ (p.getBusCount (false), 1);
    EXPECT_EQ (p.getBus (true, 0)->getName(), "Entrada");
    EXPECT_EQ (p.getBus (false, 0)->getName(), "Saida");
    EXPECT_EQ (p.getMainBusNumInputChannels(), 2);
    EXPECT_EQ (p.getMainBusNumOutputChannels(), 2);

    for (auto* nome : { "Entrada", "Saida", "Bypass", "Canais da entrada" })
        EXPECT_NE (teste::parametroPorNome (p, nome), nullptr) << nome;
    auto* canais = teste::parametroPorNome (p, "Canais da entrada");
    ASSERT_NE (canais, nullptr);
    EXPECT_EQ (canais->getNumSteps(), 4);
    EXPECT_EQ (canais->getText (1.0f, 100), juce::String::fromUTF8 ("Est\xc3\xa9reo"));
    EXPECT_EQ (teste::parametroPorNome (p, "Entrada")->getLabel(), "dB");
}

TEST (PluginVst3, PreparaProcessaELibera)
{
    auto h = zirvanoCom (Casa {});
    ASSERT_NE (h.instancia, nullptr) << h.erro;

    auto& p = *h.instancia;
    preparar (p);
    teste::bombear (50);
    EXPECT_EQ (p.getLatencySamples(), 0);

    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 7, 100), 3);
    for (int n = 0; n < 4; ++n)
    {
        auto b = bloco (p, midi);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < 512; ++i)
                ASSERT_TRUE (std::isfinite (b.getSample (c, i)));
    }
    p.releaseResources();
}

// A project reopened: the host restores the board it saved, with real
// pedals, into a running instance and then into a brand-new one.
TEST (PluginVst3, EstadoDoHostLevaOBoardAteUmaNovaInstancia)
{
    Casa casa;
    casa.pedais = { "Estereo", "Mono", "Latencia64", "AmpA" };
    auto h1 = zirvanoCom (casa);
    ASSERT_NE (h1.instancia, nullptr) << h1.erro;
    auto& p1 = *h1.instancia;
    preparar (p1);

    // The tree as the engine saves it; the pedals carry no state of their
    // own yet, so each new instance starts with its probe's fresh one.
    const auto projeto = juce::parseXML (R"(
        <Zirvano versao="3" preset="Show" modificado="1">
          <PARAMS><PARAM id="entrada_canais" value="3"/></PARAMS>
          <Pedal id="estereo" ligado="1"/>
          <Pedal id="mono" ligado="0"/>
          <Pedal id="latencia64" ligado="1"/>
          <Amp id="amp-a" ligado="1" vaga="0"/>
        </Zirvano>)");
    ASSERT_NE (projeto, nullptr);
    const auto blob = teste::estadoDeHost (*projeto);
    p1.setStateInformation (blob.getData(), (int) blob.getSize());

    ASSERT_TRUE (teste::esperarAte ([&] { return p1.getLatencySamples() == 64; }))
        << "latency seen by the host: " << p1.getLatencySamples();

    // Stereo input: left x 0.5 x 0.5 x 1.5, right x 0.25 x 0.5 x 1.5, after
    // the 64 samples that the latency pedal and the aligned dry path hold.
    const auto audio1 = bloco (p1);
    confere (audio1, 64, { 0.3f, 0.075f });
    for (int i = 0; i < 64; ++i)
        ASSERT_EQ (audio1.getSample (0, i), 0.0f) << i;

    const auto salvo1 = arvoreDe (p1);
    ASSERT_NE (salvo1, nullptr);
    EXPECT_EQ (filhos (*salvo1, "Pedal"), juce::StringArray ({ "estereo:1", "mono:0", "latencia64:1" }));
    EXPECT_EQ (filhos (*salvo1, "Amp"), juce::StringArray ({ "amp-a:1" }));
    for (auto* f : salvo1->getChildIterator())
        if (f->hasTagName ("Pedal") || f->hasTagName ("Amp"))
        {
            EXPECT_TRUE (f->getStringAttribute ("estado").isNotEmpty()) << f->getStringAttribute ("id");
        }
    EXPECT_EQ (salvo1->getStringAttribute ("preset"), "Show");
    EXPECT_TRUE (salvo1->getBoolAttribute ("modificado"));

    // Saved with the project, handed to a second instance before the host
    // prepares it, as a DAW does when it opens the project. A pedal's latency
    // is measured when it is prepared, so the host learns the board's when it
    // prepares the plug-in.
    juce::MemoryBlock estado1;
    p1.getStateInformation (estado1);

    auto h2 = teste::carregarVst3 (teste::bundleZirvano());
    ASSERT_NE (h2.instancia, nullptr) << h2.erro;
    auto& p2 = *h2.instancia;
    p2.setStateInformation (estado1.getData(), (int) estado1.getSize());
    ASSERT_TRUE (teste::esperarAte ([&] {
        const auto a = arvoreDe (p2);
        return a != nullptr && filhos (*a, "Pedal").size() == 3;
    }));
    EXPECT_EQ (p2.getLatencySamples(), 0);

    preparar (p2);
    ASSERT_TRUE (teste::esperarAte ([&] { return p2.getLatencySamples() == 64; }))
        << "latency seen by the host: " << p2.getLatencySamples();

    const auto audio2 = bloco (p2);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 512; ++i)
            ASSERT_NEAR (audio2.getSample (c, i), audio1.getSample (c, i), 1e-6f) << c << ", " << i;

    // Every pedal's own state went across too: the probes keep the random
    // serial number they were restored with.
    const auto salvo2 = arvoreDe (p2);
    ASSERT_NE (salvo2, nullptr);
    EXPECT_TRUE (salvo2->isEquivalentTo (salvo1.get(), false))
        << salvo1->toString() << "\n" << salvo2->toString();
}

// A DAW opening a project hands over the state and activates the plug-in at
// once, while the plug-in's own message thread is still loading the pedals:
// the host prepares an empty board, or waits for the loaded one. Either way
// the board's latency must reach it, or it compensates the wrong delay.
TEST (PluginVst3, LatenciaDoBoardRestauradoChegaAoHostQuePreparaLogoDepois)
{
    Casa casa;
    casa.pedais = { "Estereo", "Latencia64", "Latencia300", "AmpA" };
    auto h1 = zirvanoCom (casa);
    ASSERT_NE (h1.instancia, nullptr) << h1.erro;

    const auto projeto = juce::parseXML (R"(
        <Zirvano versao="3">
          <PARAMS><PARAM id="entrada_canais" value="3"/></PARAMS>
          <Pedal id="latencia64" ligado="1"/>
          <Pedal id="estereo" ligado="1"/>
          <Pedal id="latencia300" ligado="0"/>
          <Amp id="amp-a" ligado="1" vaga="0"/>
        </Zirvano>)");
    ASSERT_NE (projeto, nullptr);
    const auto blob = teste::estadoDeHost (*projeto);

    auto h2 = teste::carregarVst3 (teste::bundleZirvano());
    ASSERT_NE (h2.instancia, nullptr) << h2.erro;
    auto& p2 = *h2.instancia;
    p2.setStateInformation (blob.getData(), (int) blob.getSize());
    preparar (p2);

    // A switched-off pedal still delays: 64 + 300.
    ASSERT_TRUE (teste::esperarAte ([&] { return p2.getLatencySamples() == 364; }))
        << "latency seen by the host: " << p2.getLatencySamples() << "\n" << textoDe (p2);

    const auto salvo = arvoreDe (p2);
    ASSERT_NE (salvo, nullptr);
    EXPECT_EQ (filhos (*salvo, "Pedal"), juce::StringArray ({ "latencia64:1", "estereo:1", "latencia300:0" }));
    EXPECT_EQ (filhos (*salvo, "Amp"), juce::StringArray ({ "amp-a:1" }));

    // The audio is delayed by exactly what the host was told.
    juce::AudioBuffer<float> saida (2, 0);
    for (int n = 0; n < 2; ++n)
    {
        const auto b = bloco (p2);
        saida.setSize (2, saida.getNumSamples() + 512, true);
        for (int c = 0; c < 2; ++c)
            saida.copyFrom (c, n * 512, b, c, 0, 512);
    }
    for (int i = 0; i < 364; ++i)
        ASSERT_EQ (saida.getSample (0, i), 0.0f) << i;
    EXPECT_NE (saida.getSample (0, 364), 0.0f);
}

// Host MIDI reaches the board through the plug-in boundary. JUCE's VST3 host
// turns a control change into a change of the parameter that the plug-in's
// MIDI mapping names for it, and the plug-in's wrapper turns that back into
// a control change; a program change travels as a legacy MIDI event and
// comes out as a program change.
TEST (PluginVst3, MidiDoHostLigaPedalETrocaPreset)
{
    Casa casa;
    casa.pedais = { "Estereo", "Mono" };
    casa.mapaMidi = R"(<MidiZirvano pcTrocaPreset="1" canalPC="0">
                         <Mapa acao="pedal:estereo" tipo="1" canal="1" numero="20" seguir="0"/>
                       </MidiZirvano>)";
    casa.presets = { { "A", R"(<Zirvano versao="3"><Pedal id="estereo" ligado="1"/></Zirvano>)" },
                     { "B", R"(<Zirvano versao="3"><Pedal id="mono" ligado="1"/></Zirvano>)" } };

    auto h = zirvanoCom (casa);
    ASSERT_NE (h.instancia, nullptr) << h.erro;
    auto& p = *h.instancia;
    preparar (p);

    auto* canais = teste::parametroPorNome (p, "Canais da entrada");
    ASSERT_NE (canais, nullptr);
    canais->setValueNotifyingHost (1.0f); // stereo: keeps left and right apart

    auto enviar = [&p] (const juce::MidiMessage& m)
    {
        juce::MidiBuffer midi;
        midi.addEvent (m, 0);
        bloco (p, midi);
    };

    auto quando = [&p] (std::function<bool (const juce::XmlElement&)> pronto)
    {
        return teste::esperarAte ([&] {
            const auto arvore = arvoreDe (p);
            return arvore != nullptr && pronto (*arvore);
        });
    };

    // Program 0, shown as PC 1, is the first preset.
    enviar (juce::MidiMessage::programChange (1, 0));
    ASSERT_TRUE (quando ([] (const juce::XmlElement& a) { return a.getStringAttribute ("preset") == "A"; }))
        << textoDe (p);
    EXPECT_EQ (filhos (*arvoreDe (p), "Pedal"), juce::StringArray ({ "estereo:1" }));
    confere (bloco (p), 0, { 0.4f, 0.1f });

    auto ligado = [] (const juce::XmlElement& a)
    {
        auto* e = pedal (a, "estereo");
        return e != nullptr && e->getBoolAttribute ("ligado");
    };
    auto desligado = [] (const juce::XmlElement& a)
    {
        auto* e = pedal (a, "estereo");
        return e != nullptr && ! e->getBoolAttribute ("ligado");
    };

    // Each press of the bound footswitch (value 127, the same value every
    // time) toggles the pedal; the 10 ms fade is over within a block.
    enviar (juce::MidiMessage::controllerEvent (1, 20, 127));
    ASSERT_TRUE (quando (desligado)) << textoDe (p);
    bloco (p);
    confere (bloco (p), 0, { 0.8f, 0.4f });

    enviar (juce::MidiMessage::controllerEvent (1, 20, 127));
    ASSERT_TRUE (quando (ligado)) << textoDe (p);
    bloco (p);
    confere (bloco (p), 0, { 0.4f, 0.1f });

    // The same controller on another channel is not the binding.
    enviar (juce::MidiMessage::controllerEvent (2, 20, 127));
    teste::bombear (100);
    EXPECT_TRUE (ligado (*arvoreDe (p)));

    enviar (juce::MidiMessage::programChange (1, 1));
    ASSERT_TRUE (quando ([] (const juce::XmlElement& a) { return a.getStringAttribute ("preset") == "B"; }))
        << textoDe (p);
    EXPECT_EQ (filhos (*arvoreDe (p), "Pedal"), juce::StringArray ({ "mono:1" }));

    p.releaseResources();
}

// ---------------------------------------------------------------------------
// Mono tracks.

namespace
{
constexpr float sinal = 0.5f;

// Blocks of a constant `sinal` on the first input channel and silence on any
// other, as a mono track feeds a plug-in; true when every output channel
// carries the signal at unity after the first block.
::testing::AssertionResult soaNosDoisLados (teste::HostCru& h, int canaisEntrada)
{
    std::vector<std::vector<float>> entrada ((size_t) canaisEntrada, std::vector<float> (512, 0.0f));
    std::vector<std::vector<float>> saida (2, std::vector<float> (512, 0.0f));

    for (int bloco = 0; bloco < 3; ++bloco)
    {
        std::fill (entrada[0].begin(), entrada[0].end(), sinal);
        for (size_t c = 1; c < entrada.size(); ++c)
            std::fill (entrada[c].begin(), entrada[c].end(), 0.0f);
        if (! h.processar (entrada, saida))
            return ::testing::AssertionFailure() << "process failed";
    }

    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 512; ++i)
            if (std::abs (saida[(size_t) c][(size_t) i] - sinal) > 1e-5f)
                return ::testing::AssertionFailure() << "channel " << c << ", sample " << i << ": " << saida[(size_t) c][(size_t) i];
    return ::testing::AssertionSuccess();
}
} // namespace

// A host that honours the layout it agreed on: mono in, stereo out, one
// channel passed; the default input mode sends it to both sides at unity.
TEST (PluginVst3, MonoNumHostQueRespeitaOLayout)
{
    auto h = zirvanoCom (Casa {});
    ASSERT_NE (h.instancia, nullptr) << h.erro;
    auto& p = *h.instancia;

    juce::AudioProcessor::BusesLayout mono;
    mono.inputBuses.add (juce::AudioChannelSet::mono());
    mono.outputBuses.add (juce::AudioChannelSet::stereo());
    ASSERT_TRUE (p.setBusesLayout (mono));
    EXPECT_EQ (p.getMainBusNumInputChannels(), 1);
    p.prepareToPlay (48000.0, 512);

    juce::AudioBuffer<float> b (2, 512);
    for (int n = 0; n < 3; ++n)
    {
        juce::FloatVectorOperations::fill (b.getWritePointer (0), sinal, 512);
        juce::FloatVectorOperations::fill (b.getWritePointer (1), 0.9f, 512); // output only: not an input
        juce::MidiBuffer midi;
        p.processBlock (b, midi);
    }
    confere (b, 0, { sinal, sinal });
    p.releaseResources();
}

// Ardour, on a mono track, asks for mono in and stereo out and then passes
// two input channels, the track's and a silent one. Told apart by its name,
// it is refused mono and so passes what the plug-in agreed on; another host
// keeps the mono layout. The last case is why Ardour must be told apart: the
// framework's wrapper turns buffers that disagree with the agreed layout
// into silence.
TEST (PluginVst3, MonoComoOArdourEntrega)
{
    ASSERT_EQ (arrumarCasa (Casa {}), "");

    struct Caso { const char* host; bool monoAceito; int canaisPassados; bool soa; };
    const Caso casos[] = {
        { "Ardour", false, 2, true },
        { "Outro", true, 1, true },
        { "Outro", true, 2, false },
    };
    for (auto& c : casos)
    {
        SCOPED_TRACE (juce::String (c.host) + ", " + juce::String (c.canaisPassados) + " channels");
        juce::String erro;
        auto h = teste::HostCru::abrir (teste::bundleZirvano(), c.host, erro);
        ASSERT_NE (h, nullptr) << erro;

        EXPECT_EQ (h->arranjar (1, 2), c.monoAceito);
        EXPECT_EQ (h->canaisDoBarramento (true), c.monoAceito ? 1 : 2);
        EXPECT_EQ (h->canaisDoBarramento (false), 2);
        ASSERT_TRUE (h->ativar (48000.0, 512));
        EXPECT_EQ ((bool) soaNosDoisLados (*h, c.canaisPassados), c.soa) << soaNosDoisLados (*h, c.canaisPassados).message();
    }
}

// ---------------------------------------------------------------------------
// The host's programs.

namespace
{
// Presets that each put one pedal, named after the preset, on the board.
Casa casaComPresets (std::initializer_list<const char*> nomes)
{
    Casa casa;
    for (auto* n : nomes)
    {
        const auto nome = juce::String::fromUTF8 (n);
        casa.presets.push_back ({ nome, "<Zirvano versao=\"3\"><Pedal id=\"pedal-" + nome + "\" ligado=\"1\"/></Zirvano>" });
    }
    return casa;
}

// The board tree a bare host's plug-in gives for its state.
std::unique_ptr<juce::XmlElement> arvoreDe (teste::HostCru& h)
{
    const auto estado = h.estado();
    auto arvore = juce::AudioProcessor::getXmlFromBinary (estado.getData(), (int) estado.getSize());
    if (arvore == nullptr || ! arvore->hasTagName ("Zirvano"))
        return {};
    return arvore;
}

template <typename Origem>
bool temPreset (Origem& origem, const juce::String& preset)
{
    const auto a = arvoreDe (origem);
    return a != nullptr && a->getStringAttribute ("preset") == preset
           && filhos (*a, "Pedal") == juce::StringArray ({ "pedal-" + preset + ":1" });
}

// A board that no preset holds, as a project saved it.
juce::XmlElement boardDoProjeto()
{
    juce::XmlElement raiz ("Zirvano");
    raiz.setAttribute ("versao", 3);
    auto* pedal = raiz.createNewChildElement ("Pedal");
    pedal->setAttribute ("id", "do-projeto");
    pedal->setAttribute ("ligado", 1);
    return raiz;
}

bool temOBoardDoProjeto (const juce::XmlElement* a)
{
    return a != nullptr && filhos (*a, "Pedal") == juce::StringArray ({ "do-projeto:1" });
}
} // namespace

TEST (PluginVst3, ProgramasSaoOsPresets)
{
    auto h = zirvanoCom (casaComPresets ({ "Show", "Ensaio", "Ac\xc3\xbastico" }));
    ASSERT_NE (h.instancia, nullptr) << h.erro;
    auto& p = *h.instancia;

    ASSERT_EQ (p.getNumPrograms(), 3);
    EXPECT_EQ (p.getProgramName (0), juce::String::fromUTF8 ("Ac\xc3\xbastico"));
    EXPECT_EQ (p.getProgramName (1), "Ensaio");
    EXPECT_EQ (p.getProgramName (2), "Show");
}

// A host's program change selects the preset on the plug-in's message
// thread, the first one included, as a controller's Program Change does.
TEST (PluginVst3, ProgramaDoHostTrocaPreset)
{
    auto h = zirvanoCom (casaComPresets ({ "A", "B", "C" }));
    ASSERT_NE (h.instancia, nullptr) << h.erro;
    auto& p = *h.instancia;
    preparar (p);

    for (int programa : { 0, 2, 0 })
    {
        const auto nome = p.getProgramName (programa);
        p.setCurrentProgram (programa);
        ASSERT_TRUE (teste::esperarAte ([&] { return temPreset (p, nome); })) << programa << ": " << textoDe (p);
    }
    p.releaseResources();
}

// Ardour sets the program from its audio thread for a MIDI Program Change
// (always program 0) and from its own thread for its program list.
TEST (PluginVst3, ProgramaDeQualquerThread)
{
    ASSERT_EQ (arrumarCasa (casaComPresets ({ "A", "B" })), "");
    juce::String erro;
    auto h = teste::HostCru::abrir (teste::bundleZirvano(), "Ardour", erro);
    ASSERT_NE (h, nullptr) << erro;
    ASSERT_EQ (h->passosDePrograma, 1);
    ASSERT_TRUE (h->arranjar (2, 2));
    ASSERT_TRUE (h->ativar (48000.0, 512));

    for (int programa : { 0, 1, 0 })
    {
        std::thread audio ([&] { h->selecionarPrograma (programa, 2); });
        audio.join();
        const auto nome = juce::String::charToString ((juce::juce_wchar) ('A' + programa));
        ASSERT_TRUE (teste::esperarAte ([&] { return temPreset (*h, nome); })) << programa;
    }
}

// The program parameter starts on the first program, inside VST3's 0 to 1
// range, and the host's first request for that program still loads it.
TEST (PluginVst3, ProgramaPadraoNaFaixaEPrimeiroPedidoValendo)
{
    for (const auto& casa : { casaComPresets ({ "A", "B" }), casaComPresets ({ "A", "B", "C", "D", "E" }) })
    {
        const auto numProgramas = (int) casa.presets.size();
        SCOPED_TRACE (numProgramas);
        ASSERT_EQ (arrumarCasa (casa), "");
        juce::String erro;
        auto h = teste::HostCru::abrir (teste::bundleZirvano(), "Ardour", erro);
        ASSERT_NE (h, nullptr) << erro;
        ASSERT_EQ (h->passosDePrograma, numProgramas - 1);
        EXPECT_EQ (h->padraoDePrograma, 0.0);
        ASSERT_TRUE (h->arranjar (2, 2));
        ASSERT_TRUE (h->ativar (48000.0, 512));

        h->selecionarPrograma (0, numProgramas);
        EXPECT_TRUE (teste::esperarAte ([&] { return temPreset (*h, "A"); }));
    }
}

// A host that sets its program while it reopens a project, or right after,
// gets back the board the project saved, not a preset loaded over it.
TEST (PluginVst3, ProjetoReabertoGuardaOSeuBoard)
{
    auto h = zirvanoCom (casaComPresets ({ "A", "B" }));
    ASSERT_NE (h.instancia, nullptr) << h.erro;
    auto& p = *h.instancia;
    preparar (p);

    const auto blob = teste::estadoDeHost (boardDoProjeto());
    p.setStateInformation (blob.getData(), (int) blob.getSize());
    p.setCurrentProgram (0);
    ASSERT_TRUE (teste::esperarAte ([&] { return temOBoardDoProjeto (arvoreDe (p).get()); })) << textoDe (p);
    p.setCurrentProgram (1);
    teste::bombear (300);
    EXPECT_TRUE (temOBoardDoProjeto (arvoreDe (p).get())) << textoDe (p);

    // A second after the board is in place, programs act again.
    teste::bombear (1000);
    p.setCurrentProgram (1);
    EXPECT_TRUE (teste::esperarAte ([&] { return temPreset (p, "B"); })) << textoDe (p);
    p.releaseResources();
}

// The same as Ardour does it: the component's state, then the controller's,
// then the program (its MIDI track's Program Change) from another thread.
TEST (PluginVst3, ProjetoReabertoNoArdourGuardaOSeuBoard)
{
    ASSERT_EQ (arrumarCasa (casaComPresets ({ "A", "B" })), "");
    juce::String erro;
    auto h = teste::HostCru::abrir (teste::bundleZirvano(), "Ardour", erro);
    ASSERT_NE (h, nullptr) << erro;
    ASSERT_TRUE (h->arranjar (2, 2));
    ASSERT_TRUE (h->ativar (48000.0, 512));

    juce::MemoryBlock projeto;
    juce::AudioProcessor::copyXmlToBinary (boardDoProjeto(), projeto);
    h->restaurar (projeto);
    std::thread audio ([&] { h->selecionarPrograma (0, 2); });
    audio.join();

    ASSERT_TRUE (teste::esperarAte ([&] { return temOBoardDoProjeto (arvoreDe (*h).get()); }));
    teste::bombear (300);
    EXPECT_TRUE (temOBoardDoProjeto (arvoreDe (*h).get()));
}
