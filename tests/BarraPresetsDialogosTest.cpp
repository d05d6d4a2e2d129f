// The preset bar's dialogs, in a window under the (virtual) X server: the
// guard before an unsaved board is replaced, save-as and its edge cases,
// deleting to the Trash, a newer dialog replacing an older one, and the bar
// closed while a dialog is open.

#include "ApoioBarra.h"
#include "Lixeira.h"

using teste::ComBarraNaJanela;
using teste::idsDoBoard;

namespace
{
juce::String utf8 (const char* t) { return juce::String::fromUTF8 (t); }

// The dialog's message (the framework keeps it as the window's accessible
// description, after its title).
juce::String mensagem (juce::AlertWindow& w)
{
    return w.getDescription().fromFirstOccurrenceOf (w.getName() + ". ", false, false);
}

// A key pressed in the plug-in window, delivered as the window system does:
// to the component with the keyboard focus.
bool tecla (juce::Component& janela, int codigo)
{
    auto* peer = janela.getPeer();
    return peer != nullptr && peer->handleKeyPress (juce::KeyPress (codigo));
}

juce::StringArray botoes (juce::AlertWindow& w)
{
    juce::StringArray nomes;
    for (auto* c : w.getChildren())
        if (auto* b = dynamic_cast<juce::TextButton*> (c))
            nomes.add (b->getButtonText());
    return nomes;
}
} // namespace

TEST_F (ComBarraNaJanela, DialogoDentroDaJanelaCentradoEModal)
{
    int vezes = 0;
    barra.confirmar ("Pergunta", "Texto", "Fazer", [&] { ++vezes; });

    ASSERT_NE (barra.dialogoAberto, nullptr);
    auto& w = *barra.dialogoAberto;
    EXPECT_EQ (w.getParentComponent(), &janela->topo); // drawn inside the plug-in window
    EXPECT_FALSE (w.isOnDesktop());
    EXPECT_TRUE (w.isVisible());
    EXPECT_EQ (w.getBounds().getCentre(), juce::Point<int> (640, 400));
    EXPECT_TRUE (w.isCurrentlyModal());
    EXPECT_EQ (botoes (w), juce::StringArray ("Fazer", "Cancelar"));

    // Escape answers 0, Return 1.
    juce::Component::SafePointer<juce::AlertWindow> primeira (&w);
    EXPECT_TRUE (tecla (janela->topo, juce::KeyPress::escapeKey));
    ASSERT_TRUE (teste::esperarAte ([&] { return primeira == nullptr; }, teste::esperaLonga));
    EXPECT_EQ (vezes, 0);
    EXPECT_EQ (barra.dialogoAberto, nullptr);

    barra.confirmar ("Pergunta", "Texto", "Fazer", [&] { ++vezes; });
    juce::Component::SafePointer<juce::AlertWindow> segunda (barra.dialogoAberto.get());
    EXPECT_TRUE (tecla (janela->topo, juce::KeyPress::returnKey));
    ASSERT_TRUE (teste::esperarAte ([&] { return segunda == nullptr; }, teste::esperaLonga));
    EXPECT_EQ (vezes, 1);
}

TEST_F (ComBarraNaJanela, JanelaApagadaDepoisDoRetorno)
{
    juce::Component::SafePointer<juce::AlertWindow> vista;
    juce::String lido;
    bool vivaNoRetorno = false;

    auto janelaDialogo = std::make_unique<juce::AlertWindow> ("T", "M", juce::MessageBoxIconType::NoIcon);
    janelaDialogo->addTextEditor ("campo", "valor");
    janelaDialogo->addButton ("OK", 1);
    barra.dialogo (std::move (janelaDialogo), [&] (int r, juce::AlertWindow& w)
                   {
                       EXPECT_EQ (r, 1);
                       EXPECT_EQ (barra.dialogoAberto, nullptr); // released before the callback
                       vivaNoRetorno = vista != nullptr;
                       lido = w.getTextEditorContents ("campo");
                   });
    vista = barra.dialogoAberto.get();

    barra.dialogoAberto->triggerButtonClick ("OK");
    ASSERT_TRUE (teste::esperarAte ([&] { return lido.isNotEmpty(); }, teste::esperaLonga));
    EXPECT_TRUE (vivaNoRetorno);
    EXPECT_EQ (lido, "valor");
    ASSERT_TRUE (teste::esperarAte ([&] { return vista == nullptr; }, teste::esperaLonga)); // then deleted
}

