// The native view placement on Linux, where a hosted VST3 editor is the
// framework's plug-in window with an XEmbedComponent inside: that component
// makes an X window (its "host" window) as a child of our window, and the
// plug-in makes its own window inside that one, on its own X connection.
//
// What the board asks, and how it is done here:
//   hide or show    the host window is unmapped or mapped (the framework
//                   follows the component's moves and sizes, not whether it
//                   is visible), and the component is hidden or shown too;
//   place           the editor component is moved so that its host window
//                   lands on the pedal's place, and the host window is told
//                   to follow;
//   scale           the editor is given the content scale at which it fits
//                   the pedal (the framework passes it to the plug-in, which
//                   draws itself larger or smaller and resizes its window);
//   cut the bottom  the host window is made smaller than the plug-in's
//                   window inside it, which X then clips;
//   opacity         X child windows have no opacity of their own (there
//                   is no compositor to blend them): a veil is laid over the
//                   plug-in's window instead, a black window inside the
//                   host window shaped to a spread of its rows (every
//                   other row at half opacity) and whose input shape is
//                   empty, so the editor reads at about that strength and
//                   the player's clicks go through to it.

#if defined(__linux__)

 // The framework's X declarations (its X11Symbols and XWindowSystem), which
 // its headers give only on request, before anything includes them.
 #define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

 #include "VistaNativa.h"

 #include <juce_audio_processors/juce_audio_processors.h>
 #include <juce_gui_extra/juce_gui_extra.h>

 #include <X11/extensions/shape.h>

 #include <algorithm>
 #include <cmath>
 #include <vector>

namespace vistanativa
{
namespace
{
using juce::X11Symbols;

// Kept on the hosted editor between placements.
const juce::Identifier escalaDada { "zirvanoEscala" };   // the content scale it was last given
const juce::Identifier semEscala { "zirvanoSemEscala" }; // its plug-in does not follow a content scale
const juce::Identifier larguraNatural { "zirvanoLarguraNatural" }, alturaNatural { "zirvanoAlturaNatural" }; // at scale 1
const juce::Identifier larguraDeixada { "zirvanoLarguraDeixada" }, alturaDeixada { "zirvanoAlturaDeixada" }; // after the last scale
// Kept on the embedding component: the plug-in window it was disarmed for,
// and the veil over it with the size and opacity its shape was made for.
const juce::Identifier clienteDesarmado { "zirvanoCliente" };
const juce::Identifier veu { "zirvanoVeu" }, veuLargura { "zirvanoVeuLargura" }, veuAltura { "zirvanoVeuAltura" },
    veuAlfa { "zirvanoVeuAlfa" };

::Display* tela() { return juce::XWindowSystem::getInstance()->getDisplay(); }

// What a placement asked and what it left, kept on the embedding component:
// the board places every live view at every tick, and when nothing has
// changed since the last placement there is nothing to send or to ask the
// X server (each question waits for its answer, twenty views 24 times a
// second). Everything that moves the windows on our side (the placement,
// the editor's own size or place, the window it is in, its scale) is in
// it; a placement is trusted only once it has been applied twice alike, so
// that the one the board repeats from the message loop still puts back
// what the framework did in answer to a change.
struct Colocada : juce::ReferenceCountedObject
{
    juce::Rectangle<int> area, editor, moldura;
    int largura = 0, altura = 0;
    float alfa = 1.0f;
    bool mostrar = false, molduraVisivel = false;
    ::Window host = 0;
    juce::ComponentPeer* peer = nullptr;
    double pixels = 1.0;
    int vezes = 0; // placements in a row that left it so

