// The preset bar through the engine with the fixture pedals: the name box and
// its unsaved mark, stepping, the preset menu, the empty board, and names
// taken from whatever files are in the folder. What needs no dialog runs
// without a display; the guard's questions are in BarraPresetsDialogosTest.

#include "ApoioBarra.h"
#include "GravacaoInterrompida.h"
#include "leitura/EstadoBase64.h"

using teste::ComBarra;
using teste::idsDoBoard;

namespace
{
const juce::Colour ambar (0xffffb43c);
const juce::Colour apagado (0xff9a948a);
const juce::Colour fundoCaixa (0xff0e0e0f);
const juce::Colour contorno (0xff4a4744);

juce::String utf8 (const char* t) { return juce::String::fromUTF8 (t); }
} // namespace

TEST_F (ComBarra, Disposicao)
{
    using R = juce::Rectangle<int>;
    struct Caso { int largura, altura; R anterior, caixa, proximo, salvar, excluir; };
    const Caso casos[] = {
        // "‹" 26, 4, name box, 4, "›" 26, 10, "Salvar" 64, 6, "Excluir" 64,
        // on a row 28 high centred in the bar (the header's bar: 470 × 42).
        { 470, 42, { 0, 7, 26, 28 }, { 30, 7, 266, 28 }, { 300, 7, 26, 28 }, { 336, 7, 64, 28 }, { 406, 7, 64, 28 } },
        { 300, 28, { 0, 0, 26, 28 }, { 30, 0, 96, 28 }, { 130, 0, 26, 28 }, { 166, 0, 64, 28 }, { 236, 0, 64, 28 } },
        // Narrow: each cut takes what is left; the box never goes negative.
        { 100, 20, { 0, -4, 0, 28 }, { 4, -4, 0, 28 }, { 0, -4, 0, 28 }, { 0, -4, 30, 28 }, { 36, -4, 64, 28 } },
        { 0, 0, { 0, -14, 0, 28 }, { 4, -14, 0, 28 }, { 0, -14, 0, 28 }, { 0, -14, 0, 28 }, { 0, -14, 0, 28 } },
    };

    for (auto& c : casos)
    {
        barra.setBounds (0, 0, c.largura, c.altura);
        EXPECT_EQ (barra.botaoAnterior.getBounds(), c.anterior) << c.largura;
        EXPECT_EQ (barra.caixaNome, c.caixa) << c.largura;
        EXPECT_EQ (barra.botaoProximo.getBounds(), c.proximo) << c.largura;
        EXPECT_EQ (barra.botaoSalvar.getBounds(), c.salvar) << c.largura;
        EXPECT_EQ (barra.botaoExcluir.getBounds(), c.excluir) << c.largura;
    }
}

TEST_F (ComBarra, CliqueSoNaCaixaAbreOMenu)
{
    // Outside the box (the gap before "›", the bar's edges) nothing opens;
    // the menu itself needs a window (BarraPresetsDialogosTest).
    const auto fonte = juce::Desktop::getInstance().getMainMouseSource();
    for (auto ponto : { juce::Point<int> (28, 20), juce::Point<int> (297, 20), juce::Point<int> (100, 3),
                        juce::Point<int> (296, 20), juce::Point<int> (100, 35) })
    {
        const juce::MouseEvent e (fonte, ponto.toFloat(), {}, {}, {}, {}, {}, {}, &barra, &barra,
                                  juce::Time::getCurrentTime(), ponto.toFloat(), juce::Time::getCurrentTime(), 1, false);
        barra.mouseDown (e);
        EXPECT_EQ (juce::PopupMenu::dismissAllActiveMenus(), false) << ponto.toString();
    }
}

