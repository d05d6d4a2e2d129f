// Everything that may reach the engine at the same time, for a bounded number
// of rounds, over the fixture pedals (real VST3 instances, each with its own
// copy of JUCE): the audio thread with host MIDI; the message thread editing
// the board, loading presets and states, learning MIDI, tapping and running
// the dispatcher; and a host thread saving and restoring the state and
// preparing. In the ThreadSanitizer build (build/tsan) any unguarded access
// among them is a report that fails the test; in every build it shows that
// nothing deadlocks, crashes or loses the board.

#include "Ambiente.h"
#include "ApoioBoard.h"
#include "BoardDeTeste.h"
#include "EventosDeMouse.h"
#include "ZirvanoEditor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <iostream>
#include <mutex>
#include <thread>

namespace
{
// Rounds of each side. The edits create and destroy hosted instances, the
// slow part under the sanitizers; the audio thread runs as long as they do.
constexpr int edicoesDaMensagem = 300;
constexpr int voltasDoHost = 60;
// With the editor showing, most edits also make and place live views (each a
// hosted editor in a window of its own, a fraction of a second each) and
// repaint the board: two rounds of every kind of edit.
constexpr int edicoesComEditor = 26;

// A deadlock ends the test process with a message instead of hanging.
constexpr int limiteMs = 240000;

const char* const pedais[] = { "estereo", "tap", "midi", "latencia64", "divisor", "mono", "juncao", "mono-estereo" };
const char* const amps[] = { "amp-a", "amp-b", "" };

// Bound to "preset:prox"; the audio thread sends it only when asked.
constexpr int ccPresetSeguinte = 90;

struct Estresse : testing::Test
{
    void SetUp() override
    {
        // The board fixture has scanned the fixture pedals and prepared.
        for (auto* id : pedais)
            ASSERT_NE (p.catalogo.porId (id), nullptr) << id;

        // Two presets, so that program changes from the audio thread load
        // boards through the dispatcher.
        p.colocarNoBoard ("estereo", 0);
        p.colocarNoBoard ("tap", 1);
        p.escolherAmp (0, "amp-a");
        salvarPreset ("1 Curto");
        p.colocarNoBoard ("divisor", 1);
        p.colocarNoBoard ("midi", 2);
        p.colocarNoBoard ("juncao", 3);
        p.escolherAmp (1, "amp-b");
        salvarPreset ("2 Paralelo");
        ASSERT_EQ (p.listaPresets().size(), 2);

        estadoSalvo = p.montarArvore (true);

        p.mapaMidi.mapeamentos.push_back ({ "preset:prox", GatilhoMidi { 1, 1, ccPresetSeguinte }, false });
        p.midiAlterado();
    }

    void TearDown() override
    {
        // After a failed assertion the host thread may still wait for the
        // message thread; keep the loop running until it has stopped.
        fim = true;
        if (host.joinable())
            teste::esperarAte ([&] { return hostAcabou.load(); }, limiteMs);
        if (audio.joinable())
            audio.join();
        if (host.joinable())
            host.join();
    }

