// The board state tree: its two forms, how a tree is applied, the
// signature.

#include "ApoioBoard.h"
#include "leitura/EstadoBase64.h"
#include "PluginFalso.h"

#include <gtest/gtest.h>

using teste::bytes;
using teste::idsDoBoard;

namespace
{
juce::String xmlDe (const juce::ValueTree& arvore)
{
    return arvore.createXml()->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader());
}

// A board of two pedals (one on path B, switched off), a right amplifier,
// gains set, two drawer entries and a current preset.
void montarExemplo (ZirvanoProcessor& p)
{
    p.cadeia.push_back (teste::slotSemPlugin ("fuzz", bytes ({ 1, 2, 3 })));
    p.cadeia.push_back (teste::slotFalso ("eco", bytes ({ 0x41, 0x42, 0x43 }), nullptr, false));
    p.cadeia[1]->nome = "Eco";
    p.cadeia[1]->caminho = 1;
    p.vagasAmp[1] = teste::slotSemPlugin ("ampx", {}, true);
    p.publicar();

    p.gaveta["zeta"] = bytes ({ 255 });
    p.gaveta["Alfa"] = bytes ({ 1 });
    p.presetAtual = "Meu";

    auto* entrada = p.parametros.getParameter ("entrada");
    entrada->setValueNotifyingHost (entrada->convertTo0to1 (-6.0f));
    auto* bypass = p.parametros.getParameter ("bypass");
    bypass->setValueNotifyingHost (1.0f);
}
} // namespace

TEST (Arvore, FormaCompletaEFormaCurta)
{
    ZirvanoProcessor p;
    montarExemplo (p);

    EXPECT_EQ (xmlDe (p.montarArvore (true)),
               "<Zirvano versao=\"3\" preset=\"Meu\">"
               "<PARAMS><PARAM id=\"bypass\" value=\"1.0\"/><PARAM id=\"entrada\" value=\"-6.0\"/>"
               "<PARAM id=\"entrada_canais\" value=\"0.0\"/><PARAM id=\"saida\" value=\"0.0\"/></PARAMS>"
               "<Pedal id=\"fuzz\" nome=\"fuzz\" ligado=\"1\" estado=\"3.AHv.\"/>"
               "<Pedal id=\"eco\" nome=\"Eco\" ligado=\"0\" caminho=\"1\" estado=\"3.AIzP\"/>"
               "<Amp id=\"ampx\" nome=\"ampx\" ligado=\"1\" estado=\"0.\" vaga=\"1\"/>"
               "<Gaveta id=\"Alfa\" estado=\"1.A.\"/><Gaveta id=\"zeta\" estado=\"1.+C\"/>"
               "</Zirvano>");

    // The short form: no preset, no drawer, and only the two gains.
    EXPECT_EQ (xmlDe (p.montarArvore (false)),
               "<Zirvano versao=\"3\">"
               "<PARAMS><PARAM id=\"entrada\" value=\"-6.0\"/><PARAM id=\"saida\" value=\"0.0\"/></PARAMS>"
               "<Pedal id=\"fuzz\" nome=\"fuzz\" ligado=\"1\" estado=\"3.AHv.\"/>"
               "<Pedal id=\"eco\" nome=\"Eco\" ligado=\"0\" caminho=\"1\" estado=\"3.AIzP\"/>"
               "<Amp id=\"ampx\" nome=\"ampx\" ligado=\"1\" estado=\"0.\" vaga=\"1\"/>"
               "</Zirvano>");

    // The parameter state itself is not touched by the short form.
    EXPECT_EQ (p.parametros.state.getNumChildren(), 4);

    // The plug-in's state now, not the one it was made with.
    auto* eco = dynamic_cast<teste::PluginFalso*> (p.cadeia[1]->instancia.get());
    eco->estado = bytes ({ 7 });
    EXPECT_EQ (p.montarArvore (false).getChild (2).getProperty ("estado").toString(), "1.G.");
}

