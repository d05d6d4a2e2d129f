// The board view's geometry: how the component is divided into areas, and
// how pedals are packed into rows. Sizes run from the editor's minimum board
// to its maximum.

#include "ApoioBoard.h"
#include "BoardView.h"

#include <gtest/gtest.h>

#include <numeric>

using R = juce::Rectangle<float>;

namespace
{
void esperarRet (const R& obtido, const R& esperado, const char* nome, float tol = 2e-3f)
{
    EXPECT_NEAR (obtido.getX(), esperado.getX(), tol) << nome;
    EXPECT_NEAR (obtido.getY(), esperado.getY(), tol) << nome;
    EXPECT_NEAR (obtido.getWidth(), esperado.getWidth(), tol) << nome;
    EXPECT_NEAR (obtido.getHeight(), esperado.getHeight(), tol) << nome;
}

// A processor whose catalogue is made up here, so the drawer's content (and
// with it the drawer's height) is known.
struct Vista : testing::Test
{
    Vista()
    {
        p.catalogo.pedais.clear();
        p.catalogo.amps.clear();
        p.catalogo.pedais.add (teste::registro ("p1"));
        p.catalogo.amps.add (teste::registro ("amp-x", true));
        p.catalogo.amps.add (teste::registro ("amp-y", true));
    }

    void ampDireito (bool sim)
    {
        p.escolherAmp (1, sim ? "amp-y" : "");
        ASSERT_EQ (p.vagasAmp[1] != nullptr, sim);
    }

    ZirvanoProcessor p;
    BoardView v { p };
};

struct CasoAreas
{
    int w, h;
    bool gavetaAberta, gavetaVazia, ampDireito;
    R board, gaveta, botaoGaveta, botaoAtualizar, amps, amp0, amp1, pedais;
};

// Worked by hand from the rules: drawer 138 open (46 when empty) or 30
// closed, amplifier column at 0.19 of the inner width within 170..290 px
// (0.9 of that each with a right amplifier), pedals to its left.
const CasoAreas casosAreas[] = {
    // Smallest editor board, drawer open, one amplifier.
    { 1060, 660, true, false, false,
      { 0, 0, 1060, 522 }, { 0, 522, 1060, 138 }, { 928, 526, 120, 22 }, { 800, 526, 120, 22 },
      { 788.2f, 14, 251.8f, 494 }, { 788.2f, 207.61f, 193.8f, 300.39f }, { 994, 321.7582f, 46, 186.2418f },
      { 20, 48.58f, 734.2f, 459.42f } },
    // The same with a right amplifier: both slots 0.9 as wide and as high.
    { 1060, 660, true, false, true,
      { 0, 0, 1060, 522 }, { 0, 522, 1060, 138 }, { 928, 526, 120, 22 }, { 800, 526, 120, 22 },
      { 679.16f, 14, 360.84f, 494 }, { 679.16f, 237.649f, 174.42f, 270.351f }, { 865.58f, 237.649f, 174.42f, 270.351f },
      { 20, 48.58f, 625.16f, 459.42f } },
    // Largest board, drawer closed, two amplifiers: the column's width is capped.
    { 3200, 2200, false, false, true,
      { 0, 0, 3200, 2170 }, { 0, 2170, 3200, 30 }, { 3068, 2174, 120, 22 }, { 2940, 2174, 120, 22 },
      { 2646, 14, 534, 2142 }, { 2646, 1751.45f, 261, 404.55f }, { 2919, 1751.45f, 261, 404.55f },
      { 20, 54, 2592, 2102 } },
    // An open drawer with nothing in it is 46 high.
    { 1600, 900, true, true, false,
      { 0, 0, 1600, 854 }, { 0, 854, 1600, 46 }, { 1468, 858, 120, 22 }, { 1340, 858, 120, 22 },
      { 1232, 14, 348, 826 }, { 1232, 390.5f, 290, 449.5f }, { 1534, 561.31f, 46, 278.69f },
      { 20, 54, 1178, 786 } },
    // Lower than the drawer: all of it is drawer, the board is empty.
    { 100, 20, true, false, false,
      { 0, 0, 100, 0 }, { 0, 0, 100, 20 }, { -32, 4, 120, 22 }, { -160, 4, 120, 22 },
      { 20, 14, 60, 0 }, { 20, 14, 60, 0 }, { 80, 14, 0, 0 }, { 20, 14, 0, 0 } },
};
} // namespace

