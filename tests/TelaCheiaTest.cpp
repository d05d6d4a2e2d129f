// Full screen in the stand-alone app: the window becomes the desktop's kiosk
// component, is fitted to its display, and comes back when left.

#include "ApoioEditor.h"
#include "TelaCheia.h"

#include <gtest/gtest.h>

TEST (TelaCheia, EscolhaDaTela)
{
    using R = juce::Rectangle<int>;
    const juce::Array<R> duas { R (0, 0, 1920, 1080), R (1920, 0, 1920, 1080) };
    struct Caso { const char* nome; juce::Array<R> telas; R janela; int escolhida; };
    const Caso casos[] = {
        { "inside the first", duas, R (100, 100, 800, 600), 0 },
        { "mostly on the second", duas, R (1800, 100, 800, 600), 1 },
        { "straddles both equally: the later one", duas, R (1520, 100, 800, 600), 1 },
        { "overlaps none: the last one", duas, R (-5000, -5000, 800, 600), 1 },
        { "one display", { R (0, 0, 1920, 1080) }, R (3000, 0, 10, 10), 0 },
        { "no display", {}, R (0, 0, 10, 10), -1 },
    };
    for (auto& c : casos)
        EXPECT_EQ (telaCheia::escolherTela (c.telas, c.janela), c.escolhida) << c.nome;
}

namespace
{
struct TelaCheiaJanela : testing::Test
{
    void SetUp() override
    {
        if (! teste::temTela())
            GTEST_SKIP() << "needs a display (xvfb-run)";
        conteudo.setSize (640, 400);
        janela = std::make_unique<juce::DocumentWindow> ("Zirvano", juce::Colours::black, juce::DocumentWindow::allButtons);
        janela->setUsingNativeTitleBar (false);
        janela->setContentNonOwned (&conteudo, true);
        janela->setTopLeftPosition (100, 100);
        janela->setVisible (true);
        teste::bombear (50);
        antes = janela->getBounds();
    }

    void TearDown() override
    {
        juce::Desktop::getInstance().setKioskModeComponent (nullptr);
        if (janela != nullptr)
            janela->clearContentComponent();
    }

    juce::Rectangle<int> tela() const
    {
        return juce::Desktop::getInstance().getDisplays().getDisplayForRect (antes)->totalArea;
    }

    juce::Component conteudo;
    std::unique_ptr<juce::DocumentWindow> janela;
    juce::Rectangle<int> antes;
};
} // namespace

TEST_F (TelaCheiaJanela, EntraESai)
{
    telaCheia::alternar (conteudo);
    EXPECT_TRUE (telaCheia::ativa (conteudo));
    EXPECT_EQ (juce::Desktop::getInstance().getKioskModeComponent(), janela.get());
    EXPECT_EQ (janela->getBounds(), tela());

    // Moved meanwhile (a window manager settling): the later re-fit puts it
    // back on its display.
    janela->setBounds (10, 10, 900, 700);
    teste::bombear (500);
    EXPECT_EQ (janela->getBounds(), tela());

    telaCheia::alternar (conteudo);
    EXPECT_FALSE (telaCheia::ativa (conteudo));
    EXPECT_EQ (janela->getBounds(), antes);
}

// On and off within 400 ms: the pending re-fits find full screen left and
// leave the window where it returned.
TEST_F (TelaCheiaJanela, DuasVezesRapido)
{
    telaCheia::alternar (conteudo);
    teste::bombear (30);
    telaCheia::alternar (conteudo);
    EXPECT_EQ (janela->getBounds(), antes);
    teste::bombear (600);
    EXPECT_FALSE (telaCheia::ativa (conteudo));
    EXPECT_EQ (janela->getBounds(), antes);
}

// A re-fit that runs after the editor is gone does nothing.
TEST_F (TelaCheiaJanela, EditorDestruidoAntesDoReajuste)
{
    auto filho = std::make_unique<juce::Component>();
    conteudo.addAndMakeVisible (*filho);
    telaCheia::alternar (*filho);
    filho.reset();
    janela->setBounds (10, 10, 900, 700);
    teste::bombear (500);
    EXPECT_EQ (janela->getBounds(), juce::Rectangle<int> (10, 10, 900, 700));
}

TEST (TelaCheia, ForaDoDesktopNadaMuda)
{
    juce::Component solto;
    solto.setBounds (0, 0, 100, 100);
    telaCheia::alternar (solto);
    EXPECT_EQ (juce::Desktop::getInstance().getKioskModeComponent(), nullptr);
    EXPECT_FALSE (telaCheia::ativa (solto));
}
