// The live pedal views in a real window, under the virtual X server. First
// with fake editors and the recording backend (what reaches the backend, and
// the board painting the dark place of a live pedal); then with real fixture
// pedals hosted through the framework's VST3 hosting, reading back from the
// X server where their editors' windows are, whether they are mapped, and
// that none is left behind when a pedal leaves the board; and that the
// player's mouse over a pedal's place turns the pedal's own knob.

#include "Ambiente.h"
#include "ApoioVivos.h"
#include "BoardDeTeste.h"
#include "Hospedagem.h"
#include "JanelasX.h"
#include "Pixels.h"
#include "ZirvanoEditor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>

namespace x11 = teste::x11;
using R = juce::Rectangle<int>;

namespace
{
// The editor in a window of its own on the virtual screen.
void mostrar (ZirvanoEditor& e)
{
    e.setTopLeftPosition (20, 20);
    e.addToDesktop (juce::ComponentPeer::windowIsTemporary);
    e.setVisible (true);
}

// The editor leaves the screen as a host closes it: the window goes, the
// events of its last moments are handled, then it is deleted.
void fechar (std::unique_ptr<ZirvanoEditor>& e)
{
    e->setVisible (false);
    e->removeFromDesktop();
    teste::bombear (50);
    e.reset();
}

PedalVivo* vivoDe (ZirvanoEditor& e, Slot* s)
{
    const auto it = e.boardView.vivos.find (s);
    return it != e.boardView.vivos.end() ? it->second.get() : nullptr;
}

// Every pedal has come to rest and every live view is placed and showing.
bool assentado (ZirvanoEditor& e)
{
    if (e.boardView.isTimerRunning() || e.boardView.vivos.size() != e.proc.cadeia.size())
        return false;
    for (auto& [s, v] : e.boardView.vivos)
        if (! v->colocado || ! v->querVisivel)
            return false;
    return true;
}
} // namespace

TEST (VivosJanela, GravadorNaJanela)
{
    if (! teste::temTela())
        GTEST_SKIP() << "no display";

    teste::GravadorVistaNativa gravador;
    ZirvanoProcessor p;
    teste::registrarComFoto (p, "a", 100, 150);
    p.catalogo.pedais.getReference (0).foto.clear ({ 0, 0, 100, 150 }, juce::Colour (0xffe0e0e0));
    auto& a = teste::porComEditor (p, "a", 100, 150);
    auto editor = std::make_unique<ZirvanoEditor> (p);
    editor->boardView.atualizar();
    mostrar (*editor);
    ASSERT_TRUE (teste::esperarAte ([&] { return editor->isShowing() && ! editor->boardView.isTimerRunning(); }));
    teste::bombear (60);

    auto* v = vivoDe (*editor, &a);
    ASSERT_NE (v, nullptr);
    const auto ultima = gravador.de (v->editor.get()).back();
    const auto& item = editor->boardView.itens[0];
    const auto origem = editor->getPeer()->getAreaCoveredBy (editor->boardView).getPosition();
    EXPECT_EQ (origem, juce::Point<int> (0, 116));
    EXPECT_EQ (ultima.area, item.retAtual.toNearestInt() + origem);
    EXPECT_TRUE (ultima.mostrar);
    EXPECT_TRUE (editor->boardView.vivoAtivo (&a));

    // The board draws the live pedal's place dark, not its photo.
    auto img = teste::tela (editor->boardView.getWidth(), editor->boardView.getHeight());
    {
        juce::Graphics g (img);
        editor->boardView.paintEntireComponent (g, true);
    }
    const auto centro = item.retAtual.getCentre().toInt();
    EXPECT_LE (teste::distancia (img.getPixelAt (centro.x, centro.y), juce::Colour (0xff0b0b0c)), 4);

    // Opening its window hides every live view at once; closing and the
    // next tick show them again.
    editor->abrir (&a);
    EXPECT_FALSE (editor->boardView.vivoAtivo (&a));
    editor->fecharPedal();
    const int alvo = editor->ticks + 2;
    ASSERT_TRUE (teste::esperarAte ([&] { return editor->ticks >= alvo; }));
    v = vivoDe (*editor, &a);
    ASSERT_NE (v, nullptr);
    EXPECT_TRUE (gravador.de (v->editor.get()).back().mostrar);
    EXPECT_TRUE (editor->boardView.vivoAtivo (&a));

    // A dialog of the preset bar hides them too, until it closes.
    editor->barraPresets.dialogoAberto = std::make_unique<juce::AlertWindow> ("t", "m", juce::MessageBoxIconType::NoIcon);
    const int alvo2 = editor->ticks + 1;
    ASSERT_TRUE (teste::esperarAte ([&] { return editor->ticks >= alvo2; }));
    EXPECT_FALSE (editor->boardView.vivosLigados);
    EXPECT_FALSE (editor->boardView.vivoAtivo (&a));
    editor->barraPresets.dialogoAberto.reset();
    const int alvo3 = editor->ticks + 1;
    ASSERT_TRUE (teste::esperarAte ([&] { return editor->ticks >= alvo3; }));
    EXPECT_TRUE (editor->boardView.vivoAtivo (&a));

    // Off the screen: kept, hidden from the next tick on.
    editor->removeFromDesktop();
    const int alvo4 = editor->ticks + 1;
    ASSERT_TRUE (teste::esperarAte ([&] { return editor->ticks >= alvo4; }));
    EXPECT_FALSE (gravador.de (v->editor.get()).back().mostrar);
    EXPECT_FALSE (editor->boardView.vivoAtivo (&a));
    editor.reset();
}

