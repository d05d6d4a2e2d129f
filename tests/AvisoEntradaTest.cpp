// The stand-alone app's input warning: the decision as a table of device
// states, the reading of a device manager (made-up devices, no hardware),
// what its buttons do to the app, the choice button's menu (with no input at
// all too), and its layout and texts.

#include "ApoioEditor.h"
#include "AvisoEntrada.h"
#include "AppFalso.h"
#include "LinhasDeMenu.h"
#include "ShellDoApp.h"
#include "ZirvanoProcessor.h"

#include <gtest/gtest.h>

namespace
{
juce::String u (const char* t) { return juce::String::fromUTF8 (t); }

using teste::AppFalso;
} // namespace

TEST (AvisoEntrada, DecisaoPorEstado)
{
    const juce::StringArray dois { "Entrada 1", "Entrada 2" };
    const auto escolher = u ("Escolher a entrada ▾");
    struct Caso
    {
        const char* nome;
        EstadoAudioApp estado;
        bool mostrar, formaMuda;
        juce::String nomeEntrada;
        juce::StringArray entradas;
        juce::String botao;
    };
    const Caso casos[] = {
        { "nothing open, nothing offered", {}, true, false, "", {}, escolher },
        { "no input device, two offered", { false, "", false, false, { "Interface", "Microfone" } },
          true, false, "", { "Interface", "Microfone" }, escolher },
        { "no input device, one offered", { false, "", false, false, { "Interface" } },
          true, false, "", { "Interface" }, "Usar Interface" },
        { "no input device, muted too", { false, "", false, true, { "Interface" } },
          true, false, "", { "Interface" }, "Usar Interface" },
        { "open, no input enabled", { true, "Interface", false, false, dois }, true, false, "Interface", dois, escolher },
        { "open, no input enabled, muted", { true, "Interface", false, true, dois }, true, false, "Interface", dois, escolher },
        { "open, one input, none enabled", { true, "Microfone", false, false, { "Mic" } },
          true, false, "Microfone", { "Mic" }, "Usar Mic" },
        { "open and enabled, muted", { true, "Interface", true, true, dois }, true, true, "Interface", {}, "Tirar o mudo" },
        { "open, enabled, not muted", { true, "Interface", true, false, dois }, false, false, "", {}, "" },
    };

    for (auto& c : casos)
    {
        const auto d = decidirEntrada (c.estado);
        EXPECT_EQ (d.mostrar, c.mostrar) << c.nome;
        EXPECT_EQ (d.formaMuda, c.formaMuda) << c.nome;
        EXPECT_EQ (d.nomeEntrada, c.nomeEntrada) << c.nome;
        EXPECT_EQ (d.entradas, c.entradas) << c.nome;
        EXPECT_EQ (d.textoBotao, c.botao) << c.nome;
    }
}

TEST (AvisoEntrada, LeituraDoGerente)
{
    auto g = teste::gerenteFalso();

    // Output only: the input devices are what can be picked.
    ASSERT_EQ (teste::abrir (*g, "", 0), "");
    auto e = ShellDoApp::lerDe (*g, true);
    EXPECT_FALSE (e.entradaAberta);
    EXPECT_TRUE (e.muda);
    EXPECT_EQ (e.entradas, (juce::StringArray { "Interface", "Microfone" }));

    // Picking a device opens it with its first two inputs.
    ASSERT_TRUE (ShellDoApp::escolherEntradaEm (*g, "Interface"));
    e = ShellDoApp::lerDe (*g, false);
    EXPECT_TRUE (e.entradaAberta);
    EXPECT_TRUE (e.canalLigado);
    EXPECT_EQ (e.dispositivo, "Interface");
    EXPECT_EQ (g->getCurrentAudioDevice()->getActiveInputChannels(), juce::BigInteger (3));
    EXPECT_FALSE (decidirEntrada (e).mostrar);

    // Open with every input switched off: its inputs are offered; picking
    // one enables exactly it.
    ASSERT_EQ (teste::abrir (*g, "Interface", 0), "");
    e = ShellDoApp::lerDe (*g, false);
    EXPECT_TRUE (e.entradaAberta);
    EXPECT_FALSE (e.canalLigado);
    EXPECT_EQ (e.entradas, (juce::StringArray { "Entrada 1", "Entrada 2" }));
    ASSERT_TRUE (ShellDoApp::escolherEntradaEm (*g, "Entrada 2"));
    EXPECT_EQ (g->getCurrentAudioDevice()->getActiveInputChannels(), juce::BigInteger (2));
    EXPECT_TRUE (ShellDoApp::lerDe (*g, false).canalLigado);

    // Even then, picking another device gives it two inputs (the manager's
    // own default count fell to one above).
    ASSERT_TRUE (ShellDoApp::escolherEntradaEm (*g, "Microfone"));
    EXPECT_EQ (g->getCurrentAudioDevice()->getActiveInputChannels(), juce::BigInteger (1));

    // A name nothing has changes nothing.
    EXPECT_FALSE (ShellDoApp::escolherEntradaEm (*g, "Sumida"));
    EXPECT_EQ (ShellDoApp::lerDe (*g, false).dispositivo, "Microfone");

    // No device at all.
    g->closeAudioDevice();
    e = ShellDoApp::lerDe (*g, false);
    EXPECT_FALSE (e.entradaAberta);
    EXPECT_EQ (e.entradas.size(), 2);
}

