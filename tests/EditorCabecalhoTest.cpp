// The header inside the editor: its painting around the children, the preset
// bar kept up to date by the board's notifications and by the tick, the
// channel button's menu, the knobs' values on screen as they change, and the
// editor closed with a dialog of the bar open.

#include "ApoioBarra.h"
#include "Cabecalho.h"
#include "JanelasX.h"
#include "Pixels.h"
#include "ZirvanoEditor.h"

#include <thread>

using teste::ComBarra;
using teste::idsDoBoard;

namespace
{
const juce::Colour ambar (0xffffb43c);
const juce::Colour creme (0xffe9e4da);
const juce::Colour apagado (0xff9a948a);

int perto (const juce::Image& imagem, juce::Rectangle<int> r, juce::Colour cor, int tol = 30)
{
    return teste::contar (imagem, r, [&] (juce::Colour c) { return teste::distancia (c, cor) <= tol; });
}

void definir (ZirvanoProcessor& p, const char* id, float valor)
{
    auto* param = p.parametros.getParameter (id);
    param->setValueNotifyingHost (param->convertTo0to1 (valor));
}

bool esperarTicks (ZirvanoEditor& e, int n)
{
    const int alvo = e.ticks + n;
    return teste::esperarAte ([&] { return e.ticks >= alvo; }, teste::esperaLonga);
}
} // namespace

TEST (EditorCabecalho, TituloRotulosEMedidoresEmVoltaDosFilhos)
{
    ZirvanoProcessor p;
    ZirvanoEditor e (p);
    definir (p, "entrada", -3.5f);
    e.nivelSaida = 1.0f;
    const auto imagem = teste::retratar (e);

    // Title and version in the 196 px kept free before the preset bar.
    EXPECT_EQ (e.barraPresets.getX(), 210);
    EXPECT_GT (perto (imagem, { 18, 0, 26, 54 }, ambar), 20);
    EXPECT_GT (perto (imagem, { 44, 0, 136, 54 }, creme), 80);
    EXPECT_GT (perto (imagem, { 180, 28, 30, 14 }, apagado, 40), 8);

    // Label and value in grey above each meter (y 10 to 24).
    for (auto m : { e.medidorEntrada, e.medidorSaida })
    {
        EXPECT_GT (perto (imagem, { m.getX(), 10, 40, 14 }, apagado, 50), 10) << m.toString();
        EXPECT_GT (perto (imagem, { m.getRight() - 36, 10, 36, 14 }, apagado, 50), 10) << m.toString();
    }

    // The output meter full, the input meter empty.
    EXPECT_COR (imagem, e.medidorSaida.getRight() - 2, 32, 0xffff3b2e, 40);
    EXPECT_COR (imagem, e.medidorEntrada.getRight() - 2, 32, 0xff0b0b0b, 2);

    // The name box of the bar, over the header.
    const auto caixa = e.barraPresets.caixaNome + e.barraPresets.getPosition();
    EXPECT_COR (imagem, caixa.getCentreX(), caixa.getY() + 3, 0xff0e0e0f, 3);
    EXPECT_GT (perto (imagem, caixa.withTrimmedTop (11), apagado, 30), 10); // "sem preset"
}

TEST (EditorCabecalho, ValorDoKnobSegueOParametro)
{
    ZirvanoProcessor p;
    ZirvanoEditor e (p);
    const auto m = e.medidorEntrada;
    const juce::Rectangle<int> valor (m.getRight() - 50, 10, 50, 14);

    juce::Image antes;
    for (float dB : { -24.0f, -3.5f, 0.0f, 24.0f })
    {
        definir (p, "entrada", dB);
        EXPECT_FLOAT_EQ ((float) e.knobEntrada.getValue(), dB);
        auto imagem = teste::retratar (e);

        // The same pixels as the painter draws for that value on its own.
        auto sozinho = teste::tela (e.getWidth(), e.getHeight());
        {
            juce::Graphics g (sozinho);
            e.paint (g);
        }
        for (int y = valor.getY(); y < valor.getBottom(); ++y)
            for (int x = valor.getX(); x < valor.getRight(); ++x)
                ASSERT_EQ (imagem.getPixelAt (x, y), sozinho.getPixelAt (x, y)) << dB;

        if (antes.isValid())
        {
            int diferentes = 0;
            for (int y = valor.getY(); y < valor.getBottom(); ++y)
                for (int x = valor.getX(); x < valor.getRight(); ++x)
                    diferentes += imagem.getPixelAt (x, y) != antes.getPixelAt (x, y) ? 1 : 0;
            EXPECT_GT (diferentes, 5) << dB;
        }
        antes = imagem;
    }
}

TEST_F (ComBarra, EditorMantemAMarcaEmDia)
{
    p.colocarNoBoard ("estereo", 0);
    ZirvanoEditor e (p);
    e.barraPresets.salvarComo ("Show");
    ASSERT_FALSE (e.barraPresets.sujo);

    // On every notification of the board.
    p.cadeia[0]->ligado = false;
    p.avisar();
    EXPECT_TRUE (e.barraPresets.sujo);
    p.cadeia[0]->ligado = true;
    p.avisar();
    EXPECT_FALSE (e.barraPresets.sujo);
    EXPECT_TRUE (e.barraPresets.botaoExcluir.isEnabled());

    // And twice a second without one.
    p.modificado = true;
    ASSERT_TRUE (esperarTicks (e, 13));
    EXPECT_TRUE (e.barraPresets.sujo);
}

