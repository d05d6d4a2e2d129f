// Editing the board with the mouse, over real fixture pedals installed in the
// test's own VST3 folder: events made up as the framework would send them,
// handed to the board view. Every edit must reach the engine, and the view
// must follow the engine's boardMudou.

#include "Ambiente.h"
#include "ApoioBoard.h"
#include "BoardView.h"
#include "CasaDoHost.h"
#include "SeguidorDoBoard.h"
#include "EventosDeMouse.h"
#include "Hospedagem.h"
#include "Pixels.h"
#include "ZirvanoEditor.h"

#include <gtest/gtest.h>

using teste::idsDoBoard;
using P = juce::Point<float>;

namespace
{
void desinstalar (const juce::String& nome)
{
    ASSERT_TRUE (teste::home().getChildFile (".vst3").getChildFile (nome + ".vst3").deleteFile());
}

struct Mouse : testing::Test
{
    void SetUp() override
    {
        ASSERT_EQ (teste::instalarPedais ({ "Estereo", "Mono", "Tap", "Midi", "Divisor", "Juncao", "AmpA", "AmpB" }), "");
        p.catalogo.procurar();
        ASSERT_NE (p.catalogo.porId ("amp-b"), nullptr);
        v.setSize (1280, 684);
        v.atualizar();
        v.abrirPedal = [this] (Slot* s) { abertos.push_back (s); };
        v.repintarTudo = [this] { ++repinturas; };
        v.reprocurar = [this] { ++rescans; };
        assentar();
    }

    void montar (std::initializer_list<const char*> ids)
    {
        for (auto* id : ids)
            p.colocarNoBoard (id, (int) p.cadeia.size());
        assentar();
        seguidor.avisos = 0;
    }

    // Every pedal at its place, and the drawer painted (its entries keep
    // where they were drawn).
    void assentar()
    {
        for (int i = 0; i < 500 && v.isTimerRunning(); ++i)
            v.timerCallback();
        ASSERT_FALSE (v.isTimerRunning());
        auto imagem = teste::tela (v.getWidth(), v.getHeight());
        juce::Graphics g (imagem);
        v.paintEntireComponent (g, true);
    }

    // The view shows the engine's chain, in order.
    void conferirVista()
    {
        ASSERT_EQ (v.itens.size(), p.cadeia.size());
        for (size_t i = 0; i < p.cadeia.size(); ++i)
            EXPECT_EQ (v.itens[i].slot, p.cadeia[i].get()) << i;
    }

    juce::Rectangle<float> ret (int i) const { return v.itens[(size_t) i].retAtual; }
    P corpo (int i) const { return ret (i).getCentre(); }
    P pisante (int i) const { return { ret (i).getCentreX() - 4.0f, ret (i).getBottom() + 18.0f }; }
    P alca (int i) const { return { ret (i).getX() + 15.0f, ret (i).getBottom() + 17.0f }; }
    P pontos (int i) const { return { ret (i).getRight() - 15.0f, ret (i).getBottom() + 17.0f }; }
    P etiqueta (int i) const { return BoardView::lugarDaEtiqueta (ret (i)).getCentre(); }
    P cruz (int i) const { return { ret (i).getRight() - 14.0f, ret (i).getY() + 14.0f }; }

    // An amplifier's body: its photo, else its slot.
    P amp (int k) const
    {
        const auto foto = v.retFotoAmp[(size_t) k];
        return (foto.isEmpty() ? v.retAmp[(size_t) k] : foto).getCentre();
    }

    P gaveta (const juce::String& id) const
    {
        for (auto& e : v.itensGaveta)
            if (e.info->id == id)
                return e.ret.getCentre();
        ADD_FAILURE() << "not in the drawer: " << id;
        return {};
    }

    ZirvanoProcessor p;
    BoardView v { p };
    teste::SeguidorDoBoard seguidor { p, v };
    teste::MaoDeMouse mao { v };
    std::vector<Slot*> abertos;
    int repinturas = 0;
    int rescans = 0;
};
} // namespace

