// The board view's model follows the engine: real fixture pedals, changed
// only through the engine's operations, then atualizar. Also the jacks, the
// amplifier parts and the slide animation.

#include "Ambiente.h"
#include "ApoioBoard.h"
#include "BoardView.h"
#include "Hospedagem.h"
#include "SeguidorDoBoard.h"

#include <gtest/gtest.h>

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

struct Modelo : testing::Test
{
    void SetUp() override
    {
        p.catalogo.procurarNasPastas ({ teste::pastaPedais().getChildFile ("bons") });
        ASSERT_NE (p.catalogo.porId ("tap"), nullptr);
        v.setSize (1060, 660);
        v.atualizar();
    }

    // What the drawer must hold: catalogue pedals not on the board, in
    // catalogue order, then every amplifier.
    std::vector<const PedalInfo*> gavetaEsperada() const
    {
        const auto ids = teste::idsDoBoard (p);
        std::vector<const PedalInfo*> r;
        for (auto& info : p.catalogo.pedais)
            if (! ids.contains (info.id))
                r.push_back (&info);
        for (auto& info : p.catalogo.amps)
            r.push_back (&info);
        return r;
    }

    void conferir()
    {
        ASSERT_EQ (v.itens.size(), p.cadeia.size());
        for (size_t i = 0; i < p.cadeia.size(); ++i)
        {
            SCOPED_TRACE (p.cadeia[i]->id);
            EXPECT_EQ (v.itens[i].slot, p.cadeia[i].get());
            const auto* info = p.catalogo.porId (p.cadeia[i]->id);
            ASSERT_NE (info, nullptr);
            ASSERT_TRUE (info->foto.isValid());
            EXPECT_TRUE (v.itens[i].imagem == info->foto);   // the record's own picture, shared
            EXPECT_FLOAT_EQ (v.itens[i].aspecto, (float) info->foto.getWidth() / (float) info->foto.getHeight());
        }
        std::vector<const PedalInfo*> gaveta;
        for (auto& g : v.itensGaveta)
        {
            gaveta.push_back (g.info);
            EXPECT_TRUE (g.ret.isEmpty());
        }
        EXPECT_EQ (gaveta, gavetaEsperada());
    }

    void ateChegarem (int maxPassos = 200)
    {
        for (int i = 0; i < maxPassos && v.isTimerRunning(); ++i)
            v.timerCallback();
        ASSERT_FALSE (v.isTimerRunning());
    }

    ZirvanoProcessor p;
    BoardView v { p };
    teste::SoltadorDeVivos soltador { p, v };
};
} // namespace

TEST_F (Modelo, SegueAsEdicoesDoMotor)
{
    conferir();
    EXPECT_EQ (v.itensGaveta.size(), (size_t) (p.catalogo.pedais.size() + p.catalogo.amps.size()));

    p.colocarNoBoard ("tap", 0);
    p.colocarNoBoard ("divisor", 1);
    p.colocarNoBoard ("mono", 2);
    p.colocarNoBoard ("juncao", 3);
    p.colocarNoBoard ("estereo", 0);
    v.atualizar();
    conferir();
    EXPECT_EQ (teste::idsDoBoard (p), juce::StringArray ({ "estereo", "tap", "divisor", "mono", "juncao" }));

    p.mover (0, 4);
    p.definirCaminho (3, 1);
    v.atualizar();
    conferir();
    EXPECT_EQ (v.itens[3].slot->caminho.load(), 1);

    p.guardarNaGaveta (1);
    p.escolherAmp (0, "amp-a");
    p.escolherAmp (1, "amp-b");
    v.atualizar();
    conferir();   // amplifiers in use stay in the drawer

    // A preset-like rebuild of the whole board.
    p.aplicarEstado (p.montarArvore (false), true);
    v.atualizar();
    conferir();
}

