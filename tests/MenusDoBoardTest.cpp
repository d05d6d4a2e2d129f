// The pedal and amplifier menus, built from a board of real fixture pedals and
// read back as tables; then every choice carried out, and choices that come
// after the board changed under the open menu.

#include "Ambiente.h"
#include "ApoioBoard.h"
#include "BoardView.h"
#include "SeguidorDoBoard.h"
#include "Hospedagem.h"
#include "LinhasDeMenu.h"
#include "MenuDoAmp.h"
#include "MenuNoMouse.h"

#include <gtest/gtest.h>

using teste::cabecalho;
using teste::idsDoBoard;
using teste::item;
using teste::linhas;
using teste::separador;
using Tabela = std::vector<teste::LinhaDeMenu>;

namespace
{
struct Menus : testing::Test
{
    void SetUp() override
    {
        p.catalogo.procurarNasPastas ({ teste::pastaPedais().getChildFile ("bons") });
        ASSERT_NE (p.catalogo.porId ("amp-a"), nullptr);
        v.setSize (1280, 746);
        v.atualizar();
        v.abrirPedal = [this] (Slot* s) { abertos.push_back (s); };
        v.repintarTudo = [this] { ++repinturas; };
    }

    void montar (std::initializer_list<const char*> ids)
    {
        for (auto* id : ids)
            p.colocarNoBoard (id, (int) p.cadeia.size());
        for (auto& s : p.cadeia)
            ASSERT_NE (s->instancia, nullptr) << s->id << ": " << s->erro;
        seguidor.avisos = 0;
    }

    Tabela menuDo (int i) { return linhas (v.montarMenuDoPedal (i)); }

    // The pedal menu's fixed rows around its path entries.
    static Tabela esperado (bool instancia, bool ligado, bool primeiro, bool ultimo, int caminho)
    {
        Tabela t { item (1, "Abrir grande", instancia), item (2, ligado ? "Desligar" : "Ligar"), separador(),
                   item (3, "Mover para o início", ! primeiro), item (4, "Mover para o fim", ! ultimo), separador(),
                   item (5, "Devolver à biblioteca") };
        if (caminho >= 0)
        {
            t.push_back (separador());
            t.push_back (item (7, "Caminho A (entre o Vorna e a Quenda)", true, caminho == 0));
            t.push_back (item (8, "Caminho B (entre o Vorna e a Quenda)", true, caminho == 1));
        }
        t.push_back (separador());
        t.push_back (item (6, "MIDI: aprender liga/desliga deste pedal"));
        return t;
    }

    ZirvanoProcessor p;
    BoardView v { p };
    teste::SeguidorDoBoard seguidor { p, v };
    std::vector<Slot*> abertos;
    int repinturas = 0;
};

// A board slot or amplifier for an id no bundle provides (the board came
// from another computer).
void semPlugin (ZirvanoProcessor& p, const char* tipo, const char* id, const char* nome, int vaga = -1)
{
    auto arvore = p.montarArvore (false);
    juce::ValueTree filho (tipo);
    filho.setProperty ("id", id, nullptr);
    filho.setProperty ("nome", nome, nullptr);
    filho.setProperty ("ligado", true, nullptr);
    if (vaga >= 0)
        filho.setProperty ("vaga", vaga, nullptr);
    arvore.appendChild (filho, nullptr);
    p.aplicarEstado (arvore, false);
}
} // namespace

//==============================================================================
TEST_F (Menus, MenuDoPedalComoTabela)
{
    montar ({ "estereo", "divisor", "mono", "tap", "juncao", "midi" });
    p.definirCaminho (2, 1);       // mono on path B
    p.cadeia[3]->ligado = false;   // tap, on path A, switched off

    EXPECT_EQ (menuDo (0), esperado (true, true, true, false, -1));   // first, before the splitter
    EXPECT_EQ (menuDo (1), esperado (true, true, false, false, -1));  // the splitter itself
    EXPECT_EQ (menuDo (2), esperado (true, true, false, false, 1));   // path B ticked
    EXPECT_EQ (menuDo (3), esperado (true, false, false, false, 0));  // path A ticked, "Ligar"
    EXPECT_EQ (menuDo (4), esperado (true, true, false, false, -1));  // the merger itself
    EXPECT_EQ (menuDo (5), esperado (true, true, false, true, -1));   // last, after the merger

    // Out of range: an empty menu.
    EXPECT_TRUE (menuDo (6).empty());
    EXPECT_TRUE (menuDo (-1).empty());
}