TEST_F (Vista, AreasPorTamanho)
{
    for (const auto& c : casosAreas)
    {
        SCOPED_TRACE (juce::String (c.w) + "x" + juce::String (c.h) + (c.ampDireito ? " dois amps" : "")
                      + (c.gavetaAberta ? "" : " gaveta fechada") + (c.gavetaVazia ? " gaveta vazia" : ""));
        ampDireito (c.ampDireito);
        if (c.gavetaVazia)
        {
            p.catalogo.pedais.clear();
            p.catalogo.amps.clear();
        }
        v.atualizar();
        v.gavetaAberta = c.gavetaAberta;
        v.setSize (c.w, c.h);
        v.calcularAreas();

        esperarRet (v.areaBoard, c.board, "areaBoard");
        esperarRet (v.areaGaveta, c.gaveta, "areaGaveta");
        esperarRet (v.botaoGaveta, c.botaoGaveta, "botaoGaveta");
        esperarRet (v.botaoAtualizar, c.botaoAtualizar, "botaoAtualizar");
        esperarRet (v.areaAmps, c.amps, "areaAmps");
        esperarRet (v.retAmp[0], c.amp0, "retAmp[0]");
        esperarRet (v.retAmp[1], c.amp1, "retAmp[1]");
        esperarRet (v.areaPedais, c.pedais, "areaPedais");
    }
}

// Over the editor's whole range of sizes the areas tile the component and
// keep clear of each other.
TEST_F (Vista, AreasNaoSeSobrepoemEmNenhumTamanho)
{
    for (bool dois : { false, true })
    {
        ampDireito (dois);
        v.atualizar();
        for (bool aberta : { true, false })
            for (int w = 1060; w <= 3200; w += 214)
                for (int h = 660; h <= 2200; h += 154)
                {
                    SCOPED_TRACE (juce::String (w) + "x" + juce::String (h) + (dois ? " dois" : "") + (aberta ? "" : " fechada"));
                    v.gavetaAberta = aberta;
                    v.setSize (w, h);
                    v.calcularAreas();

                    EXPECT_FLOAT_EQ (v.areaBoard.getBottom(), v.areaGaveta.getY());
                    EXPECT_FLOAT_EQ (v.areaGaveta.getBottom(), (float) h);
                    EXPECT_FLOAT_EQ (v.areaGaveta.getHeight(), aberta ? 138.0f : 30.0f);
                    EXPECT_TRUE (v.areaGaveta.contains (v.botaoGaveta));
                    EXPECT_TRUE (v.areaGaveta.contains (v.botaoAtualizar));
                    EXPECT_FALSE (v.botaoGaveta.intersects (v.botaoAtualizar));

                    EXPECT_TRUE (v.areaBoard.contains (v.areaAmps));
                    EXPECT_TRUE (v.areaBoard.contains (v.areaPedais));
                    EXPECT_LE (v.areaPedais.getRight() + 34.0f, v.areaAmps.getX() + 1e-3f);
                    EXPECT_TRUE (v.areaAmps.expanded (1e-3f).contains (v.retAmp[0]));
                    EXPECT_TRUE (v.areaAmps.expanded (1e-3f).contains (v.retAmp[1]));
                    EXPECT_NEAR (v.retAmp[1].getX() - v.retAmp[0].getRight(), 12.0f, 1e-3f);

                    // Both slots stand on the same floor, 14 px above the drawer.
                    EXPECT_NEAR (v.retAmp[0].getBottom(), v.areaGaveta.getY() - 14.0f, 1e-3f);
                    EXPECT_NEAR (v.retAmp[1].getBottom(), v.areaGaveta.getY() - 14.0f, 1e-3f);
                    if (dois)
                    {
                        EXPECT_FLOAT_EQ (v.retAmp[1].getWidth(), v.retAmp[0].getWidth());
                        EXPECT_FLOAT_EQ (v.retAmp[1].getHeight(), v.retAmp[0].getHeight());
                    }
                    else
                    {
                        EXPECT_FLOAT_EQ (v.retAmp[1].getWidth(), 46.0f);
                        EXPECT_NEAR (v.retAmp[1].getHeight(), 0.62f * v.retAmp[0].getHeight(), 1e-3f);
                    }
                }
    }
}