// The same slot keeps its item's rectangles and cache; a new slot starts
// empty and appears at its place at once.
TEST_F (Modelo, ItemDoMesmoSlotGuardaOQueTinha)
{
    p.colocarNoBoard ("tap", 0);
    v.atualizar();
    ateChegarem();
    v.itens[0].imagemCache.para (v.itens[0].imagem, 3, 3);
    const auto antes = v.itens[0];

    p.colocarNoBoard ("mono", 0);
    v.atualizar();
    ASSERT_EQ (v.itens.size(), 2u);
    EXPECT_EQ (v.itens[1].slot, antes.slot);
    EXPECT_EQ (v.itens[1].retAtual, antes.retAtual);   // slides from where it was
    EXPECT_TRUE (v.itens[1].imagemCache.copia() == antes.imagemCache.copia());
    EXPECT_TRUE (v.itens[1].imagemCache.copia().isValid());
    EXPECT_NE (v.itens[1].retAlvo, antes.retAlvo);
    EXPECT_EQ (v.itens[0].retAtual, v.itens[0].retAlvo);   // the newcomer is in place
    EXPECT_FALSE (v.itens[0].imagemCache.copia().isValid());
    EXPECT_TRUE (v.isTimerRunning());
}

// After a rescan the drawer points into the new catalogue; a pedal whose
// record disappeared keeps its photo and shape.
TEST_F (Modelo, RegistroSumidoGuardaAFoto)
{
    p.colocarNoBoard ("tap", 0);
    p.colocarNoBoard ("divisor", 1);
    v.atualizar();
    const auto foto = v.itens[1].imagem;
    const auto aspecto = v.itens[1].aspecto;
    ASSERT_TRUE (foto.isValid());

    // Rescan a folder that holds everything but the splitter.
    const auto pasta = teste::home().getChildFile ("vst3-sem-divisor");
    ASSERT_TRUE (pasta.createDirectory());
    for (const auto& f : teste::pastaPedais().getChildFile ("bons").findChildFiles (juce::File::findDirectories, false))
    {
        if (f.getFileName() != "Divisor.vst3")
        {
            ASSERT_TRUE (f.copyDirectoryTo (pasta.getChildFile (f.getFileName())));
        }
    }
    p.catalogo.procurarNasPastas ({ pasta });
    ASSERT_EQ (p.catalogo.porId ("divisor"), nullptr);
    p.avisar();
    v.atualizar();

    ASSERT_EQ (v.itens.size(), 2u);
    EXPECT_TRUE (v.itens[1].imagem == foto);
    EXPECT_FLOAT_EQ (v.itens[1].aspecto, aspecto);
    EXPECT_TRUE (v.itens[0].imagem == p.catalogo.porId ("tap")->foto);   // rebuilt from the new record

    std::vector<const PedalInfo*> gaveta;
    for (auto& g : v.itensGaveta)
        gaveta.push_back (g.info);
    EXPECT_EQ (gaveta, gavetaEsperada());
}

// A slot with no catalogue record at all (never seen in a scan) has no
// photo: the placeholder shape.
TEST_F (Modelo, PedalFaltandoSemFoto)
{
    p.catalogo.pedais.add (teste::registro ("fantasma"));
    p.colocarNoBoard ("fantasma", 0);
    ASSERT_EQ (p.cadeia.size(), 1u);
    ASSERT_EQ (p.cadeia[0]->instancia, nullptr);
    v.atualizar();
    ASSERT_EQ (v.itens.size(), 1u);
    EXPECT_FALSE (v.itens[0].imagem.isValid());
    EXPECT_FLOAT_EQ (v.itens[0].aspecto, 0.8f);
    EXPECT_EQ (v.itens[0].slot->instancia, nullptr);
}

//==============================================================================
TEST_F (Modelo, JacksSemPedais)
{
    v.alturaPedal = 99.0f;
    v.layout (false);
    const float y = v.areaPedais.getBottom() - 70.0f;
    esperarRet (v.jackEntrada, { v.areaPedais.getX() + 4, y - 16, 20, 32 }, "entrada");
    esperarRet (v.jackSaida, { v.areaPedais.getRight() - 24, y - 16, 20, 32 }, "saida");
    EXPECT_EQ (v.alturaPedal, 99.0f);
}