TEST_F (Menus, UmPedalSoENaoInstalado)
{
    montar ({ "mono" });
    EXPECT_EQ (menuDo (0), esperado (true, true, true, true, -1));

    // A pedal this computer does not have cannot be opened big.
    semPlugin (p, "Pedal", "fuzz-raro", "Fuzz Raro");
    ASSERT_EQ (idsDoBoard (p), (juce::StringArray { "mono", "fuzz-raro" }));
    EXPECT_EQ (menuDo (1), esperado (false, true, false, true, -1));
}

TEST_F (Menus, CadaEscolhaDoMenuDoPedal)
{
    montar ({ "estereo", "divisor", "mono", "tap", "juncao" });
    auto escolher = [this] (const char* id, int r)
    {
        for (auto& s : p.cadeia)
            if (s->id == id)
                return v.escolherNoMenuDoPedal (s.get(), id, r);
        FAIL() << id;
    };

    escolher ("mono", 1);
    ASSERT_EQ (abertos.size(), 1u);
    EXPECT_EQ (abertos[0], p.cadeia[2].get());

    escolher ("mono", 2);
    EXPECT_FALSE (p.cadeia[2]->ligado.load());
    EXPECT_EQ (repinturas, 1);
    escolher ("mono", 2);
    EXPECT_TRUE (p.cadeia[2]->ligado.load());

    escolher ("mono", 8);
    EXPECT_EQ (p.caminhoDe (2), 1);
    escolher ("mono", 7);
    EXPECT_EQ (p.caminhoDe (2), 0);

    escolher ("tap", 3);
    EXPECT_EQ (idsDoBoard (p), (juce::StringArray { "tap", "estereo", "divisor", "mono", "juncao" }));
    escolher ("estereo", 4);
    EXPECT_EQ (idsDoBoard (p), (juce::StringArray { "tap", "divisor", "mono", "juncao", "estereo" }));

    escolher ("divisor", 6);
    EXPECT_EQ (p.aprendendo, "pedal:divisor");
    p.aprenderMidi ({});

    escolher ("juncao", 5);
    EXPECT_EQ (idsDoBoard (p), (juce::StringArray { "tap", "divisor", "mono", "estereo" }));
    EXPECT_EQ (p.gaveta.count ("juncao"), 1u);

    // The view followed every change.
    ASSERT_EQ (v.itens.size(), p.cadeia.size());
    for (size_t i = 0; i < p.cadeia.size(); ++i)
        EXPECT_EQ (v.itens[i].slot, p.cadeia[i].get());

    // Dismissed, or an id the menu does not have: nothing.
    const int antes = seguidor.avisos;
    for (int r : { 0, -1, 9, 42, 99, 100 })
        escolher ("mono", r);
    EXPECT_EQ (seguidor.avisos, antes);
    EXPECT_TRUE (p.cadeia[2]->ligado.load());
    EXPECT_EQ (abertos.size(), 1u);
}

TEST_F (Menus, EscolhaDepoisQueOPedalSaiuEIgnorada)
{
    montar ({ "estereo", "mono", "tap" });
    Slot* tap = p.cadeia[2].get();

    // The menu of tap is open when MIDI (here, the engine directly) puts tap
    // back into the drawer.
    p.guardarNaGaveta (2);
    const int avisos = seguidor.avisos;
    for (int r = 1; r <= 8; ++r)
        v.escolherNoMenuDoPedal (tap, "tap", r);
    EXPECT_EQ (idsDoBoard (p), (juce::StringArray { "estereo", "mono" }));
    EXPECT_EQ (seguidor.avisos, avisos);
    EXPECT_TRUE (abertos.empty());
    EXPECT_TRUE (p.aprendendo.isEmpty());

    // A slot made since at the very address the menu holds is another
    // pedal: the held id tells them apart.
    Slot* mono = p.cadeia[1].get();
    for (int r = 1; r <= 8; ++r)
        v.escolherNoMenuDoPedal (mono, "tap", r);
    EXPECT_EQ (idsDoBoard (p), (juce::StringArray { "estereo", "mono" }));
    EXPECT_TRUE (mono->ligado.load());
    EXPECT_EQ (seguidor.avisos, avisos);
    EXPECT_TRUE (abertos.empty());

    // Still on the board, somewhere else: the choice follows it.
    p.mover (1, 0);
    v.escolherNoMenuDoPedal (mono, "mono", 4);
    EXPECT_EQ (idsDoBoard (p), (juce::StringArray { "estereo", "mono" }));
}