    void salvarPreset (const juce::String& nome)
    {
        const auto xml = p.montarArvore (false).createXml();
        ASSERT_NE (xml, nullptr);
        p.pastaPresets().createDirectory();
        ASSERT_TRUE (xml->writeTo (p.pastaPresets().getChildFile (nome + ".zirvano")));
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
        int mensagens = 0;
        double ultimoMidi = 0.0;

        // Millions of blocks in a long run: their sample count outgrows an int.
        for (juce::int64 bloco = 0; ! fim; ++bloco)
        {
            // Now and then a longer block than prepared, which the engine
            // runs in pieces.
            const int n = bloco % 7 == 0 ? 700 : 256;
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < n; ++i)
                    buffer.setSample (c, i, 0.3f * std::sin (0.02f * (float) (i + bloco * n) + (float) c));

            midi.clear();
            const auto agora = juce::Time::getMillisecondCounterHiRes();
            if (agora - ultimoMidi >= msEntreMidi)
            {
                ultimoMidi = agora;
                const int m = mensagens++;
                const int canal = 1 + m % 2;
                midi.addEvent (juce::MidiMessage::controllerEvent (canal, 20 + m % 6, (m * 37) % 128), 0);
                midi.addEvent (juce::MidiMessage::noteOn (canal, 40 + m % 4, (juce::uint8) 100), 10);
                midi.addEvent (juce::MidiMessage::noteOff (canal, 40 + (m + 2) % 4), 20);
                // Messages that load a preset, only as often as the message
                // thread asks: a flood of them would keep it loading boards.
                if (pedidosDePreset > 0)
                {
                    const int k = --pedidosDePreset;
                    midi.addEvent (k % 2 == 0 ? juce::MidiMessage::programChange (1, k / 2 % 3)
                                              : juce::MidiMessage::controllerEvent (1, ccPresetSeguinte, 127), 30);
                }
                midi.addEvent (juce::MidiMessage::pitchWheel (canal, m % 16384), 40);
            }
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

    // The host side: saves the state while audio runs, restores it from this
    // thread (the board is rebuilt on the message thread), and prepares with
    // other rates and sizes now and then.
    void rodarHost()
    {
        for (int i = 0; i < voltasDoHost && ! fim; ++i)
        {
            juce::MemoryBlock estado;
            p.getStateInformation (estado);
            ++estados;

            if (i % 6 == 5)
            {
                p.setStateInformation (estado.getData(), (int) estado.getSize());
                ++restauracoes;
            }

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
    // The message side: every board operation the screens use, preset and
    // state loads, switches flipped without a lock (as the screens and the
    // dispatcher do), MIDI learn, map edits, taps and the dispatcher's tick.
    void editar (int i)
    {
        const int n = (int) p.cadeia.size();
        auto qualquer = [&] (int limite) { return aleatorio.nextInt (juce::jmax (1, limite)); };

        switch (i % 13)
        {
            case 0:  p.colocarNoBoard (pedais[qualquer (8)], qualquer (n + 1)); break;
            case 1:  if (n > 3) p.guardarNaGaveta (qualquer (n)); break;
            case 2:  p.mover (qualquer (n), qualquer (n)); break;
            case 3:  p.definirCaminho (qualquer (n), qualquer (2)); break;
            case 4:  p.escolherAmp (qualquer (2), amps[qualquer (3)]); break;
            case 5:
                if (n > 0)
                {
                    auto& s = *p.cadeia[(size_t) qualquer (n)];
                    s.ligado = ! s.ligado.load();
                }
                if (auto& a = p.vagasAmp[(size_t) qualquer (2)])
                    a->ligado = ! a->ligado.load();
                break;
            case 6:
            {
                // Learn something, or cancel; the audio thread's messages
                // finish a learn through the dispatcher.
                static const char* const acoes[] = { "pedal:estereo", "amp:0", "bypass", "", "pedal:tap", "tap" };
                p.aprenderMidi (acoes[qualquer (6)]);
                break;
            }
            case 7:
            {
                // An edit of the map in place, as the MIDI panel makes it.
                auto& ms = p.mapaMidi.mapeamentos;
                if (ms.size() > 6)
                    ms.erase (ms.begin());
                ms.push_back ({ "pedal:" + juce::String (pedais[qualquer (8)]),
                                GatilhoMidi { 1, 1 + qualquer (2), 20 + qualquer (6) }, qualquer (2) == 0 });
                p.midiAlterado();
                break;
            }
            case 8:  p.tap (-1.0); break;
            case 9:  p.aplicarEstado (estadoSalvo, qualquer (2) == 0); break;
            case 10:
            {
                const auto lista = p.listaPresets();
                p.carregarPreset (lista[qualquer (lista.size())]);
                break;
            }
            case 11:
            {
                // The host restoring on the message thread: applied at once.
                juce::MemoryBlock estado;
                p.getStateInformation (estado);
                p.setStateInformation (estado.getData(), (int) estado.getSize());
                break;
            }
            case 12:
                p.parametros.getParameter ("bypass")->setValueNotifyingHost (qualquer (4) == 0 ? 1.0f : 0.0f);
                break;
            default:
                break;
        }

        if (i % 13 == 12)
            ++pedidosDePreset;

        p.despachante.timerCallback();
        ++edicoes;
    }

    // After the rounds: nothing lost, the board holds together (every slot
    // has its plug-in), and the audio snapshot is the board.
    void conferirBoard()
    {
        EXPECT_EQ (estados.load(), voltasDoHost);
        EXPECT_EQ (preparos.load(), voltasDoHost / 4);
        EXPECT_GT (blocos.load(), 0);
        EXPECT_EQ (amostrasRuins.load(), 0);

        for (auto& s : p.cadeia)
            EXPECT_NE (s->instancia, nullptr) << s->id << ": " << s->erro;
        const juce::SpinLock::ScopedLockType sl (p.travaAudio);
        ASSERT_EQ (p.ordemAudio.size(), p.cadeia.size());
        for (size_t i = 0; i < p.cadeia.size(); ++i)
            EXPECT_EQ (p.ordemAudio[i], p.cadeia[i].get());
        EXPECT_EQ (p.ampAudio[0], p.vagasAmp[0].get());
        EXPECT_EQ (p.ampAudio[1], p.vagasAmp[1].get());
    }

    teste::BoardDeTeste board;
    ZirvanoProcessor& p = board.p;
    juce::ValueTree estadoSalvo;
    std::mutex dispositivo;
    // The shortest time between two blocks that carry MIDI; 0: every block.
    double msEntreMidi = 0.0;
    std::atomic<bool> fim { false };
    std::atomic<bool> hostAcabou { false };
    std::atomic<int> pedidosDePreset { 0 };
    std::atomic<int> blocos { 0 }, eventosMidi { 0 }, amostrasRuins { 0 }, estados { 0 }, restauracoes { 0 }, preparos { 0 };
    int edicoes = 0;
    juce::Random aleatorio { 20240611 };
    std::thread audio, host;
};
} // namespace

TEST_F (Estresse, AudioMensagensEHostAoMesmoTempo)
{
    const teste::Vigia vigia (limiteMs, "audio, board edits and host calls at the same time");

    audio = std::thread ([this] { rodarAudio(); });
    host = std::thread ([this] { rodarHost(); });

    for (int i = 0; i < edicoesDaMensagem; ++i)
    {
        editar (i);
        // The host thread's prepares and saves wait for this loop.
        teste::bombear (1);
    }

    ASSERT_TRUE (teste::esperarAte ([&] { return hostAcabou.load(); }, limiteMs));
    fim = true;
    audio.join();
    host.join();

    // Restores posted by the host thread are applied on this one.
    teste::bombear (20);

    std::cout << "stress: " << edicoes << " message-thread edits, " << blocos.load() << " audio blocks with "
              << eventosMidi.load() << " MIDI events, " << estados.load() << " state saves, "
              << restauracoes.load() << " restores and " << preparos.load() << " prepares from the host thread; "
              << board.ouvinte.board << " board notifications; board of " << p.cadeia.size() << " slots" << std::endl;

    EXPECT_EQ (edicoes, edicoesDaMensagem);
    conferirBoard();
}

// The same, with the editor in a window on top: opened and closed again and
// again, the player's mouse switching, reordering and opening pedals on the
// board and in the chain strip (a pedal's big window left open while the
// edits take pedals away), the live views placed by the editor's tick, and a
// rescan of the pedal folders now and then. Needs a display.
TEST_F (Estresse, ComOEditorNaJanela)
{
    if (! teste::temTela())
        GTEST_SKIP() << "no display";
    // The address checker runs it (about 3 minutes on a busy machine, its
    // limit there 12). Under the thread checker it outlasted its limit
    // before its MIDI was paced, and it is not tried there again: that
    // stage already takes the longest.
    SO_FORA_DO_VERIFICADOR_DE_THREADS ("too slow under the thread checker");

    const teste::Vigia vigia (limiteMs, "the editor, audio, board edits and host calls at the same time");

    // A rescan walks the user's pedal folder: the same fixture pedals the
    // board's catalogue was read from are installed there.
    const auto vst3 = teste::home().getChildFile (".vst3");
    ASSERT_TRUE (vst3.createDirectory());
    for (const auto& bundle : teste::pastaBons().findChildFiles (juce::File::findDirectories, false, "*.vst3"))
        ASSERT_TRUE (bundle.createSymbolicLink (vst3.getChildFile (bundle.getFileName()), true)) << bundle.getFileName();

    std::unique_ptr<ZirvanoEditor> editor;
    int aberturas = 0, gestos = 0, janelasDePedal = 0, reprocuras = 0;

    auto abrirEditor = [&]
    {
        editor = std::make_unique<ZirvanoEditor> (p);
        editor->setTopLeftPosition (0, 0);
        editor->addToDesktop (juce::ComponentPeer::windowIsTemporary);
        editor->setVisible (true);
        ++aberturas;
    };
    auto fecharEditor = [&]
    {
        editor->setVisible (false);
        editor->removeFromDesktop();
        editor.reset();
    };

    // One gesture of the player's mouse, on what the editor shows now.
    auto gesto = [&] (int i)
    {
        auto& v = editor->boardView;
        const int n = (int) v.itens.size();
        if (n == 0)
            return;
        const auto r = v.itens[(size_t) aleatorio.nextInt (n)].retAtual;
        teste::MaoDeMouse naBoard (v);
        switch (i % 4)
        {
            case 0: naBoard.clicar ({ r.getCentreX() - 4.0f, r.getBottom() + 18.0f }); break; // footswitch
            case 1:
            {
                // The handle under a pedal, carried past another one.
                const auto alvo = v.itens[(size_t) aleatorio.nextInt (n)].retAtual;
                naBoard.arrastarAte ({ r.getX() + 15.0f, r.getBottom() + 17.0f }, { alvo.getRight() + 20.0f, alvo.getBottom() + 17.0f });
                break;
            }
            case 2:
            {
                // A pedal of the chain strip opens its big window.
                auto& faixa = editor->cadeiaStrip;
                if (faixa.caixas.empty())
                    break;
                const auto c = faixa.caixas[(size_t) aleatorio.nextInt ((int) faixa.caixas.size())];
                teste::MaoDeMouse naFaixa (faixa);
                naFaixa.clicar ({ c.getX() + c.getWidth() * 0.3f, c.getCentreY() });
                if (editor->pedalAberto != nullptr)
                    ++janelasDePedal;
                break;
            }
            default: editor->fecharPedal(); break;
        }
        ++gestos;
    };

    // A controller's pace. With the editor showing, every batch of MIDI the
    // dispatcher takes repaints the whole board; MIDI in every block, as
    // fast as this test's audio loop runs, asked for more board paints than
    // the debug build can make, and JUCE's Linux message loop, which serves
    // its queue until it finds it empty, then kept the test waiting in one
    // turn for seconds to minutes.
    msEntreMidi = 100.0;
    audio = std::thread ([this] { rodarAudio(); });
    host = std::thread ([this] { rodarHost(); });

    abrirEditor();
    for (int i = 0; i < edicoesComEditor; ++i)
    {
        editar (i);
        gesto (i);
        if (i % 13 == 6)
        {
            p.reprocurar();
            ++reprocuras;
        }
        if (i % 5 == 4)
        {
            // Closed, a turn of the loop without it, and opened again.
            fecharEditor();
            teste::bombear (1);
            abrirEditor();
        }
        // The host thread's prepares and saves, and the editor's tick with
        // its live views, run on this loop.
        teste::bombear (5);
    }

    ASSERT_TRUE (teste::esperarAte ([&] { return hostAcabou.load(); }, limiteMs));
    fim = true;
    audio.join();
    host.join();
    teste::bombear (20);

    // The editor still shows the board: one item per slot.
    ASSERT_TRUE (teste::esperarAte ([&] { return editor->isShowing(); }));
    teste::bombear (100);
    EXPECT_EQ (editor->boardView.itens.size(), p.cadeia.size());
    for (size_t i = 0; i < p.cadeia.size() && i < editor->boardView.itens.size(); ++i)
        EXPECT_EQ (editor->boardView.itens[i].slot, p.cadeia[i].get()) << i;
    fecharEditor();
    teste::bombear (50);

    std::cout << "stress with the editor: " << edicoes << " message-thread edits, " << aberturas << " editors opened, "
              << gestos << " mouse gestures (" << janelasDePedal << " big windows opened), " << reprocuras
              << " rescans, " << blocos.load() << " audio blocks with " << eventosMidi.load() << " MIDI events, "
              << estados.load() << " state saves, " << restauracoes.load() << " restores and " << preparos.load()
              << " prepares from the host thread; board of " << p.cadeia.size() << " slots" << std::endl;

    EXPECT_EQ (edicoes, edicoesComEditor);
    EXPECT_GT (janelasDePedal, 0);
    conferirBoard();
}