TEST_F (ComBarraNaJanela, DialogoNovoSubstituiOAntigo)
{
    int velho = 0, novo = 0;
    barra.confirmar ("Velho", "", "Sim", [&] { ++velho; });
    juce::Component::SafePointer<juce::AlertWindow> janelaVelha (barra.dialogoAberto.get());

    barra.confirmar ("Novo", "", "Sim", [&] { ++novo; });
    juce::Component::SafePointer<juce::AlertWindow> janelaNova (barra.dialogoAberto.get());
    EXPECT_EQ (janelaVelha, nullptr); // the old one is gone at once

    // The old dialog's late callback leaves the new one alone.
    teste::bombear (200);
    ASSERT_NE (janelaNova, nullptr);
    EXPECT_EQ (barra.dialogoAberto.get(), janelaNova.getComponent());
    EXPECT_TRUE (janelaNova->isCurrentlyModal());
    EXPECT_EQ (tituloAberto(), "Novo");
    EXPECT_EQ (velho, 0);
    EXPECT_EQ (novo, 0);

    responder ("Sim");
    EXPECT_EQ (velho, 0);
    EXPECT_EQ (novo, 1);
    EXPECT_EQ (barra.dialogoAberto, nullptr);
}

TEST_F (ComBarraNaJanela, BarraFechadaComDialogoAberto)
{
    int vezes = 0;
    auto propria = std::make_unique<BarraPresets> (p);
    janela->topo.addAndMakeVisible (*propria);
    propria->confirmar ("Pergunta", "", "Sim", [&] { ++vezes; });
    juce::Component::SafePointer<juce::AlertWindow> w (propria->dialogoAberto.get());
    ASSERT_NE (w, nullptr);

    // Pressed, and the bar closes before the answer arrives.
    w->triggerButtonClick ("Sim");
    propria.reset();
    EXPECT_EQ (w, nullptr);
    teste::bombear (300);
    EXPECT_EQ (vezes, 0);
    EXPECT_EQ (janela->topo.getNumChildComponents(), 1); // only the fixture's bar
}

//==============================================================================
// The guard

TEST_F (ComBarraNaJanela, GuardaPerguntaAntesDeTrocarUmBoardNaoSalvo)
{
    escreverPreset ("A", { "mono" });
    escreverPreset ("B", { "estereo", "mono" });

    struct Acao { const char* nome; std::function<void()> fazer; juce::StringArray depois; const char* preset; };
    const Acao acoes[] = {
        { "stepping", [&] { barra.navegar (1); }, { "mono" }, "A" },
        { "menu", [&] { barra.escolherNoMenu (101, p.listaPresets()); }, { "estereo", "mono" }, "B" },
        { "empty board", [&] { barra.escolherNoMenu (1, p.listaPresets()); }, {}, "" },
    };

    for (auto& acao : acoes)
    {
        for (auto* resposta : { "Cancelar", "Trocar" })
        {
            // A board with one pedal and no preset.
            p.aplicarEstado (juce::ValueTree ("Zirvano"), true);
            p.presetAtual = "";
            p.colocarNoBoard ("tap", 0);
            const auto drawer = p.gaveta.size();

            acao.fazer();
            ASSERT_EQ (tituloAberto(), "Trocar o board") << acao.nome;
            EXPECT_EQ (mensagem (*barra.dialogoAberto),
                       utf8 ("O board atual n\xc3\xa3o est\xc3\xa1 salvo num preset. Trocar mesmo assim?\n"
                             "(Os ajustes de cada pedal ficam guardados na biblioteca.)"));
            EXPECT_EQ (botoes (*barra.dialogoAberto), juce::StringArray ("Trocar", "Cancelar"));
            EXPECT_EQ (idsDoBoard (p), juce::StringArray ({ "tap" })); // nothing yet

            responder (resposta);
            if (juce::String (resposta) == "Cancelar")
            {
                EXPECT_EQ (idsDoBoard (p), juce::StringArray ({ "tap" })) << acao.nome;
                EXPECT_EQ (p.presetAtual, "") << acao.nome;
                EXPECT_EQ (p.gaveta.size(), drawer) << acao.nome;
            }
            else
            {
                EXPECT_EQ (idsDoBoard (p), acao.depois) << acao.nome;
                EXPECT_EQ (p.presetAtual, acao.preset) << acao.nome;
                EXPECT_EQ (p.gaveta.count ("tap"), 1u) << acao.nome; // its settings kept
            }
            EXPECT_EQ (barra.dialogoAberto, nullptr);
        }
    }
}

