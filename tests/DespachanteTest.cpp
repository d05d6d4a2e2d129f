// The MIDI road end to end: messages given to processBlock are queued,
// withheld from the pedals when they match a trigger, and performed by the
// dispatcher's tick.

#include "Ambiente.h"
#include "ApoioBoard.h"
#include "ZirvanoProcessor.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
struct Despachante : testing::Test
{
    Despachante() { p.prepareToPlay (48000.0, 512); }

    // Puts a slot for `id` on the board directly (no plug-in needed to switch).
    Slot& naBoard (const juce::String& id, bool ligado)
    {
        p.cadeia.push_back (p.novoSlot (id, nullptr, ligado));
        return *p.cadeia.back();
    }

    void ligar (const juce::String& acao, GatilhoMidi g, bool seguir)
    {
        p.mapaMidi.mapeamentos.push_back ({ acao, g, seguir });
        p.publicarGatilhos();
    }

    // One block through the audio callback, then one dispatcher tick.
    void tocar (std::initializer_list<juce::MidiMessage> mensagens)
    {
        juce::MidiBuffer midi;
        int pos = 0;
        for (auto& m : mensagens)
            midi.addEvent (m, pos++);
        juce::AudioBuffer<float> b (2, 512);
        b.clear();
        p.processBlock (b, midi);
        p.despachante.timerCallback();
    }

    static juce::MidiMessage cc (int numero, int valor) { return juce::MidiMessage::controllerEvent (1, numero, valor); }

    // A preset that puts one pedal, named after the preset, on the board.
    juce::File preset (const juce::String& nome)
    {
        auto arquivo = p.pastaPresets().getChildFile (nome + ".zirvano");
        arquivo.getParentDirectory().createDirectory();
        juce::XmlElement raiz ("Zirvano");
        raiz.createNewChildElement ("Pedal")->setAttribute ("id", "pedal-" + nome);
        EXPECT_TRUE (raiz.writeTo (arquivo));
        return arquivo;
    }

    ZirvanoProcessor p;
    teste::OuvinteContador contador { p };
};
} // namespace

TEST_F (Despachante, PedalSegueOuAlterna)
{
    using M = juce::MidiMessage;
    // {follow?, messages, expected on/off after each message}
    struct Caso { bool seguir; std::vector<juce::MidiMessage> msgs; std::vector<bool> depois; };
    const Caso casos[] = {
        { false, { M::noteOn (1, 40, (juce::uint8) 100), M::noteOff (1, 40), M::noteOn (1, 40, (juce::uint8) 1) }, { false, false, true } },
        { true, { M::noteOn (1, 40, (juce::uint8) 100), M::noteOff (1, 40) }, { true, false } },
        { true, { cc (20, 64), cc (20, 63) }, { true, false } },
        { false, { cc (20, 127), cc (20, 0), cc (20, 127) }, { false, false, true } },
    };
    for (auto& c : casos)
    {
        p.mapaMidi.mapeamentos.clear();
        p.cadeia.clear();
        auto& s = naBoard ("fuzz", ! c.seguir);
        auto& outro = naBoard ("eco", true);
        const auto& primeira = c.msgs.front();
        ligar ("pedal:fuzz", primeira.isController() ? GatilhoMidi { 1, 1, 20 } : GatilhoMidi { 2, 1, 40 }, c.seguir);

        for (size_t i = 0; i < c.msgs.size(); ++i)
        {
            tocar ({ c.msgs[i] });
            EXPECT_EQ (s.ligado.load(), c.depois[i]) << "follow " << c.seguir << " message " << i;
        }
        EXPECT_TRUE (outro.ligado.load());
    }
}

TEST_F (Despachante, AmpEBypass)
{
    p.vagasAmp[0] = p.novoSlot ("amp-a", nullptr, true);
    ligar ("amp:0", { 1, 1, 10 }, false);
    ligar ("amp:1", { 1, 1, 11 }, false);
    ligar ("bypass", { 1, 1, 12 }, true);

    tocar ({ cc (10, 127) });
    EXPECT_FALSE (p.vagasAmp[0]->ligado.load());

    // An empty position changes nothing but still notifies.
    const int antes = contador.board;
    tocar ({ cc (11, 127) });
    EXPECT_EQ (contador.board, antes + 1);

    auto* bypass = p.parametros.getParameter ("bypass");
    tocar ({ cc (12, 100) });
    EXPECT_EQ (bypass->getValue(), 1.0f);
    tocar ({ cc (12, 10) });
    EXPECT_EQ (bypass->getValue(), 0.0f);
}

TEST_F (Despachante, UmLoteUmaNotificacaoEUltimoMidi)
{
    naBoard ("fuzz", false);
    ligar ("pedal:fuzz", { 1, 1, 20 }, false);
    const int antes = contador.midi;
    tocar ({ cc (20, 127), cc (21, 5), cc (22, 64) });
    EXPECT_EQ (contador.midi, antes + 1);
    EXPECT_EQ (p.ultimoMidi, (GatilhoMidi { 1, 1, 22 }.texto() + "  =  64"));

    // Nothing pending: no notification at all.
    p.despachante.timerCallback();
    EXPECT_EQ (contador.midi, antes + 1);
}