//==============================================================================
namespace
{
// Where a live pedal's editor window must be: over its place, at the top,
// centred across it, as large as the part of the editor that shows fits
// (one side fills the place), inside the window the editor is in.
void conferirPosicao (ZirvanoEditor& e, PedalVivo& v, const juce::String& nome)
{
    SCOPED_TRACE (nome);
    const auto host = x11::hostDe (*v.editor);
    ASSERT_NE (host, 0u);
    const auto g = x11::geometria (host);
    ASSERT_TRUE (g.existe);
    EXPECT_EQ (g.pai, x11::janelaDe (e));
    EXPECT_TRUE (g.visivel);

    const auto area = v.area;
    EXPECT_TRUE (area.contains (g.ret)) << g.ret.toString() << " in " << area.toString();
    EXPECT_NEAR (g.ret.getY(), area.getY(), 1);
    EXPECT_NEAR (g.ret.getX() - area.getX(), area.getRight() - g.ret.getRight(), 2);
    EXPECT_TRUE (std::abs (g.ret.getWidth() - area.getWidth()) <= 2 || std::abs (g.ret.getHeight() - area.getHeight()) <= 2)
        << g.ret.toString() << " in " << area.toString();

    // The plug-in's window inside is the whole editor: below the host
    // window's bottom it is cut. A switched-off pedal's has the veil that
    // dims it on top, over all of the host window.
    auto filhos = x11::filhos (host);
    ASSERT_FALSE (filhos.empty());
    const bool desligado = ! v.slot->ligado.load();
    if (desligado || filhos.size() > 1)
    {
        ASSERT_EQ (filhos.size(), 2u);
        const auto veu = x11::geometria (filhos[1]);
        EXPECT_EQ (veu.ret, juce::Rectangle<int> (g.ret.getWidth(), g.ret.getHeight()));
        EXPECT_EQ (veu.visivel, desligado);
    }
    const auto cliente = x11::geometria (filhos[0]);
    EXPECT_EQ (cliente.ret.getPosition(), juce::Point<int> (0, 0));
    EXPECT_EQ (cliente.ret.getWidth(), v.editor->getWidth());
    EXPECT_EQ (cliente.ret.getHeight(), v.editor->getHeight());
    EXPECT_NEAR (g.ret.getHeight(), juce::jmin (area.getHeight(), v.editor->getHeight() - v.recorte), 2);
}

// The X window that holds each live view's editor.
std::map<Slot*, unsigned long> hostsDosVivos (ZirvanoEditor& e)
{
    std::map<Slot*, unsigned long> hosts;
    for (auto& [s, v] : e.boardView.vivos)
        hosts[s] = x11::hostDe (*v->editor);
    return hosts;
}

struct BoardReal
{
    BoardReal()
    {
        p.catalogo.procurarNasPastas ({ teste::pastaBons() });
        p.prepareToPlay (48000.0, 512);
    }

    ~BoardReal()
    {
        if (editor != nullptr)
            fechar (editor);
        p.releaseResources();
    }

    // The catalogue photo of `id` replaced by one of this size.
    void foto (const juce::String& id, int w, int h)
    {
        for (auto& info : p.catalogo.pedais)
            if (info.id == id)
                info.foto = juce::Image (juce::Image::ARGB, w, h, true);
    }

    // The pedals, in this order after those on the board.
    void colocar (std::initializer_list<const char*> ids)
    {
        for (auto* id : ids)
            p.colocarNoBoard (id, (int) p.cadeia.size());
    }

    void abrirEditor()
    {
        editor = std::make_unique<ZirvanoEditor> (p);
        mostrar (*editor);
        ASSERT_TRUE (teste::esperarAte ([&] { return assentado (*editor); }, 20000));
        teste::bombear (150);
    }

    ZirvanoProcessor p;
    std::unique_ptr<ZirvanoEditor> editor;
};
} // namespace

TEST (VivosJanela, EditoresReaisSobreOsPedais)
{
    if (! teste::temTela())
        GTEST_SKIP() << "no display";

    // The fixture pedals' editors are 160 x 120, their photos 60 x 90: an
    // editor wider than its pedal. Other photos give a taller editor, cut at
    // its bottom (by 13 px, and by the most, a quarter).
    BoardReal b;
    b.foto ("mono", 60, 40);
    b.foto ("tap", 60, 30);
    b.colocar ({ "estereo", "mono", "tap", "latencia64" });
    b.p.cadeia[3]->ligado = false;
    b.abrirEditor();
    auto& e = *b.editor;

    struct Caso { int indice; int recorte; };
    for (auto c : { Caso { 0, 0 }, Caso { 1, 13 }, Caso { 2, 30 }, Caso { 3, 0 } })
    {
        auto* s = b.p.cadeia[(size_t) c.indice].get();
        auto* v = vivoDe (e, s);
        ASSERT_NE (v, nullptr);
        ASSERT_NE (v->editor, nullptr);
        EXPECT_EQ (s->instancia->getActiveEditor(), v->editor.get());
        // The crop is measured on the editor as it is now (scaled).
        EXPECT_NEAR (v->recorte * 120.0 / v->editor->getHeight(), c.recorte, 2.0) << s->id;
        conferirPosicao (e, *v, s->id);
    }
    // The switched-off pedal is placed at half opacity (a veil dims it: its
    // host window holds one more window, over all of it).
    EXPECT_EQ (vivoDe (e, b.p.cadeia[3].get())->alfa, 0.5f);

    // The editor window grows: every live window follows its pedal.
    e.setSize (1500, 900);
    ASSERT_TRUE (teste::esperarAte ([&] { return assentado (e); }, 10000));
    teste::bombear (100);
    for (auto& s : b.p.cadeia)
        conferirPosicao (e, *vivoDe (e, s.get()), s->id + " after growing");

    // A pedal that reaches into the drawer hides its window.
    auto* primeiro = vivoDe (e, b.p.cadeia[0].get());
    auto& item = e.boardView.itens[0];
    const auto antes = item.retAtual;
    item.retAtual.setY (e.boardView.areaGaveta.getY() - item.retAtual.getHeight() + 10.0f);
    e.boardView.sincronizarVivos();
    EXPECT_FALSE (x11::geometria (x11::hostDe (*primeiro->editor)).mapeada);
    item.retAtual = antes;
    e.boardView.sincronizarVivos();
    EXPECT_TRUE (x11::geometria (x11::hostDe (*primeiro->editor)).visivel);
}