//==============================================================================
TEST_F (Mouse, DaGavetaParaOBoardEmVariosPontos)
{
    montar ({ "estereo", "mono", "tap" });
    const auto alvos = [this]
    {
        // Far left of the pedals, the left edge of the second and third,
        // past the last.
        const float y = corpo (0).y;
        return std::vector<std::pair<P, int>> { { { v.areaPedais.getX() + 40.0f, y }, 0 },
                                                { { ret (1).getX() + 4.0f, y }, 1 },
                                                { { ret (2).getX() + 4.0f, y }, 2 },
                                                { { ret (2).getRight() + 60.0f, y }, 3 } };
    }();

    for (auto [alvo, k] : alvos)
    {
        SCOPED_TRACE (k);
        const auto de = gaveta ("midi");
        mao.pressionar (de);
        for (int i = 1; i <= 8; ++i)
            mao.arrastar (de + (alvo - de) * ((float) i / 8.0f));

        // Under way: the record in hand, the gap open where it would land.
        ASSERT_TRUE (v.arrastando);
        ASSERT_NE (v.infoArrastada, nullptr);
        EXPECT_EQ (v.infoArrastada->id, "midi");
        EXPECT_FALSE (v.sobreGaveta);
        EXPECT_EQ (v.insercao, k);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ (v.itens[(size_t) i].retAlvo.getX() > ret (i).getX(), i >= k) << "pedal " << i;

        mao.soltar (alvo);
        EXPECT_EQ (seguidor.avisos, 1);
        ASSERT_EQ (p.cadeia.size(), 4u);
        EXPECT_EQ (p.cadeia[(size_t) k]->id, "midi");
        conferirVista();
        EXPECT_FALSE (v.arrastando);
        EXPECT_EQ (v.infoArrastada, nullptr);
        EXPECT_EQ (v.insercao, -1);

        p.guardarNaGaveta (k);
        assentar();
        seguidor.avisos = 0;
    }
}

TEST_F (Mouse, InsercaoEAMaisProximaDasPackingsDeEnsaio)
{
    montar ({ "estereo", "mono", "tap", "divisor", "juncao" });
    v.arrastado = 1;
    v.aspectoArrastado = 1.4f;

    // Every insertion point tried in turn, straight from the packing.
    std::vector<float> outros;
    for (int i = 0; i < 5; ++i)
        if (i != 1)
            outros.push_back (v.itens[(size_t) i].aspecto);
    auto esperado = [&] (P ponto)
    {
        float melhor = 1.0e9f;
        int k = 0;
        for (int t = 0; t <= (int) outros.size(); ++t)
        {
            auto ensaio = outros;
            ensaio.insert (ensaio.begin() + t, 1.4f);
            float altura = 0.0f;
            const float d = ponto.getDistanceFrom (v.empacotar (ensaio, v.areaDoEmpacotamento(), altura)[(size_t) t].getCentre());
            if (d < melhor)
            {
                melhor = d;
                k = t;
            }
        }
        return k;
    };

    const auto area = v.areaPedais;
    for (float x = area.getX(); x <= area.getRight(); x += area.getWidth() / 23.0f)
        for (float y = area.getY(); y <= area.getBottom(); y += area.getHeight() / 5.0f)
            EXPECT_EQ (v.procurarInsercao ({ x, y }), esperado ({ x, y })) << x << ", " << y;

    // Nothing else on the board: the first position.
    v.arrastado = -1;
    p.guardarNaGaveta (0);
    while (! p.cadeia.empty())
        p.guardarNaGaveta (0);
    EXPECT_EQ (v.procurarInsercao (area.getCentre()), 0);
}

TEST_F (Mouse, DuploCliqueAcrescenta)
{
    montar ({ "estereo" });

    mao.duploClique (gaveta ("tap"));
    EXPECT_EQ (idsDoBoard (p), (juce::StringArray { "estereo", "tap" }));
    conferirVista();
    assentar();
    mao.duploClique (gaveta ("mono"));
    EXPECT_EQ (idsDoBoard (p), (juce::StringArray { "estereo", "tap", "mono" }));

    // Amplifiers fill the free positions; with both taken, the left one is
    // replaced.
    assentar();
    mao.duploClique (gaveta ("amp-a"));
    ASSERT_NE (p.vagasAmp[0], nullptr);
    EXPECT_EQ (p.vagasAmp[0]->id, "amp-a");
    assentar();
    mao.duploClique (gaveta ("amp-b"));
    ASSERT_NE (p.vagasAmp[1], nullptr);
    EXPECT_EQ (p.vagasAmp[1]->id, "amp-b");
    assentar();
    p.escolherAmp (1, "amp-a");
    assentar();
    mao.duploClique (gaveta ("amp-b"));
    EXPECT_EQ (p.vagasAmp[0]->id, "amp-b");
    EXPECT_EQ (p.vagasAmp[1]->id, "amp-a");

    // Outside the drawer's entries, and in a closed drawer: nothing.
    const int avisos = seguidor.avisos;
    mao.duploClique (corpo (0));
    mao.duploClique ({ v.areaGaveta.getCentreX(), v.areaGaveta.getY() + 10.0f });
    v.gavetaAberta = false;
    v.calcularAreas();
    mao.duploClique (gaveta ("midi"));
    EXPECT_EQ (seguidor.avisos, avisos);
}

