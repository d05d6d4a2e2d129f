// Everything of X stays in this file: its macros clash with test code. The
// framework gives its X declarations only when asked before its headers.
#if defined(__linux__)
 #define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#endif

#include "JanelasX.h"

#if defined(__linux__)

 #include <juce_gui_extra/juce_gui_extra.h>

 #include <X11/extensions/shape.h>

namespace teste::x11
{
namespace
{
using juce::X11Symbols;

::Display* tela() { return juce::XWindowSystem::getInstance()->getDisplay(); }

// Gives the parent of `w` and appends its direct children to `lista`, which is not cleared first.
// Returns false when the server can't answer for the window. Callers hold the X lock.
bool arvore (::Window w, ::Window& pai, std::vector<unsigned long>& lista)
{
    ::Window raiz = 0, *filhos = nullptr;
    unsigned int n = 0;
    if (X11Symbols::getInstance()->xQueryTree (tela(), w, &raiz, &pai, &filhos, &n) == 0)
        return false;
    for (unsigned int i = 0; i < n; ++i)
        lista.push_back (filhos[i]);
    // Xlib allocates the child list and leaves it null for a window without children; the caller
    // has to free it.
    if (filhos != nullptr)
        X11Symbols::getInstance()->xFree (filhos);
    return true;
}

// Depth-first search through the descendants of `em`; `em` itself is not compared. A branch whose
// query fails counts as not containing the target, and the search goes on with its siblings.
bool procurar (::Window em, ::Window alvo)
{
    ::Window pai = 0;
    std::vector<unsigned long> lista;
    if (! arvore (em, pai, lista))
        return false;
    for (auto f : lista)
        if (f == alvo || procurar (f, alvo))
            return true;
    return false;
}
} // namespace

std::vector<unsigned long> filhos (unsigned long janela)
{
    const juce::XWindowSystemUtilities::ScopedXLock trava;
    ::Window pai = 0;
    std::vector<unsigned long> lista;
    arvore (janela, pai, lista);
    return lista;
}

// Looks for the window from the root down instead of asking about it directly, because a request
// naming a destroyed window raises an X error.
bool existe (unsigned long janela)
{
    const juce::XWindowSystemUtilities::ScopedXLock trava;
    auto* d = tela();
    // Waits until the server has handled what this connection already sent, so a window just
    // created or destroyed is seen as such. False keeps the queued events.
    X11Symbols::getInstance()->xSync (d, False);
    return procurar (X11Symbols::getInstance()->xDefaultRootWindow (d), janela);
}

Geometria geometria (unsigned long janela)
{
    Geometria g;
    // Checked first so that the attributes are not requested for a window already gone. The result
    // is then a default Geometria.
    if (! existe (janela))
        return g;
    const juce::XWindowSystemUtilities::ScopedXLock trava;
    XWindowAttributes a;
    if (X11Symbols::getInstance()->xGetWindowAttributes (tela(), janela, &a) == 0)
        return g;
    g.existe = true;
    // The position is relative to the parent window, not to the screen.
    g.ret = { a.x, a.y, a.width, a.height };
    // The two differ when an ancestor is unmapped: the window is then mapped but not viewable, so
    // `mapeada` is true and `visivel` false.
    g.mapeada = a.map_state != IsUnmapped;
    g.visivel = a.map_state == IsViewable;
    std::vector<unsigned long> lista;
    ::Window pai = 0;
    arvore (janela, pai, lista);
    g.pai = pai;
    return g;
}

// 0 when the component is not on the desktop, directly or through a parent, and so has no native
// window.
unsigned long janelaDe (juce::Component& c)
{
    auto* peer = c.getPeer();
    return peer != nullptr ? (unsigned long) (juce::pointer_sized_uint) peer->getNativeHandle() : 0;
}

// Searches the component and then its children, depth first, and returns the first non-zero host
// window; 0 when there is none.
unsigned long hostDe (juce::Component& editor)
{
    if (auto* e = dynamic_cast<juce::XEmbedComponent*> (&editor))
        return e->getHostWindowID();
    for (auto* filho : editor.getChildren())
        if (auto h = hostDe (*filho))
            return h;
    return 0;
}

juce::Image capturar (unsigned long janela)
{
    const juce::XWindowSystemUtilities::ScopedXLock trava;
    auto* x = X11Symbols::getInstance();
    auto* d = tela();
    // Drawing already requested on this connection must reach the window before its pixels are
    // read.
    x->xSync (d, False);
    XWindowAttributes a;
    if (x->xGetWindowAttributes (d, janela, &a) == 0)
        return {};
    auto* img = x->xGetImage (d, janela, 0, 0, (unsigned int) a.width, (unsigned int) a.height, AllPlanes, ZPixmap);
    if (img == nullptr)
        return {};

    juce::Image r (juce::Image::RGB, a.width, a.height, false, juce::SoftwareImageType());
    {
        // The inner scope ends the pixel access before the image is returned. The image was
        // created uncleared, which is fine because the loops write every pixel.
        const juce::Image::BitmapData dados (r, juce::Image::BitmapData::writeOnly);
        for (int y = 0; y < a.height; ++y)
            for (int xx = 0; xx < a.width; ++xx)
            {
                const auto p = img->f.get_pixel (img, xx, y);
                // Extracts one channel and scales it to 0..255 for whatever depth the mask has.
                // With mask 0xf800 the shift is 11 and the maximum 31, so 31 gives 255 and 16
                // gives 131. A zero mask must return early, since the shift loop looks for a set
                // bit.
                auto canal = [p] (unsigned long mascara) {
                    if (mascara == 0)
                        return (juce::uint8) 0;
                    int deslocar = 0;
                    while (((mascara >> deslocar) & 1) == 0)
                        ++deslocar;
                    const auto maximo = mascara >> deslocar;
                    return (juce::uint8) (((p & mascara) >> deslocar) * 255 / maximo);
                };
                dados.setPixelColour (xx, y, juce::Colour (canal (img->red_mask), canal (img->green_mask), canal (img->blue_mask)));
            }
    }
    // Frees the pixel data along with the structure, so `img` can't be used after this.
    x->xDestroyImage (img);
    return r;
}
namespace
{
// A pointer event of `tipo` (ButtonPress, ButtonRelease or MotionNotify) at
// `ponto`, with the buttons of `estado` held.
void enviarPonteiro (::Window janela, int tipo, juce::Point<int> ponto, unsigned int botao, unsigned int estado)
{
    auto* x = X11Symbols::getInstance();
    auto* d = tela();
    XEvent e {};
    // The button layout serves for motion too: both events share the fields up to `state`, and the
    // motion's hint flag lies where `button` is. That is why motions are sent with button 0.
    e.xbutton.type = tipo;
    e.xbutton.display = d;
    e.xbutton.window = janela;
    e.xbutton.root = x->xDefaultRootWindow (d);
    e.xbutton.time = CurrentTime;
    e.xbutton.x = ponto.x;
    e.xbutton.y = ponto.y;
    e.xbutton.state = estado;
    e.xbutton.button = botao;
    e.xbutton.same_screen = True;
    const long mascara = tipo == ButtonPress ? ButtonPressMask : tipo == ButtonRelease ? ButtonReleaseMask : PointerMotionMask;
    // The mask has to match the event type, as it decides which clients receive it. With
    // propagation on, an event nobody selected on `janela` climbs to its ancestors.
    x->xSendEvent (d, janela, True, mascara, &e);
}
} // namespace

void enviarRoda (unsigned long janela, juce::Point<int> ponto)
{
    const juce::XWindowSystemUtilities::ScopedXLock trava;
    // X reports a wheel notch as a press and release of a button, 4 being upwards. `state` holds
    // the buttons down before the event, so only the release carries the mask.
    enviarPonteiro (janela, ButtonPress, ponto, Button4, 0);
    enviarPonteiro (janela, ButtonRelease, ponto, Button4, Button4Mask);
    X11Symbols::getInstance()->xFlush (tela());
    juce::Thread::sleep (100);
}

void enviarArrasto (unsigned long janela, juce::Point<int> ponto, juce::Point<int> ate)
{
    const juce::XWindowSystemUtilities::ScopedXLock trava;
    enviarPonteiro (janela, ButtonPress, ponto, Button1, 0);
    // Eight even steps with the button held. From (10, 10) to (90, 50) the first is at (20, 15).
    // Multiplying before dividing makes the eighth land exactly on `ate`.
    for (int i = 1; i <= 8; ++i)
        enviarPonteiro (janela, MotionNotify, ponto + (ate - ponto) * i / 8, 0, Button1Mask);
    enviarPonteiro (janela, ButtonRelease, ate, Button1, Button1Mask);
    X11Symbols::getInstance()->xFlush (tela());
    juce::Thread::sleep (100);
}

void enviarEsc (unsigned long janela)
{
    const juce::XWindowSystemUtilities::ScopedXLock trava;
    auto* x = X11Symbols::getInstance();
    auto* d = tela();
    XEvent e {};
    e.xkey.type = 2; // KeyPress: the framework's headers take that name back from X
    e.xkey.display = d;
    e.xkey.window = janela;
    e.xkey.root = x->xDefaultRootWindow (d);
    e.xkey.time = CurrentTime;
    // Key events carry a keycode, which depends on the server's keyboard map, so it is looked up
    // from the symbol.
    e.xkey.keycode = x->xKeysymToKeycode (d, XK_Escape);
    e.xkey.same_screen = True;
    x->xSendEvent (d, janela, True, KeyPressMask, &e);
    x->xFlush (d);
    juce::Thread::sleep (100);
}

unsigned long foco()
{
    const juce::XWindowSystemUtilities::ScopedXLock trava;
    ::Window f = 0;
    int volta = 0;
    X11Symbols::getInstance()->xGetInputFocus (tela(), &f, &volta);
    // PointerRoot is a special value, not a window. It becomes 0, the same answer as when nothing
    // has the focus.
    return f == PointerRoot ? 0 : f;
}

void darFoco (unsigned long janela)
{
    // If the window later stops being viewable, RevertToParent moves the focus to its nearest
    // viewable ancestor.
    const juce::XWindowSystemUtilities::ScopedXLock trava;
    X11Symbols::getInstance()->xSetInputFocus (tela(), (::Window) janela, RevertToParent, CurrentTime);
    X11Symbols::getInstance()->xFlush (tela());
}

// Climbs from `janela` through its parents until it meets `topo`. A window counts as inside
// itself. The root has parent 0, which ends the loop with false.
bool dentro (unsigned long janela, unsigned long topo)
{
    const juce::XWindowSystemUtilities::ScopedXLock trava;
    for (auto w = (::Window) janela; w != 0;)
    {
        if (w == topo)
            return true;
        ::Window pai = 0;
        std::vector<unsigned long> lista;
        if (! arvore (w, pai, lista))
            return false;
        w = pai;
    }
    return false;
}

void clicar (unsigned long janela, juce::Point<int> onde)
{
    const juce::XWindowSystemUtilities::ScopedXLock trava;
    auto* x = X11Symbols::getInstance();
    auto* d = tela();
    // Kept between calls so that times always advance: the first click is pressed at 1050 and
    // released at 1100, the next starts at 1150.
    static Time quando = 1000;
    for (const bool pressiona : { true, false })
    {
        XEvent e {};
        e.xbutton.type = pressiona ? 4 : 5; // ButtonPress, ButtonRelease
        e.xbutton.display = d;
        e.xbutton.window = janela;
        e.xbutton.root = x->xDefaultRootWindow (d);
        e.xbutton.time = (quando += 50);
        e.xbutton.x = onde.x;
        e.xbutton.y = onde.y;
        e.xbutton.button = Button1;
        e.xbutton.state = pressiona ? 0 : Button1Mask;
        e.xbutton.same_screen = True;
        x->xSendEvent (d, janela, True, pressiona ? ButtonPressMask : ButtonReleaseMask, &e);
    }
    x->xFlush (d);
    juce::Thread::sleep (100);
}

void lerAteAResposta()
{
    const juce::XWindowSystemUtilities::ScopedXLock trava;
    // A round trip: on return the server has handled all earlier requests, and the events it sent
    // before replying are in the queue, not discarded.
    X11Symbols::getInstance()->xSync (tela(), False);
}

// The serial number of the last request issued on this connection. Reading it sends nothing, so
// the difference between two calls is the number of requests made in between.
unsigned long pedidosFeitos()
{
    const juce::XWindowSystemUtilities::ScopedXLock trava;
    return NextRequest (tela()) - 1;
}

int retangulosDaForma (unsigned long janela)
{
    const juce::XWindowSystemUtilities::ScopedXLock trava;
    int n = 0, ordem = 0;
    // A null result leaves `n` at 0. A window that was never given a shape still reports one
    // rectangle, its own bounds.
    if (auto* r = XShapeGetRectangles (tela(), (::Window) janela, ShapeBounding, &n, &ordem))
        X11Symbols::getInstance()->xFree (r);
    return n;
}

bool xdotool (const juce::StringArray& argumentos)
{
    juce::StringArray linha { "xdotool" };
    linha.addArray (argumentos);
    juce::ChildProcess c;
    // The arguments go as a list, without a shell, so spaces need no quoting. Flags of 0 leave the
    // program's output uncaptured, so no pipe needs draining.
    if (! c.start (linha, 0))
        return false;
    c.waitForProcessToFinish (20000);
    return c.getExitCode() == 0;
}
} // namespace teste::x11

#endif
