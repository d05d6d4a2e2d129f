// Everything that may reach the engine at the same time, for a bounded number
// of rounds: the audio thread with host MIDI, the message thread editing the
// board, learning MIDI and running the dispatcher, and a host thread saving
// the state and preparing. In the ThreadSanitizer build (build/tsan) any
// unguarded access among them is a report that fails the test; in every
// build it shows that nothing deadlocks, crashes or loses the board.
//
// The pedals are real VST3 instances: the catalogue is given records whose
// bundle is the Zirvano plug-in this build made, hosted inside the engine
// like any pedal (with its own copy of JUCE and its own message thread).

#include "Ambiente.h"
#include "ZirvanoProcessor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <iostream>
#include <mutex>
#include <thread>

namespace
{
// Rounds of each side. The message thread's edits create and destroy hosted
// instances, which is the slow part under the sanitizers.
constexpr int edicoesDaMensagem = 240;
constexpr int voltasDoHost = 60;

// How long the threads may take to finish once the edits are done; a hang
// fails the test instead of blocking the run.
constexpr int esperaFinalMs = 120000;

const char* const pedaisDoTeste[] = { "z1", "z2", "z3", "z4" };

PedalInfo registro (const juce::String& id, int roteamento, bool amp, bool midi)
{
    PedalInfo info;
    info.id = id;
    info.nome = "Teste " + id;
    info.bundle = teste::bundleZirvano();
    info.roteamento = roteamento;
    info.amp = amp;
    info.midi = midi;
    info.estereo = true;
    return info;
}

struct Estresse : testing::Test
{
    void SetUp() override
    {
        ASSERT_TRUE (teste::bundleZirvano().isDirectory());

        p.catalogo.pedais.clear();
        p.catalogo.amps.clear();
        for (auto* id : pedaisDoTeste)
            p.catalogo.pedais.add (registro (id, 0, false, juce::String (id) == "z2"));
        p.catalogo.pedais.add (registro ("divisor", 1, false, false));
        p.catalogo.pedais.add (registro ("juncao", 2, false, false));
        p.catalogo.amps.add (registro ("amp", 0, true, true));

        p.prepareToPlay (48000.0, 256);
    }

    void TearDown() override
    {
        fim = true;
        if (audio.joinable())
            audio.join();
        if (host.joinable())
            host.join();
    }

    //==========================================================================
    // The audio side. A real host never runs the callback while it prepares
    // the processor: `dispositivo` is that host's device lock, which the
    // audio thread holds for each callback and the host thread for each
    // prepareToPlay. Nothing of the engine's is taken here.
    void rodarAudio()
    {
        juce::AudioBuffer<float> buffer (2, 1024);
        juce::MidiBuffer midi;
        midi.ensureSize (4096);

        for (int bloco = 0; ! fim; ++bloco)
        {
            // Longer blocks than prepared now and then, which the engine
            // runs in pieces.
            const int n = bloco % 7 == 0 ? 700 : 256;
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < n; ++i)
                    buffer.setSample (c, i, 0.3f * std::sin (0.02f * (float) (i + bloco * n) + (float) c));

            midi.clear();
            const int canal = 1 + bloco % 2;
            midi.addEvent (juce::MidiMessage::controllerEvent (canal, 20 + bloco % 6, (bloco * 37) % 128), 0);
            midi.addEvent (juce::MidiMessage::noteOn (canal, 40 + bloco % 4, (juce::uint8) 100), 10);
            midi.addEvent (juce::MidiMessage::noteOff (canal, 40 + (bloco + 2) % 4), 20);
            if (bloco % 16 == 0)
                midi.addEvent (juce::MidiMessage::programChange (canal, bloco / 16 % 4), 30);
            midi.addEvent (juce::MidiMessage::pitchWheel (canal, bloco % 16384), 40);
            eventosMidi += midi.getNumEvents();

            {
                const std::lock_guard<std::mutex> l (dispositivo);
                juce::AudioBuffer<float> vista (buffer.getArrayOfWritePointers(), 2, n);
                p.processBlock (vista, midi);
            }

            for (int c = 0; c < 2; ++c)
                if (! std::isfinite (buffer.getSample (c, n - 1)))
                    ++amostrasRuins;

            ++blocos;
            std::this_thread::yield();
        }
    }