TEST_F (ComBarraNaJanela, GuardaSoPerguntaQuandoOBoardDifereDoPreset)
{
    escreverPreset ("A", { "mono" });
    escreverPreset ("B", { "estereo" });

    barra.navegar (1);
    ASSERT_EQ (p.presetAtual, "A");

    // Saved: no question.
    barra.navegar (1);
    EXPECT_EQ (barra.dialogoAberto, nullptr);
    EXPECT_EQ (p.presetAtual, "B");

    // Changed since it was loaded: asks.
    p.cadeia[0]->ligado = false;
    barra.navegar (1);
    EXPECT_EQ (tituloAberto(), "Trocar o board");
    responder ("Cancelar");
    EXPECT_EQ (p.presetAtual, "B");

    // Switched back: the same board as the preset, no question.
    p.cadeia[0]->ligado = true;
    barra.navegar (1);
    EXPECT_EQ (barra.dialogoAberto, nullptr);
    EXPECT_EQ (p.presetAtual, "A");

    // Marked modified by the host state: asks, though the signature agrees.
    p.modificado = true;
    barra.navegar (1);
    EXPECT_EQ (tituloAberto(), "Trocar o board");
    responder ("Trocar");
    EXPECT_EQ (p.presetAtual, "B");
    EXPECT_FALSE (p.modificado);

    // Only amplifiers on the board, never saved: no question.
    p.aplicarEstado (juce::ValueTree ("Zirvano"), true);
    p.presetAtual = "";
    p.escolherAmp (0, "amp-a");
    ASSERT_NE (p.vagasAmp[0], nullptr);
    barra.navegar (1);
    EXPECT_EQ (barra.dialogoAberto, nullptr);
    EXPECT_EQ (p.presetAtual, "A");
}

TEST_F (ComBarraNaJanela, PerguntaDaGuardaComABarraJaFechada)
{
    escreverPreset ("A", { "mono" });
    p.colocarNoBoard ("tap", 0);

    auto propria = std::make_unique<BarraPresets> (p);
    janela->topo.addAndMakeVisible (*propria);
    propria->navegar (1);
    ASSERT_NE (propria->dialogoAberto, nullptr);
    propria->dialogoAberto->triggerButtonClick ("Trocar");
    propria.reset();
    teste::bombear (300);
    EXPECT_EQ (idsDoBoard (p), juce::StringArray ({ "tap" }));
    EXPECT_EQ (p.presetAtual, "");
}

//==============================================================================
// Save as

namespace
{
struct CasoSalvar
{
    const char* oQue;
    juce::StringArray existentes; // preset files already there
    const char* atual;            // the current preset
    const char* digitado;         // nullptr: the field as the dialog fills it
    const char* pergunta;         // the question that follows, or "" for none
    const char* resposta;
    const char* gravado;          // the file written, or "" for none
    const char* depois;           // the current preset afterwards
};
} // namespace

