// Preset files: the folder, the natural order of the list, and loading.

#include "Ambiente.h"
#include "ApoioBoard.h"
#include "PluginFalso.h"

#include <gtest/gtest.h>

using teste::bytes;
using teste::idsDoBoard;

namespace
{
// Gives each test its own processor and an empty preset folder. Tests write files with escrever,
// often from a tree made by preset, load them through carregarPreset, and then check the board,
// the drawer, the gains and the saved signature.
struct Presets : testing::Test
{
    void SetUp() override
    {
        pasta = p.pastaPresets();
        // Clears what an interrupted run may have left behind. The folder itself goes too, so
        // anything that writes into it must create it first.
        pasta.deleteRecursively();
    }

    void TearDown() override { pasta.deleteRecursively(); }

    // Writes a preset file the way the preset writer does: the framework's
    // default XML text, through a temporary file renamed into place.
    juce::File escrever (const juce::String& nome, const juce::String& texto)
    {
        pasta.createDirectory();
        auto arquivo = pasta.getChildFile (nome + ".zirvano");
        // The temporary file sits beside its target, so putting it in place is a rename within one
        // folder.
        juce::TemporaryFile temporario (arquivo);
        temporario.getFile().replaceWithText (texto);
        temporario.overwriteTargetFileWithTemporary();
        return arquivo;
    }

    juce::File escrever (const juce::String& nome, const juce::ValueTree& arvore)
    {
        pasta.createDirectory();
        auto arquivo = pasta.getChildFile (nome + ".zirvano");
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE (arvore.createXml()->writeTo (arquivo));
        return arquivo;
    }

    // A short-form tree as the writer saves it, with its display name.
    static juce::ValueTree preset (const juce::String& nome, std::initializer_list<std::pair<const char*, const char*>> pedais,
                                   float entrada = 0.0f, float saida = 0.0f)
    {
        juce::ValueTree t ("Zirvano");
        t.setProperty ("versao", 3, nullptr).setProperty ("nome", nome, nullptr);

        juce::ValueTree params ("PARAMS");
        // Both gains are written even at their default of 0, so loading such a tree sets them; a
        // test that wants them left alone has to remove PARAMS.
        params.appendChild (juce::ValueTree ("PARAM").setProperty ("id", "entrada", nullptr).setProperty ("value", entrada, nullptr), nullptr);
        params.appendChild (juce::ValueTree ("PARAM").setProperty ("id", "saida", nullptr).setProperty ("value", saida, nullptr), nullptr);
        t.appendChild (params, nullptr);

        // The pedals are appended in list order, which is the order the tests then expect on the
        // board.
        for (auto& [id, estado] : pedais)
            t.appendChild (juce::ValueTree ("Pedal")
                               .setProperty ("id", id, nullptr)
                               .setProperty ("nome", id, nullptr)
                               .setProperty ("ligado", true, nullptr)
                               .setProperty ("estado", estado, nullptr),
                           nullptr);
        return t;
    }

    // Reads the value in the parameter's own units, not as 0 to 1. The id must exist, since the
    // pointer is not checked.
    float valorDe (const char* id) { return p.parametros.getRawParameterValue (id)->load(); }

    void definir (const char* id, float valor)
    {
        auto* param = p.parametros.getParameter (id);
        // The host-facing setter takes 0 to 1, so the plain value is converted first.
        param->setValueNotifyingHost (param->convertTo0to1 (valor));
    }

    juce::StringArray nomesDaLista()
    {
        juce::StringArray nomes;
        for (auto& f : p.listaPresets())
            nomes.add (f.getFileNameWithoutExtension());
        return nomes;
    }

    ZirvanoProcessor p;
    juce::File pasta;
};
} // namespace