// A board on stage where nothing changes costs the message thread next to
// nothing: over one second of ticks, no paint, and of the X server nothing
// but where the keyboard's focus is (no placement sent again, no question
// about where a window is or whether it is minimised). What does
// change is still shown at the next tick: a meter that moves, a pedal
// switched on elsewhere.
TEST (VivosJanela, BoardParadoNaoPintaNemFalaComOServidor)
{
    if (! teste::temTela())
        GTEST_SKIP() << "no display";

    BoardReal b;
    b.colocar ({ "estereo", "mono", "tap", "latencia64" });
    b.p.cadeia[3]->ligado = false;
    b.abrirEditor();
    auto& e = *b.editor;

    // Over the whole editor, painting nothing: each paint of any part of
    // the editor paints it too.
    struct Contador : juce::Component
    {
        int pinturas = 0;
        void paint (juce::Graphics&) override { ++pinturas; }
    } contador;
    contador.setInterceptsMouseClicks (false, false);
    e.addAndMakeVisible (contador);
    contador.setBounds (e.getLocalBounds());
    auto esperarTicks = [&e] (int n)
    {
        const int alvo = e.ticks + n;
        return teste::esperarAte ([&] { return e.ticks >= alvo; }, 10000);
    };
    ASSERT_TRUE (esperarTicks (6));

    // The one question left is the keyboard's: where the focus is, once a
    // tick (a pedal's window that the player has left gives it back).
    contador.pinturas = 0;
    const auto pedidos = x11::pedidosFeitos();
    const int tick0 = e.ticks;
    ASSERT_TRUE (esperarTicks (24));
    EXPECT_EQ (contador.pinturas, 0);
    EXPECT_LE (x11::pedidosFeitos() - pedidos, (unsigned long) (e.ticks - tick0));

    // The output meter moves: painted at the next tick, and only it (not
    // the output knob, which lies between the two meters).
    Contador sobreOKnob;
    sobreOKnob.setInterceptsMouseClicks (false, false);
    e.addAndMakeVisible (sobreOKnob);
    sobreOKnob.setBounds (e.knobSaida.getBounds());
    ASSERT_TRUE (esperarTicks (2));
    contador.pinturas = sobreOKnob.pinturas = 0;
    b.p.picoSaida = 0.5f;
    ASSERT_TRUE (esperarTicks (2));
    EXPECT_GT (contador.pinturas, 0);
    EXPECT_EQ (sobreOKnob.pinturas, 0);
    e.removeChildComponent (&sobreOKnob);

    // The switched-off pedal is switched on elsewhere: its veil goes.
    auto* desligado = vivoDe (e, b.p.cadeia[3].get());
    ASSERT_NE (desligado, nullptr);
    const auto host = x11::hostDe (*desligado->editor);
    ASSERT_EQ (x11::filhos (host).size(), 2u);
    EXPECT_TRUE (x11::geometria (x11::filhos (host)[1]).visivel);
    b.p.cadeia[3]->ligado = true;
    ASSERT_TRUE (esperarTicks (2));
    EXPECT_FALSE (x11::geometria (x11::filhos (host)[1]).visivel);
    conferirPosicao (e, *desligado, "switched on");

    e.removeChildComponent (&contador);
}

TEST (VivosJanela, EditorReescaladoMuitasVezesNaoCresce)
{
    if (! teste::temTela())
        GTEST_SKIP() << "no display";

    // Every new size of the window gives the pedal a new size and its
    // editor a new scale; the plug-in's own rounding must not make the
    // editor grow from one to the next.
    BoardReal b;
    b.p.colocarNoBoard ("mono", 0);
    b.abrirEditor();
    auto& e = *b.editor;
    auto* v = vivoDe (e, b.p.cadeia[0].get());
    ASSERT_NE (v, nullptr);

    for (int i = 0; i < 24; ++i)
    {
        e.setSize (1100 + 37 * (i % 7), 700 + 23 * (i % 5));
        teste::bombear (20);
        // The editor keeps the 4:3 the plug-in made it with, whatever the
        // scale: the rounding of one scale never adds to the next.
        EXPECT_NEAR (v->editor->getHeight(), v->editor->getWidth() * 0.75, 1.5) << i;
    }
    ASSERT_TRUE (teste::esperarAte ([&] { return assentado (e); }, 10000));
    conferirPosicao (e, *v, "after 24 sizes");
}