TEST_F (ComBarraNaJanela, SalvarComoCasos)
{
    const CasoSalvar casos[] = {
        { "default name", {}, "", nullptr, "", "", "Meu board", "Meu board" },
        { "outer spaces and illegal characters", {}, "", "  Meu: show?  ", "", "", "Meu show", "Meu show" },
        { "the current preset's own name", { "Show" }, "Show", nullptr, "", "", "Show", "Show" },
        { "another preset's name, overwrite", { "Outro" }, "Show", "Outro", "Sobrescrever", "Sobrescrever", "Outro", "Outro" },
        { "another preset's name, cancel", { "Outro" }, "Show", "Outro", "Sobrescrever", "Cancelar", "", "Show" },
        // The legal-name step leaves "Meu board " here; the name checked must
        // be the name written, or another preset is replaced unasked.
        { "illegal character before the end", { "Meu board" }, "Show", "Meu board :", "Sobrescrever", "Cancelar", "", "Show" },
        { "illegal character after the start", { "Meu board" }, "", ": Meu board", "Sobrescrever", "Sobrescrever", "Meu board", "Meu board" },
        { "other letter case than a file", { "Meu Board" }, "", "meu board", "", "", "meu board", "meu board" },
        { "other letter case than the current", { "meu board" }, "Meu board", "meu board", "Sobrescrever", "Sobrescrever", "meu board", "meu board" },
        { "only illegal characters", {}, "Show", " :?* ", "", "", "", "Show" },
        { "empty", {}, "Show", "", "", "", "", "Show" },
    };

    for (auto& c : casos)
    {
        SCOPED_TRACE (c.oQue);
        pasta.deleteRecursively();
        p.aplicarEstado (juce::ValueTree ("Zirvano"), true);
        p.colocarNoBoard ("mono", 0);
        pasta.createDirectory();
        for (auto& nome : c.existentes)
            pasta.getChildFile (nome + ".zirvano").replaceWithText ("antes");
        p.presetAtual = c.atual;

        barra.pedirNome();
        ASSERT_EQ (tituloAberto(), "Salvar preset do pedalboard");
        EXPECT_EQ (mensagem (*barra.dialogoAberto),
                   utf8 ("Guarda quais pedais est\xc3\xa3o no board, a ordem, os pisantes, os ajustes de cada pedal, "
                         "o amplificador e a entrada/sa\xc3\xad" "da."));
        EXPECT_EQ (botoes (*barra.dialogoAberto), juce::StringArray ("Salvar", "Cancelar"));
        auto* campo = barra.dialogoAberto->getTextEditor ("nome");
        ASSERT_NE (campo, nullptr);
        EXPECT_EQ (campo->getText(), juce::String (c.atual).isEmpty() ? "Meu board" : c.atual);
        if (c.digitado != nullptr)
            campo->setText (utf8 (c.digitado));

        responder ("Salvar");

        // The step posted after the name dialog closed: a question, a file
        // written, or (for names with nothing left) nothing at all.
        if (juce::String (c.pergunta).isNotEmpty())
            ASSERT_TRUE (teste::esperarAte ([&] { return tituloAberto() == c.pergunta; }, teste::esperaLonga));
        else if (juce::String (c.gravado).isNotEmpty())
            ASSERT_TRUE (teste::esperarAte ([&]
            {
                const auto f = pasta.getChildFile (juce::String (c.gravado) + ".zirvano");
                return f.existsAsFile() && f.loadFileAsString() != "antes";
            }, teste::esperaLonga));
        else
            teste::bombear (200);

        if (juce::String (c.pergunta).isNotEmpty())
        {
            ASSERT_EQ (tituloAberto(), c.pergunta);
            EXPECT_EQ (mensagem (*barra.dialogoAberto),
                       utf8 ("J\xc3\xa1 existe um preset \"") + c.existentes[0] + "\". Sobrescrever?");
            EXPECT_EQ (botoes (*barra.dialogoAberto), juce::StringArray ("Sobrescrever", "Cancelar"));
            responder (c.resposta);
        }
        EXPECT_EQ (barra.dialogoAberto, nullptr);

        for (auto& nome : c.existentes)
        {
            if (nome != c.gravado)
            {
                EXPECT_EQ (pasta.getChildFile (nome + ".zirvano").loadFileAsString(), "antes") << nome;
            }
        }

        if (juce::String (c.gravado).isNotEmpty())
        {
            const auto xml = juce::XmlDocument::parse (pasta.getChildFile (juce::String (c.gravado) + ".zirvano"));
            ASSERT_NE (xml, nullptr) << c.gravado;
            EXPECT_NE (xml->getChildByName ("Pedal"), nullptr);
            EXPECT_FALSE (barra.sujo);
        }
        EXPECT_EQ (p.presetAtual, c.depois);
        const auto arquivos = pasta.findChildFiles (juce::File::findFiles, false);
        EXPECT_EQ (arquivos.size(), c.existentes.size() + (juce::String (c.gravado).isEmpty() || c.existentes.contains (c.gravado) ? 0 : 1));
    }
}

