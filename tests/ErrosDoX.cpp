// Under a bare virtual X server (no window manager) a window property that
// the framework sets can raise an X error (BadAtom), whose default handler
// ends the process. The framework installs a handler only in stand-alone
// apps; the test program logs such errors instead, for itself and for the
// plug-ins it hosts (one Xlib per process). Xlib is reached the way the
// framework reaches it, at run time.

#include <X11/Xlib.h>

#include <atomic>
#include <cstdio>
#include <dlfcn.h>

namespace
{
// The same few errors come back on every window: the first ones are shown,
// then one in a thousand.
int registrarErro (Display*, XErrorEvent* e)
{
    static std::atomic<int> contagem { 0 }; // Xlib calls this on whichever thread met the error
    const int vistos = ++contagem;
    if (vistos <= 10 || vistos % 1000 == 0)
        std::fprintf (stderr, "X error %d (request %d.%d) ignored (%d so far)\n", (int) e->error_code,
                      (int) e->request_code, (int) e->minor_code, vistos);
    return 0;
}

struct Instalacao
{
    Instalacao()
    {
        using Definir = XErrorHandler (*) (XErrorHandler);
        if (auto* xlib = dlopen ("libX11.so.6", RTLD_LAZY | RTLD_GLOBAL))
            if (auto definir = reinterpret_cast<Definir> (dlsym (xlib, "XSetErrorHandler")))
                definir (registrarErro);
    }
} instalacao;
} // namespace
