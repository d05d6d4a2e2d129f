// The board view's paint at 1280 x 800 with 20 pedals, two amplifiers and
// the open drawer, software renderer, caches warm:
//   BM_PinturaBoard  BoardView::paint (on Linux the room, amplifiers and
//                    plate come from the background's image)
//   BM_PinturaBoardSemImagem  the same paint with every part drawn anew
//   BM_PinturaBoardRefazendo  the same paint when the background's image is
//                    made again first (a resize, the mouse onto an amplifier)
//   BM_PinturaPiso   the same photos drawn at the same places and nothing
//                    else (the floor)
//   BM_PinturaPedal  the same paint clipped to one pedal and its controls,
//                    as when the mouse moves over a pedal and only its place
//                    is repainted
//   BM_PinturaBoardEscala2  the whole paint at two device pixels a point
//   BM_PassoDeArrasteComPintura  a frame of a drag over 20 or 40 pedals: a
//                    mouse step, a frame of the slide and the repaint of
//                    what changed
//   BM_HoverComPintura  the mouse onto another pedal and the repaint of
//                    what changed
// Counters on BM_PinturaBoard: x_piso, its time over the floor's (medians of
// interleaved runs); alocacoes, the heap allocations (operator new, counted
// as the tests' allocation guard counts them) of one paint once warm.
// Run: build/bench/bench/zirvano_bench --benchmark_filter=Pintura

