// The editor shell's opened-pedal window: how it sizes the editor, closes
// one window before the next, follows the engine (a slot removed, an
// instance refused, a rescan), takes the pedal's editor from the board and
// gives it back, and Escape. Fake plug-ins with editors of chosen sizes, a
// recording native-view backend; no display needed.

#include "Ambiente.h"
#include "ApoioVivos.h"
#include "ZirvanoEditor.h"

#include <gtest/gtest.h>

using teste::PluginComEditor;

namespace
{
using R = juce::Rectangle<int>;

struct Shell
{
    Shell() { editor.setTopLeftPosition (30, 40); }

    PedalVivo* vivo (Slot& s)
    {
        const auto it = editor.boardView.vivos.find (&s);
        return it != editor.boardView.vivos.end() ? it->second.get() : nullptr;
    }

    // Runs the message loop until the editor's tick has run `n` more times.
    bool ticks (int n)
    {
        const int alvo = editor.ticks + n;
        return teste::esperarAte ([&] { return editor.ticks >= alvo; });
    }

    teste::GravadorVistaNativa gravador;
    ZirvanoProcessor p;
    ZirvanoEditor editor { p };
};
} // namespace

TEST (ZirvanoEditorPedalAberto, TamanhoDoEditorAoAbrirEFechar)
{
    struct Caso
    {
        const char* nome;
        int ew, eh;             // the hosted editor; 0 x 0: the pedal is not installed
        R aberto;               // the editor's bounds while the window is open
    };
    const Caso casos[] = {
        { "900 x 500 needs 960 x 724: it fits", 900, 500, { 30, 40, 1280, 800 } },
        { "1300 x 700 needs 1360 x 924", 1300, 700, { 30, 40, 1360, 924 } },
        { "only taller", 400, 700, { 30, 40, 1280, 924 } },
        { "only wider", 1300, 300, { 30, 40, 1360, 800 } },
        { "not installed: 540 x 396", 0, 0, { 30, 40, 1280, 800 } },
    };
    for (auto& c : casos)
    {
        SCOPED_TRACE (c.nome);
        Shell s;
        auto& slot = c.ew > 0 ? teste::porComEditor (s.p, "a", c.ew, c.eh) : teste::porNoBoard (s.p, "a", nullptr);
        s.p.avisar();

        s.editor.abrir (&slot);
        ASSERT_NE (s.editor.pedalAberto, nullptr);
        EXPECT_EQ (s.editor.getBounds(), c.aberto);
        EXPECT_EQ (s.editor.pedalAberto->getBounds(), R (0, 116, c.aberto.getWidth(), c.aberto.getHeight() - 116));
        EXPECT_EQ (s.editor.pedalAberto->getParentComponent(), &s.editor);
        // On top of every child but the corner resizer, which stays on top.
        for (int i = s.editor.getIndexOfChildComponent (s.editor.pedalAberto.get()) + 1; i < s.editor.getNumChildComponents(); ++i)
            EXPECT_TRUE (s.editor.getChildComponent (i)->isAlwaysOnTop());
        EXPECT_EQ (s.editor.pedalAberto->editorPedal != nullptr, c.ew > 0);
        if (c.ew == 0)
        {
            EXPECT_EQ (s.editor.pedalAberto->tamanhoNecessario(), juce::Point<int> (540, 396));
        }

        s.editor.fecharPedal();
        EXPECT_EQ (s.editor.pedalAberto, nullptr);
        EXPECT_EQ (s.editor.getBounds(), R (30, 40, 1280, 800));
        EXPECT_TRUE (s.editor.boundsAntes.isEmpty());
    }
}

