// The opened-pedal window on its own: the panel's size and place from the
// hosted editor's, the clicks, the switch, the not-installed state, and its
// hosted editor deleted first. No display needed.

#include "Ambiente.h"
#include "ApoioVivos.h"
#include "PedalAberto.h"
#include "Pixels.h"

#include <gtest/gtest.h>

using teste::PluginComEditor;

namespace
{
// A window for a slot hosting a fake plug-in with an editor of this size
// (none for 0 x 0), in an area of W x H.
struct Janela
{
    Janela (int ew, int eh, int W = 1280, int H = 684)
    {
        if (ew > 0)
        {
            auto f = std::make_unique<PluginComEditor> (ew, eh);
            plugin = f.get();
            slot = teste::slotSemPlugin ("pedal");
            slot->instancia = std::move (f);
        }
        else
        {
            slot = teste::slotSemPlugin ("pedal");
        }
        slot->nome = "Pedal de Teste";
        janela = std::make_unique<PedalAberto> (*slot, nullptr);
        janela->setSize (W, H);
        janela->aoFechar = [this] { ++fechar; };
        janela->aoMudar = [this] { ++mudar; };
    }

    ~Janela() { janela.reset(); }

    void clicar (juce::Point<int> pos)
    {
        auto fonte = juce::Desktop::getInstance().getMainMouseSource();
        const juce::MouseEvent e (fonte, pos.toFloat(), {}, juce::MouseInputSource::defaultPressure, 0, 0, 0, 0,
                                  janela.get(), janela.get(), juce::Time::getCurrentTime(), pos.toFloat(),
                                  juce::Time::getCurrentTime(), 1, false);
        janela->mouseDown (e);
    }

    PluginComEditor* plugin = nullptr;
    std::unique_ptr<Slot> slot;
    std::unique_ptr<PedalAberto> janela;
    int fechar = 0, mudar = 0;
};
} // namespace

TEST (PedalAberto, PainelDoTamanhoDoEditor)
{
    struct Caso
    {
        int ew, eh, W, H;
        juce::Rectangle<int> painel;
        juce::Point<int> editor;
        juce::Point<int> precisa;
    };
    const Caso casos[] = {
        // 300 x 200: the panel is 480 + 24 wide, the editor centred 48 px down.
        { 300, 200, 1280, 684, { 388, 206, 504, 272 }, { 490, 254 }, { 540, 424 } },
        // 800 x 600: 824 x 672, the editor 12 px from the panel's left.
        { 800, 600, 1280, 684, { 228, 6, 824, 672 }, { 240, 54 }, { 860, 824 } },
        // A window smaller than the panel: at its top left, cut to it.
        { 800, 600, 700, 500, { 0, 0, 700, 500 }, { -50, 48 }, { 860, 824 } },
        // No editor: 504 x 244.
        { 0, 0, 1280, 684, { 388, 220, 504, 244 }, {}, { 540, 396 } },
    };
    for (auto& c : casos)
    {
        SCOPED_TRACE (juce::String (c.ew) + " x " + juce::String (c.eh));
        Janela j (c.ew, c.eh, c.W, c.H);
        EXPECT_EQ (j.janela->painel(), c.painel);
        EXPECT_EQ (j.janela->tamanhoNecessario(), c.precisa);
        EXPECT_EQ (j.janela->zonaChave(), juce::Rectangle<int> (c.painel.getRight() - 150, c.painel.getY() + 8, 136, 32));
        EXPECT_EQ (j.janela->botaoVoltar.getBounds(), juce::Rectangle<int> (c.painel.getX() + 10, c.painel.getY() + 9, 160, 30));
        if (c.ew > 0)
        {
            ASSERT_NE (j.janela->editorPedal, nullptr);
            EXPECT_EQ (j.janela->editorPedal->getBounds(), juce::Rectangle<int> (c.editor.x, c.editor.y, c.ew, c.eh));
            EXPECT_EQ (j.plugin->getActiveEditor(), j.janela->editorPedal.get());
        }
        else
        {
            EXPECT_EQ (j.janela->editorPedal, nullptr);
        }
    }
}

TEST (PedalAberto, EditorQueMudaDeTamanhoRecentraOPainel)
{
    Janela j (300, 200);
    auto& e = *j.janela->editorPedal;
    e.setSize (800, 600);
    EXPECT_EQ (j.janela->painel(), juce::Rectangle<int> (228, 6, 824, 672));
    EXPECT_EQ (e.getPosition(), juce::Point<int> (240, 54));
    EXPECT_EQ (j.janela->getBounds(), juce::Rectangle<int> (0, 0, 1280, 684));
}

