// The live pedal views' rules, with a backend that records each placement
// instead of making one: which slots get a live view, where it goes, when it
// shows, how much of a tall editor is cut, how a switched-off pedal is shown,
// and when the hosted editors are deleted. No display needed.

#include "Ambiente.h"
#include "Arredondar.h"
#include "ApoioVivos.h"
#include "BoardView.h"
#include "ZirvanoEditor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

using teste::GravadorVistaNativa;
using teste::PluginComEditor;

namespace
{
// A board view of 1000 x 700 on its own, as the editor holds it, without a
// window. Slots put on the processor's board show after atualizar().
struct Board
{
    Board() { vista.setSize (1000, 700); }

    PedalVivo* vivo (Slot& s)
    {
        const auto it = vista.vivos.find (&s);
        return it != vista.vivos.end() ? it->second.get() : nullptr;
    }

    GravadorVistaNativa gravador;
    ZirvanoProcessor p;
    BoardView vista { p };
};
} // namespace

TEST (PedalVivo, QuaisSlotsGanhamUmaVistaViva)
{
    Board b;
    PluginComEditor* comEditor = nullptr;
    auto& s1 = teste::porComEditor (b.p, "com-editor", 120, 180, &comEditor);
    teste::PluginFalso* semEditor = nullptr;
    auto& s2 = teste::porNoBoard (b.p, "sem-editor", [&] {
        auto f = std::make_unique<teste::PluginFalso>();
        semEditor = f.get();
        return f;
    }());
    auto& s3 = teste::porNoBoard (b.p, "nao-instalado", nullptr);
    PluginComEditor* solto = nullptr;
    auto& s4 = teste::porComEditor (b.p, "solto", 100, 100, &solto);
    b.vista.soltos.insert (&s4);
    b.vista.atualizar();

    // {slot, has a live view, with an editor}
    struct Caso { const char* nome; Slot& slot; bool temVivo; bool temEditor; };
    const Caso casos[] = {
        { "plug-in with an editor", s1, true, true },
        { "plug-in without editor: left alone", s2, true, false },
        { "pedal not installed", s3, false, false },
        { "released", s4, false, false },
    };
    for (auto& c : casos)
    {
        SCOPED_TRACE (c.nome);
        auto* v = b.vivo (c.slot);
        ASSERT_EQ (v != nullptr, c.temVivo);
        if (v == nullptr)
            continue;
        EXPECT_EQ (v->editor != nullptr, c.temEditor);
        EXPECT_EQ (v->getParentComponent(), &b.vista);
        EXPECT_EQ (v->getBounds(), juce::Rectangle<int> (0, 0, 1, 1));
        EXPECT_TRUE (v->isVisible());
        bool nele = true, nosFilhos = true;
        v->getInterceptsMouseClicks (nele, nosFilhos);
        EXPECT_FALSE (nele);
        EXPECT_FALSE (nosFilhos);
    }
    EXPECT_EQ (comEditor->getActiveEditor(), b.vivo (s1)->editor.get());
    EXPECT_EQ (semEditor->getActiveEditor(), nullptr);
    EXPECT_EQ (solto->editoresFeitos, 0);

    // Only the one with an editor is placed.
    for (auto& c : b.gravador.chamadas)
        EXPECT_EQ (c.editor, b.vivo (s1)->editor.get());
    EXPECT_FALSE (b.gravador.chamadas.empty());

    // A slot that leaves the board loses its live view, and its plug-in its
    // editor, at the next synchronisation; released slots that left are
    // forgotten.
    auto guardado = std::move (b.p.cadeia.front()); // s1, alive until the end
    b.p.cadeia.erase (b.p.cadeia.begin());
    b.vista.atualizar();
    EXPECT_EQ (b.vivo (s1), nullptr);
    EXPECT_EQ (comEditor->getActiveEditor(), nullptr);
    EXPECT_EQ (b.vista.soltos.count (&s4), 1u);
    b.p.cadeia.pop_back(); // s4
    b.vista.atualizar();
    EXPECT_TRUE (b.vista.soltos.empty());
}