// The once-a-second check through the app's hooks, and what each button
// does to the app.
TEST (AvisoEntrada, VerificarEBotoes)
{
    AvisoEntrada aviso;
    aviso.setSize (900, 48);

    // No app to ask: hidden.
    aviso.verificar();
    EXPECT_FALSE (aviso.isVisible());

    AppFalso app;
    ASSERT_EQ (teste::abrir (*app.gerente, "Microfone", 0), "");
    aviso.verificar();
    ASSERT_TRUE (aviso.isVisible());
    EXPECT_FALSE (aviso.formaMuda);
    EXPECT_EQ (aviso.nomeEntrada, "Microfone");
    EXPECT_EQ (aviso.botaoEntrada.getButtonText(), "Usar Mic");

    // Its only input, picked from the banner: enabled on the app's device.
    teste::clicar (aviso.botaoEntrada);
    EXPECT_FALSE (aviso.isVisible());
    EXPECT_EQ (app.gerente->getCurrentAudioDevice()->getActiveInputChannels(), juce::BigInteger (1));

    // Still muted by the app: the muted form, whose button unmutes.
    aviso.verificar();
    ASSERT_TRUE (aviso.isVisible());
    EXPECT_TRUE (aviso.formaMuda);
    EXPECT_EQ (aviso.mensagem(), u ("A entrada é \"Microfone\", mas o app está com ela muda (proteção contra microfonia)."));
    teste::clicar (aviso.botaoAjustes);
    EXPECT_EQ (app.ajustes, 1);
    EXPECT_TRUE (aviso.isVisible());
    teste::clicar (aviso.botaoEntrada);
    EXPECT_FALSE (aviso.isVisible());
    EXPECT_FALSE ((bool) app.muda.getValue());

    // The bass gets in: nothing to say.
    aviso.verificar();
    EXPECT_FALSE (aviso.isVisible());

    // Input lost again, and "Agora não": never again for this banner.
    ASSERT_EQ (teste::abrir (*app.gerente, "", 0), "");
    aviso.verificar();
    ASSERT_TRUE (aviso.isVisible());
    EXPECT_EQ (aviso.mensagem(), u ("A entrada é \"nenhuma\" e o app a deixa muda para não microfonar."));
    teste::clicar (aviso.botaoAgoraNao);
    EXPECT_TRUE (aviso.dispensado);
    EXPECT_FALSE (aviso.isVisible());
    aviso.verificar();
    EXPECT_FALSE (aviso.isVisible());
}

// Several inputs: a menu; choosing one enables it.
TEST (AvisoEntrada, JanelaMenuDeEntradas)
{
    if (! teste::temTela())
        GTEST_SKIP() << "needs a display (xvfb-run)";

    AppFalso app;
    app.muda = false;
    ASSERT_EQ (teste::abrir (*app.gerente, "Interface", 0), "");
    AvisoEntrada aviso;
    aviso.setBounds (100, 100, 900, 48);
    aviso.addToDesktop (0);
    aviso.verificar();
    ASSERT_TRUE (aviso.isVisible());
    EXPECT_EQ (aviso.entradas, (juce::StringArray { "Entrada 1", "Entrada 2" }));

    auto* modais = juce::ModalComponentManager::getInstance();
    auto abrirMenu = [&] {
        aviso.botaoEntrada.grabKeyboardFocus(); // a menu closes when the app has no focus
        teste::clicar (aviso.botaoEntrada);
        return teste::esperarAte ([&] { return modais->getNumModalComponents() > 0; }, 2000);
    };

    ASSERT_TRUE (abrirMenu());
    juce::PopupMenu::dismissAllActiveMenus();
    ASSERT_TRUE (teste::esperarAte ([&] { return modais->getNumModalComponents() == 0; }, 2000));
    EXPECT_TRUE (aviso.isVisible()); // dismissed: nothing happens

    // Choosing "Entrada 2" by keyboard: down twice, return.
    ASSERT_TRUE (abrirMenu());
    for (auto tecla : { juce::KeyPress::downKey, juce::KeyPress::downKey, juce::KeyPress::returnKey })
    {
        auto* menu = modais->getModalComponent (0);
        ASSERT_NE (menu, nullptr);
        menu->keyPressed (juce::KeyPress (tecla));
        teste::bombear (30);
    }
    EXPECT_TRUE (teste::esperarAte ([&] { return ! aviso.isVisible(); }, 2000));
    EXPECT_EQ (app.gerente->getCurrentAudioDevice()->getActiveInputChannels(), juce::BigInteger (2));
}