// Adding and removing a right amplifier resizes both slots.
TEST_F (Vista, AmpDireitoEstreitaOsDois)
{
    v.setSize (1400, 800);
    v.atualizar();
    const auto so0 = v.retAmp[0];
    const auto so1 = v.retAmp[1];

    ampDireito (true);
    v.atualizar();
    EXPECT_NEAR (v.retAmp[0].getWidth(), 0.9f * so0.getWidth(), 1e-3f);
    EXPECT_NEAR (v.retAmp[1].getWidth(), 0.9f * so0.getWidth(), 1e-3f);
    EXPECT_FLOAT_EQ (v.retAmp[1].getHeight(), v.retAmp[0].getHeight());

    ampDireito (false);
    v.atualizar();
    esperarRet (v.retAmp[0], so0, "de volta 0");
    esperarRet (v.retAmp[1], so1, "de volta 1");
}

//==============================================================================
namespace
{
struct CasoPacote
{
    const char* nome;
    std::vector<float> aspectos;
    R area;
    float altura;                  // expected height
    std::vector<int> porLinha;     // pedals in each row
    std::vector<R> primeiros;      // expected rectangles, from the first on (may be fewer)
};

// Heights worked by hand: the largest H at which the greedy rows
// (gap max(0.2·H, 34), 34 px under each row, 22 between rows) fit.
const CasoPacote casosPacote[] = {
    // One pedal: limited only by the 320 cap.
    { "um pedal", { 0.8f }, { 0, 0, 800, 400 }, 320.0f, { 1 }, { { 272, 23, 256, 320 } } },
    // Three squares in one row: 3·H + 2·0.2·H = 1000.
    { "uma linha cheia", { 1, 1, 1 }, { 0, 0, 1000, 600 }, 1000.0f / 3.4f, { 3 },
      { { 0, 135.9412f, 294.1176f, 294.1176f }, { 352.9412f, 135.9412f, 294.1176f, 294.1176f } } },
    // With more height, two rows at the cap beat one lower row.
    { "duas linhas", { 1, 1, 1 }, { 0, 0, 1000, 800 }, 320.0f, { 2, 1 },
      { { 148, 35, 320, 320 }, { 532, 35, 320, 320 }, { 340, 411, 320, 320 } } },
    // Offset area: the packing follows its origin.
    { "area deslocada", { 0.5f }, { 100, 50, 400, 200 }, 166.0f, { 1 }, { { 258.5f, 50, 83, 166 } } },
    // A pedal wider than the area at the height its row would allow is
    // lowered until it fits the width: 2·H = 300.
    { "mais largo que a area", { 2.0f, 0.5f }, { 0, 0, 300, 1000 }, 150.0f, { 1, 1 },
      { { 0, 305, 300, 150 }, { 112.5f, 511, 75, 150 } } },
    // Far too many for the area: 30 high, rows run past it (three per row).
    { "transborda", std::vector<float> (20, 1.0f), { 0, 0, 200, 100 }, 30.0f, { 3, 3, 3, 3, 3, 3, 2 },
      { { 21, -240, 30, 30 }, { 85, -240, 30, 30 }, { 149, -240, 30, 30 }, { 21, -154, 30, 30 } } },
    // An area of no size: one pedal a row, still 30 high.
    { "area vazia", { 1, 2 }, { 0, 0, 0, 0 }, 30.0f, { 1, 1 }, { { -15, -75, 30, 30 }, { -30, 11, 60, 30 } } },
};

// Pedals per row, reading the rectangles in order (a row starts when y grows).
std::vector<int> linhasDe (const std::vector<R>& rets)
{
    std::vector<int> linhas;
    for (size_t i = 0; i < rets.size(); ++i)
    {
        if (i == 0 || rets[i].getY() > rets[i - 1].getY() + 1e-3f)
            linhas.push_back (0);
        ++linhas.back();
    }
    return linhas;
}
} // namespace

TEST_F (Vista, EmpacotarCasos)
{
    for (const auto& c : casosPacote)
    {
        SCOPED_TRACE (c.nome);
        float altura = -1.0f;
        const auto rets = v.empacotar (c.aspectos, c.area, altura);
        ASSERT_EQ (rets.size(), c.aspectos.size());
        EXPECT_NEAR (altura, c.altura, 1e-3f);
        EXPECT_EQ (linhasDe (rets), c.porLinha);
        for (size_t i = 0; i < c.primeiros.size(); ++i)
            esperarRet (rets[i], c.primeiros[i], ("ret " + std::to_string (i)).c_str());
    }
}