TEST (ZirvanoEditorPedalAberto, SegundoPedalFechaOPrimeiro)
{
    struct Caso
    {
        const char* nome;
        int w1, h1, w2, h2;
        R segundo;
    };
    const Caso casos[] = {
        { "large, then one that fits the restored size", 1300, 700, 900, 500, { 30, 40, 1280, 800 } },
        { "large, then another large", 1300, 700, 1400, 600, { 30, 40, 1460, 824 } },
        { "fits, then large", 900, 500, 1300, 700, { 30, 40, 1360, 924 } },
    };
    for (auto& c : casos)
    {
        SCOPED_TRACE (c.nome);
        Shell s;
        PluginComEditor* primeiro = nullptr;
        auto& a = teste::porComEditor (s.p, "a", c.w1, c.h1, &primeiro);
        auto& b = teste::porComEditor (s.p, "b", c.w2, c.h2);
        s.p.avisar();

        s.editor.abrir (&a);
        s.editor.abrir (&b);
        ASSERT_NE (s.editor.pedalAberto, nullptr);
        EXPECT_EQ (&s.editor.pedalAberto->slot, &b);
        EXPECT_EQ (s.editor.getBounds(), c.segundo);
        EXPECT_EQ (primeiro->getActiveEditor(), s.vivo (a) != nullptr ? s.vivo (a)->editor.get() : nullptr);
        EXPECT_EQ (s.vivo (b), nullptr);

        s.editor.fecharPedal();
        EXPECT_EQ (s.editor.getBounds(), R (30, 40, 1280, 800));
    }
}

TEST (ZirvanoEditorPedalAberto, OMesmoPedalAbertoDeNovo)
{
    Shell s;
    PluginComEditor* plugin = nullptr;
    auto& a = teste::porComEditor (s.p, "a", 1300, 700, &plugin);
    s.p.avisar();
    s.editor.abrir (&a);
    const int feitos = plugin->editoresFeitos;
    s.editor.abrir (&a);
    ASSERT_NE (s.editor.pedalAberto, nullptr);
    EXPECT_EQ (plugin->getActiveEditor(), s.editor.pedalAberto->editorPedal.get());
    // No live view was made and dropped between the two windows.
    EXPECT_EQ (plugin->editoresFeitos, feitos + 1);
    EXPECT_EQ (s.editor.getBounds(), R (30, 40, 1360, 924));
    s.editor.fecharPedal();
    EXPECT_EQ (s.editor.getBounds(), R (30, 40, 1280, 800));
}

TEST (ZirvanoEditorPedalAberto, AbrirTiraOVivoEFecharDevolve)
{
    Shell s;
    PluginComEditor* plugin = nullptr;
    auto& a = teste::porComEditor (s.p, "a", 300, 200, &plugin);
    auto& outro = teste::porComEditor (s.p, "outro", 300, 200);
    s.p.avisar();
    ASSERT_NE (s.vivo (a), nullptr);
    ASSERT_NE (s.vivo (a)->editor, nullptr);
    EXPECT_TRUE (s.editor.boardView.vivosLigados);

    s.editor.abrir (&a);
    EXPECT_EQ (s.vivo (a), nullptr);
    EXPECT_EQ (s.editor.boardView.soltos.count (&a), 1u);
    ASSERT_NE (s.editor.pedalAberto->editorPedal, nullptr);
    EXPECT_EQ (plugin->getActiveEditor(), s.editor.pedalAberto->editorPedal.get());
    // Every live view hides at once.
    EXPECT_FALSE (s.editor.boardView.vivosLigados);
    EXPECT_FALSE (s.gravador.de (s.vivo (outro)->editor.get()).back().mostrar);
    EXPECT_FALSE (s.vivo (outro)->querVisivel);

    // The tick keeps them hidden while the window is open.
    ASSERT_TRUE (s.ticks (2));
    EXPECT_FALSE (s.editor.boardView.vivosLigados);

    s.editor.fecharPedal();
    ASSERT_NE (s.vivo (a), nullptr);
    EXPECT_EQ (plugin->getActiveEditor(), s.vivo (a)->editor.get());
    EXPECT_EQ (s.editor.boardView.soltos.count (&a), 0u);

    // The next tick lets them show again.
    ASSERT_TRUE (s.ticks (1));
    EXPECT_TRUE (s.editor.boardView.vivosLigados);
}

