// The rescan: pedals installed after their slot was made come back, while
// the audio thread keeps running the board. In the ThreadSanitizer build any
// access of the audio thread to a slot whose plug-in is being created is a
// report that fails the test.

#include "Ambiente.h"
#include "ApoioBoard.h"
#include "Hospedagem.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

using teste::idsDoBoard;

namespace
{
// The user's pedal folder inside the test's HOME, emptied.
juce::File pastaVst3Vazia()
{
    const auto pasta = teste::home().getChildFile (".vst3");
    pasta.deleteRecursively();
    pasta.createDirectory();
    return pasta;
}

// Installs a fixture bundle (from bons/ or ruins/) into the user's folder.
void instalar (const juce::String& grupoENome)
{
    const auto bundle = teste::pastaPedais().getChildFile (grupoENome + ".vst3");
    ASSERT_TRUE (bundle.isDirectory()) << bundle.getFullPathName();
    ASSERT_TRUE (bundle.createSymbolicLink (teste::home().getChildFile (".vst3").getChildFile (bundle.getFileName()), true));
}

// A board of pedals that are not installed yet: on, off, on path B after a
// splitter, one that no bundle will ever provide, and an amplifier.
juce::ValueTree boardFaltando()
{
    auto xml = juce::parseXML (R"(<Zirvano versao="3">
          <Pedal id="latencia64" nome="Latencia 64" ligado="1"/>
          <Pedal id="divisor" ligado="1"/>
          <Pedal id="estereo" ligado="0" caminho="1"/>
          <Pedal id="nunca-instalado" nome="Fantasma" ligado="1"/>
          <Amp id="amp-a" ligado="1" vaga="0"/>
        </Zirvano>)");
    return juce::ValueTree::fromXml (*xml);
}

std::vector<Slot*> ponteiros (ZirvanoProcessor& p)
{
    std::vector<Slot*> r;
    for (auto& s : p.cadeia)
        r.push_back (s.get());
    r.push_back (p.vagasAmp[0].get());
    return r;
}
} // namespace

TEST (Reprocurar, PedaisInstaladosDepoisVoltamComOAudioRodando)
{
    pastaVst3Vazia();
    ZirvanoProcessor p;
    p.prepareToPlay (48000.0, 256);
    p.aplicarEstado (boardFaltando(), true);

    for (auto* s : ponteiros (p))
        ASSERT_EQ (s->instancia, nullptr) << s->id;
    const auto antes = ponteiros (p);

    std::atomic<bool> fim { false };
    std::atomic<int> blocos { 0 };
    std::atomic<int> ruins { 0 };
    std::thread audio ([&] {
        juce::AudioBuffer<float> b (2, 256);
        juce::MidiBuffer midi;
        for (int bloco = 0; ! fim; ++bloco)
        {
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < 256; ++i)
                    b.setSample (c, i, 0.25f * std::sin (0.01f * (float) (i + 256 * bloco)));
            p.processBlock (b, midi);
            if (! std::isfinite (b.getSample (0, 255)) || ! std::isfinite (b.getSample (1, 255)))
                ++ruins;
            ++blocos;
            std::this_thread::yield();
        }
    });

    for (auto* nome : { "bons/Latencia64", "bons/Divisor", "bons/Estereo", "bons/AmpA" })
        instalar (nome);

    teste::OuvinteContador ouvinte (p);
    ASSERT_TRUE (teste::esperarAte ([&] { return blocos > 20; }));
    const int blocosAntes = blocos;
    p.reprocurar();
    const int blocosDurante = blocos - blocosAntes;

    // Two rounds more, so that the audio thread runs the new slots too.
    const int depois = blocos;
    ASSERT_TRUE (teste::esperarAte ([&] { return blocos > depois + 20; }));
    fim = true;
    audio.join();

    EXPECT_GT (blocosDurante, 0) << "the audio thread stood still while the plug-ins were created";
    EXPECT_EQ (ruins, 0);

    // Every installed pedal has its plug-in, in its place, with its flags.
    EXPECT_EQ (idsDoBoard (p), (juce::StringArray { "latencia64", "divisor", "estereo", "nunca-instalado" }));
    for (int i = 0; i < 3; ++i)
        EXPECT_NE (p.cadeia[(size_t) i]->instancia, nullptr) << p.cadeia[(size_t) i]->id << ": " << p.cadeia[(size_t) i]->erro;
    ASSERT_NE (p.vagasAmp[0], nullptr);
    EXPECT_NE (p.vagasAmp[0]->instancia, nullptr) << p.vagasAmp[0]->erro;
    EXPECT_EQ (p.vagasAmp[0]->id, "amp-a");
    EXPECT_EQ (p.cadeia[1]->roteamento, 1);
    EXPECT_TRUE (p.cadeia[0]->ligado.load());
    EXPECT_FALSE (p.cadeia[2]->ligado.load());
    EXPECT_EQ (p.cadeia[2]->caminho.load(), 1);
    EXPECT_EQ (p.cadeia[0]->latencia, 64);
    EXPECT_EQ (p.getLatencySamples(), 64);

    // The never-installed pedal stays as it was, same slot, same name.
    EXPECT_EQ (p.cadeia[3].get(), antes[3]);
    EXPECT_EQ (p.cadeia[3]->instancia, nullptr);
    EXPECT_EQ (p.cadeia[3]->nome, "Fantasma");

    // The slots that came back are new ones: the old ones left as any
    // removed slot does, after the new ones took their place.
    EXPECT_EQ (ouvinte.saindo, (std::vector<Slot*> { antes[0], antes[1], antes[2], antes[4] }));
    EXPECT_EQ (ouvinte.board, 1);
    EXPECT_EQ (p.ordemAudio.size(), 4u);
    EXPECT_EQ (p.ordemAudio[0], p.cadeia[0].get());
    EXPECT_EQ (p.ampAudio[0], p.vagasAmp[0].get());
}

