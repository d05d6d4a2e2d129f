// The chain strip over real fixture pedals: its boxes, what it paints for
// each state, and the mouse (switch, open, reorder, the amplifier).

#include "Ambiente.h"
#include "ApoioBoard.h"
#include "CadeiaStrip.h"
#include "EventosDeMouse.h"
#include "Hospedagem.h"
#include "Pixels.h"
#include "ZirvanoEditor.h"

#include <gtest/gtest.h>

using teste::idsDoBoard;
using P = juce::Point<float>;
using R = juce::Rectangle<float>;

namespace
{
// Lays the strip out again on every boardMudou, as the editor does, and
// forwards the slots about to leave.
struct Seguidor : ZirvanoProcessor::Ouvinte
{
    Seguidor (ZirvanoProcessor& p, CadeiaStrip& s) : proc (p), strip (s) { proc.ouvintes.add (this); }
    ~Seguidor() override { proc.ouvintes.remove (this); }
    void boardMudou() override { ++avisos; strip.calcular(); }
    void slotVaiSair (Slot* s) override { strip.slotVaiSair (s); }

    ZirvanoProcessor& proc;
    CadeiaStrip& strip;
    int avisos = 0;
};

struct Strip : testing::Test
{
    void SetUp() override
    {
        p.catalogo.procurarNasPastas ({ teste::pastaPedais().getChildFile ("bons") });
        s.setSize (1280, 62);
        s.abrirPedal = [this] (Slot* slot) { abertos.push_back (slot); };
        s.repintarTudo = [this] { ++repinturas; };
    }

    void montar (std::initializer_list<const char*> ids)
    {
        for (auto* id : ids)
            p.colocarNoBoard (id, (int) p.cadeia.size());
        seguidor.avisos = 0;
    }

    juce::Image retrato()
    {
        auto imagem = teste::tela (s.getWidth(), s.getHeight());
        juce::Graphics g (imagem);
        s.paintEntireComponent (g, true);
        return imagem;
    }

    P lampada (R caixa) const { return { caixa.getRight() - 11.5f, caixa.getY() + 11.5f }; }

    ZirvanoProcessor p;
    CadeiaStrip s { p };
    Seguidor seguidor { p, s };
    teste::MaoDeMouse mao { s };
    std::vector<Slot*> abertos;
    int repinturas = 0;
};

void esperarRet (R obtido, R esperado)
{
    EXPECT_NEAR (obtido.getX(), esperado.getX(), 1e-3f) << obtido.toString() << " / " << esperado.toString();
    EXPECT_NEAR (obtido.getY(), esperado.getY(), 1e-3f);
    EXPECT_NEAR (obtido.getWidth(), esperado.getWidth(), 1e-3f) << obtido.toString() << " / " << esperado.toString();
    EXPECT_NEAR (obtido.getHeight(), esperado.getHeight(), 1e-3f);
}
} // namespace

//==============================================================================
TEST_F (Strip, Caixas)
{
    // Nothing on the board, one amplifier position.
    s.calcular();
    esperarRet (s.caixaEntrada, { 14, 9, 86, 44 });
    esperarRet (s.caixaSaida, { 1196, 9, 70, 44 });
    esperarRet (s.caixaAmp, { 1076, 9, 104, 44 });
    esperarRet (s.posicaoDoAmp (0), s.caixaAmp);
    EXPECT_TRUE (s.posicaoDoAmp (1).isEmpty());
    EXPECT_TRUE (s.caixas.empty());

    // Few pedals: 128 px each, from 16 px after the input block.
    montar ({ "estereo", "mono", "tap" });
    ASSERT_EQ (s.caixas.size(), 3u);
    for (int i = 0; i < 3; ++i)
        esperarRet (s.caixas[(size_t) i], { 116.0f + 140.0f * (float) i, 9, 128, 44 });

    // Left and right amplifiers: 176 px, two positions of 85.
    p.escolherAmp (1, "amp-b");
    esperarRet (s.caixaAmp, { 1004, 9, 176, 44 });
    esperarRet (s.posicaoDoAmp (0), { 1004, 9, 85, 44 });
    esperarRet (s.posicaoDoAmp (1), { 1095, 9, 85, 44 });

    // Many pedals share what is left after the gaps.
    montar ({ "midi", "divisor", "juncao", "latencia64", "latencia300", "mono-estereo", "divisor-recusa" });
    ASSERT_EQ (s.caixas.size(), 10u);
    const float b = (1252.0f - 86 - 70 - 16 - 176 - 32 - 12 * 9) / 10.0f;
    esperarRet (s.caixas[0], { 116, 9, b, 44 });
    esperarRet (s.caixas[9], { 116 + 9 * (b + 12), 9, b, 44 });

    // The smallest sizes leave nothing to lay out, without going negative.
    s.setSize (20, 10);
    EXPECT_GE (s.caixaEntrada.getWidth(), 0.0f);
    EXPECT_GE (s.caixaAmp.getWidth(), 0.0f);
    EXPECT_GE (s.posicaoDoAmp (1).getWidth(), 0.0f);
    retrato();
}