// The player clicks "Salvar" and types the name at once: the keys go to the
// name field, whose offered name is selected, so typing replaces it. (What
// "Salvar" then writes is SalvarComoCasos'.)
TEST_F (ComBarraNaJanela, NomeDigitadoLogoAoAbrirSubstituiOOferecido)
{
    p.colocarNoBoard ("mono", 0);
    p.presetAtual = "Show";

    barra.pedirNome();
    ASSERT_NE (barra.dialogoAberto, nullptr);
    auto* campo = barra.dialogoAberto->getTextEditor ("nome");
    ASSERT_NE (campo, nullptr);
    EXPECT_TRUE (campo->hasKeyboardFocus (false));

    auto* peer = janela->topo.getPeer();
    ASSERT_NE (peer, nullptr);
    for (auto c : juce::String ("Palco"))
        peer->handleKeyPress (juce::KeyPress (0, juce::ModifierKeys(), c));
    EXPECT_EQ (campo->getText(), "Palco");
}

TEST_F (ComBarraNaJanela, PastaQueNaoPodeSerCriadaMostraErro)
{
    // The preset folder's parent is a file: the folder cannot be made.
    pasta.getParentDirectory().deleteRecursively();
    pasta.getParentDirectory().getParentDirectory().createDirectory();
    ASSERT_TRUE (pasta.getParentDirectory().replaceWithText ("um arquivo"));

    p.colocarNoBoard ("mono", 0);
    p.presetAtual = "Show";
    p.assinaturaSalva = 1234;
    p.modificado = true;
    barra.verificar();
    ASSERT_TRUE (barra.sujo);

    barra.pedirNome();
    barra.dialogoAberto->getTextEditor ("nome")->setText ("Novo");
    responder ("Salvar");
    ASSERT_TRUE (teste::esperarAte ([&] { return tituloAberto() == "Erro"; }, teste::esperaLonga));

    EXPECT_EQ (mensagem (*barra.dialogoAberto), utf8 ("N\xc3\xa3o consegui salvar em ") + pasta.getFullPathName());
    EXPECT_EQ (botoes (*barra.dialogoAberto), juce::StringArray ("OK", "Cancelar"));
    EXPECT_EQ (p.presetAtual, "Show");
    EXPECT_EQ (p.assinaturaSalva, 1234);
    EXPECT_TRUE (p.modificado);
    EXPECT_TRUE (barra.sujo);

    responder ("OK");
    EXPECT_EQ (barra.dialogoAberto, nullptr);
    EXPECT_EQ (p.presetAtual, "Show");
    pasta.getParentDirectory().deleteFile();
}