    // The host side: saves the state while audio runs, and prepares with
    // other rates and sizes now and then.
    void rodarHost()
    {
        for (int i = 0; i < voltasDoHost && ! fim; ++i)
        {
            juce::MemoryBlock estado;
            p.getStateInformation (estado);
            ++estados;

            if (i % 4 == 0)
            {
                const std::lock_guard<std::mutex> l (dispositivo);
                p.prepareToPlay (i % 8 == 0 ? 44100.0 : 48000.0, i % 8 == 0 ? 512 : 256);
                ++preparos;
            }

            std::this_thread::yield();
        }
        hostAcabou = true;
    }

    //==========================================================================
    // The message side: board edits made the way the engine's operations
    // make them (board lock, owned slots, publication, lock released, then
    // the removed slots disposed of), switches flipped without a lock as the
    // screens and the dispatcher do, MIDI learn, map edits and the
    // dispatcher's tick.
    void colocar (const juce::String& id, int indice)
    {
        const juce::ScopedLock sl (p.travaBoard);
        for (auto& s : p.cadeia)
            if (s->id == id)
                return;
        auto slot = p.novoSlot (id, nullptr, true);
        p.cadeia.insert (p.cadeia.begin() + juce::jlimit (0, (int) p.cadeia.size(), indice), std::move (slot));
        p.publicar();
    }

    void retirar (int indice)
    {
        std::unique_ptr<Slot> removido;
        {
            const juce::ScopedLock sl (p.travaBoard);
            if (! juce::isPositiveAndBelow (indice, (int) p.cadeia.size()))
                return;
            removido = std::move (p.cadeia[(size_t) indice]);
            p.cadeia.erase (p.cadeia.begin() + indice);
            p.publicar();
        }
        p.apagarSlot (std::move (removido));
    }

    void moverSlot (int de, int para)
    {
        const juce::ScopedLock sl (p.travaBoard);
        const int n = (int) p.cadeia.size();
        if (! juce::isPositiveAndBelow (de, n) || ! juce::isPositiveAndBelow (para, n) || de == para)
            return;
        auto slot = std::move (p.cadeia[(size_t) de]);
        p.cadeia.erase (p.cadeia.begin() + de);
        p.cadeia.insert (p.cadeia.begin() + para, std::move (slot));
        p.publicar();
    }

    void caminho (int indice, int c)
    {
        const juce::ScopedLock sl (p.travaBoard);
        if (! juce::isPositiveAndBelow (indice, (int) p.cadeia.size()))
            return;
        p.cadeia[(size_t) indice]->caminho.store (c);
        p.publicar();
    }

    void amp (int posicao, bool colocarAmp)
    {
        std::unique_ptr<Slot> antigo;
        {
            const juce::ScopedLock sl (p.travaBoard);
            antigo = std::move (p.vagasAmp[(size_t) posicao]);
            if (colocarAmp)
                p.vagasAmp[(size_t) posicao] = p.novoSlot ("amp", nullptr, true);
            p.publicar();
        }
        p.apagarSlot (std::move (antigo));
    }