TEST_F (Strip, EstadosPintados)
{
    montar ({ "mono", "divisor", "tap", "juncao" });
    p.definirCaminho (2, 1);
    p.cadeia[0]->ligado = false;

    // A pedal this computer does not have: a grey box, "não instalado".
    auto arvore = p.montarArvore (false);
    arvore.appendChild (juce::ValueTree ("Pedal").setProperty ("id", "fuzz-raro", nullptr)
                                                  .setProperty ("nome", "Fuzz Raro", nullptr)
                                                  .setProperty ("ligado", true, nullptr), nullptr);
    p.aplicarEstado (arvore, false);
    ASSERT_EQ (s.caixas.size(), 5u);

    const auto imagem = retrato();

    // The lamps: lit red, or dark when off.
    EXPECT_COR (imagem, (int) lampada (s.caixas[1]).x, (int) lampada (s.caixas[1]).y, 0xffff3b2e, 8);
    EXPECT_COR (imagem, (int) lampada (s.caixas[0]).x, (int) lampada (s.caixas[0]).y, 0xff3a1210, 8);

    // The grey box's gradient, near its top: 0x50 brightened by 0.25 is 0x73.
    const auto& cinza = s.caixas[4];
    EXPECT_COR (imagem, (int) cinza.getCentreX(), 11, 0xff707070, 6);

    // A switched-off pedal's box is duller than when it is on.
    const auto brilhoEm = [&] (const juce::Image& i, R caixa) { return i.getPixelAt ((int) caixa.getX() + 20, 11).getBrightness(); };
    const float apagado = brilhoEm (imagem, s.caixas[0]);
    p.cadeia[0]->ligado = true;
    EXPECT_GT (brilhoEm (retrato(), s.caixas[0]), apagado + 0.1f);

    // The path badge on the pedal on path B, none on the routers.
    auto azulado = [] (juce::Colour c) { return c.getBlue() > 150 && c.getRed() < 100; };
    const auto badge = [&] (R caixa) { return juce::Rectangle<int> ((int) caixa.getX() + 4, 13, 16, 16); };
    EXPECT_GT (teste::contar (imagem, badge (s.caixas[2]), azulado), 40);
    EXPECT_EQ (teste::contar (imagem, badge (s.caixas[1]), azulado), 0);
    EXPECT_EQ (teste::contar (imagem, badge (s.caixas[3]), azulado), 0);

    // No amplifier: the dashed block, in amber.
    auto ambar = [] (juce::Colour c) { return c.getRed() > 120 && c.getGreen() > 60 && c.getBlue() < 60; };
    EXPECT_GT (teste::contar (imagem, s.caixaAmp.toNearestInt(), ambar), 60);
}

TEST_F (Strip, ContrasteDoTexto)
{
    montar ({ "mono" });
    auto escuros = [] (juce::Colour c) { return c.getBrightness() < 0.2f; };
    auto claros = [] (juce::Colour c) { return c.getBrightness() > 0.8f; };
    const auto nome = s.caixas[0].reduced (6.0f, 8.0f).withTrimmedBottom (14.0f).toNearestInt();

    // A light photo gives the name in dark ink, a dark photo in white.
    for (auto& info : p.catalogo.pedais)
        if (info.id == "mono")
            info.cor = 0xffe8e0c8;
    auto imagem = retrato();
    EXPECT_GT (teste::contar (imagem, nome, escuros), 10);

    for (auto& info : p.catalogo.pedais)
        if (info.id == "mono")
            info.cor = 0xff202838;
    imagem = retrato();
    EXPECT_GT (teste::contar (imagem, nome, claros), 10);
}