    bool operator== (const Colocada& o) const
    {
        return area == o.area && editor == o.editor && moldura == o.moldura && largura == o.largura
               && altura == o.altura && alfa == o.alfa && mostrar == o.mostrar && molduraVisivel == o.molduraVisivel
               && host == o.host && peer == o.peer && pixels == o.pixels;
    }
};

const juce::Identifier colocada { "zirvanoColocada" };

// The state a placement of `editor` in `moldura` finds now.
Colocada colocacaoAgora (juce::Component& editor, juce::XEmbedComponent& moldura, juce::ComponentPeer& peer,
                         ::Window host, juce::Rectangle<int> area, int largura, int altura, float alfa, bool mostrar)
{
    Colocada c;
    auto& janela = peer.getComponent();
    c.area = area;
    c.editor = editor.getBounds();
    c.moldura = janela.getLocalArea (&moldura, moldura.getLocalBounds());
    c.largura = largura;
    c.altura = altura;
    c.alfa = alfa;
    c.mostrar = mostrar;
    c.molduraVisivel = moldura.isVisible();
    c.host = host;
    c.peer = &peer;
    c.pixels = (double) peer.getPlatformScaleFactor() * janela.getDesktopScaleFactor();
    return c;
}

Colocada* ultimaColocada (juce::XEmbedComponent& moldura)
{
    return dynamic_cast<Colocada*> (moldura.getProperties()[colocada].getObject());
}

// Notes what a placement that succeeded left.
void lembrar (juce::Component& editor, juce::XEmbedComponent& moldura, juce::ComponentPeer& peer, ::Window host,
              juce::Rectangle<int> area, int largura, int altura, float alfa, bool mostrar)
{
    const auto agora = colocacaoAgora (editor, moldura, peer, host, area, largura, altura, alfa, mostrar);
    auto* ultima = ultimaColocada (moldura);
    if (ultima == nullptr)
    {
        ultima = new Colocada();
        moldura.getProperties().set (colocada, juce::var (ultima));
    }
    const int vezes = *ultima == agora ? ultima->vezes + 1 : 1;
    *ultima = agora;
    ultima->vezes = vezes;
}

void esquecer (juce::XEmbedComponent& moldura)
{
    if (auto* ultima = ultimaColocada (moldura))
        ultima->vezes = 0;
}

juce::XEmbedComponent* molduraDe (juce::Component& editor)
{
    return dynamic_cast<juce::XEmbedComponent*> (vistanativa::acharMoldura (editor));
}

// The framework's embedding component hears of every change of the plug-in
// window's geometry and answers each one later, from the message loop,
// through a plain pointer to itself: an editor deleted in between (a pedal
// removed, a preset loaded or the opened window closed by a key that the
// program reads together with the news of a resize) leaves that answer
// running on freed memory. Its answer puts the windows back where the component lies,
// which the board does itself at every placement, so the framework's X
// connection stops hearing of those changes. Until the framework has taken
// the plug-in's window as its own (a moment after the editor is made) there
// is nothing to undo; the next placement tries again.
void desarmar (juce::XEmbedComponent& moldura, ::Display* d, ::Window host)
{
    auto& propriedades = moldura.getProperties();
    if (propriedades.contains (clienteDesarmado))
        return;

    auto* x = X11Symbols::getInstance();
    ::Window raiz = 0, pai = 0, *filhos = nullptr;
    unsigned int n = 0;
    if (x->xQueryTree (d, host, &raiz, &pai, &filhos, &n) == 0)
        return;
    // The plug-in's window: the host window's topmost child that is not the
    // veil of a switched-off pedal.
    const auto veuAtual = (::Window) (juce::int64) propriedades.getWithDefault (veu, 0);
    ::Window cliente = 0;
    for (unsigned int i = n; i > 0 && cliente == 0; --i)
        if (filhos[i - 1] != veuAtual)
            cliente = filhos[i - 1];
    if (filhos != nullptr)
        x->xFree (filhos);

    XWindowAttributes a;
    if (cliente == 0 || x->xGetWindowAttributes (d, cliente, &a) == 0)
        return;

    // The framework asks for the client's property changes when it takes it.
    if ((a.your_event_mask & PropertyChangeMask) == 0)
        return;
    if ((a.your_event_mask & StructureNotifyMask) != 0)
        x->xSelectInput (d, cliente, a.your_event_mask & ~StructureNotifyMask);
    propriedades.set (clienteDesarmado, (juce::int64) cliente);
}

// The veil's shape over a `largura` x `altura` window: whole rows, the share
// 1 - alfa of every 16 in an ordered spread (at half opacity, every other
// row), top to bottom. Rows, not single pixels: the window system works out
// the clip of every window around a shaped one from its rectangles, and a
// dither of pixels made tens of thousands of them, which it went through
// again at every placement and for seconds when the board came back from
// under a dialog, serving no other program meanwhile.
std::vector<XRectangle> faixasDoVeu (int largura, int altura, float alfa)
{
    static constexpr int ordem[16] = { 0, 8, 4, 12, 2, 10, 6, 14, 1, 9, 5, 13, 3, 11, 7, 15 };
    const int cobertas = juce::jlimit (0, 16, juce::roundToInt ((1.0f - alfa) * 16.0f));
    std::vector<XRectangle> faixas;
    for (int y = 0; y < altura; ++y)
        if (ordem[y % 16] < cobertas)
            faixas.push_back ({ 0, (short) y, (unsigned short) largura, 1 });
    return faixas;
}

// Dims the plug-in's window of `moldura` to `alfa` (its host window now
// `tamanho`), or takes the dimming away at an alfa of 1.
void velar (juce::XEmbedComponent& moldura, ::Display* d, ::Window host, juce::Point<int> tamanho, float alfa)
{
    auto& propriedades = moldura.getProperties();
    auto* x = X11Symbols::getInstance();
    auto janela = (::Window) (juce::int64) propriedades.getWithDefault (veu, 0);
    const bool escurecer = alfa < 0.999f && tamanho.x > 0 && tamanho.y > 0;
    if (! escurecer)
    {
        if (janela != 0)
            x->xUnmapWindow (d, janela);
        return;
    }

    if (janela == 0)
    {
        // The framework takes any window made inside the host window for
        // the plug-in's own (it hears of them through this connection): it
        // does not hear of this one.
        XWindowAttributes a;
        if (x->xGetWindowAttributes (d, host, &a) == 0)
            return;
        const auto mascara = a.your_event_mask;
        if ((mascara & SubstructureNotifyMask) != 0)
            x->xSelectInput (d, host, mascara & ~SubstructureNotifyMask);

        XSetWindowAttributes atributos {};
        atributos.background_pixel = BlackPixel (d, DefaultScreen (d));
        atributos.override_redirect = True;
        janela = x->xCreateWindow (d, host, 0, 0, (unsigned int) tamanho.x, (unsigned int) tamanho.y, 0, CopyFromParent,
                                   InputOutput, CopyFromParent, CWBackPixel | CWOverrideRedirect, &atributos);
        if ((mascara & SubstructureNotifyMask) != 0)
            x->xSelectInput (d, host, mascara);
        if (janela == 0)
            return;
        XShapeCombineRectangles (d, janela, ShapeInput, 0, 0, nullptr, 0, ShapeSet, Unsorted);
        propriedades.set (veu, (juce::int64) janela);
        propriedades.remove (veuLargura);
    }

    if ((int) propriedades.getWithDefault (veuLargura, -1) != tamanho.x
        || (int) propriedades.getWithDefault (veuAltura, -1) != tamanho.y
        || std::abs ((float) propriedades.getWithDefault (veuAlfa, -1.0f) - alfa) > 0.001f)
    {
        x->xResizeWindow (d, janela, (unsigned int) tamanho.x, (unsigned int) tamanho.y);
        auto faixas = faixasDoVeu (tamanho.x, tamanho.y, alfa);
        XShapeCombineRectangles (d, janela, ShapeBounding, 0, 0, faixas.data(), (int) faixas.size(), ShapeSet, YXBanded);
        propriedades.set (veuLargura, tamanho.x);
        propriedades.set (veuAltura, tamanho.y);
        propriedades.set (veuAlfa, alfa);
    }
    x->xMapRaised (d, janela);
}

// Gives the editor the content scale at which the part `largura` x `altura`
// of its present size is as large as fits into `area`; returns the factor by
// which the editor's height changed (1 when it did not). Changes under a
// pixel and a half are left alone, so rounding never makes the size hunt.
//
// A plug-in built with the framework rounds its editor's size up each time
// its scale changes (it takes its own size back from the scaled one), so an
// editor rescaled at every step of the pedals' slide would grow taller and
// wider for good. The editor's size at scale 1 is kept, and after each new
// scale an editor off that size by more than a pixel is given it again (a
// resizable plug-in takes it; one that is not keeps its own).
double escalar (juce::Component& editor, juce::Rectangle<int> area, int largura, int altura)
{
    auto* e = dynamic_cast<juce::AudioProcessorEditor*> (&editor);
    auto& propriedades = editor.getProperties();
    if (e == nullptr || propriedades.contains (semEscala) || largura <= 0 || altura <= 0)
        return 1.0;

    const double antes = propriedades.getWithDefault (escalaDada, 1.0);

    // The size at scale 1: measured the first time, and again when the
    // plug-in has changed its size on its own since the last scale.
    const auto deixado = juce::Point<int> ((int) propriedades.getWithDefault (larguraDeixada, -100),
                                           (int) propriedades.getWithDefault (alturaDeixada, -100));
    if (std::abs (deixado.x - editor.getWidth()) > 2 || std::abs (deixado.y - editor.getHeight()) > 2)
    {
        propriedades.set (larguraNatural, editor.getWidth() / antes);
        propriedades.set (alturaNatural, editor.getHeight() / antes);
    }

    const double fator = std::min (area.getWidth() / (double) largura, area.getHeight() / (double) altura);
    if (std::abs (largura * fator - largura) < 1.5 && std::abs (altura * fator - altura) < 1.5)
        return 1.0;

    const double depois = antes * fator;
    const int larguraAntes = editor.getWidth(), alturaAntes = juce::jmax (editor.getHeight(), 1);
    e->setScaleFactor ((float) depois);
    propriedades.set (escalaDada, depois);

    // A plug-in that ignores the scale keeps its size: from then on it is
    // shown at its own size, cut to the pedal. One that follows it may keep
    // one side where it was when the change is a pixel or two (a slide's
    // step): its own rounding up takes back what the scale took away. So
    // only a change of a few pixels that left both sides alone tells.
    const double cresce = std::max (larguraAntes, alturaAntes) * std::abs (fator - 1.0);
    if (editor.getWidth() == larguraAntes && editor.getHeight() == alturaAntes && cresce >= 4.0)
    {
        propriedades.set (semEscala, true);
        propriedades.remove (escalaDada);
        e->setScaleFactor (1.0f);
        return 1.0;
    }

    const juce::Point<int> natural { juce::roundToInt ((double) propriedades[larguraNatural] * depois),
                                     juce::roundToInt ((double) propriedades[alturaNatural] * depois) };
    if (std::abs (editor.getWidth() - natural.x) > 1 || std::abs (editor.getHeight() - natural.y) > 1)
        editor.setSize (natural.x, natural.y);

    propriedades.set (larguraDeixada, editor.getWidth());
    propriedades.set (alturaDeixada, editor.getHeight());
    return editor.getHeight() / (double) alturaAntes;
}

class X11 final : public Plataforma
{
public:
    bool ajustar (juce::Component& editor, juce::Rectangle<int> area, int largura, int altura, float alfa,
                  bool mostrar) override
    {
        auto* moldura = molduraDe (editor);
        auto* peer = moldura != nullptr ? moldura->getPeer() : nullptr;
        auto* d = tela();
        if (peer == nullptr || d == nullptr)
            return false;
        const auto host = (::Window) moldura->getHostWindowID();
        if (host == 0)
            return false;

        // Nothing changed since the last two placements: the windows are
        // where they were put.
        if (const auto* ultima = ultimaColocada (*moldura);
            ultima != nullptr && ultima->vezes >= 2 && moldura->getProperties().contains (clienteDesarmado)
            && *ultima == colocacaoAgora (editor, *moldura, *peer, host, area, largura, altura, alfa, mostrar))
            return true;

        if (colocar (editor, moldura, peer, d, host, area, largura, altura, alfa, mostrar))
        {
            lembrar (editor, *moldura, *peer, host, area, largura, altura, alfa, mostrar);
            return true;
        }
        esquecer (*moldura);
        return false;
    }

private:
    static bool colocar (juce::Component& editor, juce::XEmbedComponent* moldura, juce::ComponentPeer* peer,
                         ::Display* d, ::Window host, juce::Rectangle<int> area, int largura, int altura, float alfa,
                         bool mostrar)
    {
        auto* x = X11Symbols::getInstance();
        const juce::XWindowSystemUtilities::ScopedXLock trava;
        desarmar (*moldura, d, host);

        XWindowAttributes a;
        if (x->xGetWindowAttributes (d, host, &a) == 0)
            return false;

        if (moldura->isVisible() != mostrar)
            moldura->setVisible (mostrar);
        if ((a.map_state != IsUnmapped) != mostrar)
        {
            if (mostrar)
                x->xMapWindow (d, host);
            else
                x->xUnmapWindow (d, host);
        }
        if (! mostrar)
        {
            x->xFlush (d);
            return true;
        }

        const double fator = escalar (editor, area, largura, altura);
        const int w = editor.getWidth();
        const int h = juce::jlimit (1, std::max (editor.getHeight(), 1), juce::roundToInt (altura * fator));

        // The editor lies at the top of the area, centred across it when it
        // is narrower.
        auto& janela = peer->getComponent();
        const juce::Point<int> canto { area.getX() + std::max (0, (area.getWidth() - w) / 2), area.getY() };
        auto* pai = editor.getParentComponent();
        const auto destino = pai != nullptr ? pai->getLocalPoint (&janela, canto) : canto;
        bool mudou = fator != 1.0;
        if (editor.getPosition() != destino)
        {
            editor.setTopLeftPosition (destino);
            moldura->updateEmbeddedBounds();
            mudou = true;
        }
        if (mudou && x->xGetWindowAttributes (d, host, &a) == 0)
            return false;

        // The host window covers what is shown of the editor, inside the area.
        const auto mostrado = janela.getLocalArea (moldura, moldura->getLocalBounds())
                                  .getIntersection ({ canto.x, canto.y, std::min (w, area.getWidth()),
                                                      std::min (h, area.getHeight()) });
        const auto pixels = (double) peer->getPlatformScaleFactor() * janela.getDesktopScaleFactor();
        const auto alvo = emPixels (mostrado, pixels);
        if (alvo.isEmpty())
        {
            x->xUnmapWindow (d, host);
        }
        else if (juce::Rectangle<int> (a.x, a.y, a.width, a.height) != alvo)
        {
            x->xMoveResizeWindow (d, host, alvo.getX(), alvo.getY(), (unsigned int) alvo.getWidth(),
                                  (unsigned int) alvo.getHeight());
        }
        velar (*moldura, d, host, { alvo.getWidth(), alvo.getHeight() }, alfa);
        x->xFlush (d);
        return true;
    }

public:
    juce::Component* acharMoldura (juce::Component& editor) override
    {
        return primeiro (editor, [] (juce::Component& c) { return dynamic_cast<juce::XEmbedComponent*> (&c) != nullptr; });
    }

    void acompanhar (juce::Component& editor) override
    {
        auto* moldura = molduraDe (editor);
        auto* d = tela();
        if (moldura == nullptr || moldura->getPeer() == nullptr || d == nullptr)
            return;
        const auto host = (::Window) moldura->getHostWindowID();
        if (host == 0)
            return;

        // The host window goes back to the whole component: a placement
        // kept from before is no longer what the screen shows.
        esquecer (*moldura);
        const juce::XWindowSystemUtilities::ScopedXLock trava;
        desarmar (*moldura, d, host);
        moldura->updateEmbeddedBounds();
        X11Symbols::getInstance()->xFlush (d);
    }
};
} // namespace

Plataforma& propria()
{
    static X11 x11;
    return x11;
}
} // namespace vistanativa

#endif