TEST (CabecalhoDoEditorNaJanela, BotaoDeCanaisAbreOMenu)
{
    if (! teste::temTela())
        GTEST_SKIP() << "no display";

    ZirvanoProcessor p;
    ZirvanoEditor e (p);
    e.addToDesktop (0);
    e.setVisible (true);

    // The button's click (run directly: the menu window exists at once, and
    // under a bare X server it may close itself soon after).
    ASSERT_TRUE (e.botaoCanais.onClick != nullptr);
    e.botaoCanais.onClick();
    EXPECT_TRUE (juce::PopupMenu::dismissAllActiveMenus());
    teste::bombear (50);
    EXPECT_EQ ((int) p.parametros.getRawParameterValue ("entrada_canais")->load(), 0);

    // The choice itself, and the button's text at the next tick.
    EXPECT_TRUE (cabecalho::escolherCanal (p, 4));
    ASSERT_TRUE (esperarTicks (e, 2));
    EXPECT_EQ (e.botaoCanais.getButtonText(), juce::String::fromUTF8 ("EST\xc3\x89REO"));
    e.removeFromDesktop();
}

// What the window shows of a knob's label and value: the fault was a value
// text that kept its old number on screen, since nothing drew that part of
// the header again when only the parameter changed. Changes come from a
// drag of the knob with the X server's mouse and from another thread, as a
// host's automation does.
TEST (CabecalhoDoEditorNaJanela, ValorNaTelaSegueOKnob)
{
    if (! teste::temTela())
        GTEST_SKIP() << "no display";

    ZirvanoProcessor p;
    ZirvanoEditor e (p);
    e.addToDesktop (0);
    e.setVisible (true);
    const auto janela = teste::x11::janelaDe (e);
    ASSERT_NE (janela, 0u);

    // Whether the screen shows in `caixa` what the editor paints now.
    auto naTela = [&] (juce::Rectangle<int> caixa) {
        const auto tela = teste::x11::capturar (janela);
        const auto certo = teste::retratar (e);
        for (int y = caixa.getY(); y < caixa.getBottom(); ++y)
            for (int x = caixa.getX(); x < caixa.getRight(); ++x)
                if (teste::distancia (tela.getPixelAt (x, y), certo.getPixelAt (x, y)) > 3)
                    return false;
        return true;
    };
    const auto linhaE = cabecalho::linhaDoTexto (e.medidorEntrada);
    const auto linhaS = cabecalho::linhaDoTexto (e.medidorSaida);
    ASSERT_TRUE (teste::esperarAte ([&] { return naTela (linhaE) && naTela (linhaS); }, 5000));

    struct Caso
    {
        const char* id;
        float dB;     // set from another thread; NAN: a drag upwards
    };
    for (const Caso caso : { Caso { "entrada", -12.5f }, Caso { "saida", 7.0f }, Caso { "entrada", NAN } })
    {
        const bool entrada = juce::String (caso.id) == "entrada";
        auto& knob = entrada ? e.knobEntrada : e.knobSaida;
        const auto linha = entrada ? linhaE : linhaS;
        const auto antes = knob.getValue();
        const auto telaAntes = teste::x11::capturar (janela).getClippedImage (linha).createCopy();

        if (std::isnan (caso.dB))
        {
            const auto c = knob.getBounds().getCentre();
            teste::x11::enviarArrasto (janela, c, c.translated (0, -40));
            ASSERT_TRUE (teste::esperarAte ([&] { return knob.getValue() > antes; }, 3000));
        }
        else
        {
            std::thread ([&] { definir (p, caso.id, caso.dB); }).join();
            ASSERT_TRUE (teste::esperarAte ([&] { return knob.getValue() == caso.dB; }, 3000)) << caso.id;
        }

        EXPECT_TRUE (teste::esperarAte ([&] { return naTela (linha); }, 3000)) << caso.id << " " << caso.dB;
        // The number itself changed on screen.
        const auto telaDepois = teste::x11::capturar (janela).getClippedImage (linha);
        int diferentes = 0;
        for (int y = 0; y < linha.getHeight(); ++y)
            for (int x = 0; x < linha.getWidth(); ++x)
                diferentes += telaDepois.getPixelAt (x, y) != telaAntes.getPixelAt (x, y) ? 1 : 0;
        EXPECT_GT (diferentes, 5) << caso.id << " " << caso.dB;
    }
    e.removeFromDesktop();
}

TEST (CabecalhoDoEditorNaJanela, EditorFechadoComDialogoAberto)
{
    if (! teste::temTela())
        GTEST_SKIP() << "no display";

    ZirvanoProcessor p;
    auto e = std::make_unique<ZirvanoEditor> (p);
    e->addToDesktop (0);
    e->setVisible (true);

    int vezes = 0;
    e->barraPresets.confirmar ("Pergunta", "", "Sim", [&] { ++vezes; });
    juce::Component::SafePointer<juce::AlertWindow> w (e->barraPresets.dialogoAberto.get());
    ASSERT_NE (w, nullptr);

    // Drawn inside the editor, centred on it, in the editor's look.
    EXPECT_EQ (w->getParentComponent(), e.get());
    EXPECT_EQ (w->getBounds().getCentre(), juce::Point<int> (640, 400));
    EXPECT_EQ (&w->getLookAndFeel(), &e->visual);

    w->triggerButtonClick ("Sim");
    e.reset();
    EXPECT_EQ (w, nullptr);
    teste::bombear (300);
    EXPECT_EQ (vezes, 0);
}
