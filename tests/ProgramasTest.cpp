// The host's programs: the presets the folder held when the processor was
// created, and a host's program change taking the board's MIDI road as a
// controller's Program Change does, from whatever thread it comes.

#include "Ambiente.h"
#include "ApoioBoard.h"
#include "ZirvanoProcessor.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

namespace
{
juce::File pastaPresets()
{
    return juce::File::getSpecialLocation (juce::File::userMusicDirectory).getChildFile ("Zirvano").getChildFile ("Presets");
}

// A preset that puts one pedal, named after the preset, on the board.
void preset (const juce::String& nome)
{
    auto arquivo = pastaPresets().getChildFile (nome + ".zirvano");
    ASSERT_TRUE (arquivo.getParentDirectory().createDirectory());
    juce::XmlElement raiz ("Zirvano");
    raiz.createNewChildElement ("Pedal")->setAttribute ("id", "pedal-" + nome);
    ASSERT_TRUE (raiz.writeTo (arquivo));
}

struct Programas : testing::Test
{
    // The presets must exist before the processor: its program list is the
    // folder as it was then.
    void criar (std::initializer_list<const char*> nomes)
    {
        pastaPresets().deleteRecursively();
        for (auto* n : nomes)
            preset (n);
        p = std::make_unique<ZirvanoProcessor>();
        p->prepareToPlay (48000.0, 512);
        contador = std::make_unique<teste::OuvinteContador> (*p);
    }

    void TearDown() override
    {
        contador.reset();
        p.reset();
    }

    // A host's program change, made on a thread of its own (Ardour's audio
    // thread, for a MIDI Program Change on the track).
    void pedirDeOutraThread (int programa)
    {
        std::thread host ([this, programa] { p->setCurrentProgram (programa); });
        host.join();
    }

    juce::StringArray idsDoBoard() const { return teste::idsDoBoard (*p); }

    void ligar (const juce::String& acao, GatilhoMidi g)
    {
        p->mapaMidi.mapeamentos.push_back ({ acao, g, false });
        p->publicarGatilhos();
    }

    std::unique_ptr<ZirvanoProcessor> p;
    std::unique_ptr<teste::OuvinteContador> contador;
};

// The restored board that the tests below expect to survive.
juce::MemoryBlock boardSalvo()
{
    juce::XmlElement raiz ("Zirvano");
    raiz.setAttribute ("versao", 3);
    raiz.createNewChildElement ("Pedal")->setAttribute ("id", "do-projeto");
    juce::MemoryBlock blob;
    juce::AudioProcessor::copyXmlToBinary (raiz, blob);
    return blob;
}
} // namespace

TEST_F (Programas, SaoOsPresetsComoAPastaEstavaNaCriacao)
{
    criar ({ "B", "a10", "A", "a2" });
    ASSERT_EQ (p->getNumPrograms(), 4);
    EXPECT_EQ (p->getProgramName (0), "A");
    EXPECT_EQ (p->getProgramName (1), "a2");
    EXPECT_EQ (p->getProgramName (2), "a10");
    EXPECT_EQ (p->getProgramName (3), "B");
    EXPECT_EQ (p->getProgramName (4), "");
    EXPECT_EQ (p->getProgramName (-1), "");

    // A preset saved later is not a program of this instance: the host sized
    // its program list once.
    preset ("C");
    EXPECT_EQ (p->getNumPrograms(), 4);
}

TEST_F (Programas, SemPresetsUmProgramaSemNome)
{
    criar ({});
    EXPECT_EQ (p->getNumPrograms(), 1);
    EXPECT_EQ (p->getProgramName (0), "");
}

TEST_F (Programas, DeQualquerThreadCarregaNoDespachante)
{
    criar ({ "A", "B" });
    EXPECT_EQ (p->getCurrentProgram(), -1);

    // The first program 0 is not taken as the current one.
    pedirDeOutraThread (0);
    EXPECT_TRUE (p->cadeia.empty()) << "loaded outside the message thread";
    p->despachante.timerCallback();
    EXPECT_EQ (p->presetAtual, "A");
    EXPECT_EQ (idsDoBoard(), juce::StringArray ({ "pedal-A" }));
    EXPECT_EQ (p->ultimoMidi, (GatilhoMidi { 3, 1, 0 }.texto() + "  =  127"));
    EXPECT_EQ (p->getCurrentProgram(), -1);

    pedirDeOutraThread (1);
    p->despachante.timerCallback();
    EXPECT_EQ (p->presetAtual, "B");

    // Asking again for the program that is loaded reloads it, as a
    // controller's Program Change does.
    p->colocarNoBoard ("outro", 1);
    pedirDeOutraThread (1);
    p->despachante.timerCallback();
    EXPECT_EQ (idsDoBoard(), juce::StringArray ({ "pedal-B" }));

    // Numbers no program has are ignored; between two ticks the last wins.
    for (int n : { -1, 2, 99 })
        p->setCurrentProgram (n);
    p->setCurrentProgram (1);
    p->setCurrentProgram (0);
    p->despachante.timerCallback();
    EXPECT_EQ (p->presetAtual, "A");
    const int depois = contador->board;
    p->despachante.timerCallback();
    EXPECT_EQ (contador->board, depois);
}