TEST_F (Strip, VazioEArrastando)
{
    // Empty: the text between the input block and the amplifier, no box.
    auto imagem = retrato();
    auto texto = [] (juce::Colour c) { return teste::distancia (c, juce::Colour (0xff9a948a)) < 40; };
    const juce::Rectangle<int> meio ((int) s.caixaEntrada.getRight(), 0, (int) (s.caixaAmp.getX() - s.caixaEntrada.getRight()), 62);
    EXPECT_GT (teste::contar (imagem, meio, texto), 30);

    // A box in hand: amber, at the mouse; the boxes it passed make room.
    montar ({ "estereo", "mono", "tap" });
    const auto antes = s.caixas;
    const auto parado = retrato();
    mao.pressionar (s.caixas[0].getCentre());
    mao.arrastar (s.caixas[0].getCentre() + P (300.0f, 0.0f));
    EXPECT_TRUE (s.arrastando);
    EXPECT_EQ (s.destino, 2);
    imagem = retrato();
    EXPECT_COR (imagem, (int) s.xArraste, 20, 0xffffb43c, 40);
    // Boxes 1 and 2 moved one place left; the dragged box's place is free.
    EXPECT_COR (imagem, (int) antes[0].getCentreX(), 11, parado.getPixelAt ((int) antes[1].getCentreX(), 11).getARGB(), 3);
    EXPECT_COR (imagem, (int) antes[1].getCentreX(), 11, parado.getPixelAt ((int) antes[2].getCentreX(), 11).getARGB(), 3);
    EXPECT_NE (imagem.getPixelAt ((int) antes[0].getCentreX(), 11), parado.getPixelAt ((int) antes[0].getCentreX(), 11));
    mao.soltar (s.caixas[0].getCentre() + P (300.0f, 0.0f));
}

//==============================================================================
TEST_F (Strip, LampadaLigaEDesliga)
{
    montar ({ "estereo", "mono" });

    mao.clicar (lampada (s.caixas[1]));
    EXPECT_FALSE (p.cadeia[1]->ligado.load());
    EXPECT_EQ (repinturas, 1);
    mao.clicar (lampada (s.caixas[1]), true);
    EXPECT_TRUE (p.cadeia[1]->ligado.load());

    // The lamp never opens the window, and switching is no board edit.
    EXPECT_TRUE (abertos.empty());
    EXPECT_EQ (seguidor.avisos, 0);
}

TEST_F (Strip, CliqueAbre)
{
    montar ({ "estereo", "mono" });

    mao.clicar (s.caixas[1].getCentre());
    mao.clicar (s.caixas[0].getCentre(), true);   // any button
    mao.pressionar (s.caixas[0].getCentre());
    mao.arrastar (s.caixas[0].getCentre() + P (4.0f, 0.0f));   // under 5 px: a click
    mao.soltar (s.caixas[0].getCentre() + P (4.0f, 0.0f));
    EXPECT_EQ (abertos, (std::vector<Slot*> { p.cadeia[1].get(), p.cadeia[0].get(), p.cadeia[0].get() }));
    EXPECT_EQ (seguidor.avisos, 0);

    // Between the boxes and on the end blocks: nothing.
    mao.clicar ({ s.caixas[0].getRight() + 6.0f, 30.0f });
    mao.clicar (s.caixaEntrada.getCentre());
    mao.clicar (s.caixaSaida.getCentre());
    EXPECT_EQ (abertos.size(), 3u);
}

TEST_F (Strip, ArrastarReordena)
{
    montar ({ "estereo", "mono", "tap", "midi" });
    const auto y = s.caixas[0].getCentreY();
    auto centro = [this] (int i) { return s.caixas[(size_t) i].getCentreX(); };

    // Right, past the centre of box 2: to index 2.
    mao.arrastarAte (s.caixas[0].getCentre(), { centro (2) + 5.0f, y });
    EXPECT_EQ (idsDoBoard (p), (juce::StringArray { "mono", "tap", "estereo", "midi" }));

    // Left, between the centres of boxes 0 and 1: to index 0.
    mao.arrastarAte (s.caixas[3].getCentre(), { centro (1) - 5.0f, y });
    EXPECT_EQ (idsDoBoard (p), (juce::StringArray { "midi", "mono", "tap", "estereo" }));

    // Left of the first centre: index 0 as well.
    mao.arrastarAte (s.caixas[2].getCentre(), { 20.0f, y });
    EXPECT_EQ (idsDoBoard (p), (juce::StringArray { "tap", "midi", "mono", "estereo" }));
    EXPECT_EQ (seguidor.avisos, 3);
    EXPECT_TRUE (abertos.empty());
    EXPECT_FALSE (s.arrastando);
    EXPECT_EQ (s.pressionado, -1);
}

