// The look-and-feel in a real window: a pop-up menu drawn with it has its
// dark background and cream text. A menu is a window of its own: JUCE gives
// it the look-and-feel of the menu itself (PopupMenu::setLookAndFeel), else
// the process's default one, not the target component's. Needs a display
// (scripts/test gives it a virtual one).

#include "Ambiente.h"
#include "Pixels.h"
#include "VisualPedalBoard.h"

#include <gtest/gtest.h>

namespace
{
struct Janela : juce::DocumentWindow
{
    Janela() : juce::DocumentWindow ("Zirvano", juce::Colours::black, 0)
    {
        setLookAndFeel (&lf);
        setUsingNativeTitleBar (true);
        setSize (300, 200);
    }
    ~Janela() override { setLookAndFeel (nullptr); }

    VisualPedalBoard lf;
};

juce::Component* janelaDoMenu (const juce::Component& dona)
{
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* c = desktop.getComponent (i); c != &dona && c->isShowing())
            return c;
    return nullptr;
}
} // namespace

TEST (VisualPedalBoardJanela, MenuUsaAsCores)
{
    if (! teste::temTela())
        GTEST_SKIP() << "no display";

    Janela janela;
    janela.setVisible (true);
    ASSERT_TRUE (teste::esperarAte ([&] { return janela.getPeer() != nullptr && janela.isShowing(); }));

    juce::PopupMenu menu;
    menu.addItem (1, juce::String::fromUTF8 ("Guardar na gaveta"));
    menu.addItem (2, juce::String::fromUTF8 ("Aprender MIDI"));
    menu.setLookAndFeel (&janela.lf);
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&janela).withMinimumWidth (180));

    // Snapshot the menu as soon as it exists: another window taking the
    // focus would dismiss it.
    juce::Image imagem;
    ASSERT_TRUE (teste::esperarAte ([&] {
        juce::Component::SafePointer<juce::Component> janelaMenu (janelaDoMenu (janela));
        if (janelaMenu == nullptr || janelaMenu->getWidth() <= 0)
            return false;
        imagem = janelaMenu->createComponentSnapshot (janelaMenu->getLocalBounds());
        return true;
    }));

    // The menu's background, away from its items' text.
    const int fundo = teste::contar (imagem, imagem.getBounds(), [] (juce::Colour c) {
        return teste::distancia (c, juce::Colour (0xff1e1d1c)) <= 2;
    });
    EXPECT_GT (fundo, imagem.getWidth() * imagem.getHeight() / 3);

    // Cream text.
    EXPECT_GT (teste::contar (imagem, imagem.getBounds(), [] (juce::Colour c) {
                   return teste::distancia (c, juce::Colour (0xffe9e4da)) <= 30;
               }), 10);

    juce::PopupMenu::dismissAllActiveMenus();
    teste::bombear (100);
}