TEST (Reprocurar, SemNovidadeNadaMuda)
{
    pastaVst3Vazia();
    instalar ("bons/Estereo");
    ZirvanoProcessor p;
    p.prepareToPlay (48000.0, 256);
    p.colocarNoBoard ("estereo", 0);
    p.colocarNoBoard ("nao-instalado", 1);
    const auto antes = std::vector<Slot*> { p.cadeia[0].get(), p.cadeia[1].get() };
    auto* instancia = p.cadeia[0]->instancia.get();
    ASSERT_NE (instancia, nullptr);

    teste::OuvinteContador ouvinte (p);
    p.reprocurar();

    EXPECT_EQ (p.cadeia[0].get(), antes[0]);
    EXPECT_EQ (p.cadeia[1].get(), antes[1]);
    EXPECT_EQ (p.cadeia[0]->instancia.get(), instancia);
    EXPECT_TRUE (ouvinte.saindo.empty());
    EXPECT_EQ (ouvinte.board, 1); // the catalogue was read again all the same
}

TEST (Reprocurar, PedalQueAindaFalhaFicaComOErro)
{
    pastaVst3Vazia();
    ZirvanoProcessor p;
    p.prepareToPlay (48000.0, 256);
    p.colocarNoBoard ("sem-binario", 0);
    auto* antes = p.cadeia[0].get();
    EXPECT_EQ (antes->nome, "sem-binario");
    EXPECT_TRUE (antes->erro.isEmpty());

    // Now the catalogue knows it, but its bundle holds nothing to load.
    instalar ("ruins/SemBinario");
    teste::OuvinteContador ouvinte (p);
    p.reprocurar();

    ASSERT_EQ (p.cadeia.size(), 1u);
    EXPECT_EQ (p.cadeia[0].get(), antes);
    EXPECT_EQ (antes->instancia, nullptr);
    EXPECT_EQ (antes->erro, "Nao consegui abrir SemBinario.vst3");
    ASSERT_NE (p.catalogo.porId ("sem-binario"), nullptr);
    EXPECT_EQ (antes->nome, p.catalogo.porId ("sem-binario")->nome);
    EXPECT_TRUE (ouvinte.saindo.empty());
    EXPECT_EQ (ouvinte.board, 1);
}

TEST (Reprocurar, SegundoAmpEEstadoGuardadoVoltam)
{
    // The right amplifier comes back too, with the settings its slot kept.
    juce::MemoryBlock ajustes;
    {
        pastaVst3Vazia();
        instalar ("bons/AmpB");
        ZirvanoProcessor origem;
        origem.escolherAmp (1, "amp-b");
        ASSERT_NE (origem.vagasAmp[1]->instancia, nullptr);
        auto* volume = parametroPorId (*origem.vagasAmp[1]->instancia, "volume");
        ASSERT_NE (volume, nullptr);
        volume->setValueNotifyingHost (0.25f);
        ajustes = origem.estadoAtual (*origem.vagasAmp[1]);
    }

    pastaVst3Vazia();
    ZirvanoProcessor p;
    {
        const juce::ScopedLock sl (p.travaBoard);
        p.vagasAmp[1] = p.novoSlot ("amp-b", &ajustes, true);
        p.publicar();
    }
    ASSERT_EQ (p.vagasAmp[1]->instancia, nullptr);

    instalar ("bons/AmpB");
    p.reprocurar();

    ASSERT_NE (p.vagasAmp[1], nullptr);
    ASSERT_NE (p.vagasAmp[1]->instancia, nullptr) << p.vagasAmp[1]->erro;
    EXPECT_EQ (p.vagasAmp[0], nullptr);
    EXPECT_EQ (p.ampAudio[1], p.vagasAmp[1].get());
    const auto sonda = teste::estadoSonda (*p.vagasAmp[1]->instancia);
    const auto original = teste::estadoSonda (ajustes);
    ASSERT_NE (sonda, nullptr);
    ASSERT_NE (original, nullptr);
    EXPECT_TRUE (sonda->isEquivalentTo (original.get(), false));
    EXPECT_FLOAT_EQ (parametroPorId (*p.vagasAmp[1]->instancia, "volume")->getValue(), 0.25f);
}