TEST (ZirvanoEditorPedalAberto, SlotRemovidoComAJanelaAberta)
{
    Shell s;
    PluginComEditor* plugin = nullptr;
    auto& a = teste::porComEditor (s.p, "a", 1300, 700, &plugin);
    teste::porComEditor (s.p, "b", 300, 200);
    s.p.avisar();
    s.editor.abrir (&a);
    ASSERT_EQ (s.editor.getBounds(), R (30, 40, 1360, 924));

    // What the shell looks like at the moment the plug-in dies.
    bool viu = false;
    const int feitos = plugin->editoresFeitos;
    int feitosNoFim = -1;
    plugin->diario = [&] (const char* o) {
        // Released just before it dies, still whole.
        if (juce::String (o) == "libera")
            feitosNoFim = plugin->editoresFeitos;
        if (juce::String (o) != "destroi")
            return;
        viu = true;
        EXPECT_EQ (s.editor.pedalAberto, nullptr);
        EXPECT_EQ (s.editor.getBounds(), R (30, 40, 1280, 800));
        EXPECT_EQ (plugin->getActiveEditor(), nullptr);
        EXPECT_EQ (s.vivo (a), nullptr);
    };
    s.p.guardarNaGaveta (0);
    EXPECT_TRUE (viu);
    // No live view was made for the leaving slot on the way.
    EXPECT_EQ (feitosNoFim, feitos);
    EXPECT_TRUE (s.editor.boardView.soltos.empty());
    EXPECT_EQ (s.editor.boardView.itens.size(), 1u);
}

TEST (ZirvanoEditorPedalAberto, SlotRemovidoComOVivoNaTela)
{
    Shell s;
    PluginComEditor* plugin = nullptr;
    teste::porComEditor (s.p, "a", 300, 200, &plugin);
    s.p.avisar();
    bool viu = false;
    plugin->diario = [&] (const char* o) {
        if (juce::String (o) == "destroi")
        {
            viu = true;
            EXPECT_EQ (plugin->getActiveEditor(), nullptr);
            EXPECT_TRUE (s.editor.boardView.vivos.empty());
        }
    };
    s.p.guardarNaGaveta (0);
    EXPECT_TRUE (viu);
}

TEST (ZirvanoEditorPedalAberto, EscFechaAJanela)
{
    using K = juce::KeyPress;
    using M = juce::ModifierKeys;
    Shell s;
    auto& a = teste::porComEditor (s.p, "a", 1300, 700);
    s.p.avisar();

    s.editor.abrir (&a);
    EXPECT_FALSE (s.editor.keyPressed (K (K::escapeKey, M::shiftModifier, 0)));
    EXPECT_NE (s.editor.pedalAberto, nullptr);

    // A running learn goes first.
    s.p.aprenderMidi ("bypass");
    EXPECT_TRUE (s.editor.keyPressed (K (K::escapeKey)));
    EXPECT_NE (s.editor.pedalAberto, nullptr);
    EXPECT_TRUE (s.p.aprendendo.isEmpty());

    EXPECT_TRUE (s.editor.keyPressed (K (K::escapeKey)));
    EXPECT_EQ (s.editor.pedalAberto, nullptr);
    EXPECT_EQ (s.editor.getBounds(), R (30, 40, 1280, 800));
    EXPECT_FALSE (s.editor.keyPressed (K (K::escapeKey)));
}