//==============================================================================
TEST_F (Menus, MenuDoAmpComoTabela)
{
    const char* const semSegundo = "Sem o 2º amplificador (volta a mono)";
    const char* const direito = "Amplificador R (estéreo: recebe o canal direito)";

    // Nothing in either position.
    EXPECT_EQ (linhas (montarMenuDoAmp (p, 0).menu),
               (Tabela { item (1, "Abrir", false), item (2, "Ligar", false), separador(), cabecalho ("Amplificador"),
                         item (100, "Amp A"), item (101, "Amp B"), item (3, "Sem amplificador", false, true), separador(),
                         item (4, "MIDI: aprender liga/desliga deste amp", false) }));
    EXPECT_EQ (linhas (montarMenuDoAmp (p, 1).menu),
               (Tabela { item (1, "Abrir", false), item (2, "Ligar", false), separador(), cabecalho (direito),
                         item (100, "Amp A"), item (101, "Amp B"), item (3, semSegundo, false, true), separador(),
                         item (4, "MIDI: aprender liga/desliga deste amp", false) }));

    // Both positions taken; the right one switched off.
    p.escolherAmp (0, "amp-a");
    p.escolherAmp (1, "amp-b");
    p.vagasAmp[1]->ligado = false;
    EXPECT_EQ (linhas (montarMenuDoAmp (p, 0).menu),
               (Tabela { item (1, "Abrir"), item (2, "Desligar"), separador(), cabecalho ("Amplificador L"),
                         item (100, "Amp A", true, true), item (101, "Amp B"), item (3, "Sem amplificador"), separador(),
                         item (4, "MIDI: aprender liga/desliga deste amp") }));
    EXPECT_EQ (linhas (montarMenuDoAmp (p, 1).menu),
               (Tabela { item (1, "Abrir"), item (2, "Ligar"), separador(), cabecalho (direito), item (100, "Amp A"),
                         item (101, "Amp B", true, true), item (3, semSegundo), separador(),
                         item (4, "MIDI: aprender liga/desliga deste amp") }));

    // What the menu keeps for its choices.
    const auto escolhas = montarMenuDoAmp (p, 1).escolhas;
    EXPECT_EQ (escolhas.posicao, 1);
    EXPECT_EQ (escolhas.idNaVaga, "amp-b");
    EXPECT_EQ (escolhas.idsDosAmps, (juce::StringArray { "amp-a", "amp-b" }));
}

TEST_F (Menus, AmpNaoInstaladoENenhumInstalado)
{
    // An amplifier saved on another computer: listed, ticked and disabled,
    // beside the installed ones; it cannot be opened but can be switched.
    semPlugin (p, "Amp", "amp-vintage", "Amp Vintage", 0);
    ASSERT_NE (p.vagasAmp[0], nullptr);
    EXPECT_EQ (linhas (montarMenuDoAmp (p, 0).menu),
               (Tabela { item (1, "Abrir", false), item (2, "Desligar"), separador(), cabecalho ("Amplificador"),
                         item (100, "Amp A"), item (101, "Amp B"), item (99, "Amp Vintage (não instalado)", false, true),
                         item (3, "Sem amplificador"), separador(), item (4, "MIDI: aprender liga/desliga deste amp") }));

    // No amplifier installed at all.
    p.catalogo.amps.clear();
    EXPECT_EQ (linhas (montarMenuDoAmp (p, 0).menu),
               (Tabela { item (1, "Abrir", false), item (2, "Desligar"), separador(), cabecalho ("Amplificador"),
                         item (99, "Amp Vintage (não instalado)", false, true),
                         item (98, "nenhum amplificador instalado", false), item (3, "Sem amplificador"), separador(),
                         item (4, "MIDI: aprender liga/desliga deste amp") }));
    EXPECT_EQ (linhas (montarMenuDoAmp (p, 1).menu),
               (Tabela { item (1, "Abrir", false), item (2, "Ligar", false), separador(),
                         cabecalho ("Amplificador R (estéreo: recebe o canal direito)"),
                         item (98, "nenhum amplificador instalado", false),
                         item (3, "Sem o 2º amplificador (volta a mono)", false, true), separador(),
                         item (4, "MIDI: aprender liga/desliga deste amp", false) }));
}