TEST_F (ComBarraNaJanela, CliqueNaCaixaAbreOMenu)
{
    escreverPreset ("A");
    const auto fonte = juce::Desktop::getInstance().getMainMouseSource();
    const auto ponto = barra.caixaNome.getCentre().toFloat();
    const juce::MouseEvent e (fonte, ponto, {}, {}, {}, {}, {}, {}, &barra, &barra,
                              juce::Time::getCurrentTime(), ponto, juce::Time::getCurrentTime(), 1, false);
    barra.mouseDown (e);
    // The menu window exists at once (under a bare X server it may close
    // itself soon after, finding no active window).
    EXPECT_TRUE (juce::PopupMenu::dismissAllActiveMenus());
    teste::bombear (100);
    EXPECT_EQ (p.presetAtual, ""); // dismissed: nothing chosen
}

//==============================================================================
// Delete

TEST_F (ComBarraNaJanela, ExcluirLevaOArquivoParaALixeira)
{
    const auto lixo = teste::home().getChildFile (".local/share/Trash");
    escreverPreset ("Show", { "mono" });
    barra.navegar (1);
    ASSERT_EQ (p.presetAtual, "Show");
    ASSERT_TRUE (barra.botaoExcluir.isEnabled());

    barra.excluir();
    ASSERT_EQ (tituloAberto(), "Excluir preset");
    EXPECT_EQ (mensagem (*barra.dialogoAberto), "Excluir o preset \"Show\"? O arquivo vai para o Lixo.");
    EXPECT_EQ (botoes (*barra.dialogoAberto), juce::StringArray ("Excluir", "Cancelar"));

    // Cancelled: nothing.
    responder ("Cancelar");
    EXPECT_TRUE (pasta.getChildFile ("Show.zirvano").existsAsFile());
    EXPECT_EQ (p.presetAtual, "Show");

    const auto texto = pasta.getChildFile ("Show.zirvano").loadFileAsString();
    barra.excluir();
    responder ("Excluir");
    EXPECT_FALSE (pasta.getChildFile ("Show.zirvano").exists());
    EXPECT_EQ (lixo.getChildFile ("files/Show.zirvano").loadFileAsString(), texto);
    const auto info = lixo.getChildFile ("info/Show.zirvano.trashinfo").loadFileAsString();
    EXPECT_TRUE (info.contains ("Path=" + lixeira::caminhoCodificado (pasta.getChildFile ("Show.zirvano").getFullPathName())))
        << info;
    EXPECT_TRUE (info.contains ("DeletionDate=" + juce::Time::getCurrentTime().formatted ("%Y-%m-%dT"))) << info;

    // No preset now; the board stays as it was.
    EXPECT_EQ (p.presetAtual, "");
    EXPECT_FALSE (barra.botaoExcluir.isEnabled());
    EXPECT_EQ (idsDoBoard (p), juce::StringArray ({ "mono" }));

    // A second preset of the same name is deleted too, under another name
    // in the Trash.
    barra.salvarComo ("Show");
    barra.excluir();
    responder ("Excluir");
    EXPECT_FALSE (pasta.getChildFile ("Show.zirvano").exists());
    EXPECT_TRUE (lixo.getChildFile ("files/Show.zirvano").existsAsFile());
    EXPECT_TRUE (lixo.getChildFile ("files/Show.2.zirvano").existsAsFile());
    EXPECT_TRUE (lixo.getChildFile ("info/Show.2.zirvano.trashinfo").existsAsFile());
}