TEST (PedalVivo, ColocacaoDeCadaPedal)
{
    Board b;
    teste::registrarComFoto (b.p, "alto", 100, 150);
    teste::porComEditor (b.p, "alto", 100, 150);
    teste::porComEditor (b.p, "sem-foto", 100, 150, nullptr, false);
    b.vista.atualizar();
    auto& alto = b.vista.itens[0];
    auto& semFoto = b.vista.itens[1];
    alto.retAtual = { 100.4f, 80.6f, 100.0f, 150.0f };
    semFoto.retAtual = { 300.0f, 80.0f, 120.0f, 150.0f };
    const juce::Point<int> origem { 7, 116 };
    const juce::Point<int> editor { 100, 150 };

    // Position: the pedal's rectangle, rounded, in the window.
    auto c = b.vista.colocacaoDoVivo (0, editor, origem, true);
    EXPECT_EQ (c.area, juce::Rectangle<int> (107, 197, 100, 150));
    EXPECT_TRUE (c.visivel);

    // Crop: the editor's height beyond the photo's ratio for its width, at
    // most a quarter of it; a wide editor loses nothing; no photo, no crop.
    struct Corte { int w, h, recorte; };
    const Corte cortes[] = {
        { 100, 150, 0 },  // the photo's ratio
        { 100, 160, 10 }, // 10 px taller
        { 100, 200, 50 }, // 50 px taller: exactly a quarter
        { 100, 300, 75 }, // 150 px taller: a quarter of 300
        { 200, 100, 0 },  // wider than the photo
        { 201, 301, 0 },  // 301 - round (301.5) = -1
        { 0, 0, 0 },
    };
    for (auto& k : cortes)
    {
        SCOPED_TRACE (juce::String (k.w) + " x " + juce::String (k.h));
        EXPECT_EQ (b.vista.colocacaoDoVivo (0, { k.w, k.h }, origem, true).recorte, k.recorte);
        EXPECT_EQ (b.vista.colocacaoDoVivo (1, { k.w, k.h }, origem, true).recorte, 0);
    }

    // Opacity: full when on, half when off.
    EXPECT_EQ (b.vista.colocacaoDoVivo (0, editor, origem, true).alfa, 1.0f);
    EXPECT_EQ (b.vista.colocacaoDoVivo (1, editor, origem, true).alfa, 0.5f);
    b.p.cadeia[1]->ligado = true;
    EXPECT_EQ (b.vista.colocacaoDoVivo (1, editor, origem, true).alfa, 1.0f);
}

// A pedal's place rarely falls on whole pixels: its live view covers the
// pixels the pedal covers, never one more, at any size the layout gives it,
// and so does the native view in the window's device pixels at any scale.
TEST (PedalVivo, LugarNuncaPassaDoPedal)
{
    Board b;
    teste::registrarComFoto (b.p, "a", 100, 150);
    teste::porComEditor (b.p, "a", 150, 225);
    b.vista.atualizar();
    const juce::Point<int> origem { 7, 116 };

    const juce::Rectangle<float> lugares[] = {
        { 100.6f, 80.0f, 164.6f, 246.0f },   // 101 to 265: 164 wide, not 165
        { 100.4f, 80.4f, 164.4f, 246.4f },   // 100 to 265
        { 33.5f, 20.5f, 207.0f, 311.0f },    // halves go to the even neighbour
        { 250.7f, 61.3f, 137.8f, 206.7f },
        { 10.0f, 10.0f, 150.0f, 225.0f },    // on whole pixels already
        { 481.45f, 133.55f, 99.1f, 148.65f },
    };
    for (auto r : lugares)
    {
        SCOPED_TRACE (r.toString());
        b.vista.itens[0].retAtual = r;
        const auto area = b.vista.colocacaoDoVivo (0, { 150, 225 }, origem, true).area - origem;
        EXPECT_EQ (area.getX(), arredondar (r.getX()));
        EXPECT_EQ (area.getY(), arredondar (r.getY()));
        EXPECT_EQ (area.getRight(), arredondar (r.getRight()));
        EXPECT_EQ (area.getBottom(), arredondar (r.getBottom()));
    }

    // In device pixels: each edge where the scale puts it, so two areas side
    // by side stay side by side.
    for (double escala : { 1.0, 1.25, 1.5, 1.75, 2.0, 2.5 })
        for (auto a : { juce::Rectangle<int> (101, 196, 164, 246), juce::Rectangle<int> (3, 5, 131, 197),
                        juce::Rectangle<int> (0, 0, 1, 1), juce::Rectangle<int> (57, 117, 207, 312) })
        {
            SCOPED_TRACE (juce::String (escala) + " " + a.toString());
            const auto p = vistanativa::emPixels (a, escala);
            EXPECT_EQ (p.getX(), arredondar (a.getX() * escala));
            EXPECT_EQ (p.getY(), arredondar (a.getY() * escala));
            EXPECT_EQ (p.getRight(), arredondar (a.getRight() * escala));
            EXPECT_EQ (p.getBottom(), arredondar (a.getBottom() * escala));
            EXPECT_EQ (vistanativa::emPixels (a.withX (a.getRight()), escala).getX(), p.getRight());
        }
}

