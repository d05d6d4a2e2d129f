// Slots hosting real fixture pedals: creation, layouts, preparation and
// disposal.

#include "Ambiente.h"
#include "BoardDeTeste.h"
#include "PluginFalso.h"

#include <gtest/gtest.h>

using teste::BoardDeTeste;

// Both slots end up without an instance, and the error text tells the cases apart. An id the
// catalogue does not hold leaves the error empty and reuses the id as the slot's name, while a
// known id whose bundle fails to open names that bundle in the error.
TEST (Slots, IdDesconhecidoESemBinario)
{
    BoardDeTeste t;
    auto s = t.p.novoSlot ("nao-existe", nullptr, true);
    EXPECT_EQ (s->nome, "nao-existe");
    EXPECT_EQ (s->instancia, nullptr);
    EXPECT_TRUE (s->erro.isEmpty());

    // A sheet whose bundle has no binary: the slot says it could not open it.
    t.p.catalogo.procurarNasPastas ({ teste::pastaPedais().getChildFile ("ruins") });
    const auto* info = t.p.catalogo.porId ("sem-binario");
    // Stops here on null, because the last expectation dereferences info to build the text.
    ASSERT_NE (info, nullptr);
    auto semBinario = t.p.novoSlot ("sem-binario", nullptr, true);
    EXPECT_EQ (semBinario->instancia, nullptr);
    EXPECT_EQ (semBinario->erro, "Nao consegui abrir " + info->bundle.getFileName());
}

TEST (Slots, EscadaDeLayoutsEParametroBoard)
{
    BoardDeTeste t;
    // {id, two buses accepted, board, inputs, outputs, work channels}
    struct Caso { const char* id; bool busesOk; float board; int ins, outs, trabalho; } casos[] = {
        { "divisor", true, 1.0f, 2, 4, 4 },
        { "juncao", true, 1.0f, 4, 2, 4 },
        { "divisor-recusa", false, 0.0f, 2, 2, 2 },
        { "juncao-recusa", false, 0.0f, 2, 2, 2 },
        { "mono-estereo", false, -1.0f, 1, 2, 2 },
        { "estereo", false, -1.0f, 2, 2, 2 },
    };
    // In each row the work buffer has as many channels as the larger side of the plug-in: 2 in and
    // 4 out need 4, 1 in and 2 out need 2.
    for (auto& c : casos)
    {
        auto s = t.p.novoSlot (c.id, nullptr, true);
        ASSERT_NE (s->instancia, nullptr) << c.id << ": " << s->erro;
        EXPECT_EQ (s->busesOk, c.busesOk) << c.id;
        EXPECT_EQ (s->numEntradas, c.ins) << c.id;
        EXPECT_EQ (s->numSaidas, c.outs) << c.id;
        EXPECT_EQ (s->trabalho.getNumChannels(), c.trabalho) << c.id;
        EXPECT_EQ (s->trabalho.getNumSamples(), t.p.blockSize) << c.id;
        auto* board = parametroPorId (*s->instancia, "board");
        // Parameter values run from 0 to 1, so -1 in the table is free to mean that the pedal has
        // no board parameter at all.
        if (c.board < 0)
            EXPECT_EQ (board, nullptr) << c.id;
        else
        {
            ASSERT_NE (board, nullptr) << c.id;
            EXPECT_EQ (board->getValue(), c.board) << c.id;
            // The delay line is expected for a refused layout too, since those rows also carry a
            // board parameter, at 0.
            EXPECT_EQ (s->linhaA.getNumSamples(), 8192);
        }
    }
}

TEST (Slots, AnelSecoDoTamanhoDaLatencia)
{
    BoardDeTeste t;
    // The dry ring matches the latency but keeps at least one sample, so a latency of 0 still
    // gives a ring of 1.
    struct Caso { const char* id; int latencia, anel; } casos[] = { { "estereo", 0, 1 }, { "latencia300", 300, 300 } };
    for (auto& c : casos)
    {
        auto s = t.p.novoSlot (c.id, nullptr, false);
        EXPECT_EQ (s->latencia, c.latencia);
        EXPECT_EQ (s->atrasoSeco.getNumSamples(), c.anel);
        EXPECT_EQ (s->ganho, 0.0f); // prepared switched off: no fade right away
    }
}