TEST_F (ComBarra, NomeEMarcaSeguemOBoard)
{
    p.colocarNoBoard ("estereo", 0);
    p.colocarNoBoard ("mono", 1);
    ASSERT_EQ (idsDoBoard (p), juce::StringArray ({ "estereo", "mono" }));
    ASSERT_NE (p.cadeia[0]->instancia, nullptr) << p.cadeia[0]->erro;

    // No preset: no mark whatever changes, "Excluir" disabled.
    EXPECT_FALSE (barra.sujo);
    EXPECT_FALSE (barra.botaoExcluir.isEnabled());

    barra.salvarComo ("Show");
    EXPECT_EQ (p.presetAtual, "Show");
    EXPECT_TRUE (pasta.getChildFile ("Show.zirvano").existsAsFile());
    EXPECT_FALSE (barra.sujo);
    EXPECT_TRUE (barra.botaoExcluir.isEnabled());

    struct Mudanca { const char* oQue; std::function<void()> fazer, desfazer; };
    const Mudanca mudancas[] = {
        { "switched off",
          [&] { p.cadeia[0]->ligado = false; p.avisar(); },
          [&] { p.cadeia[0]->ligado = true; p.avisar(); } },
        { "moved", [&] { p.mover (0, 1); }, [&] { p.mover (0, 1); } },
        { "path B", [&] { p.definirCaminho (1, 1); }, [&] { p.definirCaminho (1, 0); } },
        { "settings",
          [&] { parametroPorId (*p.cadeia[0]->instancia, "volume")->setValueNotifyingHost (0.25f); p.avisar(); },
          [&] { barra.salvarComo ("Show"); } },
        { "modified flag",
          [&] { p.modificado = true; p.avisar(); },
          [&] { p.modificado = false; p.avisar(); } },
    };

    for (auto& m : mudancas)
    {
        m.fazer();
        EXPECT_TRUE (barra.sujo) << m.oQue;
        m.desfazer();
        EXPECT_FALSE (barra.sujo) << m.oQue;
    }

    // Changed, then saved: the mark goes.
    p.cadeia[1]->ligado = false;
    barra.verificar();
    EXPECT_TRUE (barra.sujo);
    barra.salvarComo ("Show");
    EXPECT_FALSE (barra.sujo);
    EXPECT_EQ (p.presetAtual, "Show");
}

TEST_F (ComBarra, SalvarGravaOArquivoDoPreset)
{
    p.colocarNoBoard ("estereo", 0);
    barra.salvarComo ("  Meu: show?  ");

    const auto arquivo = pasta.getChildFile ("Meu show.zirvano");
    ASSERT_TRUE (arquivo.existsAsFile());
    EXPECT_EQ (p.presetAtual, "Meu show");
    EXPECT_EQ (p.assinaturaSalva, p.assinaturaAtual());

    const auto texto = arquivo.loadFileAsString();
    EXPECT_TRUE (texto.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n")) << texto;
    const auto xml = juce::XmlDocument::parse (arquivo);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "Zirvano");
    EXPECT_EQ (xml->getAttributeName (0), "versao");
    EXPECT_EQ (xml->getAttributeName (1), "nome");
    EXPECT_EQ (xml->getStringAttribute ("nome"), "Meu: show?"); // as typed, trimmed
    EXPECT_NE (xml->getChildByName ("Pedal"), nullptr);
    EXPECT_EQ (xml->getChildByName ("Gaveta"), nullptr);

    // Another processor loads it into the same board.
    teste::BoardDeTeste outro;
    ASSERT_TRUE (outro.p.carregarPreset (arquivo));
    EXPECT_EQ (idsDoBoard (outro.p), juce::StringArray ({ "estereo" }));
}

// A save killed as it starts to write leaves the preset it was replacing
// whole, and no file of its own that the list would take for a preset.
TEST_F (ComBarra, SalvarInterrompidoNaoApareceNaLista)
{
    barra.salvarComo ("Show");
    ASSERT_EQ (p.presetAtual, "Show");
    const auto antes = pasta.getChildFile ("Show.zirvano").loadFileAsString();
    t.definir ("entrada", 6.0f); // a board that differs from the file

    EXPECT_EXIT (
        {
            teste::limitarGravacoes (0, true);
            barra.salvarComo ("Show");
            std::_Exit (0);
        },
        testing::KilledBySignal (SIGXFSZ), "");

    EXPECT_EQ (pasta.getChildFile ("Show.zirvano").loadFileAsString(), antes);
    ASSERT_EQ (p.listaPresets().size(), 1);
    EXPECT_EQ (p.listaPresets()[0].getFileName(), "Show.zirvano");

    // Saving again works, and still lists one preset.
    barra.salvarComo ("Show");
    EXPECT_NE (pasta.getChildFile ("Show.zirvano").loadFileAsString(), antes);
    EXPECT_EQ (p.listaPresets().size(), 1);
}

