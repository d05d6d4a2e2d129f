// The editor on stage: what it costs the message thread while nothing
// happens, and how long a preset switched from the controller takes to be
// heard with the editor open.
//   BM_TickParado    20 hosted pedals on the board, the editor open (in a
//                    window when there is a display), nothing changing: the
//                    message thread's CPU time per second of wall time, as
//                    a percentage of one core (cpu_pct)
//   BM_TickMedidores the same with the meters moving (peaks raised as the
//                    audio thread raises them)
//   BM_TickForaDaTela the same editor never put on screen: the tick's own
//                    work, without paints and live views
//   BM_SemEditor     the same processor and board without an editor: the
//                    engine's own message-thread work (the dispatcher)
//   BM_TickSemVivos  the editor on screen, idle, with no live view: the
//                    pedals' own windows (each runs its framework's 60 Hz
//                    frame tick on this thread) left out of BM_TickParado
//   BM_PresetPorPC   8 hosted pedals, editor open: a Program Change handed
//                    to processBlock on an audio thread, until the first
//                    audio block that runs the new board (ms); beside it the
//                    same 8 pedals created and prepared directly (pedais_ms),
//                    and the engine's share of the switch, 1 - pedais / total
//                    (motor_pct)
// Run (a display makes the editor's paints count; without one only the
// tick's own work is measured):
//   xvfb-run -a build/bench/bench/zirvano_bench --benchmark_filter='Tick|SemEditor|PresetPorPC'

#include "ErrosX.h"
#include "ZirvanoEditor.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <thread>

namespace
{
double cpuDaThread()
{
    timespec t {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &t);
    return (double) t.tv_sec + (double) t.tv_nsec * 1e-9;
}

double agora() { return juce::Time::getMillisecondCounterHiRes(); }

bool temTela() { return juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr; }

void pastas (ZirvanoProcessor& p)
{
    p.catalogo.procurarNasPastas ({ juce::File (ZIRVANO_AMOSTRAS_DIR), juce::File (ZIRVANO_PEDAIS_DIR).getChildFile ("bons") });
}

// The editor as a host shows it: in a window of its own when there is a
// display.
struct Janela
{
    explicit Janela (ZirvanoProcessor& p, bool naTela = true) : editor (p)
    {
        if (naTela && temTela())
        {
            // A bare virtual X server answers a property JUCE sets with an
            // error whose default handler ends the program.
            static const bool errosX = [] { teste::registrarErrosX(); return true; }();
            juce::ignoreUnused (errosX);
            editor.addToDesktop (juce::ComponentPeer::windowIsTemporary);
            editor.setVisible (true);
        }
    }
    ~Janela()
    {
        if (editor.isOnDesktop())
        {
            editor.setVisible (false);
            editor.removeFromDesktop();
        }
    }
    ZirvanoEditor editor;
};

//==============================================================================
// 20 pedals (ten of the installed ones, twice each) and two amplifiers,
// prepared as a host prepares; the loop runs until every live view is made
// and the board has settled.
struct Board20
{
    Board20()
    {
        pastas (p);
        p.prepareToPlay (48000.0, 512);
        {
            const juce::ScopedLock sl (p.travaBoard);
            for (int i = 0; i < 20; ++i)
                p.cadeia.push_back (p.novoSlot (p.catalogo.pedais.getReference (i % 10).id, nullptr, true));
            p.publicar();
        }
        p.escolherAmp (0, "amp-limpo");
        p.escolherAmp (1, "amp-saturado");
    }
    ZirvanoProcessor p;
};

// The message loop for `segundos`, with `durante` called every 5 ms; the
// message thread's CPU time over the wall time, in % of one core.
template <typename F>
double cpuDoLoop (double segundos, F&& durante)
{
    const double cpu0 = cpuDaThread();
    const double t0 = agora();
    while (agora() - t0 < segundos * 1000.0)
    {
        durante();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    }
    return 100.0 * (cpuDaThread() - cpu0) / ((agora() - t0) / 1000.0);
}

void medirTick (benchmark::State& estado, bool comEditor, bool medidores, bool naTela = true, bool vivos = true)
{
    Board20 b;
    std::unique_ptr<Janela> janela;
    if (comEditor)
        janela = std::make_unique<Janela> (b.p, naTela);
    // Every pedal held out of the board's live views, as the opened window
    // holds its own: the pedals' plug-ins have no window open.
    if (janela != nullptr && ! vivos)
        for (auto& s : b.p.cadeia)
            janela->editor.boardView.soltarVivo (s.get());

    // Settle: live views made, the layout's animation over, first paints.
    cpuDoLoop (3.0, [] {});

    juce::Random r (7);
    double pct = 0.0;
    for (auto _ : estado)
        pct = cpuDoLoop (5.0, [&] {
            if (medidores)
            {
                b.p.picoEntrada.store (0.05f + 0.5f * r.nextFloat());
                b.p.picoSaida.store (0.05f + 0.9f * r.nextFloat());
            }
        });

    estado.counters["cpu_pct"] = pct;
    estado.counters["janela"] = comEditor && naTela && temTela() ? 1.0 : 0.0;
}

void BM_TickParado (benchmark::State& estado) { medirTick (estado, true, false); }
void BM_TickMedidores (benchmark::State& estado) { medirTick (estado, true, true); }
void BM_TickForaDaTela (benchmark::State& estado) { medirTick (estado, true, false, false); }
void BM_SemEditor (benchmark::State& estado) { medirTick (estado, false, false); }
void BM_TickSemVivos (benchmark::State& estado) { medirTick (estado, true, false, true, false); }

//==============================================================================
// Eight ordinary pedals of the catalogue.
juce::StringArray oitoPedais (ZirvanoProcessor& p)
{
    juce::StringArray ids;
    for (auto& info : p.catalogo.pedais)
        if (info.roteamento == 0 && ids.size() < 8)
            ids.add (info.id);
    return ids;
}

// The audio side: blocks of 64 samples at 48 kHz, one every 1.33 ms; before
// each one it notes whether the chain the engine published is a new one, so
// the first block that runs it is known to within one block.
class AudioDeSonda
{
public:
    explicit AudioDeSonda (ZirvanoProcessor& p) : proc (p), thread ([this] { rodar(); }) {}
    ~AudioDeSonda()
    {
        fim = true;
        thread.join();
    }

