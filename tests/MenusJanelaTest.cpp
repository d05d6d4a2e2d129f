// The board's menus as the player meets them: a pop-up click in the editor
// shows the menu at the mouse, drawn with the editor's look-and-feel, and an
// entry chosen with the keyboard reaches the engine later from the message
// loop; unless the board changed meanwhile so that it no longer means what
// it showed, or the editor is gone. Needs a display (a virtual one in
// scripts/test).

#include "Ambiente.h"
#include "ApoioBoard.h"
#include "EventosDeMouse.h"
#include "Hospedagem.h"
#include "ZirvanoEditor.h"

#include <gtest/gtest.h>

using teste::idsDoBoard;

namespace
{
// The menu on screen: the modal component that is not ours.
juce::Component* menuAberto()
{
    auto* c = juce::Component::getCurrentlyModalComponent();
    return c != nullptr && c->isShowing() ? c : nullptr;
}

// Moves the highlight down `n` enabled entries and chooses it.
void escolher (int n)
{
    auto* menu = menuAberto();
    ASSERT_NE (menu, nullptr);
    for (int i = 0; i < n; ++i)
        menu->keyPressed (juce::KeyPress (juce::KeyPress::downKey));
    menu->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
}

struct MenusJanela : testing::Test
{
    void SetUp() override
    {
        if (! teste::temTela())
            GTEST_SKIP() << "no display";

        p.catalogo.procurarNasPastas ({ teste::pastaPedais().getChildFile ("bons") });
        for (auto* id : { "estereo", "mono", "tap" })
            p.colocarNoBoard (id, (int) p.cadeia.size());

        editor = std::make_unique<ZirvanoEditor> (p);
        editor->addToDesktop (juce::ComponentPeer::windowHasTitleBar);
        editor->setVisible (true);
        ASSERT_TRUE (teste::esperarAte ([this] { return editor->isShowing(); }));
        for (int i = 0; i < 300 && editor->boardView.isTimerRunning(); ++i)
            editor->boardView.timerCallback();
    }

    void TearDown() override
    {
        juce::PopupMenu::dismissAllActiveMenus();
        teste::bombear (50);
        editor = nullptr;
    }

    // A right click on pedal i's body.
    void menuDoPedal (int i)
    {
        teste::MaoDeMouse mao (editor->boardView);
        mao.clicar (editor->boardView.itens[(size_t) i].retAtual.getCentre(), true);
        ASSERT_TRUE (teste::esperarAte ([] { return menuAberto() != nullptr; }));
    }

    ZirvanoProcessor p;
    std::unique_ptr<ZirvanoEditor> editor;
};
} // namespace

TEST_F (MenusJanela, MenuDoPedalNoMouseComOVisualDoEditor)
{
    menuDoPedal (0);
    auto* menu = menuAberto();
    EXPECT_EQ (&menu->getLookAndFeel(), &editor->visual);

    // "Abrir grande", "Desligar", "Mover para o fim" (the first pedal cannot
    // move to the start), "Devolver à biblioteca".
    escolher (4);
    ASSERT_TRUE (teste::esperarAte ([this] { return p.cadeia.size() == 2; }));
    EXPECT_EQ (idsDoBoard (p), (juce::StringArray { "mono", "tap" }));
    EXPECT_EQ (editor->boardView.itens.size(), 2u);
    EXPECT_EQ (editor->cadeiaStrip.caixas.size(), 2u);

    // Control with the left button is a menu click too.
    teste::MaoDeMouse mao (editor->boardView);
    mao.clicar (editor->boardView.itens[1].retAtual.getCentre(), false, juce::ModifierKeys::ctrlModifier);
    ASSERT_TRUE (teste::esperarAte ([] { return menuAberto() != nullptr; }));
    escolher (2);   // "Desligar"
    ASSERT_TRUE (teste::esperarAte ([this] { return ! p.cadeia[1]->ligado.load(); }));
}

TEST_F (MenusJanela, EscolhaDepoisQueOPedalSaiuNaoFazNada)
{
    menuDoPedal (2);

    // MIDI, a preset or the other screen takes tap off the board while its
    // menu is open; the player then chooses "Desligar".
    p.guardarNaGaveta (2);
    ASSERT_NE (menuAberto(), nullptr);
    escolher (2);
    teste::bombear (200);
    EXPECT_EQ (idsDoBoard (p), (juce::StringArray { "estereo", "mono" }));
    for (auto& s : p.cadeia)
        EXPECT_TRUE (s->ligado.load()) << s->id;
}

TEST_F (MenusJanela, EditorFechadoComOMenuAberto)
{
    menuDoPedal (1);
    editor = nullptr;
    teste::bombear (200);
    EXPECT_EQ (menuAberto(), nullptr);
    EXPECT_EQ (idsDoBoard (p), (juce::StringArray { "estereo", "mono", "tap" }));
}

TEST_F (MenusJanela, MenuDoAmpPelaFaixa)
{
    // Any click on an empty amplifier position of the strip opens its menu;
    // "Amp B" is the second enabled entry.
    teste::MaoDeMouse mao (editor->cadeiaStrip);
    mao.clicar (editor->cadeiaStrip.posicaoDoAmp (0).getCentre());
    ASSERT_TRUE (teste::esperarAte ([] { return menuAberto() != nullptr; }));
    EXPECT_EQ (&menuAberto()->getLookAndFeel(), &editor->visual);
    escolher (2);
    ASSERT_TRUE (teste::esperarAte ([this] { return p.vagasAmp[0] != nullptr; }));
    EXPECT_EQ (p.vagasAmp[0]->id, "amp-b");

    // On the board, a right click on it: "Sem amplificador" comes after
    // "Abrir", "Desligar", "Amp A" and "Amp B".
    teste::MaoDeMouse naVista (editor->boardView);
    const auto& v = editor->boardView;
    naVista.clicar ((v.retFotoAmp[0].isEmpty() ? v.retAmp[0] : v.retFotoAmp[0]).getCentre(), true);
    ASSERT_TRUE (teste::esperarAte ([] { return menuAberto() != nullptr; }));
    escolher (5);
    ASSERT_TRUE (teste::esperarAte ([this] { return p.vagasAmp[0] == nullptr; }));
    EXPECT_EQ (p.gaveta.count ("amp-b"), 1u);
}