TEST_F (Menus, CadaEscolhaDoMenuDoAmp)
{
    std::vector<Slot*> abertosAmp;
    int repintadas = 0;
    auto abrir = [&] (Slot* s) { abertosAmp.push_back (s); };
    auto repintar = [&] { ++repintadas; };
    auto escolher = [&] (int posicao, int r) { escolherNoMenuDoAmp (p, montarMenuDoAmp (p, posicao).escolhas, r, abrir, repintar); };

    escolher (0, 101);
    ASSERT_NE (p.vagasAmp[0], nullptr);
    EXPECT_EQ (p.vagasAmp[0]->id, "amp-b");
    escolher (1, 100);
    ASSERT_NE (p.vagasAmp[1], nullptr);
    EXPECT_EQ (p.vagasAmp[1]->id, "amp-a");

    escolher (1, 1);
    ASSERT_EQ (abertosAmp.size(), 1u);
    EXPECT_EQ (abertosAmp[0], p.vagasAmp[1].get());

    escolher (1, 2);
    EXPECT_FALSE (p.vagasAmp[1]->ligado.load());
    EXPECT_EQ (repintadas, 1);

    escolher (1, 4);
    EXPECT_EQ (p.aprendendo, "amp:1");
    p.aprenderMidi ({});

    // Back to mono: the right amplifier's settings go to the drawer.
    escolher (1, 3);
    EXPECT_EQ (p.vagasAmp[1], nullptr);
    EXPECT_EQ (p.gaveta.count ("amp-a#2"), 1u);

    // An empty position: opening and switching find nothing; the disabled
    // entries do nothing.
    const int avisos = seguidor.avisos;
    for (int r : { 0, 1, 2, 98, 99, 102, 5000 })
        escolher (1, r);
    EXPECT_EQ (abertosAmp.size(), 1u);
    EXPECT_EQ (repintadas, 1);
    EXPECT_EQ (seguidor.avisos, avisos);
    EXPECT_EQ (p.vagasAmp[1], nullptr);
}

TEST_F (Menus, EscolhaDoAmpDepoisQueOBoardMudou)
{
    p.escolherAmp (0, "amp-a");
    const auto menu = montarMenuDoAmp (p, 0);
    std::vector<Slot*> abertosAmp;
    auto abrir = [&] (Slot* s) { abertosAmp.push_back (s); };

    // While the menu is open a rescan finds a new amplifier that sorts
    // first: the entry that showed "Amp B" still chooses Amp B.
    p.catalogo.amps.insert (0, teste::registro ("amp-novo", true));
    escolherNoMenuDoAmp (p, menu.escolhas, 101, abrir, {});
    ASSERT_NE (p.vagasAmp[0], nullptr);
    EXPECT_EQ (p.vagasAmp[0]->id, "amp-b");

    // Amp A is uninstalled while the menu is open: its entry chooses
    // nothing rather than whatever sits in its place now.
    p.catalogo.amps.removeIf ([] (const PedalInfo& i) { return i.id == "amp-a"; });
    escolherNoMenuDoAmp (p, menu.escolhas, 100, abrir, {});
    EXPECT_EQ (p.vagasAmp[0]->id, "amp-b");

    // The menu was built over Amp A; Amp B is there now: opening and
    // switching do not reach the other amplifier.
    escolherNoMenuDoAmp (p, menu.escolhas, 1, abrir, {});
    escolherNoMenuDoAmp (p, menu.escolhas, 2, abrir, {});
    EXPECT_TRUE (abertosAmp.empty());
    EXPECT_TRUE (p.vagasAmp[0]->ligado.load());
}

//==============================================================================
TEST (CliqueDeMenu, BotaoDireitoOuControl)
{
    using M = juce::ModifierKeys;
    EXPECT_TRUE (cliqueDeMenu (M (M::rightButtonModifier)));
    EXPECT_TRUE (cliqueDeMenu (M (M::leftButtonModifier | M::ctrlModifier)));
    EXPECT_TRUE (cliqueDeMenu (M (M::rightButtonModifier | M::shiftModifier)));
    EXPECT_FALSE (cliqueDeMenu (M (M::leftButtonModifier)));
    EXPECT_FALSE (cliqueDeMenu (M (M::leftButtonModifier | M::shiftModifier)));
    EXPECT_FALSE (cliqueDeMenu (M (M::leftButtonModifier | M::altModifier)));
}