TEST_F (ComBarraNaJanela, ExcluirSoDentroDaPastaDosPresets)
{
    const auto lixo = teste::home().getChildFile (".local/share/Trash");
    const auto musica = pasta.getParentDirectory();
    escreverPreset ("Dentro");
    musica.getChildFile ("fora.zirvano").replaceWithText ("fora");
    const auto absoluto = teste::home().getChildFile ("absoluto.zirvano");
    absoluto.replaceWithText ("absoluto");
    pasta.getChildFile ("sub").createDirectory();
    pasta.getChildFile ("sub/dentro.zirvano").replaceWithText ("sub");
    pasta.getChildFile ("pasta.zirvano").createDirectory();

    // Names a host project may hold: only a file directly in the folder
    // counts, and none of these is one.
    for (auto nome : { juce::String ("../fora"), absoluto.getFullPathName().dropLastCharacters (8),
                       juce::String ("sub/dentro"), juce::String ("./Dentro"), juce::String ("pasta"),
                       juce::String ("sub/../Dentro") })
    {
        p.presetAtual = nome;
        barra.excluir();
        ASSERT_EQ (tituloAberto(), "Excluir preset") << nome;
        responder ("Excluir");
        EXPECT_EQ (p.presetAtual, "") << nome; // the name is let go all the same
    }

    EXPECT_TRUE (musica.getChildFile ("fora.zirvano").existsAsFile());
    EXPECT_TRUE (absoluto.existsAsFile());
    EXPECT_TRUE (pasta.getChildFile ("sub/dentro.zirvano").existsAsFile());
    EXPECT_TRUE (pasta.getChildFile ("Dentro.zirvano").existsAsFile());
    EXPECT_TRUE (pasta.getChildFile ("pasta.zirvano").isDirectory());
    EXPECT_FALSE (lixo.getChildFile ("files").exists() && lixo.getChildFile ("files").getNumberOfChildFiles (juce::File::findFilesAndDirectories) > 0);

    // A current name whose file is already gone: no Trash, the name is cleared.
    p.presetAtual = "Sumiu";
    barra.excluir();
    responder ("Excluir");
    EXPECT_EQ (p.presetAtual, "");
}

TEST_F (ComBarraNaJanela, ExcluirQueNaoChegaALixeiraAvisaEGuardaOPreset)
{
    // A file where the Trash folder goes: nothing can be moved there, not
    // even by the administrator.
    const auto lixo = teste::home().getChildFile (".local/share/Trash");
    lixo.getParentDirectory().createDirectory();
    ASSERT_TRUE (lixo.replaceWithText ("no caminho"));

    escreverPreset ("Show", { "mono" });
    barra.navegar (1);
    ASSERT_EQ (p.presetAtual, "Show");

    barra.excluir();
    responder ("Excluir");
    ASSERT_EQ (tituloAberto(), "Erro");
    EXPECT_EQ (mensagem (*barra.dialogoAberto),
               utf8 ("N\xc3\xa3o consegui mover o preset \"Show\" para o Lixo. O arquivo continua na pasta dos presets."));
    EXPECT_EQ (botoes (*barra.dialogoAberto), juce::StringArray ("OK", "Cancelar"));
    responder ("OK");

    // Still there, still current, still deletable.
    EXPECT_TRUE (pasta.getChildFile ("Show.zirvano").existsAsFile());
    EXPECT_EQ (p.presetAtual, "Show");
    barra.verificar();
    EXPECT_TRUE (barra.botaoExcluir.isEnabled());
    EXPECT_EQ (idsDoBoard (p), juce::StringArray ({ "mono" }));

    lixo.deleteFile();
}

//==============================================================================
// Presets that cannot be loaded