TEST_F (Modelo, JacksNaAlturaDoPrimeiroEDoUltimo)
{
    for (auto id : { "tap", "mono", "estereo", "midi", "latencia64", "latencia300", "divisor", "juncao" })
        p.colocarNoBoard (id, (int) p.cadeia.size());
    v.atualizar();
    ASSERT_EQ (v.itens.size(), 8u);
    const auto& a = v.itens.front().retAlvo;
    const auto& z = v.itens.back().retAlvo;
    ASSERT_GT (z.getY(), a.getY());   // more than one row here
    EXPECT_NEAR (v.jackEntrada.getCentreY(), a.getY() + 0.3f * a.getHeight(), 1e-3f);
    EXPECT_NEAR (v.jackSaida.getCentreY(), z.getY() + 0.3f * z.getHeight(), 1e-3f);
}

// The amplifier parts at the smallest editor board: worked by hand from the
// slot rectangles (amplifier photos are 120 × 60, jack at (0.1, 0.2)).
TEST_F (Modelo, PartesDoAmp)
{
    p.escolherAmp (0, "amp-a");
    ASSERT_NE (p.vagasAmp[0]->instancia, nullptr);
    ASSERT_EQ (p.catalogo.porId ("amp-a")->foto.getWidth(), 120);
    ASSERT_EQ (p.catalogo.porId ("amp-a")->foto.getHeight(), 60);
    v.atualizar();

    esperarRet (v.retAmp[0], { 788.2f, 207.61f, 193.8f, 300.39f }, "retAmp 0");
    esperarRet (v.retFotoAmp[0], { 788.2f, 373.1f, 193.8f, 96.9f }, "foto 0");
    esperarRet (v.retPlugueAmp[0], { 802.58f, 387.48f, 10, 10 }, "plugue 0");
    esperarRet (v.retChaveAmp[0], { 867.1f, 480, 40, 26 }, "chave 0");

    // The empty right position offers a plug at its top centre, no switch.
    EXPECT_TRUE (v.retFotoAmp[1].isEmpty());
    EXPECT_TRUE (v.retChaveAmp[1].isEmpty());
    esperarRet (v.retPlugueAmp[1], { 1012, 342.7582f, 10, 10 }, "plugue 1");

    // A low board: the photo is limited by the height left above the
    // switch (38 px) and stands centred on it.
    v.setSize (1060, 300);
    esperarRet (v.retAmp[0], { 788.2f, 32.76f, 193.8f, 115.24f }, "retAmp 0 baixo");
    esperarRet (v.retFotoAmp[0], { 807.86f, 32.76f, 154.48f, 77.24f }, "foto baixa");
}

// An amplifier whose plug-in did not load has no photo rectangle; its plug
// sits at the top left of its slot. With both positions taken each has a
// switch.
TEST_F (Modelo, AmpSemPluginSemFoto)
{
    p.catalogo.amps.add (teste::registro ("amp-fantasma", true));
    p.escolherAmp (0, "amp-fantasma");
    ASSERT_NE (p.vagasAmp[0], nullptr);
    ASSERT_EQ (p.vagasAmp[0]->instancia, nullptr);
    v.atualizar();

    EXPECT_TRUE (v.retFotoAmp[0].isEmpty());
    esperarRet (v.retPlugueAmp[0], { 808.014f, 256.6802f, 10, 10 }, "plugue 0");
    esperarRet (v.retChaveAmp[0], { 867.1f, 480, 40, 26 }, "chave 0");

    p.escolherAmp (1, "amp-b");
    v.atualizar();
    EXPECT_FALSE (v.retFotoAmp[1].isEmpty());
    EXPECT_FALSE (v.retChaveAmp[1].isEmpty());
    EXPECT_TRUE (v.retAmp[1].contains (v.retFotoAmp[1]));
    EXPECT_TRUE (v.retFotoAmp[1].contains (v.retPlugueAmp[1].getCentre()));

    // Taking the amplifier away clears its parts.
    p.escolherAmp (1, "");
    v.atualizar();
    EXPECT_TRUE (v.retFotoAmp[1].isEmpty());
    EXPECT_TRUE (v.retChaveAmp[1].isEmpty());
}