TEST (PedalVivo, QuandoAparece)
{
    Board b;
    teste::porComEditor (b.p, "a", 100, 150);
    b.vista.atualizar();
    auto& v = b.vista;
    const float topoGaveta = v.areaGaveta.getY();
    ASSERT_GT (topoGaveta, 200.0f);

    struct Caso
    {
        const char* nome;
        juce::Rectangle<float> ret;
        bool naTela, ligados, arrastando, visivel;
    };
    const Caso casos[] = {
        { "on the board", { 100, 80, 100, 150 }, true, true, false, true },
        { "no window", { 100, 80, 100, 150 }, false, true, false, false },
        { "overlay or dialog open", { 100, 80, 100, 150 }, true, false, false, false },
        { "bottom on the drawer's top + 1", { 100, topoGaveta + 1 - 150, 100, 150 }, true, true, false, true },
        { "reaching into the drawer", { 100, topoGaveta + 2 - 150, 100, 150 }, true, true, false, false },
        { "dragged over the drawer", { 100, topoGaveta + 2 - 150, 100, 150 }, true, true, true, true },
        { "dragged, overlay open", { 100, 80, 100, 150 }, true, false, true, false },
        { "no size yet", { 0, 0, 0, 0 }, true, true, false, false },
    };
    for (auto& c : casos)
    {
        SCOPED_TRACE (c.nome);
        v.itens[0].retAtual = c.ret;
        v.vivosLigados = c.ligados;
        v.arrastando = c.arrastando;
        v.arrastado = c.arrastando ? 0 : -1;
        // The dragged pedal is drawn at the mouse: put the mouse where the
        // rectangle is.
        v.alturaPedal = 150.0f / 1.04f;
        v.aspectoArrastado = c.ret.getHeight() > 0 ? c.ret.getWidth() / c.ret.getHeight() : 1.0f;
        v.pontoPega = {};
        v.posMouse = c.ret.getPosition();
        EXPECT_EQ (v.colocacaoDoVivo (0, { 100, 150 }, {}, c.naTela).visivel, c.visivel);
    }
}