TEST_F (Mouse, ReordenarArrastando)
{
    montar ({ "estereo", "mono", "tap" });

    // By the body, to past the last pedal.
    mao.arrastarAte (corpo (0), { ret (2).getRight() + 40.0f, corpo (2).y });
    EXPECT_EQ (idsDoBoard (p), (juce::StringArray { "mono", "tap", "estereo" }));
    EXPECT_EQ (seguidor.avisos, 1);
    conferirVista();
    assentar();

    // By the handle, to before the first.
    mao.arrastarAte (alca (2), { ret (0).getX() - 30.0f, alca (0).y });
    EXPECT_EQ (idsDoBoard (p), (juce::StringArray { "estereo", "mono", "tap" }));
    EXPECT_EQ (seguidor.avisos, 2);
    assentar();

    // Taken and put back where it was: no edit at all.
    mao.pressionar (corpo (1));
    mao.arrastar (corpo (1) + P (30.0f, 0.0f));
    EXPECT_TRUE (v.arrastando);
    mao.arrastar (corpo (1));
    EXPECT_EQ (v.insercao, 1);
    mao.soltar (corpo (1));
    EXPECT_EQ (seguidor.avisos, 2);
    EXPECT_TRUE (abertos.empty());
    EXPECT_EQ (v.arrastado, -1);
}

TEST_F (Mouse, DeVoltaParaAGaveta)
{
    montar ({ "estereo", "mono", "tap" });
    const auto dentro = v.areaGaveta.getCentre();

    mao.pressionar (corpo (1));
    mao.arrastar (corpo (1) + P (0.0f, 40.0f));
    EXPECT_GE (v.insercao, 0);
    mao.arrastar (dentro);
    EXPECT_TRUE (v.sobreGaveta);
    EXPECT_EQ (v.insercao, -1);
    mao.soltar (dentro);

    EXPECT_EQ (idsDoBoard (p), (juce::StringArray { "estereo", "tap" }));
    EXPECT_EQ (p.gaveta.count ("mono"), 1u);
    conferirVista();
    EXPECT_TRUE (std::any_of (v.itensGaveta.begin(), v.itensGaveta.end(), [] (auto& e) { return e.info->id == "mono"; }));

    // Into the drawer's header too.
    assentar();
    mao.arrastarAte (corpo (0), { v.areaGaveta.getX() + 300.0f, v.areaGaveta.getY() + 5.0f });
    EXPECT_EQ (idsDoBoard (p), (juce::StringArray { "tap" }));
}

TEST_F (Mouse, ControlesDoPedal)
{
    montar ({ "divisor", "mono", "juncao", "tap" });

    // The footswitch: the flag only, no board edit.
    mao.clicar (pisante (1));
    EXPECT_FALSE (p.cadeia[1]->ligado.load());
    EXPECT_EQ (repinturas, 1);
    mao.clicar (pisante (1));
    EXPECT_TRUE (p.cadeia[1]->ligado.load());
    EXPECT_EQ (seguidor.avisos, 0);

    // The path badge sends it to the other path, and back.
    mao.clicar (etiqueta (1));
    EXPECT_EQ (p.caminhoDe (1), 1);
    mao.clicar (etiqueta (1));
    EXPECT_EQ (p.caminhoDe (1), 0);
    EXPECT_EQ (seguidor.avisos, 2);

    // Where a pedal has no path, the badge's place is plain strip.
    mao.clicar (etiqueta (3));
    EXPECT_EQ (seguidor.avisos, 2);
    EXPECT_TRUE (abertos.empty());

    // A click on the body opens the big window; on the handle, nothing;
    // a move of 5 px or less is still a click.
    mao.clicar (corpo (3));
    ASSERT_EQ (abertos.size(), 1u);
    EXPECT_EQ (abertos[0], p.cadeia[3].get());
    mao.clicar (alca (3));
    EXPECT_EQ (abertos.size(), 1u);
    mao.pressionar (corpo (2));
    mao.arrastar (corpo (2) + P (3.0f, 4.0f));
    mao.soltar (corpo (2) + P (3.0f, 4.0f));
    ASSERT_EQ (abertos.size(), 2u);
    EXPECT_EQ (abertos[1], p.cadeia[2].get());

    // The cross puts it back in the drawer.
    mao.clicar (cruz (3));
    EXPECT_EQ (idsDoBoard (p), (juce::StringArray { "divisor", "mono", "juncao" }));
    EXPECT_EQ (p.gaveta.count ("tap"), 1u);
    conferirVista();
}