TEST (PedalAberto, Cliques)
{
    Janela j (300, 200);
    const auto p = j.janela->painel();
    const auto z = j.janela->zonaChave();

    struct Caso
    {
        const char* nome;
        juce::Point<int> onde;
        int fechar, mudar;
        bool ligado;
    };
    const Caso casos[] = {
        { "the dimmed area around the panel", { 10, 10 }, 1, 0, true },
        { "just right of the panel", { p.getRight(), p.getCentreY() }, 1, 0, true },
        { "just below the panel", { p.getCentreX(), p.getBottom() }, 1, 0, true },
        { "the panel's empty part", { p.getX() + 5, p.getBottom() - 5 }, 0, 0, true },
        { "the footswitch", { z.getX() + 120, z.getY() + 16 }, 0, 1, false },
        { "the word beside it", { z.getX() + 40, z.getY() + 16 }, 0, 1, true },
        { "the zone's last pixel", { z.getX() + 135, z.getY() + 31 }, 0, 1, false },
        { "just past the zone", { z.getX() + 136, z.getY() + 16 }, 0, 0, false },
    };
    for (auto& c : casos)
    {
        SCOPED_TRACE (c.nome);
        j.fechar = j.mudar = 0;
        j.clicar (c.onde);
        EXPECT_EQ (j.fechar, c.fechar);
        EXPECT_EQ (j.mudar, c.mudar);
        EXPECT_EQ (j.slot->ligado.load(), c.ligado);
    }

    // The back button asks to close.
    j.fechar = 0;
    j.janela->botaoVoltar.triggerClick();
    teste::bombear (20);
    EXPECT_EQ (j.fechar, 1);
}

TEST (PedalAberto, PinturaLigadoDesligadoENaoInstalado)
{
    for (const bool instalado : { true, false })
    {
        SCOPED_TRACE (instalado ? "installed" : "not installed");
        Janela j (instalado ? 300 : 0, 200);
        const auto p = j.janela->painel();
        juce::Image img (juce::Image::ARGB, j.janela->getWidth(), j.janela->getHeight(), true);
        {
            juce::Graphics g (img);
            j.janela->paintEntireComponent (g, true);
        }
        // Dimmed around, the panel's top colour inside.
        EXPECT_EQ (img.getPixelAt (5, 5).getAlpha(), 0xb8);
        EXPECT_LE (teste::distancia (img.getPixelAt (p.getX() + 200, p.getY() + 3), juce::Colour (0xff2c2b29)), 6);

        // Some text in the middle of the panel only without an editor.
        int claros = 0;
        for (int y = p.getY() + 68; y < p.getBottom() - 20; ++y)
            for (int x = p.getX() + 20; x < p.getRight() - 20; ++x)
                if (img.getPixelAt (x, y).getBrightness() > 0.4f)
                    ++claros;
        if (instalado)
            EXPECT_EQ (claros, 0); // the hosted editor is not in the snapshot here: it paints nothing
        else
            EXPECT_GT (claros, 100);
    }
}

TEST (PedalAberto, EditorHospedadoSaiPrimeiro)
{
    Janela j (300, 200);
    auto* plugin = j.plugin;
    ASSERT_NE (plugin->getActiveEditor(), nullptr);
    j.janela.reset();
    EXPECT_EQ (plugin->getActiveEditor(), nullptr);
}

TEST (PedalAberto, InstanciaSemEditorMostraOErro)
{
    auto slot = teste::slotFalso ("f", {});
    slot->erro = "Falhou ao abrir";
    PedalAberto janela (*slot, nullptr);
    EXPECT_EQ (janela.editorPedal, nullptr);
    EXPECT_EQ (janela.conteudo(), juce::Point<int> (520, 260));
}

TEST (PedalAberto, TextosLongosNaoPassamPorBaixoDoBotaoNemDaChave)
{
    Janela j (300, 200);
    PedalInfo info;
    info.descricao = "Uma descricao bem longa que ocuparia a largura toda do painel e mais um pouco";
    info.versao = "1.2.3";
    j.janela->info = &info;
    j.slot->nome = "Um nome comprido demais para caber entre o botao e a chave";
    const auto p = j.janela->painel();

    // The window's own paint, without the button over it.
    juce::Image img (juce::Image::ARGB, j.janela->getWidth(), j.janela->getHeight(), true);
    {
        juce::Graphics g (img);
        j.janela->paint (g);
    }
    auto claros = [&] (juce::Rectangle<int> r) {
        int n = 0;
        for (int y = r.getY(); y < r.getBottom(); ++y)
            for (int x = r.getX(); x < r.getRight(); ++x)
                if (img.getPixelAt (x, y).getBrightness() > 0.45f)
                    ++n;
        return n;
    };
    // Under the button, and left of the switch (its text and footswitch lie
    // inside the zone).
    EXPECT_EQ (claros ({ p.getX() + 10, p.getY() + 9, 160, 39 }), 0);
    const auto z = j.janela->zonaChave();
    EXPECT_EQ (claros ({ z.getX() - 8, p.getY(), 8, 48 }), 0);
    // Both lines are there, cut.
    EXPECT_GT (claros ({ p.getX() + 178, p.getY() + 10, p.getWidth() - 356, 20 }), 20);
    EXPECT_GT (claros ({ p.getX() + 178, p.getY() + 30, p.getWidth() - 356, 18 }), 5);
    j.janela->info = nullptr;
}
