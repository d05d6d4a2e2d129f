// The MIDI map panel over the fixture pedals and real preset files: its rows,
// learning through the engine's MIDI road, clearing, the switching mode, the
// program-change settings, and a list that changes under a row's own click.

#include "ApoioEditor.h"
#include "BoardDeTeste.h"
#include "NomeAcaoMidi.h"
#include "PainelMidi.h"

#include <gtest/gtest.h>

namespace
{
juce::String u (const char* t) { return juce::String::fromUTF8 (t); }

struct Painel : testing::Test
{
    void abrir (int w = 1280, int h = 684)
    {
        painel = std::make_unique<PainelMidi> (p);
        painel->setSize (w, h);
    }

    PainelMidi::Linha* linha (const juce::String& acao)
    {
        for (auto* l : painel->linhas)
            if (l->acao == acao)
                return l;
        return nullptr;
    }

    // The list as text: headers as "# text", rows as "action = name", with
    // " [modo]" when the row has the mode box.
    juce::StringArray descrever()
    {
        juce::StringArray itens;
        for (auto* c : painel->itensLista)
        {
            if (auto* cab = dynamic_cast<PainelMidi::Cabecalho*> (c))
                itens.add ("# " + cab->rotulo);
            else if (auto* l = dynamic_cast<PainelMidi::Linha*> (c))
                itens.add (l->acao + " = " + l->rotulo + (l->temSeletorModo() ? " [modo]" : ""));
        }
        return itens;
    }

    static MapaMidi arquivoDoMapa()
    {
        MapaMidi m;
        m.ler();
        return m;
    }

    teste::BoardDeTeste b;
    ZirvanoProcessor& p = b.p;
    std::unique_ptr<PainelMidi> painel;
    // As the editor does: every midiMudou refreshes the open panel.
    teste::AoMudarMidi refresco { p, [this] { if (painel != nullptr) painel->atualizar(); } };
};
} // namespace

TEST_F (Painel, LinhasNaOrdemComSeusTextos)
{
    teste::escreverPreset (p, "Show 10");
    teste::escreverPreset (p, "Ensaio");
    teste::escreverPreset (p, "Show 2");
    abrir();

    juce::StringArray esperado { "# BOARD",
                                 u ("preset:prox = Próximo preset"),
                                 "preset:ant = Preset anterior",
                                 "tap = Tap tempo",
                                 "bypass = Bypass do board inteiro [modo]",
                                 "# AMPLIFICADORES",
                                 "amp:0 = Amplificador (liga/desliga) [modo]",
                                 "amp:1 = Amplificador R (liga/desliga) [modo]",
                                 "# PEDAIS (vale em todos os presets; pedal fora do board ignora)" };
    for (auto& info : p.catalogo.pedais)
        esperado.add ("pedal:" + info.id + " = " + info.nome + " (liga/desliga) [modo]");
    esperado.add (u ("# PRESETS (um botão para cada preset)"));
    for (auto* nome : { "Ensaio", "Show 2", "Show 10" })
        esperado.add (u ("preset:=") + nome + u (" = Abrir o preset “") + nome + u ("”"));

    EXPECT_EQ (descrever(), esperado);
    EXPECT_EQ (painel->linhas.size(), 4 + 2 + p.catalogo.pedais.size() + 3);
    EXPECT_NE (linha ("pedal:latencia300"), nullptr);
    EXPECT_EQ (linha ("pedal:amp-a"), nullptr); // amplifiers have their own rows
    EXPECT_EQ (painel->numPresetsLista, 3);
    EXPECT_EQ (painel->numPedaisLista, p.catalogo.pedais.size());

    // Unbound rows: "Aprender", nothing to clear, the mode box disabled.
    auto* l = linha ("bypass");
    EXPECT_EQ (l->botaoAprender.getButtonText(), "Aprender");
    EXPECT_FALSE (l->botaoLimpar.isEnabled());
    EXPECT_FALSE (l->seletorModo.isEnabled());
    EXPECT_EQ (l->seletorModo.getSelectedId(), 1);
}

TEST_F (Painel, SemPresetsTerminaNoCabecalho)
{
    abrir();
    EXPECT_EQ (descrever()[descrever().size() - 1], u ("# PRESETS (um botão para cada preset)"));
}

TEST_F (Painel, DoisAmpsNomeiamOEsquerdo)
{
    b.amp (0, "amp-a");
    b.amp (1, "amp-b");
    abrir();
    EXPECT_EQ (linha ("amp:0")->rotulo, "Amplificador L (liga/desliga)");
}