TEST_F (ComBarra, NomeLegalSemEspacosNasPontas)
{
    struct Caso { const char* digitado; const char* esperado; };
    const Caso casos[] = {
        { "Meu board", "Meu board" },
        { "  Meu board  ", "Meu board" },
        { "Meu board :", "Meu board" },   // the colon leaves a space at the end
        { ": Meu board", "Meu board" },
        { "a?b:c", "abc" },
        { " : ? ", "" },
        { "", "" },
        { "../fora", "..fora" },
        { "/etc/passwd", "etcpasswd" },
        { "Ca\xc3\xa7" "a \xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d", "Ca\xc3\xa7" "a \xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d" },
    };
    for (auto& c : casos)
        EXPECT_EQ (BarraPresets::nomeLegal (utf8 (c.digitado)), utf8 (c.esperado)) << c.digitado;

    // The framework cuts long names at 128 characters; a space where it cuts
    // is trimmed as well.
    const auto longo = juce::String::repeatedString ("a", 127) + " b";
    EXPECT_EQ (BarraPresets::nomeLegal (longo), juce::String::repeatedString ("a", 127));
}

TEST_F (ComBarra, NavegarDaVoltaNasDuasPontas)
{
    escreverPreset ("A", { "estereo" });
    escreverPreset ("B", { "mono" });
    escreverPreset ("C", { "estereo", "mono" });

    // Nothing on the board: no question, the step is taken at once.
    barra.navegar (1);
    EXPECT_EQ (p.presetAtual, "A");
    EXPECT_EQ (idsDoBoard (p), juce::StringArray ({ "estereo" }));

    // The loaded board is saved in its preset, so stepping asks nothing.
    barra.navegar (1);
    EXPECT_EQ (p.presetAtual, "B");
    barra.navegar (1);
    EXPECT_EQ (p.presetAtual, "C");
    EXPECT_EQ (idsDoBoard (p), juce::StringArray ({ "estereo", "mono" }));
    barra.navegar (1);
    EXPECT_EQ (p.presetAtual, "A");
    barra.navegar (-1);
    EXPECT_EQ (p.presetAtual, "C");
    barra.navegar (-1);
    EXPECT_EQ (p.presetAtual, "B");
    EXPECT_FALSE (barra.dialogoAberto);
}

TEST_F (ComBarra, NavegarSemPresetAtual)
{
    escreverPreset ("A");
    escreverPreset ("B");
    escreverPreset ("C");

    struct Caso { const char* atual; int passo; const char* esperado; };
    const Caso casos[] = {
        { "", 1, "A" }, { "", -1, "C" },
        { "nao existe", 1, "A" }, { "nao existe", -1, "C" },
        { "c", 1, "A" },           // names compare exactly
    };
    for (auto& c : casos)
    {
        p.presetAtual = c.atual;
        barra.navegar (c.passo);
        EXPECT_EQ (p.presetAtual, c.esperado) << c.atual << " " << c.passo;
    }

    // No presets: nothing happens.
    pasta.deleteRecursively();
    p.presetAtual = "A";
    barra.navegar (1);
    barra.navegar (-1);
    EXPECT_EQ (p.presetAtual, "A");
}