TEST_F (ComBarraNaJanela, PresetQueNaoAbreAvisaEOPassoSegueAdiante)
{
    escreverPreset ("A", { "mono" });
    pasta.getChildFile ("B.zirvano").replaceWithText ({});
    escreverPreset ("C", { "estereo" });
    pasta.getChildFile ("D.zirvano").replaceWithText ("<Zirvano versao=\"3\"><Pedal id=\"mono\"");

    auto aviso = [] (const char* nome)
    {
        return utf8 ("N\xc3\xa3o consegui abrir o preset \"") + nome
             + utf8 ("\": o arquivo est\xc3\xa1 vazio, danificado ou n\xc3\xa3o \xc3\xa9 um preset.");
    };

    // Each press goes on from the file it could not load, to the next one
    // that loads, either way round, and names what it passed over.
    struct Passo { int passo; const char* depois; const char* board; const char* passado; };
    const Passo passos[] = {
        { 1, "A", "mono", nullptr },
        { 1, "C", "estereo", "B" },
        { 1, "A", "mono", "D" },
        { -1, "C", "estereo", "D" },
        { -1, "A", "mono", "B" },
    };
    for (auto& c : passos)
    {
        barra.navegar (c.passo);
        EXPECT_EQ (p.presetAtual, c.depois) << c.passo;
        EXPECT_EQ (idsDoBoard (p), juce::StringArray (c.board)) << c.passo;
        if (c.passado == nullptr)
        {
            EXPECT_EQ (barra.dialogoAberto, nullptr);
            continue;
        }
        ASSERT_EQ (tituloAberto(), "Erro") << c.depois;
        EXPECT_EQ (mensagem (*barra.dialogoAberto), aviso (c.passado));
        responder ("OK");
    }

    // Chosen in the menu: named, and the board, the drawer and the current
    // preset stay as they were.
    const auto gaveta = p.gaveta.size();
    barra.escolherNoMenu (103, p.listaPresets());
    ASSERT_EQ (tituloAberto(), "Erro");
    EXPECT_EQ (mensagem (*barra.dialogoAberto), aviso ("D"));
    responder ("OK");
    EXPECT_EQ (p.presetAtual, "A");
    EXPECT_EQ (idsDoBoard (p), juce::StringArray ("mono"));
    EXPECT_EQ (p.gaveta.size(), gaveta);

    // None loads: every file tried once, all named, nothing changed.
    pasta.getChildFile ("A.zirvano").deleteFile();
    pasta.getChildFile ("C.zirvano").deleteFile();
    barra.navegar (1);
    ASSERT_EQ (tituloAberto(), "Erro");
    EXPECT_EQ (mensagem (*barra.dialogoAberto),
               utf8 ("N\xc3\xa3o consegui abrir os presets \"B\", \"D\": os arquivos est\xc3\xa3o vazios, "
                     "danificados ou n\xc3\xa3o s\xc3\xa3o presets."));
    responder ("OK");
    EXPECT_EQ (p.presetAtual, "A");
    EXPECT_EQ (idsDoBoard (p), juce::StringArray ("mono"));
}

//==============================================================================
// Long names

TEST_F (ComBarraNaJanela, NomeLongoSalvaAteOLimiteEDepoisDizQueONomeNaoCabe)
{
    p.colocarNoBoard ("mono", 0);
    const auto cedilha = utf8 ("\xc3\xa7");

    // 240 bytes and the extension: 248, which the file system holds.
    const auto cabe = juce::String::repeatedString (cedilha, 120);
    barra.salvarComo (cabe);
    EXPECT_EQ (barra.dialogoAberto, nullptr) << tituloAberto();
    EXPECT_TRUE (pasta.getChildFile (cabe + ".zirvano").existsAsFile());
    EXPECT_EQ (p.presetAtual, cabe);

    // 256 bytes with the extension: a name, not the folder, is at fault.
    const auto longo = juce::String::repeatedString (cedilha, 124);
    barra.salvarComo (longo);
    ASSERT_EQ (tituloAberto(), "Erro");
    EXPECT_EQ (mensagem (*barra.dialogoAberto),
               utf8 ("O nome \"") + longo + utf8 ("\" \xc3\xa9 longo demais para um arquivo. Escolha um nome mais curto."));
    responder ("OK");
    EXPECT_EQ (p.presetAtual, cabe);

    // Nothing else was left in the folder.
    EXPECT_EQ (pasta.getNumberOfChildFiles (juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles, "*"), 1);
    EXPECT_EQ (pasta.getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 1);
}
