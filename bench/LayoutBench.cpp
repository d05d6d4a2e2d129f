// The board's layout cost: the board relayouts on every animation frame and
// on every drag step, so one layout of 40 pedals should take well under a
// millisecond.

#include "BoardView.h"

#include <benchmark/benchmark.h>

namespace
{
// Pedal shapes as the fixture and sample pedals have them.
std::vector<float> formas (int n)
{
    const float f[] = { 0.8f, 0.55f, 1.3f, 0.62f, 2.0f, 0.7f, 1.0f };
    std::vector<float> r;
    for (int i = 0; i < n; ++i)
        r.push_back (f[i % 7]);
    return r;
}

// A board view of the smallest editor's size holding n pedals (items
// without slots: the layout only reads their shapes).
struct Board
{
    explicit Board (int n)
    {
        v.setSize (1060, 660);
        for (float a : formas (n))
        {
            BoardView::Item item;
            item.aspecto = a;
            v.itens.push_back (item);
        }
        v.calcularAreas();
    }

    ZirvanoProcessor p;
    BoardView v { p };
};

void BM_Empacotar (benchmark::State& estado)
{
    Board b ((int) estado.range (0));
    const auto aspectos = formas ((int) estado.range (0));
    const auto area = b.v.areaPedais.reduced (54.0f, 20.0f);
    float altura = 0.0f;
    for (auto _ : estado)
        benchmark::DoNotOptimize (b.v.empacotar (aspectos, area, altura));
}

void BM_CalcularAreas (benchmark::State& estado)
{
    Board b ((int) estado.range (0));
    for (auto _ : estado)
    {
        b.v.calcularAreas();
        benchmark::DoNotOptimize (b.v.areaPedais);
    }
}

// What a resize or an animation frame's relayout costs: areas, packing,
// jacks and amplifier parts.
void BM_Layout (benchmark::State& estado)
{
    Board b ((int) estado.range (0));
    for (auto _ : estado)
    {
        b.v.calcularAreas();
        b.v.layout (false);
        benchmark::DoNotOptimize (b.v.itens.data());
    }
}
} // namespace

BENCHMARK (BM_Empacotar)->Arg (10)->Arg (20)->Arg (40);
BENCHMARK (BM_CalcularAreas)->Arg (10)->Arg (20)->Arg (40);
BENCHMARK (BM_Layout)->Arg (10)->Arg (20)->Arg (40);