TEST (Arvore, ArvoreSemFilhosEsvaziaOBoard)
{
    ZirvanoProcessor p;
    montarExemplo (p);
    p.vagasAmp[0] = teste::slotSemPlugin ("ampy");
    std::vector<Slot*> antes { p.cadeia[0].get(), p.cadeia[1].get(), p.vagasAmp[0].get(), p.vagasAmp[1].get() };
    const auto gaveta = p.gaveta;
    teste::OuvinteContador ouvinte (p);

    p.aplicarEstado (juce::ValueTree ("Zirvano"), false);

    EXPECT_TRUE (p.cadeia.empty());
    EXPECT_EQ (p.vagasAmp[0], nullptr);
    EXPECT_EQ (p.vagasAmp[1], nullptr);
    EXPECT_TRUE (p.ordemAudio.empty());
    EXPECT_EQ (p.ampAudio[0], nullptr);
    EXPECT_EQ (p.ampAudio[1], nullptr);
    EXPECT_EQ (ouvinte.saindo, antes); // board in chain order, then amplifier 0, then 1
    EXPECT_EQ (ouvinte.board, 1);
    EXPECT_EQ (p.gaveta, gaveta);
}

TEST (Arvore, AplicarReaproveitaECriaSlots)
{
    ZirvanoProcessor p;
    p.catalogo.amps.add (teste::registro ("ampx", true));
    p.catalogo.pedais.add (teste::registro ("quebrado")); // its bundle does not load

    teste::PluginFalso *a = nullptr, *c = nullptr;
    p.cadeia.push_back (teste::slotFalso ("a", bytes ({ 10 }), &a));
    p.cadeia.push_back (teste::slotSemPlugin ("b", bytes ({ 20 })));
    p.cadeia.push_back (teste::slotFalso ("c", bytes ({ 30 }), &c));
    p.cadeia.push_back (teste::slotFalso ("c", bytes ({ 31 })));
    p.cadeia[2]->estado = bytes ({ 30 });
    p.colocarNoBoard ("quebrado", 99);
    ASSERT_EQ (p.cadeia[4]->instancia, nullptr);
    ASSERT_TRUE (p.cadeia[4]->erro.isNotEmpty());
    std::vector<Slot*> velhos;
    for (auto& s : p.cadeia)
        velhos.push_back (s.get());

    p.gaveta["a"] = bytes ({ 1 });
    p.gaveta["ampx"] = bytes ({ 2 });
    p.gaveta["z"] = bytes ({ 3 });

    teste::OuvinteContador ouvinte (p);

    juce::ValueTree arvore ("Zirvano");
    auto pedal = [&] (const juce::String& id, std::initializer_list<std::pair<const char*, juce::var>> props)
    {
        juce::ValueTree filho ("Pedal");
        if (id.isNotEmpty())
            filho.setProperty ("id", id, nullptr);
        for (auto& [nome, valor] : props)
            filho.setProperty (nome, valor, nullptr);
        arvore.appendChild (filho, nullptr);
    };

    pedal ("c", { { "ligado", true }, { "caminho", 2 }, { "estado", "1.G." } });
    pedal ("a", { { "caminho", -1 } });                                   // no blob, no switch
    pedal ("b", { { "ligado", true }, { "nome", juce::String::fromUTF8 ("B\xc3\xaa") }, { "estado", "2.AH." } }); // not reused: no plug-in
    pedal ("novo", { { "ligado", true }, { "estado", "isto nao e estado" } });
    pedal ("", { { "ligado", true } });                                  // skipped
    pedal ("ampx", { { "estado", "1.+C" } });                               // an amplifier: drawer only if absent
    pedal ("amp2", { { "estado", "1.+C" } });                               // not in the catalogue: a pedal
    pedal ("quebrado", { { "ligado", true } });                            // failed before: tried again
    arvore.appendChild (juce::ValueTree ("Gaveta").setProperty ("id", "z", nullptr).setProperty ("estado", "1.A.", nullptr), nullptr);
    arvore.appendChild (juce::ValueTree ("Coisa").setProperty ("id", "x", nullptr), nullptr);

    p.aplicarEstado (arvore, false);

    EXPECT_EQ (idsDoBoard (p), (juce::StringArray { "c", "a", "b", "novo", "amp2", "quebrado" }));

    // c and a keep their slots and plug-ins; c takes the tree's blob, a
    // keeps its settings since its blob is empty.
    EXPECT_EQ (p.cadeia[0].get(), velhos[2]);
    EXPECT_EQ (p.cadeia[1].get(), velhos[0]);
    EXPECT_EQ (c->estado, bytes ({ 7 }));
    EXPECT_EQ (c->restauracoes, 1);
    EXPECT_EQ (a->estado, bytes ({ 10 }));
    EXPECT_EQ (a->restauracoes, 0);
    EXPECT_TRUE (p.cadeia[0]->ligado.load());
    EXPECT_FALSE (p.cadeia[1]->ligado.load());
    EXPECT_EQ (p.cadeia[0]->caminho.load(), 1);
    EXPECT_EQ (p.cadeia[1]->caminho.load(), 0);
    EXPECT_EQ (p.cadeia[0]->estado, bytes ({ 30 })); // the saved state stays as it was

    // b is made again, named from the tree; novo's bad blob gives it none.
    EXPECT_NE (p.cadeia[2].get(), velhos[1]);
    EXPECT_EQ (p.cadeia[2]->nome, juce::String::fromUTF8 ("B\xc3\xaa"));
    EXPECT_EQ (p.cadeia[2]->estado, bytes ({ 1, 2 }));
    EXPECT_EQ (p.cadeia[3]->nome, "novo");
    EXPECT_TRUE (p.cadeia[3]->estado.isEmpty());
    EXPECT_NE (p.cadeia[5].get(), velhos[4]);
    EXPECT_EQ (p.cadeia[5]->nome, "quebrado"); // named after the id: the tree has no name

    // Disposed of: the slots not reused, in their old chain order.
    EXPECT_EQ (ouvinte.saindo, (std::vector<Slot*> { velhos[1], velhos[3], velhos[4] }));
    EXPECT_EQ (ouvinte.board, 1);

    // Drawer: placed ids are taken out; the amplifier's entry was kept; the
    // "Gaveta" child overwrote z.
    EXPECT_EQ (p.gaveta.count ("a"), 0u);
    EXPECT_EQ (p.gaveta["ampx"], bytes ({ 2 }));
    EXPECT_EQ (p.gaveta["z"], bytes ({ 1 }));
    EXPECT_EQ (p.gaveta.size(), 2u);

    // Into an empty drawer entry, an amplifier-typed pedal does go.
    p.gaveta.erase ("ampx");
    p.aplicarEstado (arvore, false);
    EXPECT_EQ (p.gaveta["ampx"], bytes ({ 255 }));
}