TEST_F (Mouse, Amplificadores)
{
    montar ({ "mono" });
    p.escolherAmp (0, "amp-a");
    assentar();
    ASSERT_FALSE (v.retChaveAmp[0].isEmpty());

    mao.clicar (v.retChaveAmp[0].getCentre());
    EXPECT_FALSE (p.vagasAmp[0]->ligado.load());
    EXPECT_EQ (repinturas, 1);
    mao.clicar (amp (0));
    ASSERT_EQ (abertos.size(), 1u);
    EXPECT_EQ (abertos[0], p.vagasAmp[0].get());

    // One dragged out of the drawer onto the right position.
    mao.arrastarAte (gaveta ("amp-b"), v.retAmp[1].getCentre());
    ASSERT_NE (p.vagasAmp[1], nullptr);
    EXPECT_EQ (p.vagasAmp[1]->id, "amp-b");
    assentar();

    // Released on the board: nothing.
    const int avisos = seguidor.avisos;
    mao.arrastarAte (gaveta ("amp-b"), corpo (0));
    EXPECT_EQ (seguidor.avisos, avisos);

    // Between the two slots, within reach of both: the mark shows the
    // right one, the drop goes to the left one.
    ASSERT_LT (v.retAmp[1].getX() - v.retAmp[0].getRight(), 16.0f);
    const P entre { (v.retAmp[0].getRight() + v.retAmp[1].getX()) / 2.0f, v.retAmp[1].getCentreY() };
    const auto de = gaveta ("amp-b");
    mao.pressionar (de);
    mao.arrastar (de + (entre - de) * 0.5f);
    mao.arrastar (entre);
    EXPECT_EQ (v.ampAlvo, 1);
    EXPECT_EQ (v.insercao, -1);
    mao.soltar (entre);
    EXPECT_EQ (p.vagasAmp[0]->id, "amp-b");
    EXPECT_EQ (v.ampAlvo, -1);
}

TEST_F (Mouse, BotoesDaGaveta)
{
    mao.clicar (v.botaoAtualizar.getCentre());
    EXPECT_EQ (rescans, 1);

    mao.clicar (v.botaoGaveta.getCentre());
    EXPECT_FALSE (v.gavetaAberta);
    EXPECT_FLOAT_EQ (v.areaGaveta.getHeight(), 30.0f);

    // Also while the drawer is closed.
    mao.clicar (v.botaoAtualizar.getCentre());
    EXPECT_EQ (rescans, 2);

    mao.clicar (v.botaoGaveta.getCentre());
    EXPECT_TRUE (v.gavetaAberta);
    EXPECT_FLOAT_EQ (v.areaGaveta.getHeight(), 138.0f);
}

TEST_F (Mouse, RodaRolaAGaveta)
{
    v.setSize (520, 684);
    assentar();
    ASSERT_GT (v.rolagemMax, 0.0f);
    const auto naGaveta = v.areaGaveta.getCentre();

    mao.rodar (naGaveta, 0.0f, -0.25f);
    EXPECT_FLOAT_EQ (v.rolagemGaveta, std::min (100.0f, v.rolagemMax));
    mao.rodar (naGaveta, 0.0f, 0.5f);
    EXPECT_FLOAT_EQ (v.rolagemGaveta, 0.0f);

    // A wheel turned more sideways than up or down scrolls sideways.
    mao.rodar (naGaveta, -0.1f, 0.05f);
    EXPECT_FLOAT_EQ (v.rolagemGaveta, std::min (40.0f, v.rolagemMax));
    mao.rodar (naGaveta, 0.0f, -100.0f);
    EXPECT_FLOAT_EQ (v.rolagemGaveta, v.rolagemMax);

    // Over the board, or with the drawer closed: nothing.
    mao.rodar (v.areaPedais.getCentre(), 0.0f, 1.0f);
    EXPECT_FLOAT_EQ (v.rolagemGaveta, v.rolagemMax);
    v.gavetaAberta = false;
    v.calcularAreas();
    mao.rodar (v.areaGaveta.getCentre(), 0.0f, 1.0f);
    EXPECT_FLOAT_EQ (v.rolagemGaveta, v.rolagemMax);
}