// Presets written by hand or by another program carry no settings for their
// splitter and merger. Loaded while the host has the engine stopped, and the
// engine prepared afterwards, or loaded while it runs, such a preset is the
// board just loaded: never marked unsaved.
TEST_F (ComBarra, PresetComRoteadoresSemAjustesNuncaSaiMarcado)
{
    escreverPreset ("Rotas", { "divisor", "mono", "juncao" });
    escreverPreset ("Outro", { "estereo" });

    for (int vez = 0; vez < 8; ++vez)
    {
        const auto nome = vez % 3 == 2 ? "Outro" : "Rotas"; // fresh routers, and reused ones
        const bool parado = vez % 2 == 0;
        SCOPED_TRACE (juce::String (nome) + (parado ? ", stopped" : ", running") + " #" + juce::String (vez));

        if (parado)
            p.releaseResources();
        ASSERT_TRUE (p.carregarPreset (pasta.getChildFile (juce::String (nome) + ".zirvano")));
        if (parado)
            p.prepareToPlay (48000.0, 512);
        teste::bombear (50);

        barra.verificar();
        EXPECT_FALSE (barra.sujo);
        EXPECT_EQ (p.assinaturaAtual(), p.assinaturaSalva);
    }

    // Settings of a splitter saved out of its board layout ("board" off),
    // given to the splitter already on the board, with the engine stopped.
    ASSERT_TRUE (p.carregarPreset (pasta.getChildFile ("Rotas.zirvano")));
    auto& divisor = *p.cadeia[0];
    ASSERT_EQ (divisor.id, "divisor");
    auto* board = parametroPorId (*divisor.instancia, "board");
    ASSERT_NE (board, nullptr);
    board->setValueNotifyingHost (0.0f);
    juce::XmlElement raiz ("Zirvano");
    auto* pedal = raiz.createNewChildElement ("Pedal");
    pedal->setAttribute ("id", "divisor");
    pedal->setAttribute ("ligado", 1);
    pedal->setAttribute ("estado", estadoParaTexto (p.estadoAtual (divisor)));
    board->setValueNotifyingHost (1.0f);
    ASSERT_TRUE (raiz.writeTo (pasta.getChildFile ("Fora.zirvano")));

    p.releaseResources();
    ASSERT_TRUE (p.carregarPreset (pasta.getChildFile ("Fora.zirvano")));
    ASSERT_EQ (p.cadeia[0].get(), &divisor); // the same splitter, given the settings
    p.prepareToPlay (48000.0, 512);
    teste::bombear (50);
    barra.verificar();
    EXPECT_FALSE (barra.sujo);
}

TEST_F (ComBarra, MenuEmOrdemNaturalComAsEntradasFixas)
{
    // Empty folder.
    {
        const auto m = barra.montarMenu (p.listaPresets());
        EXPECT_EQ (nomesDoMenu (m), juce::StringArray ("Presets do pedalboard", "nenhum preset salvo ainda", "---",
                                                          utf8 ("Board vazio (come\xc3\xa7" "ar do zero)"),
                                                          "Salvar como...", "Abrir a pasta dos presets"));
        juce::Array<int> ids;
        juce::PopupMenu::MenuItemIterator i (m);
        ASSERT_TRUE (i.next());
        EXPECT_TRUE (i.getItem().isSectionHeader);
        ASSERT_TRUE (i.next());
        EXPECT_EQ (i.getItem().itemID, 99);
        EXPECT_FALSE (i.getItem().isEnabled);
        ASSERT_TRUE (i.next());
        EXPECT_TRUE (i.getItem().isSeparator);
        while (i.next())
        {
            ids.add (i.getItem().itemID);
            EXPECT_TRUE (i.getItem().isEnabled);
        }
        EXPECT_EQ (ids, juce::Array<int> ({ 1, 2, 3 }));
    }

    for (auto* nome : { "Preset 10", "preset 2", "Preset 1", "meu show", "Meu Show" })
        escreverPreset (nome);
    p.presetAtual = "Meu Show";

    const auto lista = p.listaPresets();
    const auto m = barra.montarMenu (lista);
    EXPECT_EQ (nomesDoMenu (m), juce::StringArray ("Presets do pedalboard", "Meu Show", "meu show", "Preset 1",
                                                      "preset 2", "Preset 10", "---",
                                                      utf8 ("Board vazio (come\xc3\xa7" "ar do zero)"),
                                                      "Salvar como...", "Abrir a pasta dos presets"));

    // Ids 100 + j in list order; only the exact name is ticked.
    int j = 0;
    for (juce::PopupMenu::MenuItemIterator i (m); i.next();)
    {
        auto& item = i.getItem();
        if (item.itemID < 100)
            continue;
        EXPECT_EQ (item.itemID, 100 + j);
        EXPECT_EQ (item.text, lista[j].getFileNameWithoutExtension());
        EXPECT_EQ (item.isTicked, item.text == "Meu Show") << item.text;
        EXPECT_TRUE (item.isEnabled);
        ++j;
    }
    EXPECT_EQ (j, 5);
}