TEST_F (Painel, AprenderComecaEOSegundoCancela)
{
    abrir();
    auto* tap = linha ("tap");
    auto* bypass = linha ("bypass");

    teste::clicar (tap->botaoAprender);
    EXPECT_EQ (p.aprendendo, "tap");
    EXPECT_EQ (tap->botaoAprender.getButtonText(), u ("aguardando…"));
    EXPECT_EQ (tap->botaoAprender.findColour (juce::TextButton::textColourOffId), juce::Colour (0xffffb43c));

    // Another row takes the learn over.
    teste::clicar (bypass->botaoAprender);
    EXPECT_EQ (p.aprendendo, "bypass");
    EXPECT_EQ (tap->botaoAprender.getButtonText(), "Aprender");
    EXPECT_EQ (tap->botaoAprender.findColour (juce::TextButton::textColourOffId), juce::Colour (0xffe9e4da));

    // The learning row's second press cancels.
    teste::clicar (bypass->botaoAprender);
    EXPECT_TRUE (p.aprendendo.isEmpty());
    EXPECT_EQ (bypass->botaoAprender.getButtonText(), "Aprender");
    EXPECT_TRUE (p.mapaMidi.mapeamentos.empty());
}

TEST_F (Painel, CcAprendidoApareceNaLinha)
{
    abrir();
    auto* l = linha ("pedal:tap");
    ASSERT_NE (l, nullptr);

    teste::clicar (l->botaoAprender);
    teste::tocarMidi (p, { juce::MidiMessage::controllerEvent (2, 20, 0),     // a release first: ignored
                           juce::MidiMessage::controllerEvent (2, 20, 127) });

    EXPECT_TRUE (p.aprendendo.isEmpty());
    ASSERT_NE (l->primeiraLigacao(), nullptr);
    EXPECT_EQ (l->primeiraLigacao()->gatilho, (GatilhoMidi { 1, 2, 20 }));
    EXPECT_EQ (l->botaoAprender.getButtonText(), "Aprender");
    EXPECT_TRUE (l->botaoLimpar.isEnabled());
    EXPECT_TRUE (l->seletorModo.isEnabled());
    ASSERT_EQ (arquivoDoMapa().mapeamentos.size(), 1u);
    EXPECT_EQ (arquivoDoMapa().mapeamentos[0].acao, "pedal:tap");

    // Drawn: the trigger's text in amber in the trigger column; an unbound
    // row has no amber there.
    const int t = l->getWidth() - 388, nw = t * 6 / 10;
    const juce::Rectangle<int> coluna (8 + nw, 0, t - nw, l->getHeight());
    EXPECT_TRUE (teste::temCor (teste::retratar (*l), coluna, juce::Colour (0xffffb43c), 40));
    EXPECT_FALSE (teste::temCor (teste::retratar (*linha ("bypass")), coluna, juce::Colour (0xffffb43c), 40));
}

TEST_F (Painel, LimparTiraTodasAsLigacoesDaAcao)
{
    auto& ms = p.mapaMidi.mapeamentos;
    ms.push_back ({ "tap", { 1, 1, 7 }, false });
    ms.push_back ({ "bypass", { 1, 1, 8 }, true });
    ms.push_back ({ "tap", { 2, 1, 40 }, false });
    abrir();

    auto* tap = linha ("tap");
    EXPECT_EQ (tap->primeiraLigacao()->gatilho, (GatilhoMidi { 1, 1, 7 })); // the first one shows
    teste::clicar (tap->botaoLimpar);

    ASSERT_EQ (ms.size(), 1u);
    EXPECT_EQ (ms[0].acao, "bypass");
    EXPECT_FALSE (tap->botaoLimpar.isEnabled());
    const auto salvo = arquivoDoMapa();
    ASSERT_EQ (salvo.mapeamentos.size(), 1u);
    EXPECT_EQ (salvo.mapeamentos[0].acao, "bypass");
}

TEST_F (Painel, ModoValeParaTodasAsLigacoesDaAcao)
{
    auto& ms = p.mapaMidi.mapeamentos;
    ms.push_back ({ "pedal:mono", { 1, 1, 1 }, false });
    ms.push_back ({ "bypass", { 1, 1, 2 }, false });
    ms.push_back ({ "pedal:mono", { 1, 1, 3 }, false });
    abrir();

    auto* l = linha ("pedal:mono");
    l->seletorModo.setSelectedId (2, juce::sendNotificationSync);
    EXPECT_TRUE (ms[0].seguir);
    EXPECT_FALSE (ms[1].seguir);
    EXPECT_TRUE (ms[2].seguir);
    const auto salvo = arquivoDoMapa();
    EXPECT_TRUE (salvo.mapeamentos[0].seguir && salvo.mapeamentos[2].seguir);
    EXPECT_FALSE (salvo.mapeamentos[1].seguir);

    l->seletorModo.setSelectedId (1, juce::sendNotificationSync);
    EXPECT_FALSE (ms[0].seguir || ms[2].seguir);
    EXPECT_EQ (l->seletorModo.getSelectedId(), 1);
}