TEST_F (Vista, EmpacotarSemPedaisNaoMexeNaAltura)
{
    float altura = 77.0f;
    EXPECT_TRUE (v.empacotar ({}, { 0, 0, 1000, 1000 }, altura).empty());
    EXPECT_EQ (altura, 77.0f);
}

// The packing's promises, over board sizes from the smallest editor to the
// largest and 0 to 20 pedals of mixed shapes.
TEST_F (Vista, EmpacotarInvariantes)
{
    const float formas[] = { 0.8f, 0.55f, 1.3f, 0.62f, 2.0f, 0.7f, 1.0f };
    int casos = 0;
    for (bool dois : { false, true })
    {
        ampDireito (dois);
        v.atualizar();
        for (int w = 1060; w <= 3200; w += 428)
            for (int h = 660; h <= 2200; h += 385)
            {
                v.setSize (w, h);
                v.calcularAreas();
                const R area { v.areaPedais.getX() + 54, v.areaPedais.getY() + 20,
                               std::max (v.areaPedais.getWidth() - 108, 0.0f),
                               std::max (v.areaPedais.getHeight() - 40, 0.0f) };
                for (size_t n = 0; n <= 20; ++n)
                {
                    SCOPED_TRACE (juce::String (w) + "x" + juce::String (h) + " pedais " + juce::String ((int) n));
                    std::vector<float> aspectos;
                    for (size_t i = 0; i < n; ++i)
                        aspectos.push_back (formas[i % 7]);
                    float H = 120.0f;
                    const auto rets = v.empacotar (aspectos, area, H);
                    ASSERT_EQ (rets.size(), n);
                    ++casos;
                    if (n == 0)
                        continue;

                    EXPECT_GE (H, 30.0f);
                    EXPECT_LE (H, 320.0f);
                    const float vao = std::max (0.2f * H, 34.0f);

                    // Every pedal is H high and as wide as its shape says.
                    for (size_t i = 0; i < n; ++i)
                    {
                        EXPECT_FLOAT_EQ (rets[i].getHeight(), H);
                        EXPECT_NEAR (rets[i].getWidth(), aspectos[i] * H, 1e-3f);
                    }

                    // Chain order read row by row; rows a fixed step apart;
                    // pedals a gap apart; each row centred.
                    const auto linhas = linhasDe (rets);
                    size_t k = 0;
                    for (size_t l = 0; l < linhas.size(); ++l)
                    {
                        const auto& primeiro = rets[k];
                        const auto& ultimo = rets[k + (size_t) linhas[l] - 1];
                        if (l > 0)
                        {
                            EXPECT_NEAR (primeiro.getY() - rets[k - 1].getY(), H + 34 + 22, 1e-2f);
                        }
                        for (int j = 1; j < linhas[l]; ++j)
                        {
                            EXPECT_FLOAT_EQ (rets[k + (size_t) j].getY(), primeiro.getY());
                            EXPECT_NEAR (rets[k + (size_t) j].getX() - rets[k + (size_t) j - 1].getRight(), vao, 1e-2f);
                        }
                        EXPECT_NEAR (primeiro.getX() - area.getX(), area.getRight() - ultimo.getRight(), 1e-2f);
                        k += (size_t) linhas[l];
                    }

                    // The block of rows is centred vertically.
                    const float topo = rets.front().getY();
                    const float base = rets.back().getBottom() + 34;
                    EXPECT_NEAR (topo - area.getY(), area.getBottom() - base, 1e-2f);

                    // Nothing overlaps, the strip of controls under each pedal included.
                    for (size_t i = 0; i < n; ++i)
                        for (size_t j = i + 1; j < n; ++j)
                            EXPECT_FALSE (rets[i].withHeight (H + 34).intersects (rets[j].withHeight (H + 34)))
                                << i << " " << j;

                    // Whenever the pedals fit at all, they stay inside the area.
                    const bool cabeu = H > 30.0f + 1e-3f;
                    if (cabeu)
                    {
                        for (auto& r : rets)
                            EXPECT_TRUE (area.expanded (1e-2f).contains (r.withHeight (H + 34)));
                    }
                }
            }
    }
    EXPECT_GT (casos, 500);
}