TEST_F (ComBarra, EscolhaNoMenu)
{
    escreverPreset ("A", { "estereo" });
    escreverPreset ("B", { "mono" });
    const auto lista = p.listaPresets();

    barra.escolherNoMenu (101, lista);
    EXPECT_EQ (p.presetAtual, "B");
    EXPECT_EQ (idsDoBoard (p), juce::StringArray ({ "mono" }));

    // Dismissed, or an index past the list taken when the menu opened:
    // nothing.
    barra.escolherNoMenu (0, lista);
    barra.escolherNoMenu (102, lista);
    barra.escolherNoMenu (100, {});
    EXPECT_EQ (p.presetAtual, "B");

    // A file that cannot be loaded changes nothing, and says so: a dialog,
    // so in BarraPresetsDialogosTest (PresetQueNaoAbre...).
}

TEST_F (ComBarra, BoardVazio)
{
    escreverPreset ("A", { "estereo", "mono" });
    barra.navegar (1);
    ASSERT_EQ (p.presetAtual, "A");
    parametroPorId (*p.cadeia[0]->instancia, "volume")->setValueNotifyingHost (0.25f);
    const auto estado = p.estadoAtual (*p.cadeia[0]);
    barra.salvarComo ("A");
    const auto assinatura = p.assinaturaSalva;

    // The board is saved in its preset: no question.
    barra.escolherNoMenu (1, p.listaPresets());
    EXPECT_TRUE (p.cadeia.empty());
    EXPECT_EQ (p.presetAtual, "");
    EXPECT_FALSE (p.modificado);
    EXPECT_EQ (p.assinaturaSalva, assinatura); // left as it was
    EXPECT_FALSE (barra.sujo);
    EXPECT_FALSE (barra.botaoExcluir.isEnabled());

    // The pedals' settings wait in the drawer.
    ASSERT_EQ (p.gaveta.count ("estereo"), 1u);
    EXPECT_EQ (p.gaveta["estereo"], estado);

    // The box reads "sem preset" in grey italics, without a mark.
    const auto imagem = teste::retratar (barra);
    EXPECT_GT (teste::contarCor (imagem, barra.caixaNome.withTrimmedTop (11), apagado, 30), 10);
    EXPECT_EQ (teste::contarCor (imagem, barra.caixaNome, ambar, 30), 0);
}

TEST_F (ComBarra, ExcluirSemPresetNaoFazNada)
{
    p.colocarNoBoard ("estereo", 0);
    barra.excluir();
    EXPECT_EQ (barra.dialogoAberto, nullptr);
    EXPECT_EQ (idsDoBoard (p), juce::StringArray ({ "estereo" }));
}

//==============================================================================
// Painting

TEST_F (ComBarra, CaixaDoNomeDesenhada)
{
    const auto b = barra.caixaNome;
    auto imagem = teste::retratar (barra);

    // Fill and outline; the bar has no background of its own.
    EXPECT_COR (imagem, b.getCentreX(), b.getY() + 3, fundoCaixa, 3);
    EXPECT_COR (imagem, b.getCentreX(), b.getY(), contorno, 40);
    EXPECT_EQ (imagem.getPixelAt (b.getX() - 2, b.getCentreY()).getAlpha(), 0);
    EXPECT_EQ (imagem.getPixelAt (b.getCentreX(), 2).getAlpha(), 0);

    // "PRESET" in grey on the first line; the arrow at the right end.
    EXPECT_GT (teste::contarCor (imagem, { b.getX() + 10, b.getY() + 1, b.getWidth() - 34, 12 }, apagado, 30), 5);
    EXPECT_GT (teste::contarCor (imagem, { b.getRight() - 16, b.getY(), 16, b.getHeight() }, apagado, 30), 3);

    // A current preset in amber, and its mark.
    p.presetAtual = "Show";
    imagem = teste::retratar (barra);
    const juce::Rectangle<int> linhaNome (b.getX() + 10, b.getY() + 11, b.getWidth() - 34, b.getHeight() - 11);
    EXPECT_GT (teste::contarCor (imagem, linhaNome, ambar, 30), 20);
    const int fimSemMarca = teste::ultimaColuna (imagem, linhaNome, ambar);

    barra.sujo = true;
    imagem = teste::retratar (barra);
    const int fimComMarca = teste::ultimaColuna (imagem, linhaNome, ambar);
    EXPECT_GT (fimComMarca, fimSemMarca + 4); // " *" after the name
}

