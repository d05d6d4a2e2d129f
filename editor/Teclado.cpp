// The X side of who holds the keyboard (see Teclado.h): what the framework
// does not do for windows of other connections inside ours.

#if defined(__linux__)
 // The framework's X declarations, which its headers give only on request.
 #define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#endif

#include "Teclado.h"

#if defined(__linux__)

 #include <X11/Xlib.h>
 #include <X11/keysym.h>

namespace juce
{
// The framework's own choice of the window that takes its keys (a small
// window of its own when embedded windows lie inside, else the top window).
unsigned long juce_getCurrentFocusWindow (ComponentPeer*);
} // namespace juce

namespace
{
using juce::X11Symbols;

::Display* tela() { return juce::XWindowSystem::getInstance()->getDisplay(); }

// A window that went in the meantime (a pedal's editor closed by its own
// program) answers with an X error; inside a plug-in host the default
// handler would end the host, so errors are let pass while we ask.
struct ErrosIgnorados
{
    ErrosIgnorados() : antes (X11Symbols::getInstance()->xSetErrorHandler (ignorar)) {}
    ~ErrosIgnorados()
    {
        // When the last request asked was a question and its answer is in,
        // every error of the requests before it came before that answer:
        // nothing left to wait for (the tick asks where the focus is, and
        // nothing else, 24 times a second).
        auto* d = tela();
        if (LastKnownRequestProcessed (d) != NextRequest (d) - 1)
            X11Symbols::getInstance()->xSync (d, False);
        X11Symbols::getInstance()->xSetErrorHandler (antes);
    }
    static int ignorar (::Display*, XErrorEvent*) { return 0; }
    XErrorHandler antes;
};

::Window janelaDe (juce::ComponentPeer& peer) { return (::Window) (juce::pointer_sized_uint) peer.getNativeHandle(); }

// Where the framework here wants its keys delivered.
::Window alvoDe (juce::ComponentPeer& peer)
{
    const auto chave = (::Window) juce::juce_getCurrentFocusWindow (&peer);
    return chave != 0 ? chave : janelaDe (peer);
}

// Whether `w` is `topo` or lies anywhere inside it.
bool dentro (::Display* d, ::Window w, ::Window topo)
{
    for (int passos = 0; w != 0 && passos < 64; ++passos)
    {
        if (w == topo)
            return true;
        ::Window raiz = 0, pai = 0, *filhos = nullptr;
        unsigned int n = 0;
        if (X11Symbols::getInstance()->xQueryTree (d, w, &raiz, &pai, &filhos, &n) == 0)
            return false;
        if (filhos != nullptr)
            X11Symbols::getInstance()->xFree (filhos);
        if (pai == raiz)
            return false;
        w = pai;
    }
    return false;
}

// The window with the input focus; 0 when nobody has it (none, the root,
// or whatever window the pointer is over).
::Window focoAtual (::Display* d)
{
    ::Window f = 0;
    int volta = 0;
    X11Symbols::getInstance()->xGetInputFocus (d, &f, &volta);
    return f == PointerRoot || f == X11Symbols::getInstance()->xDefaultRootWindow (d) ? 0 : f;
}

bool visivel (::Display* d, ::Window w)
{
    XWindowAttributes a;
    return w != 0 && X11Symbols::getInstance()->xGetWindowAttributes (d, w, &a) != 0 && a.map_state == IsViewable;
}

void darFoco (::Display* d, ::Window w)
{
    if (visivel (d, w))
        X11Symbols::getInstance()->xSetInputFocus (d, w, RevertToParent, CurrentTime);
}

// The player works in the window: the pointer lies over it, or a button is
// held (a knob being turned, which may leave the window on its way).
bool emUso (::Display* d, ::Window w)
{
    XWindowAttributes a;
    if (X11Symbols::getInstance()->xGetWindowAttributes (d, w, &a) == 0 || a.map_state != IsViewable)
        return false;
    ::Window raiz = 0, filho = 0;
    int rx = 0, ry = 0, x = -1, y = -1;
    unsigned int botoes = 0;
    if (X11Symbols::getInstance()->xQueryPointer (d, w, &raiz, &filho, &rx, &ry, &x, &y, &botoes) == 0)
        return false;
    const bool sobre = x >= 0 && y >= 0 && x < a.width && y < a.height;
    return sobre || (botoes & (Button1Mask | Button2Mask | Button3Mask)) != 0;
}

// The embedding protocol's request from an embedded window to the window
// that embeds it: give me the keyboard.
void pedirAoHost (::Display* d, ::Window janela)
{
    ::Window raiz = 0, pai = 0, *filhos = nullptr;
    unsigned int n = 0;
    if (X11Symbols::getInstance()->xQueryTree (d, janela, &raiz, &pai, &filhos, &n) == 0)
        return;
    if (filhos != nullptr)
        X11Symbols::getInstance()->xFree (filhos);
    if (pai == 0 || pai == raiz)
        return;

    constexpr long xembedRequestFocus = 3;
    XEvent e {};
    e.xclient.type = ClientMessage;
    e.xclient.display = d;
    e.xclient.window = pai;
    e.xclient.message_type = X11Symbols::getInstance()->xInternAtom (d, "_XEMBED", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = CurrentTime;
    e.xclient.data.l[1] = xembedRequestFocus;
    X11Symbols::getInstance()->xSendEvent (d, pai, False, NoEventMask, &e);
}
} // namespace

Teclado::Teclado (juce::Component& e, bool app) : editor (e), noApp (app)
{
    juce::Desktop::getInstance().addFocusChangeListener (this);
}

Teclado::~Teclado()
{
    juce::Desktop::getInstance().removeFocusChangeListener (this);
    auto* d = tela();
    if (d == nullptr || janelaPresa == 0 || ! juce::ComponentPeer::isValidPeer (peerPreso) || janelaDe (*peerPreso) != janelaPresa)
        return;
    const juce::XWindowSystemUtilities::ScopedXLock trava;
    const ErrosIgnorados erros;
    XUngrabKey (d, AnyKey, AnyModifier, janelaPresa);
}

void Teclado::vigiar()
{
    auto* peer = editor.getPeer();
    auto* d = tela();
    if (peer == nullptr || d == nullptr)
        return;

    const juce::XWindowSystemUtilities::ScopedXLock trava;
    const ErrosIgnorados erros;
    const auto janela = janelaDe (*peer);

    if (peer != peerPreso || janela != janelaPresa)
    {
        if (janelaPresa != 0 && juce::ComponentPeer::isValidPeer (peerPreso) && janelaDe (*peerPreso) == janelaPresa)
            XUngrabKey (d, AnyKey, AnyModifier, janelaPresa);
        peerPreso = peer;
        janelaPresa = janela;

        // Reported to whichever window of ours would get them anyway, so a
        // dialog or field of ours still has its Escape.
        auto prender = [&] (KeySym tecla, unsigned int mods) {
            const auto codigo = X11Symbols::getInstance()->xKeysymToKeycode (d, tecla);
            if (codigo != 0)
                XGrabKey (d, codigo, mods, janela, True, GrabModeAsync, GrabModeAsync);
        };
        prender (XK_Escape, AnyModifier);
        prender (XK_F11, AnyModifier);
        if (noApp)
            for (unsigned int travas : { 0u, (unsigned int) LockMask, (unsigned int) Mod2Mask, (unsigned int) (LockMask | Mod2Mask) })
                prender (XK_f, ControlMask | travas);
    }

    const auto f = focoAtual (d);
    const auto alvo = alvoDe (*peer);
    if (f != 0 && ! dentro (d, f, janela))
        focoFora = f;
    // A focus that nobody holds (a pedal's window that had it went) is the
    // app's while the pointer lies over its window.
    const bool deNinguem = f == 0 && noApp && emUso (d, janela);
    if (! deNinguem && (f == 0 || f == janela || f == alvo || ! dentro (d, f, janela) || emUso (d, f)))
        return;

    // A pedal's window the player has left: the keys come back.
    darFoco (d, alvo);
    if (juce::Component::getCurrentlyFocusedComponent() == nullptr && editor.isShowing())
        editor.grabKeyboardFocus();
}

void Teclado::tomar()
{
    auto* peer = editor.getPeer();
    auto* d = tela();
    if (peer == nullptr || d == nullptr)
        return;

    const juce::XWindowSystemUtilities::ScopedXLock trava;
    const ErrosIgnorados erros;
    const auto janela = janelaDe (*peer);
    const auto f = focoAtual (d);
    const auto alvo = alvoDe (*peer);
    if (f == alvo)
        return;

    if (! noApp && ! dentro (d, f, janela))
    {
        // The host's window that had the keys: the one that has them now,
        // or, when the window system has already let them go, the last
        // one seen.
        focoDoHost = f != 0 ? f : focoFora;
        pedirAoHost (d, janela);
    }
    darFoco (d, alvo);

    // The framework may have failed to give the keys to what asked for them
    // while its window had no focus: now it has.
    if (segurado != nullptr && segurado->isShowing())
        (ultimoDentro != nullptr && ultimoDentro->isShowing() ? ultimoDentro.getComponent() : segurado.getComponent())->grabKeyboardFocus();
}

void Teclado::devolver()
{
    auto* peer = editor.getPeer();
    auto* d = tela();
    const auto antes = (::Window) focoDoHost;
    focoDoHost = 0;
    if (peer == nullptr || d == nullptr || antes == 0)
        return;

    const juce::XWindowSystemUtilities::ScopedXLock trava;
    const ErrosIgnorados erros;
    if (dentro (d, focoAtual (d), janelaDe (*peer)))
        darFoco (d, antes);
}

bool Teclado::returnAbaixo()
{
    auto* d = tela();
    if (d == nullptr)
        return juce::KeyPress::isKeyCurrentlyDown (juce::KeyPress::returnKey);

    const juce::XWindowSystemUtilities::ScopedXLock trava;
    char teclas[32] = {};
    XQueryKeymap (d, teclas);
    for (const KeySym s : { (KeySym) XK_Return, (KeySym) XK_KP_Enter })
    {
        const auto codigo = X11Symbols::getInstance()->xKeysymToKeycode (d, s);
        if (codigo != 0 && (teclas[codigo / 8] & (1 << (codigo % 8))) != 0)
            return true;
    }
    return false;
}

#else

bool Teclado::returnAbaixo() { return juce::KeyPress::isKeyCurrentlyDown (juce::KeyPress::returnKey); }

Teclado::Teclado (juce::Component& e, bool app) : editor (e), noApp (app)
{
    juce::Desktop::getInstance().addFocusChangeListener (this);
}
Teclado::~Teclado() { juce::Desktop::getInstance().removeFocusChangeListener (this); }
void Teclado::vigiar() {}
void Teclado::tomar() {}
void Teclado::devolver() {}

#endif

void Teclado::segurar (juce::Component* c, juce::Component* preferido)
{
    segurado = c;
    ultimoDentro = preferido;
}

void Teclado::globalFocusChanged (juce::Component* focado)
{
    if (segurado == nullptr || ! segurado->isShowing())
        return;
    if (focado != nullptr && (focado == segurado.getComponent() || segurado->isParentOf (focado)))
    {
        ultimoDentro = focado;
        return;
    }
    // Another window of the program (a pop-up menu) may have them.
    if (focado != nullptr && focado->getPeer() != segurado->getPeer())
        return;

    auto* alvo = ultimoDentro != nullptr && ultimoDentro->isShowing() ? ultimoDentro.getComponent() : segurado.getComponent();
    alvo->grabKeyboardFocus();
}