TEST_F (Painel, ProgramChangeEscreveOArquivo)
{
    abrir();
    EXPECT_TRUE (painel->chavePC.getToggleState());
    EXPECT_EQ (painel->seletorCanal.getText(), "qualquer canal");

    teste::clicar (painel->chavePC);
    EXPECT_FALSE (p.mapaMidi.pcTrocaPreset);
    EXPECT_FALSE (arquivoDoMapa().pcTrocaPreset);
    EXPECT_FALSE (painel->seletorCanal.isEnabled());

    teste::clicar (painel->chavePC);
    EXPECT_TRUE (arquivoDoMapa().pcTrocaPreset);
    EXPECT_TRUE (painel->seletorCanal.isEnabled());

    painel->seletorCanal.setSelectedId (4, juce::sendNotificationSync);
    EXPECT_EQ (p.mapaMidi.canalPC, 3);
    EXPECT_EQ (arquivoDoMapa().canalPC, 3);
    EXPECT_TRUE (arquivoDoMapa().pcTrocaPreset);

    // Switched off, the box keeps showing the stored channel.
    teste::clicar (painel->chavePC);
    EXPECT_EQ (painel->seletorCanal.getText(), "canal 3");

    // A hand-edited channel out of range: nothing selected; choosing repairs it.
    p.mapaMidi.canalPC = 40;
    painel->atualizar();
    EXPECT_EQ (painel->seletorCanal.getSelectedId(), 0);
    EXPECT_TRUE (painel->seletorCanal.getText().isEmpty());
    painel->seletorCanal.setSelectedId (1, juce::sendNotificationSync);
    EXPECT_EQ (arquivoDoMapa().canalPC, 0);
}

// A preset saved while the panel is open, then a row's own button: the
// refresh that follows the click finds a longer list. The row must outlive
// its click; the new row comes on the next turn of the message loop.
TEST_F (Painel, PresetNovoEBotaoDeUmaLinha)
{
    teste::escreverPreset (p, "A");
    p.mapaMidi.mapeamentos.push_back ({ "tap", { 1, 1, 7 }, false });
    abrir();
    teste::escreverPreset (p, "B");

    juce::Component::SafePointer<PainelMidi::Linha> tap (linha ("tap"));
    tap->botaoLimpar.onClick(); // as the button calls it
    EXPECT_NE (tap, nullptr) << "row deleted inside its own click";
    EXPECT_EQ (linha ("preset:=B"), nullptr);

    teste::bombear (20);
    EXPECT_NE (linha ("preset:=B"), nullptr);
    EXPECT_TRUE (p.mapaMidi.mapeamentos.empty());

    // The same through every row button and the framework's own click.
    for (auto* nome : { "C", "D", "E" })
    {
        teste::escreverPreset (p, nome);
        auto* l = linha ("preset:=A");
        switch (nome[0])
        {
            case 'C': teste::clicar (l->botaoAprender); break;
            case 'D': p.mapaMidi.mapeamentos.push_back ({ "pedal:mono", { 1, 1, 9 }, false });
                      painel->atualizar(); teste::bombear (20);
                      linha ("pedal:mono")->seletorModo.setSelectedId (2, juce::sendNotificationSync); break;
            default:  teste::clicar (linha ("pedal:mono")->botaoLimpar); break;
        }
        teste::bombear (20);
        EXPECT_NE (linha ("preset:=" + juce::String (nome)), nullptr) << nome;
    }
    EXPECT_EQ (p.aprendendo, "preset:=A");
    EXPECT_EQ (linha ("preset:=A")->botaoAprender.getButtonText(), u ("aguardando…"));
}

// Names, not only counts: a preset renamed outside the program, or a pedal
// whose name changed at a rescan, gets its new row.
TEST_F (Painel, NomesMudadosReconstroemALista)
{
    auto velho = teste::escreverPreset (p, "Velho");
    abrir();
    ASSERT_NE (linha ("preset:=Velho"), nullptr);

    ASSERT_TRUE (velho.moveFileTo (velho.getSiblingFile ("Novo.zirvano")));
    p.midiAlterado();
    teste::bombear (20);
    EXPECT_EQ (linha ("preset:=Velho"), nullptr);
    EXPECT_NE (linha ("preset:=Novo"), nullptr);

    p.catalogo.pedais.getReference (0).nome = "Renomeado";
    p.midiAlterado();
    teste::bombear (20);
    EXPECT_EQ (linha ("pedal:" + p.catalogo.pedais[0].id)->rotulo, "Renomeado (liga/desliga)");
}