TEST_F (ComBarra, NomeLongoGuardaAMarca)
{
    // A name cut with an ellipsis still shows that the board is not saved.
    p.presetAtual = "Ensaio de domingo com o baixo de cinco cordas e o pedal novo";
    const auto b = barra.caixaNome;
    const juce::Rectangle<int> linha (b.getX() + 10, b.getY() + 11, b.getWidth() - 34, b.getHeight() - 11);

    barra.sujo = false;
    const auto semMarca = teste::retratar (barra);
    barra.sujo = true;
    const auto comMarca = teste::retratar (barra);

    // The mark's asterisk ends the text, near the box's right end, where the
    // unmarked name has already ended.
    const int fimSem = teste::ultimaColuna (semMarca, linha, ambar);
    const int fimCom = teste::ultimaColuna (comMarca, linha, ambar);
    EXPECT_GT (fimCom, linha.getRight() - 16);
    EXPECT_LT (fimCom, linha.getRight());
    EXPECT_LT (fimSem, fimCom);
    EXPECT_GT (teste::contarCor (comMarca, { fimSem + 1, linha.getY(), fimCom - fimSem, linha.getHeight() }, ambar, 60), 0);
}

TEST_F (ComBarra, NomesDeQualquerArquivoCabemNaCaixa)
{
    const juce::String nomes[] = {
        juce::String::repeatedString ("Muito comprido ", 12).trim(),
        utf8 ("Gra\xc3\xa7" "a e ac\xc3\xba" "car \xe2\x80\x94 \xc3\x9f\xc3\xb8\xc3\xa5"),
        utf8 ("\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d \xd7\xa2\xd7\x95\xd7\x9c\xd7\x9d"), // Hebrew
        utf8 ("\xd8\xa7\xd9\x84\xd8\xb9\xd8\xb1\xd8\xa8\xd9\x8a\xd8\xa9 123"),     // Arabic and digits
        utf8 ("\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e"),                              // Japanese
        utf8 ("emoji \xf0\x9f\x8e\xb8"),
    };

    for (auto& nome : nomes)
        escreverPreset (nome);
    // The longest name the framework's legal-name rule leaves: 128 characters.
    escreverPreset (juce::String::repeatedString ("x", 128));

    const auto lista = p.listaPresets();
    ASSERT_EQ (lista.size(), 7);
    const auto menu = nomesDoMenu (barra.montarMenu (lista));
    for (auto& nome : nomes)
        EXPECT_TRUE (menu.contains (nome)) << nome;

    const auto b = barra.caixaNome;
    const int fimDoTexto = b.getX() + 10 + b.getWidth() - 34;
    for (auto& f : lista)
    {
        p.presetAtual = f.getFileNameWithoutExtension();
        barra.sujo = true;
        const auto imagem = teste::retratar (barra);

        // Drawn, and never past the text's box (cut with an ellipsis).
        EXPECT_GT (teste::contarCor (imagem, b, ambar, 60), 0) << p.presetAtual;
        EXPECT_LT (teste::ultimaColuna (imagem, { 0, b.getY() + 11, barra.getWidth(), 17 }, ambar, 60), fimDoTexto + 1)
            << p.presetAtual;

        // Stepping from it finds it in the list.
        barra.navegar (1);
    }
}

TEST_F (ComBarra, QuinhentosPresets)
{
    for (int i = 500; i >= 1; --i)
        escreverPreset ("Preset " + juce::String (i));

    const auto lista = p.listaPresets();
    ASSERT_EQ (lista.size(), 500);
    p.presetAtual = "Preset 250";

    const auto menu = barra.montarMenu (lista);
    const auto nomes = nomesDoMenu (menu);
    ASSERT_EQ (nomes.size(), 1 + 500 + 1 + 3);
    for (int i = 1; i <= 500; ++i)
        ASSERT_EQ (nomes[i], "Preset " + juce::String (i));

    barra.navegar (1);
    EXPECT_EQ (p.presetAtual, "Preset 251");
    p.presetAtual = "Preset 500";
    barra.navegar (1);
    EXPECT_EQ (p.presetAtual, "Preset 1");
    barra.navegar (-1);
    EXPECT_EQ (p.presetAtual, "Preset 500");
}