#include "Arredondar.h"
#include "BoardView.h"
#include "EventosDeMouse.h"
#include "GuardaAlocacao.h"
#include "RepinturasAnotadas.h"
#include "ZirvanoProcessor.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace
{
constexpr int largura = 1280, altura = 800;

// A board of 20 hosted pedals (ten of the installed ones, twice each, so the
// drawer keeps the rest) and a stereo pair of amplifiers; or as many pedals,
// as large a view and as many device pixels a point as asked.
struct Palco
{
    explicit Palco (int pedais = 20, int w = largura, int h = altura, float escala = 1.0f)
        : numPedais (pedais), escala (escala),
          tela (juce::Image::ARGB, juce::roundToInt ((float) w * escala), juce::roundToInt ((float) h * escala), true,
                juce::SoftwareImageType())
    {
        p.catalogo.procurarNasPastas ({ juce::File (ZIRVANO_AMOSTRAS_DIR), juce::File (ZIRVANO_PEDAIS_DIR).getChildFile ("bons") });
        {
            const juce::ScopedLock sl (p.travaBoard);
            for (int i = 0; i < numPedais; ++i)
                p.cadeia.push_back (p.novoSlot (p.catalogo.pedais.getReference (i % 10).id, nullptr, i % 7 != 3));
            p.publicar();
        }
        p.escolherAmp (0, "amp-limpo");
        p.escolherAmp (1, "amp-saturado");

        v.setSize (w, h);
        v.atualizar();
        v.layout (false);
        v.stopTimer();
        v.pedalSobMouse = 4;
        for (int i = 0; i < 3; ++i)
            pintar();
    }

    bool completo() const
    {
        if ((int) v.itens.size() != numPedais || v.retFotoAmp[0].isEmpty() || v.retFotoAmp[1].isEmpty() || v.itensGaveta.empty())
            return false;
        return std::all_of (v.itens.begin(), v.itens.end(), [] (auto& i) { return i.slot->instancia != nullptr; });
    }

    void pintar()
    {
        juce::Graphics g (tela);
        g.addTransform (juce::AffineTransform::scale (escala));
        v.paint (g);
    }

    void pintarSo (const juce::RectangleList<int>& area)
    {
        juce::Graphics g (tela);
        g.addTransform (juce::AffineTransform::scale (escala));
        if (g.reduceClipRegion (area))
            v.paint (g);
    }

    // Only the photos the paint draws, from the same copies, at the same
    // places and with the same clip on the drawer's row.
    void piso()
    {
        juce::Graphics g (tela);
        g.setImageResamplingQuality (juce::Graphics::mediumResamplingQuality);
        for (auto& item : v.itens)
            desenharNoPixel (g, item.imagemCache.copia(), item.retAtual);
        for (size_t i = 0; i < 2; ++i)
            desenharNoPixel (g, v.imagemAmpCache[i].copia(), v.retFotoAmp[i]);

        const auto G = v.areaGaveta;
        g.reduceClipRegion (juce::roundToInt (G.getX() + 6), juce::roundToInt (G.getY() + 32),
                            juce::roundToInt (G.getWidth() - 12), juce::roundToInt (G.getHeight() - 32));
        for (auto& e : v.itensGaveta)
            if (e.info->foto.isValid() && e.ret.getRight() > 0 && e.ret.getX() < (float) largura)
                desenharNoPixel (g, v.pintura.fotosGaveta.para (e.info->foto, arredondar (e.ret.getWidth()),
                                                                arredondar (e.ret.getHeight())),
                                 e.ret);
    }

    const int numPedais;
    const float escala;
    ZirvanoProcessor p;
    BoardView v { p };
    juce::Image tela;
};

template <typename F>
double mediana (F&& f, int vezes)
{
    std::vector<double> t;
    for (int i = 0; i < vezes; ++i)
    {
        const auto inicio = std::chrono::steady_clock::now();
        f();
        t.push_back (std::chrono::duration<double> (std::chrono::steady_clock::now() - inicio).count());
    }
    std::nth_element (t.begin(), t.begin() + (long) t.size() / 2, t.end());
    return t[t.size() / 2];
}

void BM_PinturaBoard (benchmark::State& estado)
{
    Palco palco;
    if (! palco.completo())
    {
        estado.SkipWithError ("the board did not come together");
        return;
    }

    long alocacoes = 0;
    {
        teste::GuardaAlocacao guarda;
        palco.pintar();
        alocacoes = guarda.alocacoes();
    }

    for (auto _ : estado)
        palco.pintar();

    // Interleaved, so both see the same machine.
    std::vector<double> razoes;
    for (int i = 0; i < 9; ++i)
        razoes.push_back (mediana ([&] { palco.pintar(); }, 15) / mediana ([&] { palco.piso(); }, 15));
    std::nth_element (razoes.begin(), razoes.begin() + 4, razoes.end());

    estado.counters["x_piso"] = razoes[4];
    estado.counters["alocacoes"] = (double) alocacoes;
}

void BM_PinturaBoardSemImagem (benchmark::State& estado)
{
    Palco palco;
    FundoDoBoard::usarCache (false);
    palco.pintar();
    for (auto _ : estado)
        palco.pintar();
    FundoDoBoard::usarCache (true);
}

void BM_PinturaBoardRefazendo (benchmark::State& estado)
{
    Palco palco;
    for (auto _ : estado)
    {
        palco.v.fundo.limpar();
        palco.pintar();
    }
}

void BM_PinturaPiso (benchmark::State& estado)
{
    Palco palco;
    for (auto _ : estado)
        palco.piso();
}

void BM_PinturaPedal (benchmark::State& estado)
{
    Palco palco;
    const auto r = palco.v.itens[4].retAtual;
    const auto area = juce::Rectangle<float> (r.getX() - 30.0f, r.getY() - 20.0f, r.getWidth() + 70.0f, r.getHeight() + 70.0f)
                          .getSmallestIntegerContainer();
    for (auto _ : estado)
        palco.pintarSo (juce::RectangleList<int> (area));
}

// The whole paint at two device pixels a point (args: the view's size in
// points), as on a high-density display: 1280 x 800 points, and the board of
// an editor made 3200 x 2200 device pixels large (the view below the header).
void BM_PinturaBoardEscala2 (benchmark::State& estado)
{
    Palco palco (20, (int) estado.range (0), (int) estado.range (1), 2.0f);
    if (! palco.completo())
    {
        estado.SkipWithError ("the board did not come together");
        return;
    }
    for (auto _ : estado)
        palco.pintar();
}

// One frame of a drag of a pedal over a board of 20 or 40 (arg) hosted
// pedals, as a player drags: the mouse a few pixels further along the rows
// (the insertion search, a relayout with the gap when the place changes), a
// frame of the slide, and the repaint of what the view asks to repaint. Inside
// a 60 Hz frame it must stay under 16.7 ms. Counter: parte, the share of the
// view's pixels repainted, averaged over the frames.
void BM_PassoDeArrasteComPintura (benchmark::State& estado)
{
    Palco palco ((int) estado.range (0));
    if (! palco.completo())
    {
        estado.SkipWithError ("the board did not come together");
        return;
    }
    auto& anotadas = teste::RepinturasAnotadas::em (palco.v);
    const auto a = palco.v.areaPedais;
    std::vector<juce::Point<float>> pontos;
    for (float y : { 0.3f, 0.7f })
        for (float x = a.getX() + 20.0f; x < a.getRight() - 20.0f; x += 6.0f)
            pontos.push_back ({ x, a.getY() + y * a.getHeight() });

    teste::MaoDeMouse mao (palco.v);
    const auto r = palco.v.itens[0].retAtual;
    mao.pressionar (r.getCentre());
    mao.arrastar (r.getCentre() + juce::Point<float> (20.0f, 0.0f));
    palco.pintar();
    anotadas.tirar();
    size_t i = 0;
    double pixels = 0.0, quadros = 0.0;
    for (auto _ : estado)
    {
        mao.arrastar (pontos[i++ % pontos.size()]);
        if (palco.v.isTimerRunning())
            palco.v.timerCallback();
        const auto areas = anotadas.tirar();
        palco.pintarSo (areas);
        for (auto& area : areas)
            pixels += (double) area.getWidth() * area.getHeight();
        quadros += 1.0;
    }
    if (! palco.v.arrastando)
        estado.SkipWithError ("the drag did not start");
    palco.v.stopTimer();
    estado.counters["parte"] = pixels / std::max (quadros, 1.0) / (double) (palco.v.getWidth() * palco.v.getHeight());
}

// The mouse from one pedal onto the next (20 pedals) and the repaint of what
// the view asks to repaint: the hover mark leaves one pedal and lights the
// other. Counter: parte, as above.
void BM_HoverComPintura (benchmark::State& estado)
{
    Palco palco;
    if (! palco.completo())
    {
        estado.SkipWithError ("the board did not come together");
        return;
    }
    auto& anotadas = teste::RepinturasAnotadas::em (palco.v);
    teste::MaoDeMouse mao (palco.v);
    palco.v.areaMudada();
    anotadas.tirar();
    size_t i = 0;
    double pixels = 0.0, quadros = 0.0;
    for (auto _ : estado)
    {
        mao.mover (palco.v.itens[i++ % palco.v.itens.size()].retAtual.getCentre());
        const auto areas = anotadas.tirar();
        palco.pintarSo (areas);
        for (auto& area : areas)
            pixels += (double) area.getWidth() * area.getHeight();
        quadros += 1.0;
    }
    estado.counters["parte"] = pixels / std::max (quadros, 1.0) / (double) (palco.v.getWidth() * palco.v.getHeight());
}

BENCHMARK (BM_PinturaBoard)->Unit (benchmark::kMillisecond)->MinTime (2.0);
BENCHMARK (BM_PinturaBoardSemImagem)->Unit (benchmark::kMillisecond)->MinTime (2.0);
BENCHMARK (BM_PinturaBoardRefazendo)->Unit (benchmark::kMillisecond)->MinTime (2.0);
BENCHMARK (BM_PinturaPedal)->Unit (benchmark::kMillisecond)->MinTime (2.0);
BENCHMARK (BM_PinturaPiso)->Unit (benchmark::kMillisecond)->MinTime (2.0);
BENCHMARK (BM_PinturaBoardEscala2)->Args ({ 1280, 800 })->Args ({ 1600, 1050 })->Unit (benchmark::kMillisecond)->MinTime (2.0);
BENCHMARK (BM_PassoDeArrasteComPintura)->Arg (20)->Arg (40)->Unit (benchmark::kMillisecond)->MinTime (2.0);
BENCHMARK (BM_HoverComPintura)->Unit (benchmark::kMillisecond)->MinTime (2.0);
} // namespace
