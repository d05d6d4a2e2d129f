// Board edits and the drawer: what each edit does to the chain, the
// amplifier positions and the drawer, what it refuses, and what it announces.

#include "ApoioBoard.h"
#include "PluginFalso.h"

#include <gtest/gtest.h>

using teste::bytes;
using teste::idsDoBoard;

namespace
{
// A processor whose board holds not-installed pedals with these ids.
void montarBoard (ZirvanoProcessor& p, const juce::StringArray& ids)
{
    for (auto& id : ids)
        p.cadeia.push_back (teste::slotSemPlugin (id));
    p.publicar();
}
} // namespace

TEST (Edicao, ColocarNoBoardPosicoesERecusas)
{
    ZirvanoProcessor p;
    p.catalogo.amps.add (teste::registro ("ampx", true));
    montarBoard (p, { "a", "b", "c" });
    teste::OuvinteContador ouvinte (p);

    struct Caso { const char* id; int indice; juce::StringArray depois; int avisos; };
    const Caso casos[] = {
        { "x", -5, { "x", "a", "b", "c" }, 1 },
        { "y", 99, { "x", "a", "b", "c", "y" }, 1 },
        { "z", 2, { "x", "a", "z", "b", "c", "y" }, 1 },
        { "a", 0, { "x", "a", "z", "b", "c", "y" }, 0 },    // already on the board
        { "ampx", 0, { "x", "a", "z", "b", "c", "y" }, 0 }, // an amplifier
    };

    for (auto& c : casos)
    {
        ouvinte.zerar();
        p.colocarNoBoard (c.id, c.indice);
        EXPECT_EQ (idsDoBoard (p), c.depois) << c.id;
        EXPECT_EQ (ouvinte.board, c.avisos) << c.id;
        EXPECT_TRUE (ouvinte.saindo.empty()) << c.id;
    }

    // An id the catalogue does not know: a slot named after it, not
    // installed, with no error, switched on, and in the audio snapshot.
    const auto& novo = *p.cadeia[0];
    EXPECT_EQ (novo.nome, "x");
    EXPECT_EQ (novo.instancia, nullptr);
    EXPECT_TRUE (novo.erro.isEmpty());
    EXPECT_TRUE (novo.ligado.load());
    ASSERT_EQ (p.ordemAudio.size(), p.cadeia.size());
    for (size_t i = 0; i < p.cadeia.size(); ++i)
        EXPECT_EQ (p.ordemAudio[i], p.cadeia[i].get());
}

TEST (Edicao, GavetaDevolveOsBytesExatos)
{
    ZirvanoProcessor p;
    const auto ajustes = bytes ({ 0, 1, 2, 250, 255, 7 });
    teste::PluginFalso* plugin = nullptr;
    p.cadeia.push_back (teste::slotSemPlugin ("antes"));
    p.cadeia.push_back (teste::slotFalso ("eco", ajustes, &plugin));
    p.publicar();
    teste::OuvinteContador ouvinte (p);

    // The settings change while the pedal is on the board; the drawer keeps
    // what the plug-in says now.
    const auto mexido = bytes ({ 9, 8, 7 });
    plugin->estado = mexido;
    auto* saindo = p.cadeia[1].get();

    p.guardarNaGaveta (1);
    EXPECT_EQ (idsDoBoard (p), juce::StringArray { "antes" });
    ASSERT_EQ (ouvinte.saindo.size(), 1u);
    EXPECT_EQ (ouvinte.saindo[0], saindo);
    EXPECT_EQ (ouvinte.board, 1);
    ASSERT_EQ (p.gaveta.count ("eco"), 1u);
    EXPECT_EQ (p.gaveta["eco"], mexido);
    EXPECT_EQ (p.ordemAudio.size(), 1u);

    // Placed again: the new slot starts from exactly those bytes (here it
    // has no plug-in, so they stay as its saved state) and the entry goes.
    ouvinte.zerar();
    p.colocarNoBoard ("eco", 0);
    EXPECT_EQ (idsDoBoard (p), (juce::StringArray { "eco", "antes" }));
    EXPECT_EQ (p.cadeia[0]->estado, mexido);
    EXPECT_EQ (p.gaveta.count ("eco"), 0u);
    EXPECT_EQ (ouvinte.board, 1);

    // A slot without plug-in returns the state it was made with.
    ouvinte.zerar();
    p.guardarNaGaveta (0);
    EXPECT_EQ (p.gaveta["eco"], mexido);

    // Out of range: nothing, not even a notification.
    ouvinte.zerar();
    p.guardarNaGaveta (-1);
    p.guardarNaGaveta (1);
    EXPECT_EQ (idsDoBoard (p), juce::StringArray { "antes" });
    EXPECT_EQ (ouvinte.board, 0);
    EXPECT_TRUE (ouvinte.saindo.empty());
}