TEST (Arvore, AmpsPosicoesEDeslocados)
{
    ZirvanoProcessor p;
    teste::PluginFalso* direito = nullptr;
    p.vagasAmp[1] = teste::slotFalso ("ampx", bytes ({ 5 }), &direito);
    auto* ampx = p.vagasAmp[1].get();
    p.vagasAmp[0] = teste::slotSemPlugin ("ampy");
    auto* ampy = p.vagasAmp[0].get();
    p.gaveta["ampx"] = bytes ({ 1 });
    p.gaveta["ampz#2"] = bytes ({ 2 });
    p.gaveta["ampz"] = bytes ({ 3 });
    teste::OuvinteContador ouvinte (p);

    auto amp = [] (const juce::String& id, juce::var vaga, bool ligado)
    {
        juce::ValueTree filho ("Amp");
        filho.setProperty ("id", id, nullptr).setProperty ("ligado", ligado, nullptr);
        if (! vaga.isVoid())
            filho.setProperty ("vaga", vaga, nullptr);
        return filho;
    };

    // The right amplifier moves to the left and keeps its plug-in; two
    // children for position 0: the second one wins.
    juce::ValueTree arvore ("Zirvano");
    arvore.appendChild (amp ("primeiro", 0, true), nullptr);
    arvore.appendChild (amp ("ampx", -1, false), nullptr);
    arvore.appendChild (amp ("ampz", 5, true), nullptr);
    p.aplicarEstado (arvore, false);

    ASSERT_NE (p.vagasAmp[0], nullptr);
    ASSERT_NE (p.vagasAmp[1], nullptr);
    EXPECT_EQ (p.vagasAmp[0].get(), ampx);
    EXPECT_FALSE (ampx->ligado.load());
    EXPECT_EQ (direito->restauracoes, 0);
    EXPECT_EQ (p.vagasAmp[1]->id, "ampz");
    EXPECT_EQ (p.vagasAmp[1]->estado.getSize(), 0u); // the tree's blob, not the drawer's
    EXPECT_EQ (p.ampAudio[0], ampx);
    EXPECT_EQ (p.ampAudio[1], p.vagasAmp[1].get());

    // ampy (not installed) is not reused; "primeiro" was displaced. Both go
    // after the lock, old amplifiers first, each announced.
    ASSERT_EQ (ouvinte.idsSaindo, (juce::StringArray { "ampy", "primeiro" }));
    EXPECT_EQ (ouvinte.saindo[0], ampy);
    EXPECT_EQ (ouvinte.board, 1);

    // Drawer: ampx left under its own id (position 0), ampz under "#2".
    EXPECT_EQ (p.gaveta.count ("ampx"), 0u);
    EXPECT_EQ (p.gaveta.count ("ampz#2"), 0u);
    EXPECT_EQ (p.gaveta["ampz"], bytes ({ 3 }));
    EXPECT_EQ (p.gaveta.count ("primeiro"), 0u);
}