TEST_F (Mouse, SobOMouse)
{
    montar ({ "estereo", "mono" });
    p.escolherAmp (0, "amp-a");
    assentar();

    mao.mover (pisante (1));
    EXPECT_EQ (v.pedalSobMouse, 1);
    EXPECT_TRUE (v.pisanteSobMouse);
    EXPECT_FALSE (v.alcaSobMouse);
    EXPECT_EQ (v.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::PointingHandCursor));

    mao.mover (alca (0));
    EXPECT_EQ (v.pedalSobMouse, 0);
    EXPECT_TRUE (v.alcaSobMouse);
    EXPECT_FALSE (v.pisanteSobMouse);
    EXPECT_EQ (v.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::DraggingHandCursor));

    mao.mover (cruz (0));
    EXPECT_TRUE (v.xSobMouse);
    mao.mover (pontos (0));
    EXPECT_TRUE (v.pontosSobMouse);
    EXPECT_FALSE (v.xSobMouse);

    mao.mover (gaveta ("tap"));
    EXPECT_EQ (v.pedalSobMouse, -1);
    EXPECT_GE (v.gavetaSobMouse, 0);
    EXPECT_EQ (v.itensGaveta[(size_t) v.gavetaSobMouse].info->id, "tap");

    mao.mover (v.retChaveAmp[0].getCentre());
    EXPECT_EQ (v.chaveAmpSobMouse, 0);
    EXPECT_EQ (v.ampSobMouse, -1);
    mao.mover (amp (0));
    EXPECT_EQ (v.ampSobMouse, 0);
    EXPECT_EQ (v.chaveAmpSobMouse, -1);

    mao.mover ({ 5.0f, 5.0f });
    EXPECT_EQ (v.ampSobMouse, -1);
    EXPECT_EQ (v.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::NormalCursor));
    mao.mover (v.botaoAtualizar.getCentre());
    EXPECT_EQ (v.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::PointingHandCursor));

    mao.mover (pisante (1));
    mao.sair (pisante (1));
    EXPECT_EQ (v.pedalSobMouse, -1);
    EXPECT_FALSE (v.pisanteSobMouse);
}

//==============================================================================
// The board changes under a drag: a rescan (the catalogue's records are
// replaced), MIDI or a preset (the chain is renumbered, the dragged pedal
// may go). The drag follows what it holds, or ends; nothing is read through
// a pointer that the change freed.
TEST_F (Mouse, ReprocurarDuranteOArraste)
{
    montar ({ "estereo", "mono" });

    const auto de = gaveta ("midi");
    mao.pressionar (de);
    mao.arrastar (de + P (0.0f, -60.0f));
    mao.arrastar (corpo (1) + P (60.0f, 0.0f));
    ASSERT_TRUE (v.arrastando);

    p.reprocurar();
    ASSERT_EQ (seguidor.avisos, 1);
    const auto* novo = p.catalogo.porId ("midi");
    ASSERT_NE (novo, nullptr);
    EXPECT_EQ (v.infoArrastada, novo);
    EXPECT_TRUE (v.arrastando);
    mao.arrastar (corpo (1) + P (70.0f, 0.0f));
    mao.soltar (corpo (1) + P (70.0f, 0.0f));
    EXPECT_EQ (idsDoBoard (p), (juce::StringArray { "estereo", "mono", "midi" }));
    assentar();

    // The pedal in hand is uninstalled and the drawer rescanned: the drag
    // ends and the release adds nothing.
    const auto tap = gaveta ("tap");
    mao.pressionar (tap);
    mao.arrastar (tap + P (0.0f, -80.0f));
    ASSERT_TRUE (v.arrastando);
    desinstalar ("Tap");
    p.reprocurar();
    EXPECT_FALSE (v.arrastando);
    EXPECT_EQ (v.infoArrastada, nullptr);
    EXPECT_EQ (v.pressionadoGaveta, -1);
    mao.arrastar (corpo (0));
    mao.soltar (corpo (0));
    EXPECT_EQ (idsDoBoard (p), (juce::StringArray { "estereo", "mono", "midi" }));

    // Pressed but not yet dragged: the same.
    assentar();
    const auto mono = gaveta ("juncao");
    mao.pressionar (mono);
    desinstalar ("Juncao");
    p.reprocurar();
    mao.arrastar (corpo (0));
    EXPECT_FALSE (v.arrastando);
    mao.soltar (corpo (0));
    EXPECT_EQ (idsDoBoard (p), (juce::StringArray { "estereo", "mono", "midi" }));
}