TEST (Edicao, MoverTabela)
{
    struct Caso { int de, para; juce::StringArray depois; int avisos; };
    const Caso casos[] = {
        { 0, 99, { "b", "c", "d", "a" }, 1 },
        { 2, -1, { "c", "a", "b", "d" }, 1 },
        { 1, 2, { "a", "c", "b", "d" }, 1 },
        { 3, 0, { "d", "a", "b", "c" }, 1 },
        { 4, 0, { "a", "b", "c", "d" }, 0 },
        { -1, 2, { "a", "b", "c", "d" }, 0 },
        { 1, 1, { "a", "b", "c", "d" }, 0 },
        { 3, 50, { "a", "b", "c", "d" }, 0 }, // already last
    };

    for (auto& c : casos)
    {
        ZirvanoProcessor p;
        montarBoard (p, { "a", "b", "c", "d" });
        p.cadeia[(size_t) juce::jlimit (0, 3, c.de)]->caminho = 1;
        p.cadeia[(size_t) juce::jlimit (0, 3, c.de)]->ligado = false;
        auto* movido = p.cadeia[(size_t) juce::jlimit (0, 3, c.de)].get();
        teste::OuvinteContador ouvinte (p);

        p.mover (c.de, c.para);
        EXPECT_EQ (idsDoBoard (p), c.depois) << c.de << " -> " << c.para;
        EXPECT_EQ (ouvinte.board, c.avisos) << c.de << " -> " << c.para;
        EXPECT_TRUE (ouvinte.saindo.empty());

        // The same slot, with its path and switch.
        EXPECT_EQ (movido->caminho.load(), 1);
        EXPECT_FALSE (movido->ligado.load());
        ASSERT_EQ (p.ordemAudio.size(), 4u);
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ (p.ordemAudio[i], p.cadeia[i].get());
    }
}

TEST (Edicao, CaminhosEntreDivisorEJuncao)
{
    ZirvanoProcessor p;
    p.catalogo.pedais.add (teste::registro ("div", false, 1));
    p.catalogo.pedais.add (teste::registro ("junc", false, 2));

    for (auto* id : { "p1", "div", "p2", "p3", "junc", "p4" })
        p.colocarNoBoard (id, 99);
    ASSERT_EQ (p.cadeia[1]->roteamento, 1);
    ASSERT_EQ (p.cadeia[4]->roteamento, 2);

    teste::OuvinteContador ouvinte (p);

    p.definirCaminho (3, 7);
    EXPECT_EQ (ouvinte.board, 1);
    p.definirCaminho (2, -1);
    p.definirCaminho (5, 1); // stored, though p4 is on no path
    EXPECT_EQ (ouvinte.board, 3);

    const int esperado[] = { -1, -1, 0, 1, -1, -1 };
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ (p.caminhoDe (i), esperado[i]) << i;
    EXPECT_EQ (p.cadeia[5]->caminho.load(), 1);
    EXPECT_EQ (p.caminhoDe (-1), -1);
    EXPECT_EQ (p.caminhoDe (6), -1);

    // Without the merger, p4 stands on the split's path too.
    p.guardarNaGaveta (4);
    EXPECT_EQ (p.caminhoDe (4), 1);

    ouvinte.zerar();
    p.definirCaminho (6, 1);
    p.definirCaminho (-1, 1);
    EXPECT_EQ (ouvinte.board, 0);

    // A pedal's path goes with it to the drawer: placed again, it is on A.
    p.guardarNaGaveta (3);
    p.colocarNoBoard ("p3", 3);
    EXPECT_EQ (p.caminhoDe (3), 0);
}