//==============================================================================
// While a pedal is dragged the others open a gap where it would land; the
// dragged one keeps its rectangles; an amplifier record opens no gap.
TEST_F (Modelo, ArrasteAbreUmVao)
{
    for (auto id : { "tap", "mono", "estereo" })
        p.colocarNoBoard (id, (int) p.cadeia.size());
    v.atualizar();
    ateChegarem();
    const auto antes = v.itens;

    v.arrastado = 2;
    v.insercao = 0;
    v.layout (false);
    EXPECT_EQ (v.itens[2].retAlvo, antes[2].retAlvo);
    EXPECT_EQ (v.itens[2].retAtual, antes[2].retAtual);
    float h = 0;
    const auto rets = v.empacotar ({ v.aspectoArrastado, v.itens[0].aspecto, v.itens[1].aspecto },
                                   { v.areaPedais.getX() + 54, v.areaPedais.getY() + 20,
                                     v.areaPedais.getWidth() - 108, v.areaPedais.getHeight() - 40 }, h);
    EXPECT_EQ (v.itens[0].retAlvo, rets[1]);
    EXPECT_EQ (v.itens[1].retAlvo, rets[2]);
    EXPECT_NEAR (v.jackEntrada.getCentreY(), rets[0].getY() + 0.3f * rets[0].getHeight(), 1e-3f);   // the gap counts

    // Over the drawer: no gap.
    v.sobreGaveta = true;
    v.layout (false);
    float h2 = 0;
    const auto sem = v.empacotar ({ v.itens[0].aspecto, v.itens[1].aspecto },
                                  { v.areaPedais.getX() + 54, v.areaPedais.getY() + 20,
                                    v.areaPedais.getWidth() - 108, v.areaPedais.getHeight() - 40 }, h2);
    EXPECT_EQ (v.itens[0].retAlvo, sem[0]);

    // An amplifier dragged out of the drawer opens no gap either.
    v.arrastado = -1;
    v.sobreGaveta = false;
    v.infoArrastada = &p.catalogo.amps.getReference (0);
    v.layout (false);
    EXPECT_EQ (v.itens[0].retAlvo, antes[0].retAlvo);
    EXPECT_EQ (v.itens[2].retAlvo, antes[2].retAlvo);

    // A drawer pedal does; an insertion past the end lands last.
    v.infoArrastada = &p.catalogo.pedais.getReference (0);
    v.insercao = 99;
    v.layout (false);
    float h3 = 0;
    const auto fim = v.empacotar ({ v.itens[0].aspecto, v.itens[1].aspecto, v.itens[2].aspecto, v.aspectoArrastado },
                                  { v.areaPedais.getX() + 54, v.areaPedais.getY() + 20,
                                    v.areaPedais.getWidth() - 108, v.areaPedais.getHeight() - 40 }, h3);
    EXPECT_EQ (v.itens[2].retAlvo, fim[2]);
    EXPECT_NEAR (v.jackSaida.getCentreY(), fim[3].getY() + 0.3f * fim[3].getHeight(), 1e-3f);
}

//==============================================================================
// Pedals slide from their old places to their new ones, 28 % of the way a
// step, snap when close, and the timer stops once all have arrived.
TEST_F (Modelo, AnimacaoDesliza)
{
    for (auto id : { "tap", "mono", "estereo", "midi" })
        p.colocarNoBoard (id, (int) p.cadeia.size());
    v.atualizar();
    ateChegarem();

    p.mover (0, 3);
    v.atualizar();
    ASSERT_TRUE (v.isTimerRunning());
    // The tap pedal is now last, still drawn where it was first.
    auto& tap = v.itens[3];
    ASSERT_EQ (tap.slot->id, "tap");
    const auto origem = tap.retAtual;
    const auto alvo = tap.retAlvo;
    ASSERT_GT (origem.getPosition().getDistanceFrom (alvo.getPosition()), 50.0f);

    v.timerCallback();
    EXPECT_NEAR (tap.retAtual.getX(), origem.getX() + 0.28f * (alvo.getX() - origem.getX()), 1e-3f);
    EXPECT_NEAR (tap.retAtual.getY(), origem.getY() + 0.28f * (alvo.getY() - origem.getY()), 1e-3f);
    EXPECT_TRUE (v.isTimerRunning());

    int passos = 1;
    while (v.isTimerRunning() && passos < 200)
    {
        v.timerCallback();
        ++passos;
    }
    EXPECT_FALSE (v.isTimerRunning());
    EXPECT_LT (passos, 40);
    for (auto& item : v.itens)
        EXPECT_EQ (item.retAtual, item.retAlvo);
}