TEST_F (Programas, LigacaoPrimeiroDepoisAChaveDoMapa)
{
    criar ({ "A", "B", "C" });

    // A bound trigger acts and selects no preset.
    ligar ("bypass", { 3, 1, 1 });
    p->setCurrentProgram (1);
    p->despachante.timerCallback();
    EXPECT_EQ (p->parametros.getParameter ("bypass")->getValue(), 1.0f);
    EXPECT_EQ (p->presetAtual, "");

    // The map's switch off: no preset.
    p->mapaMidi.pcTrocaPreset = false;
    p->setCurrentProgram (2);
    p->despachante.timerCallback();
    EXPECT_EQ (p->presetAtual, "");

    // A host's program change has no channel: it comes on the one the map
    // listens to, so its bindings are that channel's.
    p->mapaMidi.pcTrocaPreset = true;
    p->mapaMidi.canalPC = 5;
    p->setCurrentProgram (2);
    p->despachante.timerCallback();
    EXPECT_EQ (p->presetAtual, "C");
    EXPECT_EQ (p->ultimoMidi, (GatilhoMidi { 3, 5, 2 }.texto() + "  =  127"));

    ligar ("pedal:pedal-C", { 3, 5, 0 });
    const bool ligado = p->cadeia[0]->ligado.load();
    p->setCurrentProgram (0);
    p->despachante.timerCallback();
    EXPECT_EQ (p->presetAtual, "C");
    EXPECT_NE (p->cadeia[0]->ligado.load(), ligado);

    // A learn takes a host's program change as a Program Change trigger.
    p->aprenderMidi ("tap");
    p->setCurrentProgram (1);
    p->despachante.timerCallback();
    EXPECT_EQ (p->aprendendo, "");
    EXPECT_EQ (p->mapaMidi.mapeamentos.back().acao, "tap");
    EXPECT_EQ (p->mapaMidi.mapeamentos.back().gatilho, (GatilhoMidi { 3, 5, 1 }));
}

// The host shows the names it read when the processor was created; a
// program loads the preset under that name, also after the folder changed.
TEST_F (Programas, PeloNomeQueOHostMostra)
{
    criar ({ "A", "C" });
    preset ("B");

    p->setCurrentProgram (1);
    p->despachante.timerCallback();
    EXPECT_EQ (p->presetAtual, "C");

    ASSERT_TRUE (pastaPresets().getChildFile ("C.zirvano").deleteFile());
    p->setCurrentProgram (0);
    p->despachante.timerCallback();
    p->setCurrentProgram (1);
    p->despachante.timerCallback();
    EXPECT_EQ (p->presetAtual, "A");
}

// A host that sets its program while it reopens a project, or right after,
// gets the project's board: from a restore until a second after the
// restored board is in place, the host's program changes are ignored.
TEST_F (Programas, RestauracaoGuardaOBoardDoProjeto)
{
    criar ({ "A", "B" });
    const auto blob = boardSalvo();

    // A request made before the restore gives way to it.
    p->setCurrentProgram (1);
    p->setStateInformation (blob.getData(), (int) blob.getSize());
    p->setCurrentProgram (0);
    p->despachante.timerCallback();
    EXPECT_EQ (idsDoBoard(), juce::StringArray ({ "do-projeto" }));

    // Restored from a host thread: the board comes later, on the message
    // thread; requests in between, and right after it, are ignored.
    std::thread host ([&] {
        p->setStateInformation (blob.getData(), (int) blob.getSize());
        p->setCurrentProgram (1);
    });
    host.join();
    p->despachante.timerCallback();
    ASSERT_TRUE (teste::esperarAte ([&] { return contador->board >= 2; }));
    p->setCurrentProgram (1);
    p->despachante.timerCallback();
    EXPECT_EQ (idsDoBoard(), juce::StringArray ({ "do-projeto" }));

    // A second later programs act again.
    teste::bombear (1100);
    p->setCurrentProgram (1);
    p->despachante.timerCallback();
    EXPECT_EQ (idsDoBoard(), juce::StringArray ({ "pedal-B" }));

    // A blob that is not a board opens no window.
    p->setStateInformation ("nada", 4);
    p->setCurrentProgram (0);
    p->despachante.timerCallback();
    EXPECT_EQ (p->presetAtual, "A");
}