TEST_F (Presets, PastaNaMusicaDoUsuario)
{
    EXPECT_EQ (pasta, juce::File::getSpecialLocation (juce::File::userMusicDirectory).getChildFile ("Zirvano/Presets"));
    // Every test deletes this folder with all its contents, so it has to lie inside the test's
    // home.
    EXPECT_TRUE (pasta.isAChildOf (teste::home()));
    EXPECT_FALSE (pasta.exists()); // asking for it does not create it
    EXPECT_TRUE (p.listaPresets().isEmpty());
}

TEST_F (Presets, OrdemNaturalEEstavel)
{
    // Written out of order on purpose. "A" and "a" are separate files only on a file system that
    // tells case apart.
    for (auto* nome : { "Preset 10", "preset 2", "Preset 1", "b", "a", "A", "Zebra", ".oculto" })
        escrever (nome, "<Zirvano/>");
    // A folder with the preset extension is not a preset, and the list does not look inside it;
    // the two files after it lack the extension.
    pasta.getChildFile ("pasta.zirvano").createDirectory();
    pasta.getChildFile ("pasta.zirvano").getChildFile ("dentro.zirvano").replaceWithText ("<Zirvano/>");
    pasta.getChildFile ("outro.xml").replaceWithText ("<Zirvano/>");
    pasta.getChildFile ("sem extensao").replaceWithText ("<Zirvano/>");

    // Numbers compare by value, so 2 comes before 10, and case is ignored between different names:
    // "preset 2" sits between "Preset 1" and "Preset 10". Names that differ only in case put the
    // capital first.
    const juce::StringArray esperado { ".oculto", "A", "a", "b", "Preset 1", "preset 2", "Preset 10", "Zebra" };
    EXPECT_EQ (nomesDaLista(), esperado);

    // The same order every time, whatever order the folder lists them in.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ (nomesDaLista(), esperado);

    for (auto& f : p.listaPresets())
        EXPECT_EQ (f.getParentDirectory(), pasta);
}

TEST_F (Presets, CarregarMontaOBoardEOsGanhos)
{
    // The name inside the tree differs from the file's, and both gains lie outside their ranges,
    // so the checks below can tell which name wins and that 30 becomes 24 and -50 becomes -36.
    auto arvore = preset ("Meu Show!", { { "fuzz", "1.A." }, { "eco", "0." } }, 30.0f, -50.0f);
    arvore.getChildWithName ("PARAMS").appendChild (
        juce::ValueTree ("PARAM").setProperty ("id", "bypass", nullptr).setProperty ("value", 1.0, nullptr), nullptr);
    arvore.appendChild (juce::ValueTree ("Amp").setProperty ("id", "ampx", nullptr).setProperty ("ligado", true, nullptr)
                                               .setProperty ("estado", "1.+C", nullptr).setProperty ("vaga", 1, nullptr), nullptr);
    const auto arquivo = escrever ("Meu Show", arvore);
    teste::OuvinteContador ouvinte (p);

    ASSERT_TRUE (p.carregarPreset (arquivo));

    EXPECT_EQ (idsDoBoard (p), (juce::StringArray { "fuzz", "eco" }));
    // The state text "1.A." arrives as the single byte 1, and the amplifier's "1.+C" as the byte
    // 255, in the slot that its vaga names.
    EXPECT_EQ (p.cadeia[0]->estado, bytes ({ 1 }));
    ASSERT_NE (p.vagasAmp[1], nullptr);
    EXPECT_EQ (p.vagasAmp[1]->estado, bytes ({ 255 }));

    // Gains clamped to their ranges; the bypass is not a preset's business.
    EXPECT_FLOAT_EQ (valorDe ("entrada"), 24.0f);
    EXPECT_FLOAT_EQ (valorDe ("saida"), -36.0f);
    EXPECT_FLOAT_EQ (valorDe ("bypass"), 0.0f);

    // Named after the file, not the name inside it; unchanged right now.
    EXPECT_EQ (p.presetAtual, "Meu Show");
    EXPECT_FALSE (p.modificado);
    EXPECT_EQ (p.assinaturaSalva, p.assinaturaAtual());
    EXPECT_EQ (ouvinte.board, 2);

    // The signature covers the on/off switch, so flipping one pedal is enough to make the board
    // differ from what was saved.
    p.cadeia[1]->ligado = false;
    EXPECT_NE (p.assinaturaAtual(), p.assinaturaSalva);
}

