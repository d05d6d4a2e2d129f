// Tests that open windows under a bare virtual X server: the framework sets
// some window properties the server refuses (BadAtom), and Xlib's default
// handler would end the process. Outside the stand-alone app the framework
// installs no handler of its own, so the test program logs and goes on.

#include <cstdio>
#include <dlfcn.h>

namespace
{
struct EventoErroX
{
    int tipo;
    void* display;
    unsigned long recurso;
    unsigned long serie;
    unsigned char codigo;
    unsigned char pedido;
    unsigned char menor;
};

int registrarErroX (void*, EventoErroX* e)
{
    std::fprintf (stderr, "X error %d (request %d) ignored\n", (int) e->codigo, (int) e->pedido);
    return 0;
}

// Libraries are looked up at run time, as the framework does: the tests do
// not link X11, and a machine without it simply gets no handler.
const bool instalado = [] {
    if (auto* x11 = dlopen ("libX11.so.6", RTLD_LAZY | RTLD_GLOBAL))
        if (auto* instalar = (void* (*) (int (*) (void*, EventoErroX*))) dlsym (x11, "XSetErrorHandler"))
        {
            instalar (registrarErroX);
            return true;
        }
    return false;
}();
} // namespace