    void editar (int i)
    {
        const int n = (int) p.cadeia.size();
        switch (i % 10)
        {
            case 0:
            {
                static const char* const ordem[] = { "z1", "divisor", "z2", "z3", "juncao", "z4" };
                colocar (ordem[(i / 10) % 6], aleatorio.nextInt (n + 1));
                break;
            }
            case 1:
                if (n > 4)
                    retirar (aleatorio.nextInt (n));
                break;
            case 2:
                if (n > 0)
                {
                    auto& s = *p.cadeia[(size_t) aleatorio.nextInt (n)];
                    s.ligado = ! s.ligado.load();
                }
                if (auto& a = p.vagasAmp[(size_t) (i / 10 % 2)])
                    a->ligado = ! a->ligado.load();
                break;
            case 3:
                caminho (aleatorio.nextInt (juce::jmax (1, n)), aleatorio.nextInt (2));
                break;
            case 4:
                moverSlot (aleatorio.nextInt (juce::jmax (1, n)), aleatorio.nextInt (juce::jmax (1, n)));
                break;
            case 5:
            {
                // Learn something, or cancel; the audio thread's messages
                // finish a learn through the dispatcher.
                static const char* const acoes[] = { "pedal:z1", "amp:0", "bypass", "", "pedal:z3", "tap" };
                p.aprenderMidi (acoes[(i / 10) % 6]);
                break;
            }
            case 6:
            {
                // An edit of the map in place, as the MIDI panel makes it.
                auto& ms = p.mapaMidi.mapeamentos;
                if (ms.size() > 6)
                    ms.erase (ms.begin());
                ms.push_back ({ "pedal:" + juce::String (pedaisDoTeste[(i / 10) % 4]),
                                GatilhoMidi { 1, 1 + i % 2, 20 + (i / 10) % 6 }, i % 20 < 10 });
                p.midiAlterado();
                break;
            }
            case 7:
                amp (i / 10 % 2, i % 40 < 30);
                break;
            case 8:
                p.publicarGatilhos();
                p.parametros.getParameter ("bypass")->setValueNotifyingHost (i % 30 == 8 ? 1.0f : 0.0f);
                break;
            default:
                break;
        }

        p.despachante.timerCallback();
        ++edicoes;
    }

    ZirvanoProcessor p;
    std::mutex dispositivo;
    std::atomic<bool> fim { false };
    std::atomic<bool> hostAcabou { false };
    std::atomic<int> blocos { 0 }, eventosMidi { 0 }, amostrasRuins { 0 }, estados { 0 }, preparos { 0 };
    int edicoes = 0;
    juce::Random aleatorio { 20240611 };
    std::thread audio, host;
};
} // namespace

TEST_F (Estresse, AudioMensagensEHostAoMesmoTempo)
{
    audio = std::thread ([this] { rodarAudio(); });
    host = std::thread ([this] { rodarHost(); });

    for (int i = 0; i < edicoesDaMensagem; ++i)
    {
        editar (i);
        // The host thread's prepares and saves wait for this loop.
        teste::bombear (1);
    }

    const bool hostTerminou = teste::esperarAte ([&] { return hostAcabou.load(); }, esperaFinalMs);
    fim = true;
    audio.join();
    host.join();

    std::cout << "stress: " << edicoes << " message-thread edits, " << blocos.load() << " audio blocks with "
              << eventosMidi.load() << " MIDI events, " << estados.load() << " state saves, "
              << preparos.load() << " prepares; board of " << p.cadeia.size() << " slots" << std::endl;

    ASSERT_TRUE (hostTerminou) << "the host thread did not finish";
    EXPECT_EQ (edicoes, edicoesDaMensagem);
    EXPECT_EQ (estados.load(), voltasDoHost);
    EXPECT_EQ (preparos.load(), voltasDoHost / 4);
    EXPECT_GT (blocos.load(), 0);
    EXPECT_EQ (amostrasRuins.load(), 0);

    // The board still holds together: every slot's plug-in was created, and
    // the audio snapshot is the board.
    for (auto& s : p.cadeia)
        EXPECT_NE (s->instancia, nullptr) << s->id << ": " << s->erro;
    const juce::SpinLock::ScopedLockType sl (p.travaAudio);
    ASSERT_EQ (p.ordemAudio.size(), p.cadeia.size());
    for (size_t i = 0; i < p.cadeia.size(); ++i)
        EXPECT_EQ (p.ordemAudio[i], p.cadeia[i].get());
}