// A controller swept on a footswitch: every message of the batch is an
// action, and the screens still hear of the board once.
TEST_F (Despachante, VarreduraNumLoteAvisaOBoardUmaVez)
{
    auto& s = naBoard ("fuzz", false);
    ligar ("pedal:fuzz", { 1, 1, 20 }, false);
    juce::MidiBuffer varredura;
    for (int i = 0; i < 200; ++i)
        varredura.addEvent (cc (20, i % 2 == 0 ? 127 : 0), i);
    juce::AudioBuffer<float> b (2, 512);
    b.clear();
    p.processBlock (b, varredura);
    p.despachante.timerCallback();

    EXPECT_EQ (contador.board, 1);
    EXPECT_FALSE (s.ligado.load()); // 100 presses from off
}

// Releases on the keys that act on presses only change nothing, and the
// screens are not told of the board.
TEST_F (Despachante, SoltarUmaTeclaDePressaoNaoAvisaOBoard)
{
    ligar ("tap", { 1, 1, 21 }, false);
    const int antes = contador.board;
    juce::MidiBuffer solturas;
    for (int i = 0; i < 4; ++i)
        solturas.addEvent (cc (21, 0), i);
    juce::AudioBuffer<float> b (2, 512);
    b.clear();
    p.processBlock (b, solturas);
    p.despachante.timerCallback();

    EXPECT_EQ (contador.board, antes);
}

TEST_F (Despachante, Aprender)
{
    ligar ("bypass", { 1, 1, 30 }, true);
    ligar ("tap", { 1, 1, 31 }, true);

    // Learning "tap" on the CC bound to bypass: the release is ignored, the
    // press replaces both earlier bindings and keeps tap's follow flag.
    p.aprenderMidi ("tap");
    EXPECT_TRUE (p.gatilhosAudio.aprendendoAudio);
    tocar ({ cc (30, 0) });
    EXPECT_EQ (p.aprendendo, "tap");
    tocar ({ cc (30, 90) });
    EXPECT_TRUE (p.aprendendo.isEmpty());
    EXPECT_FALSE (p.gatilhosAudio.aprendendoAudio);
    ASSERT_EQ (p.mapaMidi.mapeamentos.size(), 1u);
    EXPECT_EQ (p.mapaMidi.mapeamentos[0].acao, "tap");
    EXPECT_EQ (p.mapaMidi.mapeamentos[0].gatilho, (GatilhoMidi { 1, 1, 30 }));
    EXPECT_TRUE (p.mapaMidi.mapeamentos[0].seguir);
    EXPECT_EQ (p.parametros.getParameter ("bypass")->getValue(), 0.0f);

    // Cancelling with the empty text.
    p.aprenderMidi ("bypass");
    p.aprenderMidi ({});
    tocar ({ cc (40, 127) });
    EXPECT_EQ (p.mapaMidi.mapeamentos.size(), 1u);
}

TEST_F (Despachante, NomeDePresetNuncaViraCaminho)
{
    // A preset name from the map that tries to leave the preset folder is
    // looked up among the presets and found nowhere.
    auto fora = teste::home().getChildFile ("fora.zirvano");
    fora.replaceWithText ("<Zirvano><Pedal id=\"x\"/></Zirvano>");
    ligar ("preset:=../../fora", { 1, 1, 50 }, false);
    ligar ("preset:=" + fora.getFullPathName().dropLastCharacters (8), { 1, 1, 51 }, false);
    tocar ({ cc (50, 127), cc (51, 127) });
    EXPECT_TRUE (p.cadeia.empty());
    EXPECT_TRUE (p.presetAtual.isEmpty());
}

TEST_F (Despachante, ProgramChangeEscolheOPreset)
{
    using M = juce::MidiMessage;
    for (auto nome : { "a", "b", "c", "d", "e" })
        preset (nome);

    // {switch, channel setting, program, channel, preset expected ("" = none)}
    struct Caso { bool troca; int canalPC; int programa; int canal; const char* esperado; } casos[] = {
        { true, 0, 0, 1, "a" }, { true, 0, 4, 9, "e" }, { true, 0, 20, 1, "" },
        { true, 3, 1, 4, "" }, { true, 3, 1, 3, "b" }, { false, 0, 2, 1, "" },
    };
    for (auto& c : casos)
    {
        p.presetAtual.clear();
        p.mapaMidi.pcTrocaPreset = c.troca;
        p.mapaMidi.canalPC = c.canalPC;
        p.publicarGatilhos();
        tocar ({ M::programChange (c.canal, c.programa) });
        EXPECT_EQ (p.presetAtual, c.esperado) << c.programa << " on " << c.canal;
    }

    // A bound program change runs its binding and selects no preset.
    p.mapaMidi.pcTrocaPreset = true;
    p.mapaMidi.canalPC = 0;
    p.presetAtual.clear();
    ligar ("bypass", { 3, 1, 0 }, false);
    tocar ({ M::programChange (1, 0) });
    EXPECT_TRUE (p.presetAtual.isEmpty());
    EXPECT_EQ (p.parametros.getParameter ("bypass")->getValue(), 1.0f);
}