TEST (ZirvanoEditorPedalAberto, PedidoDeFecharChegaDepois)
{
    Shell s;
    auto& a = teste::porComEditor (s.p, "a", 300, 200);
    s.p.avisar();
    s.editor.abrir (&a);

    // From inside the window's own click: closed later, from the loop.
    s.editor.pedalAberto->botaoVoltar.triggerClick();
    teste::bombear (1);
    ASSERT_TRUE (teste::esperarAte ([&] { return s.editor.pedalAberto == nullptr; }));

    // The footswitch switches the slot and repaints the board.
    s.editor.abrir (&a);
    const auto z = s.editor.pedalAberto->zonaChave();
    auto fonte = juce::Desktop::getInstance().getMainMouseSource();
    const juce::Point<float> pos ((float) z.getX() + 120.0f, (float) z.getY() + 16.0f);
    const auto agora = juce::Time::getCurrentTime();
    s.editor.pedalAberto->mouseDown ({ fonte, pos, {}, 1.0f, 0, 0, 0, 0, s.editor.pedalAberto.get(),
                                       s.editor.pedalAberto.get(), agora, pos, agora, 1, false });
    EXPECT_FALSE (a.ligado.load());
}

TEST (ZirvanoEditorPedalAberto, ReprocurarDaAJanelaSeuNovoRegistro)
{
    Shell s;
    teste::registrarComFoto (s.p, "a", 100, 150);
    auto& a = teste::porComEditor (s.p, "a", 300, 200);
    s.p.avisar();
    s.editor.abrir (&a);
    ASSERT_EQ (s.editor.pedalAberto->info, s.p.catalogo.porId ("a"));

    // The catalogue's lists are replaced, as a rescan does; the old record
    // is freed.
    {
        juce::Array<PedalInfo> novos;
        auto copia = s.p.catalogo.pedais.getReference (0);
        copia.descricao = "Nova";
        novos.add (copia);
        s.p.catalogo.pedais.swapWith (novos);
    }
    s.p.avisar();
    ASSERT_NE (s.editor.pedalAberto, nullptr);
    EXPECT_EQ (s.editor.pedalAberto->info, s.p.catalogo.porId ("a"));
    EXPECT_EQ (s.editor.pedalAberto->info->descricao, "Nova");

    // And draws from it (a stale record would be read after being freed).
    juce::Image img (juce::Image::ARGB, 200, 200, true);
    juce::Graphics g (img);
    s.editor.pedalAberto->paintEntireComponent (g, true);

    // A record gone in the rescan: no description line.
    s.p.catalogo.pedais.clear();
    s.p.avisar();
    EXPECT_EQ (s.editor.pedalAberto->info, nullptr);
}

TEST (ZirvanoEditorPedalAberto, InstanciaRecusadaFechaAJanela)
{
    // A later preparation refuses the plug-ins of two slots that stay on the
    // board (their latency passes the engine's bound): the window showing
    // one closes, the other's live view goes, each before its plug-in.
    struct PluginLento : PluginComEditor
    {
        using PluginComEditor::PluginComEditor;
        void prepareToPlay (double, int) override { setLatencySamples (latencia); }
        int latencia = 0;
    };
    Shell s;
    std::vector<PluginLento*> plugins;
    for (auto* id : { "a", "b" })
    {
        auto f = std::make_unique<PluginLento> (300, 200);
        plugins.push_back (f.get());
        teste::porNoBoard (s.p, id, std::move (f));
    }
    s.p.prepareToPlay (48000.0, 256);
    s.p.avisar();
    auto& a = *s.p.cadeia[0];
    auto& b = *s.p.cadeia[1];
    s.editor.abrir (&a);
    ASSERT_NE (s.vivo (b), nullptr);

    int mortos = 0;
    for (auto* plugin : plugins)
    {
        plugin->latencia = 2000000;
        plugin->diario = [&, plugin] (const char* o) {
            if (juce::String (o) != "destroi")
                return;
            ++mortos;
            EXPECT_EQ (plugin->getActiveEditor(), nullptr);
            EXPECT_EQ (s.editor.pedalAberto, nullptr);
        };
    }
    s.p.prepareToPlay (48000.0, 256);
    ASSERT_TRUE (teste::esperarAte ([&] { return mortos == 2; }));
    EXPECT_EQ (s.vivo (a), nullptr);
    EXPECT_EQ (s.vivo (b), nullptr);
    EXPECT_EQ (s.p.cadeia.size(), 2u);
    s.p.releaseResources();
}