TEST_F (Painel, Disposicao)
{
    abrir (1280, 684);
    EXPECT_EQ (painel->areaPainel(), juce::Rectangle<int> (210, 16, 860, 652));
    EXPECT_EQ (painel->botaoVoltar.getBounds(), juce::Rectangle<int> (220, 25, 160, 30));
    EXPECT_EQ (painel->seletorCanal.getBounds(), juce::Rectangle<int> (226 + 828 - 150, 110, 150, 26));
    EXPECT_EQ (painel->chavePC.getBounds(), juce::Rectangle<int> (226, 108, 678, 30));
    EXPECT_EQ (painel->areaNota, juce::Rectangle<int> (226, 138, 828, 34));
    EXPECT_EQ (painel->rolagem.getBounds(), juce::Rectangle<int> (226, 172, 828, 684 - 56 - 172));
    const int lw = 828 - painel->rolagem.getScrollBarThickness();
    EXPECT_EQ (painel->itensLista[0]->getBounds(), juce::Rectangle<int> (0, 0, lw, 34));
    EXPECT_EQ (painel->itensLista[1]->getBounds(), juce::Rectangle<int> (0, 34, lw, 38));
    EXPECT_EQ (painel->lista.getHeight(), 4 * 34 + (painel->itensLista.size() - 4) * 38 + 8);

    // Narrow: 20-px margins; odd widths: an 861-px box; short: no room.
    struct Caso { int w, h; juce::Rectangle<int> caixa; };
    for (auto c : { Caso { 901, 600, { 20, 16, 861, 568 } }, Caso { 700, 600, { 20, 16, 660, 568 } },
                    Caso { 1281, 600, { 210, 16, 861, 568 } }, Caso { 1282, 100, { 211, 16, 860, 68 } } })
    {
        painel->setSize (c.w, c.h);
        EXPECT_EQ (painel->areaPainel(), c.caixa) << c.w << "x" << c.h;
    }
    EXPECT_EQ (painel->chavePC.getHeight(), 0);
    EXPECT_EQ (painel->areaNota.getHeight(), 0);
    EXPECT_EQ (painel->rolagem.getHeight(), 0);

    // A row: Limpar 64, gap 6, the mode box 190, gap 6, Aprender 100.
    auto* l = linha ("bypass");
    l->setSize (800, 38);
    EXPECT_EQ (l->botaoLimpar.getBounds(), juce::Rectangle<int> (732, 4, 64, 30));
    EXPECT_EQ (l->seletorModo.getBounds(), juce::Rectangle<int> (536, 4, 190, 30));
    EXPECT_EQ (l->botaoAprender.getBounds(), juce::Rectangle<int> (430, 4, 100, 30));
    auto* t = linha ("tap");
    t->setSize (800, 38);
    EXPECT_EQ (t->botaoAprender.getBounds(), juce::Rectangle<int> (620, 4, 100, 30));
}

TEST_F (Painel, FecharPeloBotaoOuForaDaCaixa)
{
    abrir (1280, 684);
    int pedidos = 0;
    painel->aoFechar = [&] { ++pedidos; };

    teste::clicar (painel->botaoVoltar);
    EXPECT_EQ (pedidos, 1);

    auto clique = [&] (int x, int y) {
        painel->mouseDown (teste::eventoMouse (*painel, { (float) x, (float) y }, {}, juce::Time::getCurrentTime()));
    };
    clique (209, 300); // left of the box
    clique (210, 16);  // its top-left corner is inside
    clique (640, 400);
    clique (1070, 300); // its right edge is outside
    clique (600, 668);  // its bottom edge too
    EXPECT_EQ (pedidos, 4);
}

TEST_F (Painel, NotaDosPedaisComMidi)
{
    abrir();
    const auto* midi = p.catalogo.porId ("midi");
    ASSERT_NE (midi, nullptr);
    ASSERT_TRUE (midi->midi);
    EXPECT_TRUE (painel->notaMidi().startsWith (midi->nome + u (" recebe o MIDI que o board não usa:")));

    for (auto& info : p.catalogo.pedais)
        info.midi = false;
    EXPECT_TRUE (painel->notaMidi().isEmpty());

    for (int i : { 0, 1, 2 })
        p.catalogo.pedais.getReference (i).midi = true;
    const auto& ps = p.catalogo.pedais;
    EXPECT_TRUE (painel->notaMidi().startsWith (ps[0].nome + ", " + ps[1].nome + " e " + ps[2].nome + " recebem o MIDI"));
    EXPECT_TRUE (painel->notaMidi().endsWith (u ("ponha o PC do board num canal e o do pedal em outro).")));
}