// A relayout while pedals move changes only their targets: they go on from
// where they are.
TEST_F (Modelo, RelayoutNoMeioDoCaminho)
{
    for (auto id : { "tap", "mono", "estereo" })
        p.colocarNoBoard (id, (int) p.cadeia.size());
    v.atualizar();
    ateChegarem();
    p.mover (0, 2);
    v.atualizar();
    v.timerCallback();
    v.timerCallback();
    std::vector<R> noMeio;
    for (auto& item : v.itens)
        noMeio.push_back (item.retAtual);

    v.gavetaAberta = false;   // more room: new targets
    v.calcularAreas();
    v.layout (true);
    for (size_t i = 0; i < v.itens.size(); ++i)
    {
        EXPECT_EQ (v.itens[i].retAtual, noMeio[i]);
        const auto d = v.itens[i].retAlvo.getPosition() - noMeio[i].getPosition();
        v.timerCallback();
        EXPECT_NEAR (v.itens[i].retAtual.getX(), noMeio[i].getX() + 0.28f * d.x, 1e-3f);
        break;   // one step checked on the first pedal is enough
    }

    // Without animation everything jumps to its place.
    v.layout (false);
    for (auto& item : v.itens)
        EXPECT_EQ (item.retAtual, item.retAlvo);
}

// The real 60 Hz timer, on the message loop: it stops by itself.
TEST_F (Modelo, TimerParaSozinho)
{
    for (auto id : { "tap", "mono" })
        p.colocarNoBoard (id, (int) p.cadeia.size());
    v.atualizar();
    ateChegarem();
    p.mover (0, 1);
    v.atualizar();
    ASSERT_TRUE (v.isTimerRunning());
    EXPECT_TRUE (teste::esperarAte ([&] { return ! v.isTimerRunning(); }, 5000));
    for (auto& item : v.itens)
        EXPECT_EQ (item.retAtual, item.retAlvo);
}

// Relayouts faster than the animation (a drag's mouse events) do not hold
// the pedals back.
TEST_F (Modelo, RelayoutsSeguidosNaoSeguramAAnimacao)
{
    for (auto id : { "tap", "mono" })
        p.colocarNoBoard (id, (int) p.cadeia.size());
    v.atualizar();
    ateChegarem();
    p.mover (0, 1);
    v.atualizar();
    const auto origem = v.itens[1].retAtual;
    ASSERT_NE (origem, v.itens[1].retAlvo);

    const auto fim = juce::Time::getMillisecondCounterHiRes() + 300.0;
    while (juce::Time::getMillisecondCounterHiRes() < fim)
    {
        v.layout (true);
        teste::bombear (4);
    }
    EXPECT_NE (v.itens[1].retAtual, origem);
}

// With no items at all the first step stops the timer.
TEST_F (Modelo, TimerSemItensParaNoPrimeiroPasso)
{
    v.layout (true);
    ASSERT_TRUE (v.isTimerRunning());
    v.timerCallback();
    EXPECT_FALSE (v.isTimerRunning());
}

// resized places everything at once.
TEST_F (Modelo, RedimensionarNaoAnima)
{
    for (auto id : { "tap", "mono" })
        p.colocarNoBoard (id, (int) p.cadeia.size());
    v.atualizar();
    ateChegarem();
    v.setSize (1600, 1000);
    EXPECT_FALSE (v.isTimerRunning());
    for (auto& item : v.itens)
        EXPECT_EQ (item.retAtual, item.retAlvo);
    EXPECT_FLOAT_EQ (v.areaGaveta.getBottom(), 1000.0f);
}
