// Asks a top-level window to close, as a window manager does for its close
// button or Alt+F4: the WM_DELETE_WINDOW message of the window's
// WM_PROTOCOLS. The journeys' small window manager does not pass Alt+F4 on
// while the app shows a modal dialog.
//     zirvano_fechar_janela <window id>

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf (stderr, "usage: %s <window id>\n", argv[0]);
        return 2;
    }

    auto* tela = XOpenDisplay (nullptr);
    if (tela == nullptr)
    {
        std::fprintf (stderr, "cannot open the display\n");
        return 1;
    }

    const auto janela = (Window) std::strtoul (argv[1], nullptr, 0);
    XEvent e {};
    e.xclient.type = ClientMessage;
    e.xclient.window = janela;
    e.xclient.message_type = XInternAtom (tela, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = (long) XInternAtom (tela, "WM_DELETE_WINDOW", False);
    e.xclient.data.l[1] = CurrentTime;

    const bool enviado = XSendEvent (tela, janela, False, NoEventMask, &e) != 0;
    XSync (tela, False);
    XCloseDisplay (tela);
    return enviado ? 0 : 1;
}