TEST (Arvore, CompletaReproduzOBoard)
{
    ZirvanoProcessor origem;
    montarExemplo (origem);
    origem.vagasAmp[0] = teste::slotSemPlugin ("ampy", bytes ({ 4, 4 }), false);
    const auto arvore = origem.montarArvore (true);

    ZirvanoProcessor destino;
    destino.gaveta["velho"] = bytes ({ 9 });
    destino.aplicarEstado (arvore, true);

    // The pedal that had a plug-in comes back without one here (it is not
    // installed in this catalogue) but with the same bytes, so the tree is
    // the same but for the preset name, which aplicarEstado leaves alone.
    auto esperado = arvore.createCopy();
    esperado.setProperty ("preset", "", nullptr);
    EXPECT_EQ (xmlDe (destino.montarArvore (true)).fromFirstOccurrenceOf ("</PARAMS>", false, false),
               xmlDe (esperado).fromFirstOccurrenceOf ("</PARAMS>", false, false));
    EXPECT_EQ (destino.gaveta.count ("velho"), 0u);
}

TEST (Arvore, Assinatura)
{
    ZirvanoProcessor p;
    montarExemplo (p);

    const auto primeira = p.assinaturaAtual();
    EXPECT_EQ (p.assinaturaAtual(), primeira);
    EXPECT_NE (primeira, 0);

    // The framework's 64-bit hash of the short tree in its default XML text.
    EXPECT_EQ (primeira, p.montarArvore (false).createXml()->toString().hashCode64());

    // Not the bypass, the input mode or the drawer.
    auto* bypass = p.parametros.getParameter ("bypass");
    bypass->setValueNotifyingHost (0.0f);
    auto* canais = p.parametros.getParameter ("entrada_canais");
    canais->setValueNotifyingHost (1.0f);
    p.gaveta["outro"] = bytes ({ 1 });
    p.presetAtual = "Outro";
    EXPECT_EQ (p.assinaturaAtual(), primeira);

    // A switch, and back.
    p.cadeia[0]->ligado = false;
    EXPECT_NE (p.assinaturaAtual(), primeira);
    p.cadeia[0]->ligado = true;
    EXPECT_EQ (p.assinaturaAtual(), primeira);

    // A setting inside a plug-in, a path, a gain.
    auto* eco = dynamic_cast<teste::PluginFalso*> (p.cadeia[1]->instancia.get());
    eco->estado = bytes ({ 1 });
    EXPECT_NE (p.assinaturaAtual(), primeira);
    eco->estado = bytes ({ 0x41, 0x42, 0x43 });
    p.cadeia[1]->caminho = 0;
    EXPECT_NE (p.assinaturaAtual(), primeira);
    p.cadeia[1]->caminho = 1;
    EXPECT_EQ (p.assinaturaAtual(), primeira);
    auto* saida = p.parametros.getParameter ("saida");
    saida->setValueNotifyingHost (saida->convertTo0to1 (3.0f));
    EXPECT_NE (p.assinaturaAtual(), primeira);
}