TEST (Slots, ParametroPorIdPeloTextoOuPeloHash)
{
    // The hash multiplies by 31 and adds the next character: 97, then 97 x 31 + 98 = 3105, then
    // 3105 x 31 + 99 = 96354.
    EXPECT_EQ (textoHashId ("abc"), "96354");
    EXPECT_EQ (textoHashId ("gain"), "3165055");

    BoardDeTeste t;
    auto s = t.p.novoSlot ("tap", nullptr, true);
    ASSERT_NE (s->instancia, nullptr);
    auto* tempo = parametroPorId (*s->instancia, "tempo");
    ASSERT_NE (tempo, nullptr);
    // The lookup may have matched by plain id or by hash, so the name confirms that it returned
    // the right parameter.
    EXPECT_EQ (tempo->getName (100).toLowerCase(), "tempo");
    EXPECT_EQ (parametroPorId (*s->instancia, "nao-ha"), nullptr);
}

TEST (Slots, SemPreparoAInstanciaEsperaOProximoPrepare)
{
    // A bare processor on which prepareToPlay has not run yet: the slot gets its instance, but its
    // work buffer stays empty.
    ZirvanoProcessor p;
    p.catalogo.procurarNasPastas ({ teste::pastaBons() });
    auto s = p.novoSlot ("latencia64", nullptr, true);
    ASSERT_NE (s->instancia, nullptr);
    EXPECT_EQ (s->trabalho.getNumSamples(), 0);

    // The slot has to be in the chain before prepareToPlay, which prepares the slots it finds
    // there.
    p.cadeia.push_back (std::move (s));
    p.prepareToPlay (48000.0, 256);
    EXPECT_EQ (p.cadeia[0]->trabalho.getNumSamples(), 256);
    EXPECT_EQ (p.cadeia[0]->latencia, 64);
}

TEST (Slots, EstadoSalvoVaiParaAInstancia)
{
    BoardDeTeste t;
    auto original = t.p.novoSlot ("estereo", nullptr, true);
    auto* volume = parametroPorId (*original->instancia, "volume");
    // 0.25 differs from the default of 0.5 seen at the end, so a copy that ignored the blob would
    // fail.
    volume->setValueNotifyingHost (0.25f);
    const auto blob = t.p.estadoAtual (*original);

    auto copia = t.p.novoSlot ("estereo", &blob, true);
    EXPECT_EQ (parametroPorId (*copia->instancia, "volume")->getValue(), 0.25f);
    EXPECT_EQ (copia->estado, blob);
    EXPECT_EQ (t.p.estadoAtual (*copia), blob);

    // An empty saved state is not handed over: the plug-in keeps its defaults.
    const juce::MemoryBlock vazio;
    auto nova = t.p.novoSlot ("estereo", &vazio, true);
    EXPECT_EQ (parametroPorId (*nova->instancia, "volume")->getValue(), 0.5f);
}

TEST (Slots, ApagarAvisaAntesDeDestruir)
{
    BoardDeTeste t;
    auto s = t.p.novoSlot ("estereo", nullptr, true);
    // Taken before the move empties s. It serves for comparing addresses and must not be
    // dereferenced after apagarSlot.
    auto* bruto = s.get();
    t.p.apagarSlot (std::move (s));
    ASSERT_EQ (t.ouvinte.saindo.size(), 1u);
    EXPECT_EQ (t.ouvinte.saindo.back(), bruto);
    // A null slot is accepted and announces nothing, so the count stays at 1.
    t.p.apagarSlot (nullptr);
    EXPECT_EQ (t.ouvinte.saindo.size(), 1u);
}

// A host that never calls releaseResources: the processor still releases
// every hosted plug-in, board first in chain order, before it destroys them.
TEST (Slots, DestruirSemReleaseLiberaTudoAntes)
{
    // Declared outside the inner block because the plug-ins write to it through a reference while
    // the processor is being destroyed.
    juce::StringArray diario;
    auto falso = [&] (const juce::String& nome) {
        teste::PluginFalso* plugin = nullptr;
        auto s = teste::slotFalso (nome, {}, &plugin);
        plugin->diario = [&diario, nome] (const char* oQue) { diario.add (juce::String (oQue) + " " + nome); };
        return s;
    };
    {
        ZirvanoProcessor p;
        p.cadeia.push_back (falso ("a"));
        p.cadeia.push_back (falso ("b"));
        p.vagasAmp[0] = falso ("amp0");
        p.vagasAmp[1] = falso ("amp1");
        p.prepareToPlay (48000.0, 64);
        // Drops whatever preparation logged, leaving just the entries from destruction.
        diario.clear();
    }
    // The chain releases both pedals before destroying either, while each amp slot is released and
    // destroyed before the next one is touched.
    EXPECT_EQ (diario.joinIntoString (", "),
               "libera a, libera b, destroi a, destroi b, libera amp0, destroi amp0, libera amp1, destroi amp1");
}