    void enviarPC (int programa)
    {
        cadeiaAntes = cadeiaAtual();
        chegou = -1.0;
        programaPedido = programa;
    }

    std::atomic<double> enviado { 0.0 }, chegou { -1.0 };

private:
    std::vector<Slot*> cadeiaAtual()
    {
        const juce::SpinLock::ScopedLockType sl (proc.travaAudio);
        return proc.ordemAudio;
    }

    void rodar()
    {
        juce::AudioBuffer<float> buffer (2, 64);
        juce::MidiBuffer midi;
        midi.ensureSize (64);
        auto proximo = std::chrono::steady_clock::now();
        while (! fim)
        {
            buffer.clear();
            midi.clear();
            const int pc = programaPedido.exchange (-1);
            if (pc >= 0)
            {
                midi.addEvent (juce::MidiMessage::programChange (1, pc), 0);
                enviado = agora();
            }
            else if (chegou.load() < 0.0 && enviado.load() > 0.0)
            {
                std::vector<Slot*> c;
                if (proc.travaAudio.tryEnter())
                {
                    c = proc.ordemAudio;
                    proc.travaAudio.exit();
                    if (c != cadeiaAntes)
                        chegou = agora();
                }
            }
            proc.processBlock (buffer, midi);

            proximo += std::chrono::microseconds (1333);
            std::this_thread::sleep_until (proximo);
        }
    }

