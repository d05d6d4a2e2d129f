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
#include "Hospedagem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

namespace
{
// What a hosted Zirvano finds in HOME when it is created.
struct Casa
{
    juce::StringArray pedais;   // bundles among the good fixture pedals
    juce::String mapaMidi;      // text of midi.xml; no file when empty
    std::vector<std::pair<juce::String, juce::String>> presets; // name, text
};

juce::File pastaZirvano() { return teste::home().getChildFile ("Music").getChildFile ("Zirvano"); }

// Replaces what an earlier test of this process left in HOME, then loads the
// plug-in.
teste::Hospedado zirvanoCom (const Casa& casa)
{
    teste::Hospedado falha;

    const auto vst3 = teste::home().getChildFile (".vst3");
    vst3.deleteRecursively();
    pastaZirvano().deleteRecursively();

    if (! vst3.createDirectory())
    {
        falha.erro = "cannot create " + vst3.getFullPathName();
        return falha;
    }

    for (auto& nome : casa.pedais)
    {
        const auto bundle = teste::pastaPedais().getChildFile ("bons").getChildFile (nome + ".vst3");
        if (! bundle.isDirectory() || ! bundle.createSymbolicLink (vst3.getChildFile (bundle.getFileName()), true))
        {
            falha.erro = "cannot install " + bundle.getFullPathName();
            return falha;
        }
    }

    auto escrever = [&falha] (const juce::File& f, const juce::String& texto)
    {
        if (! f.getParentDirectory().createDirectory() || ! f.replaceWithText (texto))
            falha.erro = "cannot write " + f.getFullPathName();
        return falha.erro.isEmpty();
    };

    if (casa.mapaMidi.isNotEmpty() && ! escrever (pastaZirvano().getChildFile ("midi.xml"), casa.mapaMidi))
        return falha;

    for (auto& [nome, texto] : casa.presets)
        if (! escrever (pastaZirvano().getChildFile ("Presets").getChildFile (nome + ".zirvano"), texto))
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

// The board tree that the hosted Zirvano hands its host.
std::unique_ptr<juce::XmlElement> arvoreDe (juce::AudioProcessor& p)
{
    juce::MemoryBlock estado;
    p.getStateInformation (estado);
    auto arvore = teste::estadoDoComponente (estado);
    if (arvore == nullptr || ! arvore->hasTagName ("Zirvano"))
        return {};
    return arvore;
}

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