TEST (PedalVivo, PosicaoDuranteOArrasto)
{
    Board b;
    teste::porComEditor (b.p, "a", 100, 150);
    b.vista.atualizar();
    auto& v = b.vista;
    v.itens[0].retAtual = { 10, 10, 80, 120 };
    v.alturaPedal = 120.0f;
    v.aspectoArrastado = 0.5f;
    v.pontoPega = { 40.0f, 30.0f };
    v.posMouse = { 500.0f, 300.0f };
    v.arrastado = 0;

    // Not yet dragging: in its place.
    EXPECT_EQ (v.colocacaoDoVivo (0, { 100, 150 }, { 0, 100 }, true).area, juce::Rectangle<int> (10, 110, 80, 120));

    // Dragging: 1.04 times the packed height, its own ratio, held at the
    // grab point scaled with it.
    v.arrastando = true;
    const float h = 120.0f * 1.04f; // 124.8
    const float x = 500.0f - 40.0f * 1.04f, y = 300.0f - 30.0f * 1.04f;
    EXPECT_EQ (v.colocacaoDoVivo (0, { 100, 150 }, { 0, 100 }, true).area,
               juce::Rectangle<int>::leftTopRightBottom (arredondar (x), arredondar (y) + 100, arredondar (x + 0.5f * h),
                                                         arredondar (y + h) + 100));

    // Another pedal is being dragged: this one stays.
    v.arrastado = 1;
    EXPECT_EQ (v.colocacaoDoVivo (0, { 100, 150 }, { 0, 100 }, true).area, juce::Rectangle<int> (10, 110, 80, 120));
}

TEST (PedalVivo, CadaColocacaoValeDuasVezes)
{
    Board b;
    teste::registrarComFoto (b.p, "a", 100, 150);
    auto& s = teste::porComEditor (b.p, "a", 100, 200, nullptr, false);
    b.vista.atualizar();
    auto* v = b.vivo (s);
    ASSERT_NE (v, nullptr);
    ASSERT_NE (v->editor, nullptr);
    auto* editor = v->editor.get();
    ASSERT_TRUE (teste::esperarAte ([&] { return ! b.vista.isTimerRunning(); }));
    teste::bombear (20);
    b.gravador.chamadas.clear();

    b.vista.sincronizarVivos();
    auto chamadas = b.gravador.de (editor);
    ASSERT_EQ (chamadas.size(), 1u);
    const auto& item = b.vista.itens[0];
    EXPECT_EQ (chamadas[0].area, juce::Rectangle<int>::leftTopRightBottom (
                                     arredondar (item.retAtual.getX()), arredondar (item.retAtual.getY()),
                                     arredondar (item.retAtual.getRight()), arredondar (item.retAtual.getBottom())));
    EXPECT_EQ (chamadas[0].largura, 100);
    EXPECT_EQ (chamadas[0].altura, 200 - v->recorte);
    EXPECT_EQ (v->recorte, 50);
    EXPECT_EQ (chamadas[0].alfa, 0.5f);
    EXPECT_FALSE (chamadas[0].mostrar); // no window
    EXPECT_TRUE (v->colocado);
    EXPECT_FALSE (v->querVisivel);
    EXPECT_FALSE (b.vista.vivoAtivo (&s));

    // Once more from the message loop, the same.
    teste::bombear (20);
    chamadas = b.gravador.de (editor);
    ASSERT_EQ (chamadas.size(), 2u);
    EXPECT_EQ (chamadas[1].area, chamadas[0].area);
    EXPECT_EQ (chamadas[1].largura, chamadas[0].largura);
    EXPECT_EQ (chamadas[1].altura, chamadas[0].altura);
    EXPECT_EQ (chamadas[1].mostrar, chamadas[0].mostrar);

    // Switched on: full opacity at the next placement.
    s.ligado = true;
    b.vista.sincronizarVivos();
    EXPECT_EQ (b.gravador.de (editor).back().alfa, 1.0f);

    // A native view not found: not placed.
    b.gravador.resposta = false;
    b.vista.sincronizarVivos();
    EXPECT_FALSE (v->colocado);
}