// What the choice button offers: the inputs; with no input at all, a line
// that says so and the app's audio settings, never an empty menu.
TEST (AvisoEntrada, MenuDeEntradas)
{
    using teste::item;
    struct Caso
    {
        const char* nome;
        juce::StringArray entradas;
        std::vector<teste::LinhaDeMenu> linhas;
    };
    const Caso casos[] = {
        { "two inputs", { "Entrada 1", "Entrada 2" }, { item (1, "Entrada 1"), item (2, "Entrada 2") } },
        { "no input at all", {},
          { item (-1, "Nenhuma entrada de áudio encontrada", false), item (AvisoEntrada::itemAjustes, "Ajustes de áudio…") } },
    };
    for (auto& c : casos)
    {
        AvisoEntrada aviso;
        aviso.entradas = c.entradas;
        EXPECT_EQ (teste::linhas (aviso.menuDeEntradas()), c.linhas) << c.nome;
    }
}

// No input device at all: the choice button's menu says so, and its one
// item opens the app's audio settings; the banner stays.
TEST (AvisoEntrada, JanelaSemEntradaOfereceOsAjustes)
{
    if (! teste::temTela())
        GTEST_SKIP() << "needs a display (xvfb-run)";

    AppFalso app;
    AvisoEntrada aviso;
    aviso.setBounds (100, 100, 900, 48);
    aviso.addToDesktop (0);
    aviso.aplicar (decidirEntrada (EstadoAudioApp {}));
    ASSERT_TRUE (aviso.isVisible());
    ASSERT_TRUE (aviso.entradas.isEmpty());
    EXPECT_EQ (aviso.botaoEntrada.getButtonText(), u ("Escolher a entrada ▾"));

    auto* modais = juce::ModalComponentManager::getInstance();
    aviso.botaoEntrada.grabKeyboardFocus(); // a menu closes when the app has no focus
    teste::clicar (aviso.botaoEntrada);
    ASSERT_TRUE (teste::esperarAte ([&] { return modais->getNumModalComponents() > 0; }, 2000));
    for (auto tecla : { juce::KeyPress::downKey, juce::KeyPress::returnKey })
    {
        auto* menu = modais->getModalComponent (0);
        ASSERT_NE (menu, nullptr);
        menu->keyPressed (juce::KeyPress (tecla));
        teste::bombear (30);
    }
    EXPECT_TRUE (teste::esperarAte ([&] { return app.ajustes == 1; }, 2000));
    EXPECT_TRUE (aviso.isVisible());
}

TEST (AvisoEntrada, DisposicaoETextos)
{
    AvisoEntrada aviso;
    EXPECT_FALSE (aviso.isVisible());
    EXPECT_EQ (aviso.botaoAjustes.getButtonText(), u ("Ajustes de áudio…"));
    EXPECT_EQ (aviso.botaoAgoraNao.getButtonText(), u ("Agora não"));
    EXPECT_EQ (aviso.getNumChildComponents(), 3);
    EXPECT_EQ (aviso.getChildComponent (0), &aviso.botaoEntrada);

    aviso.setSize (900, 48);
    EXPECT_EQ (aviso.botaoAgoraNao.getBounds(), juce::Rectangle<int> (800, 7, 92, 34));
    EXPECT_EQ (aviso.botaoAjustes.getBounds(), juce::Rectangle<int> (662, 7, 132, 34));

    // The choice button: 130 for a short text, else its text's width up to
    // 160, plus 60.
    for (auto* texto : { "Mic", "Usar uma entrada de nome bem comprido demais", "Escolher a entrada" })
    {
        aviso.botaoEntrada.setButtonText (u (texto));
        aviso.resized();
        const int t = aviso.getLookAndFeel().getTextButtonWidthToFitText (aviso.botaoEntrada, 34);
        EXPECT_EQ (aviso.botaoEntrada.getWidth(), t >= 70 ? juce::jmin (t, 160) + 60 : 130) << texto;
        EXPECT_EQ (aviso.botaoEntrada.getRight(), 656) << texto;
    }

    // "nenhuma" only in the second form.
    aviso.formaMuda = false;
    EXPECT_EQ (aviso.mensagem(), u ("A entrada é \"nenhuma\" e o app a deixa muda para não microfonar."));
    aviso.nomeEntrada = "USB";
    EXPECT_EQ (aviso.mensagem(), u ("A entrada é \"USB\" e o app a deixa muda para não microfonar."));
    aviso.formaMuda = true;
    aviso.nomeEntrada = {};
    EXPECT_EQ (aviso.mensagem(), u ("A entrada é \"\", mas o app está com ela muda (proteção contra microfonia)."));
}