TEST (VivosJanela, JanelaDoPedalEscondeOsVivosEDevolve)
{
    if (! teste::temTela())
        GTEST_SKIP() << "no display";

    BoardReal b;
    b.colocar ({ "estereo", "mono", "tap" });
    b.abrirEditor();
    auto& e = *b.editor;

    auto hosts = hostsDosVivos (e);

    auto* aberto = b.p.cadeia[1].get();
    e.abrir (aberto);
    ASSERT_NE (e.pedalAberto, nullptr);
    ASSERT_NE (e.pedalAberto->editorPedal, nullptr);
    EXPECT_EQ (aberto->instancia->getActiveEditor(), e.pedalAberto->editorPedal.get());

    // The pedal's own window gave its editor up, the others hide at once.
    EXPECT_FALSE (x11::existe (hosts[aberto]));
    for (auto& [s, host] : hosts)
    {
        if (s != aberto)
        {
            EXPECT_FALSE (x11::geometria (host).mapeada) << s->id;
        }
    }

    // The opened window's editor, at its own size, where its component is.
    auto& editorPedal = *e.pedalAberto->editorPedal;
    const auto hostAberto = x11::hostDe (editorPedal);
    ASSERT_TRUE (teste::esperarAte ([&] { return x11::geometria (hostAberto).visivel; }));
    teste::bombear (100);
    // (A plug-in built with the framework first takes back the scale its
    // live view had, then ours, which may leave a pixel of rounding.)
    EXPECT_NEAR (editorPedal.getWidth(), 160, 1);
    EXPECT_NEAR (editorPedal.getHeight(), 120, 1);
    const auto g = x11::geometria (hostAberto);
    EXPECT_EQ (g.pai, x11::janelaDe (e));
    EXPECT_EQ (g.ret, e.getLocalArea (&editorPedal, editorPedal.getLocalBounds()));

    // The ticks keep the live windows hidden while it is open.
    const int alvo = e.ticks + 3;
    ASSERT_TRUE (teste::esperarAte ([&] { return e.ticks >= alvo; }));
    for (auto& [s, host] : hosts)
    {
        if (s != aberto)
        {
            EXPECT_FALSE (x11::geometria (host).mapeada) << s->id;
        }
    }

    const auto clienteAberto = x11::filhos (hostAberto);
    e.fecharPedal();
    EXPECT_FALSE (x11::existe (hostAberto));
    for (auto c : clienteAberto)
        EXPECT_TRUE (teste::esperarAte ([&] { return ! x11::existe (c); }));

    // Back on the board, the opened pedal with a new editor.
    ASSERT_TRUE (teste::esperarAte ([&] { return assentado (e); }, 10000));
    teste::bombear (100);
    for (auto& s : b.p.cadeia)
    {
        auto* v = vivoDe (e, s.get());
        ASSERT_NE (v, nullptr);
        EXPECT_EQ (s->instancia->getActiveEditor(), v->editor.get());
        conferirPosicao (e, *v, s->id);
    }
}

