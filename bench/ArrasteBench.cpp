// One step of a drag over the board, which runs on every mouse move while a
// pedal is carried: the board packed again with the pedal tried at every
// insertion point (n + 1 trial packings of n + 1 pedals), then the relayout
// with the gap where it would land. With 20 pedals it should stay well under
// a millisecond, so a drag keeps up with a 60 Hz screen.
//   BM_ProcurarInsercao  the insertion search alone
//   BM_PassoDeArraste    the whole mouse-move handler of a drag
// Run: build/bench/bench/zirvano_bench --benchmark_filter='Insercao|Arraste'

#include "BoardView.h"
#include "ZirvanoProcessor.h"

#include "EventosDeMouse.h"

#include <benchmark/benchmark.h>

namespace
{
// Pedal shapes as the fixture and sample pedals have them.
float forma (int i)
{
    const float f[] = { 0.8f, 0.55f, 1.3f, 0.62f, 2.0f, 0.7f, 1.0f };
    return f[i % 7];
}

// A board of n pedals at the editor's default size, and the first one taken
// by the mouse and carried a little: a drag under way. The slots are made
// for ids that no bundle provides (no plug-in to load), which the drag does
// not read.
struct Arraste
{
    explicit Arraste (int n)
    {
        {
            const juce::ScopedLock sl (p.travaBoard);
            for (int i = 0; i < n; ++i)
                p.cadeia.push_back (p.novoSlot ("pedal-" + juce::String (i), nullptr, true));
            p.publicar();
        }
        v.setSize (1280, 684);
        v.atualizar();
        for (int i = 0; i < n; ++i)
            v.itens[(size_t) i].aspecto = forma (i);
        v.layout (false);

        // Points over the whole board, left to right and top to bottom.
        const auto a = v.areaPedais;
        for (int i = 0; i < 16; ++i)
            pontos.push_back ({ a.getX() + a.getWidth() * (float) (i % 8) / 7.0f,
                                a.getY() + a.getHeight() * (0.25f + 0.5f * (float) (i / 8)) });

        const auto r = v.itens[0].retAtual;
        mao.pressionar (r.getCentre());
        mao.arrastar (r.getCentre() + juce::Point<float> (20.0f, 0.0f));
        v.stopTimer();
    }

    ~Arraste() { v.stopTimer(); }

    ZirvanoProcessor p;
    BoardView v { p };
    teste::MaoDeMouse mao { v };
    std::vector<juce::Point<float>> pontos;
};

void BM_ProcurarInsercao (benchmark::State& estado)
{
    Arraste a ((int) estado.range (0));
    size_t i = 0;
    for (auto _ : estado)
        benchmark::DoNotOptimize (a.v.procurarInsercao (a.pontos[i++ % a.pontos.size()]));
}

void BM_PassoDeArraste (benchmark::State& estado)
{
    Arraste a ((int) estado.range (0));
    size_t i = 0;
    for (auto _ : estado)
    {
        a.mao.arrastar (a.pontos[i++ % a.pontos.size()]);
        benchmark::DoNotOptimize (a.v.insercao);
    }
    if (! a.v.arrastando)
        estado.SkipWithError ("the drag did not start");
}
} // namespace

BENCHMARK (BM_ProcurarInsercao)->Arg (10)->Arg (20)->Arg (40)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_PassoDeArraste)->Arg (10)->Arg (20)->Arg (40)->Unit (benchmark::kMicrosecond);