TEST_F (Mouse, OBoardMudaDuranteOArraste)
{
    montar ({ "estereo", "mono", "tap", "midi" });

    // Tap in hand when the first pedal leaves the board: tap is now at 1,
    // and the drop still moves tap.
    mao.pressionar (corpo (2));
    mao.arrastar (corpo (2) + P (0.0f, 30.0f));
    ASSERT_EQ (v.arrastado, 2);
    p.guardarNaGaveta (0);
    EXPECT_TRUE (v.arrastando);
    EXPECT_EQ (v.arrastado, 1);
    EXPECT_EQ (v.itens[1].slot->id, "tap");
    const P fim { ret (0).getX() - 20.0f, corpo (0).y };
    mao.arrastar (fim);
    mao.soltar (fim);
    EXPECT_EQ (idsDoBoard (p), (juce::StringArray { "tap", "mono", "midi" }));
    assentar();

    // The pedal in hand leaves the board: the drag ends, the release does
    // nothing.
    mao.pressionar (corpo (1));
    mao.arrastar (corpo (1) + P (0.0f, 30.0f));
    ASSERT_TRUE (v.arrastando);
    p.guardarNaGaveta (1);
    EXPECT_FALSE (v.arrastando);
    EXPECT_EQ (v.arrastado, -1);
    const int avisos = seguidor.avisos;
    mao.arrastar (v.areaGaveta.getCentre());
    mao.soltar (v.areaGaveta.getCentre());
    EXPECT_EQ (seguidor.avisos, avisos);
    EXPECT_EQ (idsDoBoard (p), (juce::StringArray { "tap", "midi" }));

    // A click whose pedal left between press and release opens nothing.
    assentar();
    mao.pressionar (corpo (1));
    p.guardarNaGaveta (1);
    mao.soltar (corpo (0));
    EXPECT_TRUE (abertos.empty());
}

//==============================================================================
// The whole editor: the drawer's refresh button rescans the pedal folders,
// and the board and the chain strip follow.
TEST (MouseNoEditor, BotaoAtualizarProcuraDeNovo)
{
    ASSERT_EQ (teste::instalarPedais ({ "Estereo", "Mono" }), "");
    ZirvanoProcessor p;
    p.catalogo.procurar();
    ZirvanoEditor e (p);
    p.colocarNoBoard ("mono", 0);
    ASSERT_EQ (e.cadeiaStrip.caixas.size(), 1u);
    ASSERT_EQ (e.boardView.itensGaveta.size(), 1u);

    ASSERT_EQ (teste::instalarPedais ({ "Tap", "AmpA" }), "");
    teste::MaoDeMouse mao (e.boardView);
    mao.clicar (e.boardView.botaoAtualizar.getCentre());

    ASSERT_NE (p.catalogo.porId ("tap"), nullptr);
    std::vector<juce::String> gaveta;
    for (auto& entrada : e.boardView.itensGaveta)
        gaveta.push_back (entrada.info->id);
    EXPECT_EQ (gaveta, (std::vector<juce::String> { "estereo", "tap", "amp-a" }));

    // A double-click on the new pedal puts it on the board; the strip shows
    // it at once.
    auto imagem = teste::tela (e.boardView.getWidth(), e.boardView.getHeight());
    {
        juce::Graphics g (imagem);
        e.boardView.paintEntireComponent (g, true);
    }
    mao.duploClique (e.boardView.itensGaveta[1].ret.getCentre());
    EXPECT_EQ (idsDoBoard (p), (juce::StringArray { "mono", "tap" }));
    EXPECT_EQ (e.cadeiaStrip.caixas.size(), 2u);
    EXPECT_EQ (e.boardView.itens.size(), 2u);
}