TEST (VivosJanela, PainelMidiEscondeOsVivosEDevolve)
{
    if (! teste::temTela())
        GTEST_SKIP() << "no display";

    BoardReal b;
    b.colocar ({ "estereo", "mono", "tap" });
    b.abrirEditor();
    auto& e = *b.editor;

    auto hosts = hostsDosVivos (e);
    ASSERT_EQ (hosts.size(), 3u);
    auto escondidas = [&] {
        for (auto& [s, host] : hosts)
        {
            const auto g = x11::geometria (host);
            EXPECT_TRUE (g.existe) << s->id;
            EXPECT_FALSE (g.mapeada) << s->id;
        }
    };

    // The panel's own drawing lies under the editors' windows: they unmap
    // at once, and the ticks keep them so, without making new editors.
    e.abrirMidi();
    ASSERT_NE (e.painelMidi, nullptr);
    escondidas();
    const int alvo = e.ticks + 3;
    ASSERT_TRUE (teste::esperarAte ([&] { return e.ticks >= alvo; }));
    teste::bombear (50);
    escondidas();
    for (auto& [s, host] : hosts)
        EXPECT_EQ (x11::hostDe (*vivoDe (e, s)->editor), host) << s->id;

    // Escape closes the panel; the next tick shows the same windows over
    // their pedals again.
    EXPECT_TRUE (e.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_EQ (e.painelMidi, nullptr);
    ASSERT_TRUE (teste::esperarAte ([&] { return assentado (e); }, 10000));
    teste::bombear (100);
    for (auto& s : b.p.cadeia)
    {
        auto* v = vivoDe (e, s.get());
        ASSERT_NE (v, nullptr);
        EXPECT_EQ (x11::hostDe (*v->editor), hosts[s.get()]) << s->id;
        conferirPosicao (e, *v, s->id);
    }
}

TEST (VivosJanela, PedalRemovidoOuPresetCarregadoNaoDeixaJanela)
{
    if (! teste::temTela())
        GTEST_SKIP() << "no display";

    BoardReal b;
    b.colocar ({ "estereo", "mono", "tap", "latencia64" });
    b.abrirEditor();
    auto& e = *b.editor;

    // Every window a live view of this slot made: its host and the
    // plug-in's own.
    auto janelasDe = [&] (Slot* s) {
        std::vector<unsigned long> r;
        if (auto* v = vivoDe (e, s))
        {
            const auto host = x11::hostDe (*v->editor);
            r.push_back (host);
            for (auto f : x11::filhos (host))
                r.push_back (f);
        }
        return r;
    };
    auto semJanelas = [&] (const std::vector<unsigned long>& janelas) {
        for (auto j : janelas)
            if (! teste::esperarAte ([&] { return ! x11::existe (j); }))
                return false;
        return true;
    };
    auto semEditorSolto = [&] {
        for (auto& [s, v] : e.boardView.vivos)
        {
            const bool noBoard = std::any_of (b.p.cadeia.begin(), b.p.cadeia.end(), [s = s] (auto& c) { return c.get() == s; });
            EXPECT_TRUE (noBoard);
            if (noBoard)
            {
                EXPECT_EQ (s->instancia->getActiveEditor(), v->editor.get());
            }
        }
    };

    // Removed while its editor shows, right after a resize (the moment the
    // framework's embedding still has a word to say about the last one).
    auto janelas = janelasDe (b.p.cadeia[1].get());
    ASSERT_EQ (janelas.size(), 2u);
    e.setSize (1400, 860);
    b.p.guardarNaGaveta (1);
    EXPECT_TRUE (semJanelas (janelas));
    semEditorSolto();
    teste::bombear (200);

    // A preset that keeps none of them.
    std::vector<unsigned long> todas;
    for (auto& s : b.p.cadeia)
        for (auto j : janelasDe (s.get()))
            todas.push_back (j);
    const auto arquivo = b.p.pastaPresets().getChildFile ("Outro.zirvano");
    ASSERT_TRUE (arquivo.getParentDirectory().createDirectory());
    ASSERT_TRUE (arquivo.replaceWithText (R"(<?xml version="1.0" encoding="UTF-8"?>
<Zirvano versao="3"><Pedal id="midi" ligado="1"/></Zirvano>)"));
    e.boardView.itens[0].retAtual.translate (3.0f, 0.0f); // moved, resized: fresh geometry events
    e.boardView.sincronizarVivos();
    ASSERT_TRUE (b.p.carregarPreset (arquivo));
    EXPECT_TRUE (semJanelas (todas));
    semEditorSolto();

    ASSERT_TRUE (teste::esperarAte ([&] { return assentado (e); }, 10000));
    ASSERT_EQ (b.p.cadeia.size(), 1u);
    conferirPosicao (e, *vivoDe (e, b.p.cadeia[0].get()), "midi");
    teste::bombear (200);
}

TEST (VivosJanela, PresetCarregadoComAJanelaDoPedalAberta)
{
    if (! teste::temTela())
        GTEST_SKIP() << "no display";

    // The opened window's editor goes with its window before its plug-in,
    // and leaves no window behind.
    BoardReal b;
    b.colocar ({ "estereo", "mono" });
    b.abrirEditor();
    auto& e = *b.editor;
    const auto tamanho = e.getBounds();

    e.abrir (b.p.cadeia[1].get());
    ASSERT_NE (e.pedalAberto, nullptr);
    ASSERT_NE (e.pedalAberto->editorPedal, nullptr);
    const auto host = x11::hostDe (*e.pedalAberto->editorPedal);
    ASSERT_TRUE (teste::esperarAte ([&] { return x11::filhos (host).size() == 1; }));
    const auto cliente = x11::filhos (host)[0];

    const auto arquivo = b.p.pastaPresets().getChildFile ("Outro.zirvano");
    ASSERT_TRUE (arquivo.getParentDirectory().createDirectory());
    ASSERT_TRUE (arquivo.replaceWithText (R"(<?xml version="1.0" encoding="UTF-8"?>
<Zirvano versao="3"><Pedal id="tap" ligado="1"/></Zirvano>)"));
    ASSERT_TRUE (b.p.carregarPreset (arquivo));
    EXPECT_EQ (e.pedalAberto, nullptr);
    EXPECT_EQ (e.getBounds(), tamanho);
    EXPECT_FALSE (x11::existe (host));
    EXPECT_TRUE (teste::esperarAte ([&] { return ! x11::existe (cliente); }));

    // The new board's pedal shows its editor live.
    ASSERT_TRUE (teste::esperarAte ([&] { return assentado (e); }, 10000));
    ASSERT_EQ (b.p.cadeia.size(), 1u);
    teste::bombear (100);
    conferirPosicao (e, *vivoDe (e, b.p.cadeia[0].get()), "tap");
}

TEST (VivosJanela, BoardEsvaziadoNumaVoltaDoLacoComEventosDosPedais)
{
    if (! teste::temTela())
        GTEST_SKIP() << "no display";

    // The framework shares one run-loop object among every hosted instance
    // and window, deletes it with the last of them, and a turn of the
    // message loop takes its callbacks for the pedals' own X connections
    // before running any of them. Here the player empties the board in the
    // very turn in which every pedal has an X event waiting: the turn goes
    // on to those pedals' callbacks after their plug-ins are gone.
    BoardReal b;
    for (int vez = 0; vez < 3; ++vez)
    {
        SCOPED_TRACE (vez);
        b.colocar ({ "estereo", "mono", "tap", "latencia64" });
        if (b.editor == nullptr)
            b.abrirEditor();
        auto& e = *b.editor;
        ASSERT_TRUE (teste::esperarAte ([&] { return assentado (e); }, 20000));
        teste::bombear (150);

        for (auto& [s, v] : e.boardView.vivos)
            for (auto cliente : x11::filhos (x11::hostDe (*v->editor)))
                x11::clicar (cliente, { 5, 5 });
        // Past the X server's delivery: the message and every pedal's
        // connection are read in one turn.
        juce::MessageManager::callAsync ([&] { b.p.aplicarEstado (juce::ValueTree ("Zirvano"), false); });
        juce::Thread::sleep (200);
        teste::bombear (300);

        EXPECT_TRUE (b.p.cadeia.empty());
        EXPECT_TRUE (e.boardView.vivos.empty());
    }
}

TEST (VivosJanela, EditorApagadoLogoDepoisDeMudarDeTamanho)
{
    if (! teste::temTela())
        GTEST_SKIP() << "no display";

    // The framework's embedding answers a change of the plug-in window's
    // size later, from the message loop, through a plain pointer to itself.
    // Here the change and an Escape that closes the window reach the
    // program together: the editor is deleted between the two. (Under the
    // address sanitizer an answer left armed is a use after free.)
    BoardReal b;
    b.p.colocarNoBoard ("mono", 0);
    b.abrirEditor();
    auto& e = *b.editor;
    for (int vez = 0; vez < 3; ++vez)
    {
        e.abrir (b.p.cadeia[0].get());
        ASSERT_NE (e.pedalAberto, nullptr);
        auto& editorPedal = *e.pedalAberto->editorPedal;
        const auto host = x11::hostDe (editorPedal);
        ASSERT_TRUE (teste::esperarAte ([&] { return x11::filhos (host).size() == 1; }));
        const int alvo = e.ticks + 2;
        ASSERT_TRUE (teste::esperarAte ([&] { return e.ticks >= alvo; }));

        editorPedal.setSize (200 + 10 * vez, 150);
        x11::enviarEsc (x11::janelaDe (e));
        ASSERT_TRUE (teste::esperarAte ([&] { return e.pedalAberto == nullptr; }));
        teste::bombear (50);
    }
}

TEST (VivosJanela, BotaoDoPedalGiraNoBoard)
{
    if (! teste::temTela())
        GTEST_SKIP() << "no display";

    // The player's mouse over a sample pedal's place on the board reaches
    // the pedal's own knob: the "Nível" sample lays its two knobs side by
    // side in its top third, "Volume" on the left.
    ZirvanoProcessor p;
    p.catalogo.procurarNasPastas ({ teste::pastaAmostras() });
    p.prepareToPlay (48000.0, 512);
    p.colocarNoBoard ("drive", 0);
    p.colocarNoBoard ("nivel", 1);
    auto editor = std::make_unique<ZirvanoEditor> (p);
    mostrar (*editor);
    ASSERT_TRUE (teste::esperarAte ([&] { return assentado (*editor); }, 20000));
    teste::bombear (150);

    auto* s = p.cadeia[1].get();
    auto* v = vivoDe (*editor, s);
    ASSERT_NE (v, nullptr);
    const auto filhos = x11::filhos (x11::hostDe (*v->editor));
    ASSERT_EQ (filhos.size(), 1u);
    const auto cliente = filhos[0];
    const auto tamanho = x11::geometria (cliente).ret;
    const juce::Point<int> botao { juce::roundToInt (tamanho.getWidth() * 0.28), juce::roundToInt (tamanho.getHeight() * 0.28) };

    auto valores = [&] {
        std::map<juce::String, float> r;
        for (auto* par : s->instancia->getParameters())
            r[par->getName (32)] = par->getValue();
        return r;
    };
    // The names of the parameters that moved, joined.
    auto mudados = [&] (const std::map<juce::String, float>& antes) {
        juce::StringArray r;
        for (auto& [nome, valor] : valores())
            if (std::abs (valor - antes.at (nome)) > 1.0e-4f)
                r.add (nome);
        return r.joinIntoString (",");
    };

    // The wheel turns it up.
    auto antes = valores();
    ASSERT_EQ (antes.count ("Volume"), 1u);
    x11::enviarRoda (cliente, botao);
    EXPECT_TRUE (teste::esperarAte ([&] { return mudados (antes).isNotEmpty(); }, 3000));
    EXPECT_EQ (mudados (antes), "Volume");
    EXPECT_GT (valores()["Volume"], antes["Volume"]);

    // A drag downwards turns it down.
    antes = valores();
    x11::enviarArrasto (cliente, botao, botao + juce::Point<int> (0, 40));
    EXPECT_TRUE (teste::esperarAte ([&] { return mudados (antes).isNotEmpty(); }, 3000));
    EXPECT_EQ (mudados (antes), "Volume");
    EXPECT_LT (valores()["Volume"], antes["Volume"]);

    fechar (editor);
    p.releaseResources();
}

// A click on the bare board gives the keyboard to the editor (its keys: full
// screen, Escape), never to a pedal's editor on the board, which would take
// the keys out of the program to the plug-in's own window.
TEST (VivosJanela, CliqueNoBoardDaOTecladoAoEditorNaoAUmPedal)
{
    if (! teste::temTela())
        GTEST_SKIP() << "no display";

    BoardReal b;
    b.colocar ({ "estereo", "mono" });
    b.abrirEditor();
    auto& e = *b.editor;
    ASSERT_EQ (e.boardView.vivos.size(), 2u);

    // What a mouse-down on the board view does with the keyboard.
    e.boardView.grabKeyboardFocus();
    EXPECT_TRUE (e.hasKeyboardFocus (false));
    for (auto& [s, v] : e.boardView.vivos)
        EXPECT_FALSE (v->hasKeyboardFocus (true)) << s->id;
}

TEST (VivosJanela, AmostraEscaladaSegueEscaladaQuandoOBoardSeRearranja)
{
    if (! teste::temTela())
        GTEST_SKIP() << "no display";

    // "Eco" comes on as the second pedal, scaled to its place (272 x 322
    // at scale 1). A third pedal makes the two slide and shrink a little at
    // each step: at the first, Eco's new scale is under a percent smaller,
    // and the sample's own rounding keeps its width where it was while its
    // height follows. It still follows the scale, and ends over its place.
    ZirvanoProcessor p;
    p.catalogo.procurarNasPastas ({ teste::pastaAmostras() });
    p.prepareToPlay (48000.0, 512);
    p.colocarNoBoard ("drive", 0);
    auto editor = std::make_unique<ZirvanoEditor> (p);
    mostrar (*editor);
    ASSERT_TRUE (teste::esperarAte ([&] { return assentado (*editor); }, 20000));
    teste::bombear (150);

    for (auto* id : { "eco", "nivel" })
    {
        p.colocarNoBoard (id, (int) p.cadeia.size());
        ASSERT_TRUE (teste::esperarAte ([&] { return assentado (*editor); }, 20000));
        teste::bombear (150);
        for (auto& s : p.cadeia)
        {
            auto* v = vivoDe (*editor, s.get());
            ASSERT_NE (v, nullptr);
            conferirPosicao (*editor, *v, s->id + " with " + id + " added");
        }
    }
    fechar (editor);
    p.releaseResources();
}

//==============================================================================
namespace
{
// The mean of red, green and blue over a part of a picture.
std::array<double, 3> media (const juce::Image& imagem, juce::Rectangle<int> parte)
{
    std::array<double, 3> soma {};
    const auto r = parte.getIntersection (imagem.getBounds());
    for (int y = r.getY(); y < r.getBottom(); ++y)
        for (int x = r.getX(); x < r.getRight(); ++x)
        {
            const auto c = imagem.getPixelAt (x, y);
            soma[0] += c.getRed();
            soma[1] += c.getGreen();
            soma[2] += c.getBlue();
        }
    const auto n = (double) juce::jmax (1, r.getWidth() * r.getHeight());
    for (auto& v : soma)
        v /= n;
    return soma;
}

// The share of the pixels of a part that two pictures have alike.
double iguais (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> parte)
{
    int n = 0, total = 0;
    for (int y = parte.getY(); y < parte.getBottom(); ++y)
        for (int x = parte.getX(); x < parte.getRight(); ++x, ++total)
            n += a.getPixelAt (x, y) == b.getPixelAt (x, y) ? 1 : 0;
    return total == 0 ? 0.0 : (double) n / total;
}
} // namespace

TEST (VivosJanela, PedalDesligadoApareceEscurecidoEAindaGira)
{
    if (! teste::temTela())
        GTEST_SKIP() << "no display";

    // What the screen shows of the live editors of a sample pedal, a pedal
    // whose editor is one colour and another sample pedal: switched off, a
    // pedal's editor reads at about half strength, the others stay as they
    // were, and the player's real mouse over a dimmed pedal still turns its
    // knob (the server gives the wheel to the window under the pointer).
    ZirvanoProcessor p;
    p.catalogo.procurarNasPastas ({ teste::pastaAmostras(), teste::pastaPedais().getChildFile ("cores") });
    p.prepareToPlay (48000.0, 512);
    p.colocarNoBoard ("drive", 0);
    p.colocarNoBoard ("liso", 1);
    p.colocarNoBoard ("nivel", 2);
    ASSERT_EQ (p.cadeia.size(), 3u);
    p.cadeia[1]->ligado = false;
    auto editor = std::make_unique<ZirvanoEditor> (p);
    mostrar (*editor);
    ASSERT_TRUE (teste::esperarAte ([&] { return assentado (*editor); }, 20000));
    teste::bombear (150);

    const auto janela = x11::janelaDe (*editor);
    auto hostDe = [&] (int i) { return x11::hostDe (*vivoDe (*editor, p.cadeia[(size_t) i].get())->editor); };
    const auto drive = x11::geometria (hostDe (0)).ret, liso = x11::geometria (hostDe (1)).ret,
               nivel = x11::geometria (hostDe (2)).ret;
    ASSERT_FALSE (liso.isEmpty());
    ASSERT_FALSE (nivel.isEmpty());

    // The one colour, off and then on.
    const juce::Colour cor (0xffc86432);
    const double canais[] = { (double) cor.getRed(), (double) cor.getGreen(), (double) cor.getBlue() };
    const auto desligado = x11::capturar (janela);
    const auto escuro = media (desligado, liso);
    for (size_t k = 0; k < 3; ++k)
    {
        EXPECT_GT (escuro[k] / canais[k], 0.3) << k << ": " << escuro[k];
        EXPECT_LT (escuro[k] / canais[k], 0.7) << k << ": " << escuro[k];
    }

    // The veil over it is a few rows, not a dither of pixels: the X server
    // works through a shape's rectangles for every window around it, and
    // tens of thousands of them held the whole screen still for seconds.
    const auto filhosLiso = x11::filhos (hostDe (1));
    ASSERT_EQ (filhosLiso.size(), 2u);
    EXPECT_LE (x11::retangulosDaForma (filhosLiso.back()), liso.getHeight());

    // Switched on, the veil goes at once; what it covered shows once the
    // pedal's own program has painted it again, which a busy machine delays.
    p.cadeia[1]->ligado = true;
    editor->boardView.sincronizarVivos();
    juce::Image ligados;
    std::array<double, 3> claro {};
    auto inteiro = [&] {
        ligados = x11::capturar (janela);
        claro = media (ligados, liso);
        for (size_t k = 0; k < 3; ++k)
            if (std::abs (claro[k] - canais[k]) > 3.0)
                return false;
        return true;
    };
    teste::esperarAte (inteiro, 10000);
    for (size_t k = 0; k < 3; ++k)
        EXPECT_NEAR (claro[k], canais[k], 3.0) << k;
    EXPECT_GT (iguais (ligados, desligado, drive), 0.99);
    EXPECT_GT (iguais (ligados, desligado, nivel), 0.99);

    // A sample pedal's editor too, every colour of it.
    auto* s = p.cadeia[2].get();
    s->ligado = false;
    editor->boardView.sincronizarVivos();
    teste::bombear (150);
    const auto antes = media (ligados, nivel), depois = media (x11::capturar (janela), nivel);
    for (size_t k = 0; k < 3; ++k)
    {
        EXPECT_GT (depois[k] / antes[k], 0.3) << k << ": " << antes[k] << " -> " << depois[k];
        EXPECT_LT (depois[k] / antes[k], 0.7) << k << ": " << antes[k] << " -> " << depois[k];
    }

    // The wheel of the real mouse over its "Volume" knob.
    const auto cliente = x11::geometria (x11::filhos (hostDe (2)).front()).ret;
    const auto tela = editor->getScreenPosition() + nivel.getPosition()
                      + juce::Point<int> (juce::roundToInt (cliente.getWidth() * 0.28), juce::roundToInt (cliente.getHeight() * 0.28));
    auto volume = [&] {
        for (auto* par : s->instancia->getParameters())
            if (par->getName (32) == "Volume")
                return par->getValue();
        return -1.0f;
    };
    const auto volumeAntes = volume();
    juce::ChildProcess xdotool;
    ASSERT_TRUE (xdotool.start (juce::StringArray { "xdotool", "mousemove", "--sync", juce::String (tela.x), juce::String (tela.y),
                                                    "click", "4" }));
    teste::esperarAte ([&] { return ! xdotool.isRunning(); }, 5000);
    EXPECT_TRUE (teste::esperarAte ([&] { return volume() > volumeAntes + 1.0e-4f; }, 3000));

    // A click on it raises the plug-in's window among its siblings: the
    // pedal stays dimmed, though its place has not changed.
    juce::ChildProcess clique;
    ASSERT_TRUE (clique.start (juce::StringArray { "xdotool", "mousemove", "--sync", juce::String (tela.x), juce::String (tela.y),
                                                   "click", "1" }));
    teste::esperarAte ([&] { return ! clique.isRunning(); }, 5000);
    teste::bombear (300);
    const auto aposClique = media (x11::capturar (janela), nivel);
    for (size_t k = 0; k < 3; ++k)
    {
        EXPECT_GT (aposClique[k] / antes[k], 0.3) << k << ": " << antes[k] << " -> " << aposClique[k];
        EXPECT_LT (aposClique[k] / antes[k], 0.7) << k << ": " << antes[k] << " -> " << aposClique[k];
    }

    fechar (editor);
    p.releaseResources();
}

TEST (VivosJanela, MesmoPedalEmDoisBoardsSegueVivoQuandoUmVoltaParaAGaveta)
{
    if (! teste::temTela())
        GTEST_SKIP() << "no display";

    // The same sample pedal on the boards of two processors (two instances
    // of the plug-in in one host), each editor open, the second over the
    // first. Every live view of that pedal comes from one plug-in binary,
    // fed by this program's one run loop: the first board's view going must
    // not take the second board's view's events with it.
    ZirvanoProcessor p1, p2;
    std::unique_ptr<ZirvanoEditor> e1, e2;
    for (auto* p : { &p1, &p2 })
    {
        p->catalogo.procurarNasPastas ({ teste::pastaAmostras() });
        p->prepareToPlay (48000.0, 512);
        p->colocarNoBoard ("nivel", 0);
    }
    e1 = std::make_unique<ZirvanoEditor> (p1);
    e2 = std::make_unique<ZirvanoEditor> (p2);
    for (auto* e : { e1.get(), e2.get() })
    {
        mostrar (*e);
        ASSERT_TRUE (teste::esperarAte ([&] { return assentado (*e); }, 20000));
    }
    teste::bombear (150);

    auto* s = p2.cadeia[0].get();
    auto* v = vivoDe (*e2, s);
    ASSERT_NE (v, nullptr);
    const auto filhos = x11::filhos (x11::hostDe (*v->editor));
    ASSERT_EQ (filhos.size(), 1u);
    const auto cliente = filhos[0];
    const auto tamanho = x11::geometria (cliente).ret.withZeroOrigin();
    // "Volume", the knob on the left of the pedal's top third.
    const juce::Point<int> botao { juce::roundToInt (tamanho.getWidth() * 0.28), juce::roundToInt (tamanho.getHeight() * 0.28) };
    auto* volume = teste::parametroPorNome (*s->instancia, "Volume");
    ASSERT_NE (volume, nullptr);

    // The first board's pedal goes back to the drawer: its live view goes.
    p1.guardarNaGaveta (0);
    ASSERT_TRUE (teste::esperarAte ([&] { return e1->boardView.vivos.empty(); }, 10000));
    teste::bombear (200);

    // The second board's live view still paints what the host sets...
    const auto antes = x11::capturar (cliente);
    ASSERT_FALSE (antes.isNull());
    volume->setValueNotifyingHost (volume->getValue() > 0.5f ? 0.1f : 0.9f);
    EXPECT_TRUE (teste::esperarAte ([&] {
        const auto agora = x11::capturar (cliente);
        for (int y = 0; y < agora.getHeight(); ++y)
            for (int x = 0; x < agora.getWidth(); ++x)
                if (agora.getPixelAt (x, y) != antes.getPixelAt (x, y))
                    return true;
        return false;
    }, 5000)) << "the live view no longer paints";

    // ...and turns its knob under the player's wheel.
    const auto valor = volume->getValue();
    x11::enviarRoda (cliente, botao);
    EXPECT_TRUE (teste::esperarAte ([&] { return volume->getValue() > valor + 1.0e-4f; }, 5000))
        << "the live view no longer answers the mouse";

    fechar (e2);
    fechar (e1);
    p2.releaseResources();
    p1.releaseResources();
}