TEST (PedalVivo, SoltarApagaNaHoraEDevolveQuandoSaiDosSoltos)
{
    Board b;
    PluginComEditor* plugin = nullptr;
    auto& s = teste::porComEditor (b.p, "a", 100, 150, &plugin);
    b.vista.atualizar();
    ASSERT_NE (b.vivo (s), nullptr);

    b.vista.soltarVivo (&s);
    EXPECT_EQ (b.vivo (s), nullptr);
    EXPECT_EQ (plugin->getActiveEditor(), nullptr); // the window may make its own now
    b.vista.sincronizarVivos();
    b.vista.atualizar();
    EXPECT_EQ (b.vivo (s), nullptr);
    EXPECT_EQ (plugin->editoresFeitos, 1);

    b.vista.soltos.erase (&s);
    b.vista.sincronizarVivos();
    ASSERT_NE (b.vivo (s), nullptr);
    EXPECT_EQ (plugin->getActiveEditor(), b.vivo (s)->editor.get());
    EXPECT_EQ (plugin->editoresFeitos, 2);
}

TEST (PedalVivo, UmEditorAtivoPorInstancia)
{
    // Someone else shows the plug-in's editor: the board makes none.
    Board b;
    PluginComEditor* plugin = nullptr;
    auto& s = teste::porComEditor (b.p, "a", 100, 150, &plugin);
    std::unique_ptr<juce::AudioProcessorEditor> outro (plugin->createEditorIfNeeded());
    b.vista.atualizar();
    ASSERT_NE (b.vivo (s), nullptr);
    EXPECT_EQ (b.vivo (s)->editor, nullptr);
    EXPECT_EQ (plugin->getActiveEditor(), outro.get());
    outro.reset();
}

TEST (PedalVivo, DestrutorApagaOsEditoresAntesDeTudo)
{
    GravadorVistaNativa gravador;
    ZirvanoProcessor p;
    PluginComEditor* plugin = nullptr;
    teste::porComEditor (p, "a", 100, 150, &plugin);
    {
        BoardView vista (p);
        vista.setSize (800, 600);
        vista.atualizar();
        ASSERT_NE (plugin->getActiveEditor(), nullptr);
    }
    EXPECT_EQ (plugin->getActiveEditor(), nullptr);
    // The pending second placement went with it.
    const auto n = gravador.chamadas.size();
    teste::bombear (20);
    EXPECT_EQ (gravador.chamadas.size(), n);
}

// A host that builds the editor on a thread of its own while it holds the
// framework's message lock (JUCE's Linux VST3 wrapper does until the host's
// run loop is attached), and later deletes it the same way: the pedals'
// editors are made on the message thread all the same, by the editor's tick.
TEST (PedalVivo, EditorDoHostNoutraThreadFazOsVivosNaThreadDeMensagens)
{
    GravadorVistaNativa gravador;
    ZirvanoProcessor p;
    PluginComEditor* a = nullptr;
    PluginComEditor* b = nullptr;
    auto& sa = teste::porComEditor (p, "a", 120, 180, &a);
    auto& sb = teste::porComEditor (p, "b", 200, 150, &b);

    const auto naThreadDoHost = [] (std::function<void()> f)
    {
        std::atomic<bool> pronto { false };
        std::thread host ([&] {
            const juce::MessageManagerLock trava;
            f();
            pronto = true;
        });
        const bool terminou = teste::esperarAte ([&] { return pronto.load(); });
        host.join();
        return terminou;
    };

    std::unique_ptr<ZirvanoEditor> editor;
    ASSERT_TRUE (naThreadDoHost ([&] {
        editor = std::make_unique<ZirvanoEditor> (p);
        editor->setSize (1300, 820);
    }));

    const auto comEditor = [&] (Slot& s)
    {
        const auto it = editor->boardView.vivos.find (&s);
        return it != editor->boardView.vivos.end() && it->second->editor != nullptr;
    };
    EXPECT_TRUE (teste::esperarAte ([&] { return comEditor (sa) && comEditor (sb); }));
    for (auto* plugin : { a, b })
    {
        EXPECT_EQ (plugin->editoresFeitos, 1);
        EXPECT_EQ (plugin->editoresForaDaThreadDeMensagens, 0);
    }

    ASSERT_TRUE (naThreadDoHost ([&] { editor.reset(); }));
    EXPECT_EQ (a->getActiveEditor(), nullptr);
    EXPECT_EQ (b->getActiveEditor(), nullptr);
}