TEST (Edicao, EscolherAmpTabela)
{
    ZirvanoProcessor p;
    p.catalogo.pedais.add (teste::registro ("fuzz"));
    p.catalogo.amps.add (teste::registro ("ampx", true));
    p.catalogo.amps.add (teste::registro ("ampy", true));
    p.gaveta["ampx"] = bytes ({ 1 });
    p.gaveta["ampy#2"] = bytes ({ 2 });
    teste::OuvinteContador ouvinte (p);

    auto ids = [&] { return juce::StringArray { p.vagasAmp[0] != nullptr ? p.vagasAmp[0]->id : "-",
                                                p.vagasAmp[1] != nullptr ? p.vagasAmp[1]->id : "-" }; };

    // Refusals: a position that does not exist, a pedal, an unknown id.
    p.escolherAmp (2, "ampx");
    p.escolherAmp (-1, "ampx");
    p.escolherAmp (0, "fuzz");
    p.escolherAmp (0, "desconhecido");
    EXPECT_EQ (ids(), (juce::StringArray { "-", "-" }));
    EXPECT_EQ (ouvinte.board, 0);

    // Into an empty position: switched on, with its drawer settings.
    p.escolherAmp (0, "ampx");
    EXPECT_EQ (ids(), (juce::StringArray { "ampx", "-" }));
    EXPECT_TRUE (p.vagasAmp[0]->ligado.load());
    EXPECT_EQ (p.vagasAmp[0]->estado, bytes ({ 1 }));
    EXPECT_EQ (p.gaveta.count ("ampx"), 0u);
    EXPECT_EQ (p.ampAudio[0], p.vagasAmp[0].get());
    EXPECT_EQ (ouvinte.board, 1);

    // The same amplifier again: refused.
    p.escolherAmp (0, "ampx");
    EXPECT_EQ (ouvinte.board, 1);

    // Replacing a switched-off amplifier: the new one starts off, the old
    // one's settings go to the drawer under its id, and it is disposed of.
    p.vagasAmp[0]->ligado = false;
    auto* velho = p.vagasAmp[0].get();
    p.escolherAmp (0, "ampy");
    EXPECT_EQ (ids(), (juce::StringArray { "ampy", "-" }));
    EXPECT_FALSE (p.vagasAmp[0]->ligado.load());
    EXPECT_TRUE (p.vagasAmp[0]->estado.isEmpty()); // "ampy" alone is not in the drawer
    EXPECT_EQ (p.gaveta["ampx"], bytes ({ 1 }));
    ASSERT_EQ (ouvinte.saindo.size(), 1u);
    EXPECT_EQ (ouvinte.saindo[0], velho);
    EXPECT_EQ (ouvinte.board, 2);

    // The same model on the right: its own settings, under "#2".
    p.escolherAmp (1, "ampy");
    EXPECT_EQ (ids(), (juce::StringArray { "ampy", "ampy" }));
    EXPECT_TRUE (p.vagasAmp[1]->ligado.load());
    EXPECT_EQ (p.vagasAmp[1]->estado, bytes ({ 2 }));
    EXPECT_EQ (p.gaveta.count ("ampy#2"), 0u);
    EXPECT_NE (p.vagasAmp[0].get(), p.vagasAmp[1].get());

    // Emptying the right position stores it under "#2" again.
    p.vagasAmp[1]->estado = bytes ({ 3, 4 });
    p.escolherAmp (1, "");
    EXPECT_EQ (ids(), (juce::StringArray { "ampy", "-" }));
    EXPECT_EQ (p.gaveta["ampy#2"], bytes ({ 3, 4 }));
    EXPECT_EQ (p.gaveta.count ("ampy"), 0u);
    EXPECT_EQ (p.ampAudio[1], nullptr);
    EXPECT_EQ (ouvinte.board, 4);

    // Emptying an empty position changes nothing but still notifies.
    ouvinte.zerar();
    p.escolherAmp (1, "");
    EXPECT_EQ (ids(), (juce::StringArray { "ampy", "-" }));
    EXPECT_EQ (ouvinte.board, 1);
    EXPECT_TRUE (ouvinte.saindo.empty());
}