TEST_F (Strip, OBoardMudaEntreApertarESoltar)
{
    montar ({ "estereo", "mono", "tap", "midi" });

    // Tap pressed; the first pedal leaves (MIDI, a preset): the click
    // opens tap, now at index 1.
    mao.pressionar (s.caixas[2].getCentre());
    p.guardarNaGaveta (0);
    mao.soltar (s.caixas[2].getCentre());
    ASSERT_EQ (abertos.size(), 1u);
    EXPECT_EQ (abertos[0]->id, "tap");

    // Tap dragged; a pedal before it leaves: tap is the one that moves.
    mao.pressionar (s.caixas[1].getCentre());
    mao.arrastar (s.caixas[2].getCentre());
    p.guardarNaGaveta (0);
    mao.soltar (s.caixas[1].getCentre());
    EXPECT_EQ (idsDoBoard (p), (juce::StringArray { "midi", "tap" }));

    // The pedal in hand leaves: neither a move nor a window.
    const int avisos = seguidor.avisos;
    mao.pressionar (s.caixas[1].getCentre());
    mao.arrastar (s.caixas[0].getCentre());
    p.guardarNaGaveta (1);
    EXPECT_FALSE (s.arrastando);
    mao.soltar (s.caixas[0].getCentre());
    mao.pressionar (s.caixas[0].getCentre());
    p.guardarNaGaveta (0);
    mao.soltar (s.caixas[0].getCentre());
    EXPECT_EQ (seguidor.avisos, avisos + 2);
    EXPECT_EQ (abertos.size(), 1u);
    EXPECT_TRUE (p.cadeia.empty());
}

TEST_F (Strip, Amplificador)
{
    p.escolherAmp (0, "amp-a");
    p.escolherAmp (1, "amp-b");
    const auto esquerda = s.posicaoDoAmp (0), direita = s.posicaoDoAmp (1);

    mao.clicar (lampada (direita));
    EXPECT_FALSE (p.vagasAmp[1]->ligado.load());
    EXPECT_TRUE (p.vagasAmp[0]->ligado.load());
    EXPECT_EQ (repinturas, 1);

    // Pressed and released inside: the amplifier's window.
    mao.clicar (esquerda.getCentre());
    ASSERT_EQ (abertos.size(), 1u);
    EXPECT_EQ (abertos[0], p.vagasAmp[0].get());

    // Released outside the position: nothing.
    mao.pressionar (direita.getCentre());
    mao.soltar (esquerda.getCentre());
    EXPECT_EQ (abertos.size(), 1u);

    mao.mover (direita.getCentre());
    EXPECT_EQ (s.sobMouse, -3);
    mao.mover (esquerda.getCentre());
    EXPECT_EQ (s.sobMouse, -2);
    EXPECT_EQ (s.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::PointingHandCursor));
    mao.mover (s.caixaSaida.getCentre());
    EXPECT_EQ (s.sobMouse, -1);
    EXPECT_EQ (s.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::NormalCursor));
}

//==============================================================================
TEST (StripNoEditor, LugarESeguidor)
{
    ZirvanoProcessor p;
    p.catalogo.procurarNasPastas ({ teste::pastaPedais().getChildFile ("bons") });
    ZirvanoEditor e (p);

    EXPECT_EQ (e.getIndexOfChildComponent (&e.cadeiaStrip) + 1, e.getIndexOfChildComponent (&e.boardView));
    EXPECT_TRUE (e.cadeiaStrip.isVisible());
    EXPECT_EQ (e.cadeiaStrip.getBounds(), juce::Rectangle<int> (0, 54, 1280, 62));

    p.colocarNoBoard ("mono", 0);
    p.colocarNoBoard ("tap", 1);
    ASSERT_EQ (e.cadeiaStrip.caixas.size(), 2u);

    // A click on a box opens the pedal's window, as the board does.
    teste::MaoDeMouse mao (e.cadeiaStrip);
    mao.clicar (e.cadeiaStrip.caixas[1].getCentre());
    ASSERT_NE (e.pedalAberto, nullptr);
    EXPECT_EQ (&e.pedalAberto->slot, p.cadeia[1].get());
    e.fecharPedal();

    e.setSize (1060, 660);
    EXPECT_EQ (e.cadeiaStrip.getBounds(), juce::Rectangle<int> (0, 54, 1060, 62));
}