TEST_F (Presets, AGavetaGuardaOQueOPresetTira)
{
    teste::PluginFalso *eco = nullptr, *fuzz = nullptr;
    p.cadeia.push_back (teste::slotFalso ("eco", bytes ({ 1, 1 }), &eco));
    p.cadeia.push_back (teste::slotFalso ("fuzz", bytes ({ 2, 2 }), &fuzz));
    p.cadeia.push_back (teste::slotSemPlugin ("wah", bytes ({ 3 })));
    // The same amplifier in both slots, with different settings: the drawer needs two keys to keep
    // them apart.
    p.vagasAmp[0] = teste::slotSemPlugin ("ampx", bytes ({ 4 }));
    p.vagasAmp[1] = teste::slotSemPlugin ("ampx", bytes ({ 5 }));
    p.publicar();
    // Remembered to prove below that the slot itself moves from position 1 to 0 instead of being
    // rebuilt.
    auto* slotDoFuzz = p.cadeia[1].get();
    teste::OuvinteContador ouvinte (p);

    ASSERT_TRUE (p.carregarPreset (escrever ("So fuzz", preset ("So fuzz", { { "fuzz", "1.G." } }))));

    // The pedal already on the board keeps its running plug-in and takes the
    // preset's settings.
    EXPECT_EQ (idsDoBoard (p), juce::StringArray { "fuzz" });
    EXPECT_EQ (p.cadeia[0].get(), slotDoFuzz);
    // The pointer is still good because the plug-in was kept; its state went from 2, 2 to the
    // preset's 7.
    EXPECT_EQ (fuzz->estado, bytes ({ 7 }));

    // Everything the preset left out is in the drawer with its settings; the
    // right amplifier under "#2".
    EXPECT_EQ (p.gaveta["eco"], bytes ({ 1, 1 }));
    EXPECT_EQ (p.gaveta["wah"], bytes ({ 3 }));
    EXPECT_EQ (p.gaveta["ampx"], bytes ({ 4 }));
    EXPECT_EQ (p.gaveta["ampx#2"], bytes ({ 5 }));
    // Uses count because operator[] would insert the missing key.
    EXPECT_EQ (p.gaveta.count ("fuzz"), 0u); // placed, so taken out again
    EXPECT_EQ (p.vagasAmp[0], nullptr);
    EXPECT_EQ (p.vagasAmp[1], nullptr);
    // Pedals leave in board order, then the amplifiers. Both are reported under the plain id; the
    // "#2" belongs to the drawer's key alone.
    EXPECT_EQ (ouvinte.idsSaindo, (juce::StringArray { "eco", "wah", "ampx", "ampx" }));

    // Placing the pedal again gives back exactly its settings.
    p.colocarNoBoard ("eco", 0);
    EXPECT_EQ (p.cadeia[0]->estado, bytes ({ 1, 1 }));
}

TEST_F (Presets, SemParamsOsGanhosFicam)
{
    // Values away from the default, so a load that reset the gains would show.
    definir ("entrada", 5.0f);
    definir ("saida", -5.0f);

    auto arvore = preset ("x", { { "fuzz", "0." } });
    arvore.removeChild (arvore.getChildWithName ("PARAMS"), nullptr);
    ASSERT_TRUE (p.carregarPreset (escrever ("x", arvore)));
    EXPECT_FLOAT_EQ (valorDe ("entrada"), 5.0f);
    EXPECT_FLOAT_EQ (valorDe ("saida"), -5.0f);

    // A value that is not a number is ignored; the other gain still loads.
    ASSERT_TRUE (p.carregarPreset (escrever ("y", "<zirvano><PARAMS><PARAM id=\"entrada\" value=\"nan\"/>"
                                                  "<PARAM id=\"saida\" value=\"3\"/></PARAMS></zirvano>")));
    EXPECT_FLOAT_EQ (valorDe ("entrada"), 5.0f);
    EXPECT_FLOAT_EQ (valorDe ("saida"), 3.0f);
    EXPECT_TRUE (p.cadeia.empty());
    EXPECT_EQ (p.presetAtual, "y");
}