TEST_F (Despachante, PassoDePresetsDaAVolta)
{
    for (auto nome : { "a", "b", "c" })
        preset (nome);
    ligar ("preset:prox", { 1, 1, 1 }, false);
    ligar ("preset:ant", { 1, 1, 2 }, false);

    // {action CC, preset before, preset after}
    struct Caso { int cc; const char* antes; const char* depois; } casos[] = {
        { 1, "", "a" }, { 2, "", "c" }, { 1, "c", "a" }, { 2, "a", "c" }, { 1, "a", "b" }, { 1, "sumiu", "a" },
    };
    for (auto& c : casos)
    {
        p.presetAtual = c.antes;
        tocar ({ cc (c.cc, 127) });
        EXPECT_EQ (p.presetAtual, c.depois) << c.cc << " from '" << c.antes << "'";
        EXPECT_EQ (teste::idsDoBoard (p).joinIntoString (","), juce::String ("pedal-") + c.depois);
    }

    // Releases do nothing.
    tocar ({ cc (1, 0) });
    EXPECT_EQ (p.presetAtual, "a");
}

// A preset that cannot be loaded (empty, cut short, not text, too big) is
// passed over: one press goes on from it to the next one that loads, either
// way round, and never for ever.
TEST_F (Despachante, PassoPassaPorCimaDosPresetsDanificados)
{
    const auto pasta = p.pastaPresets();
    preset ("a");
    pasta.getChildFile ("b.zirvano").replaceWithText ({});
    preset ("c");
    pasta.getChildFile ("d.zirvano").replaceWithText ("<Zirvano versao=\"3\"><Pedal id=\"pedal-d\"");
    {
        juce::MemoryBlock binario;
        for (int i = 0; i < 4096; ++i)
            binario.append ("\xff\xfe\x00\xc3\x28\x80", 6);
        ASSERT_TRUE (pasta.getChildFile ("e.zirvano").replaceWithData (binario.getData(), binario.getSize()));
    }
    {
        // Above the size a preset may have, whatever it holds.
        const auto grande = pasta.getChildFile ("f.zirvano");
        ASSERT_TRUE (grande.replaceWithText ("<Zirvano/>"));
        std::filesystem::resize_file (grande.getFullPathName().toStdString(), 17 * 1024 * 1024);
    }
    ligar ("preset:prox", { 1, 1, 1 }, false);
    ligar ("preset:ant", { 1, 1, 2 }, false);

    // {action CC, preset before, preset after}
    struct Caso { int cc; const char* antes; const char* depois; } casos[] = {
        { 1, "a", "c" }, { 1, "c", "a" }, { 2, "a", "c" }, { 2, "c", "a" },
        { 1, "", "a" }, { 2, "", "c" },
        { 1, "b", "c" }, { 2, "e", "c" }, // named by a host project, say
    };
    for (auto& c : casos)
    {
        p.presetAtual = c.antes;
        tocar ({ cc (c.cc, 127) });
        EXPECT_EQ (p.presetAtual, c.depois) << c.cc << " from '" << c.antes << "'";
        EXPECT_EQ (teste::idsDoBoard (p).joinIntoString (","), juce::String ("pedal-") + c.depois);
    }

    // Nothing loads: every file is tried once, and the board and the
    // current preset stay.
    pasta.getChildFile ("a.zirvano").replaceWithText ("isto nao e um preset");
    pasta.getChildFile ("c.zirvano").deleteFile();
    for (int acao : { 1, 2 })
    {
        p.presetAtual = "a";
        tocar ({ cc (acao, 127) });
        EXPECT_EQ (p.presetAtual, "a");
        EXPECT_EQ (teste::idsDoBoard (p).joinIntoString (","), "pedal-c");
    }
}

TEST_F (Despachante, PresetPeloNome)
{
    preset ("Show de sexta");
    ligar ("preset:=Show de sexta", { 1, 1, 5 }, false);
    ligar ("preset:=nao existe", { 1, 1, 6 }, false);
    tocar ({ cc (6, 127) });
    EXPECT_TRUE (p.presetAtual.isEmpty());
    tocar ({ cc (5, 127) });
    EXPECT_EQ (p.presetAtual, "Show de sexta");
}

TEST_F (Despachante, TapsGuardamOsSeusTempos)
{
    // Several taps in one tick keep the spacing they had on the way in.
    ligar ("tap", { 2, 1, 36 }, false);
    juce::MidiBuffer midi;
    for (int i = 0; i < 3; ++i)
    {
        midi.addEvent (juce::MidiMessage::noteOn (1, 36, (juce::uint8) 100), i * 240);
        midi.addEvent (juce::MidiMessage::noteOff (1, 36), i * 240 + 10);
    }
    juce::AudioBuffer<float> b (2, 960);
    b.clear();
    p.prepareToPlay (48000.0, 1024);
    p.processBlock (b, midi);
    p.despachante.timerCallback();

    EXPECT_EQ (p.numTaps, 3);
    EXPECT_NEAR (p.tapMs, 5.0f, 1e-3); // 240 samples at 48 kHz
}