    ZirvanoProcessor& proc;
    std::atomic<bool> fim { false };
    std::atomic<int> programaPedido { -1 };
    std::vector<Slot*> cadeiaAntes; // written before the request, read after it
    std::thread thread;
};

// The presets of the switch: "000 Oito" (program 0) with the eight pedals,
// named to come first in the folder the other benchmarks fill.
juce::StringArray escreverPreset (ZirvanoProcessor& p)
{
    const auto ids = oitoPedais (p);
    auto pasta = p.pastaPresets();
    pasta.createDirectory();
    juce::String oito = "<Zirvano versao=\"3\">";
    for (auto& id : ids)
        oito << "<Pedal id=\"" << id << "\" ligado=\"1\"/>";
    oito << "</Zirvano>";
    pasta.getChildFile ("000 Oito.zirvano").replaceWithText (oito);
    return ids;
}

// The same eight pedals created and prepared directly, as the engine
// creates them (the type read from the bundle unless the catalogue holds
// it, instance created, prepared); ms.
double criarDireto (ZirvanoProcessor& p, const juce::StringArray& ids)
{
    std::vector<std::unique_ptr<juce::AudioPluginInstance>> feitos;
    const double t0 = agora();
    for (auto& id : ids)
    {
        const auto bundle = p.catalogo.porId (id)->bundle.getFullPathName();
        juce::OwnedArray<juce::PluginDescription> tipos;
        if (auto d = p.catalogo.descricoes.find (bundle); d != p.catalogo.descricoes.end())
            tipos.add (new juce::PluginDescription (d->second));
        else
            p.catalogo.formato.findAllTypesForFile (tipos, bundle);
        if (tipos.isEmpty())
            continue;
        juce::String erro;
        auto inst = p.catalogo.formato.createInstanceFromDescription (*tipos[0], 48000.0, 64, erro);
        if (inst == nullptr)
            continue;
        inst->setPlayConfigDetails (2, 2, 48000.0, 64);
        inst->prepareToPlay (48000.0, 64);
        feitos.push_back (std::move (inst));
    }
    return agora() - t0;
}

// Each round: a processor with an empty board and its editor open, audio
// running; a Program Change for the eight-pedal preset; the time until the
// first block that runs the new board. Then the editor is closed and the
// processor goes, from here, never from inside the message loop: JUCE
// 7.0.5's VST3 hosting shares one run loop object among all hosted
// instances and their windows, deletes it with the last of them, and may
// still call it in the same turn of the message loop (see the README).
void BM_PresetPorPC (benchmark::State& estado)
{
    std::vector<double> totais, pedais;
    bool faltam = false;
    for (auto _ : estado)
    {
        double ms = 0.0;
        {
            ZirvanoProcessor p;
            pastas (p);
            p.prepareToPlay (48000.0, 64);
            const auto ids = escreverPreset (p);
            if (ids.size() < 8)
            {
                faltam = true;
                break;
            }

            {
                Janela janela (p);
                AudioDeSonda audio (p);
                juce::MessageManager::getInstance()->runDispatchLoopUntil (300);

                // The floor, in the same state: editor open, audio running.
                pedais.push_back (criarDireto (p, ids));
                juce::MessageManager::getInstance()->runDispatchLoopUntil (100);

                // The PC's road: the audio thread queues it, the
                // dispatcher's next tick loads the preset, the publication
                // reaches the next block.
                audio.enviarPC (0);
                const double t0 = agora();
                while (audio.chegou.load() < 0.0 && agora() - t0 < 20000.0)
                    juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
                ms = audio.chegou.load() - audio.enviado.load();
                // The editor's own work after the switch (live views) ends.
                juce::MessageManager::getInstance()->runDispatchLoopUntil (300);
            }
        }
        estado.SetIterationTime (ms / 1000.0);
        totais.push_back (ms);
    }
    if (faltam)
    {
        estado.SkipWithError ("fewer than 8 ordinary pedals installed");
        return;
    }

    auto mediana = [] (std::vector<double> v)
    {
        std::sort (v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    // The first round loads the pedals' libraries: medians leave it out.
    const double total = mediana (totais), chao = mediana (pedais);
    estado.counters["total_ms"] = total;
    estado.counters["pedais_ms"] = chao;
    // The share round by round (the floor taken in the same round), then
    // its median: the instances' creation varies from round to round.
    std::vector<double> partes;
    for (size_t i = 0; i < totais.size() && i < pedais.size(); ++i)
        if (totais[i] > 0.0)
            partes.push_back (100.0 * (1.0 - pedais[i] / totais[i]));
    estado.counters["motor_pct"] = mediana (partes);
    estado.counters["janela"] = temTela() ? 1.0 : 0.0;
}

BENCHMARK (BM_TickParado)->Iterations (1)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_TickMedidores)->Iterations (1)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_TickForaDaTela)->Iterations (1)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_SemEditor)->Iterations (1)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_TickSemVivos)->Iterations (1)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_PresetPorPC)->Iterations (11)->UseManualTime()->Unit (benchmark::kMillisecond);
} // namespace