TEST_F (Presets, ArquivosRuinsNaoCarregamNada)
{
    // Each piece of state gets a recognisable value before the snapshot, so a load that fails
    // halfway and leaves a trace is caught.
    p.cadeia.push_back (teste::slotFalso ("eco", bytes ({ 1 })));
    p.gaveta["guardado"] = bytes ({ 2 });
    p.presetAtual = "Atual";
    p.assinaturaSalva = 1234;
    definir ("entrada", 6.0f);
    const auto antes = p.montarArvore (true).createXml()->toString();
    teste::OuvinteContador ouvinte (p);

    struct Caso { const char* nome; juce::File arquivo; };
    // From a missing path to 200000 unclosed nested tags, which must be refused without exhausting
    // the stack. The files are written while this array is built.
    const Caso casos[] = {
        { "nao existe", pasta.getChildFile ("nada.zirvano") },
        { "vazio", escrever ("vazio", juce::String()) },
        { "nao e XML", escrever ("texto", "isto nao e XML") },
        { "XML cortado", escrever ("cortado", "<Zirvano versao=\"3\"><Pedal id=\"fuzz\"") },
        { "raiz estranha", escrever ("estranho", "<Outro><Pedal id=\"fuzz\" ligado=\"1\"/></Outro>") },
        { "aninhado demais", escrever ("fundo", "<Zirvano>" + juce::String::repeatedString ("<a>", 200000)) },
        { "uma pasta", pasta.getChildFile ("pasta.zirvano") },
    };
    // The case above holds just a path, so the folder can be created now, as long as it exists
    // before the loop.
    pasta.getChildFile ("pasta.zirvano").createDirectory();

    for (auto& c : casos)
    {
        EXPECT_FALSE (p.carregarPreset (c.arquivo)) << c.nome;
        EXPECT_EQ (p.montarArvore (true).createXml()->toString(), antes) << c.nome;
        EXPECT_EQ (p.presetAtual, "Atual") << c.nome;
        EXPECT_EQ (p.assinaturaSalva, 1234) << c.nome;
        EXPECT_FLOAT_EQ (valorDe ("entrada"), 6.0f) << c.nome;
        // A refused file must also stay silent: no board notification, and no slot reported as
        // leaving.
        EXPECT_EQ (ouvinte.board, 0) << c.nome;
        EXPECT_TRUE (ouvinte.saindo.empty()) << c.nome;
    }
}

TEST_F (Presets, RaizEmOutraCaixaEEstadoRuim)
{
    // The number before the dot is the byte count. The first state has no number there, and the
    // second promises three bytes but has two characters, which hold 12 bits of the 24 needed.
    ASSERT_TRUE (p.carregarPreset (escrever ("caixa", "<ZIRVANO><Pedal id=\"fuzz\" ligado=\"1\" estado=\"abc.AAA\"/>"
                                                      "<Pedal id=\"eco\" ligado=\"1\" estado=\"3.AA\"/></ZIRVANO>")));
    EXPECT_EQ (idsDoBoard (p), (juce::StringArray { "fuzz", "eco" }));
    // A bad state costs the pedal its settings, not its place: both pedals are on the board, and
    // the load succeeds.
    EXPECT_TRUE (p.cadeia[0]->estado.isEmpty());
    EXPECT_TRUE (p.cadeia[1]->estado.isEmpty());
    EXPECT_EQ (p.presetAtual, "caixa");
}
