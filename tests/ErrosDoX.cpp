#include "ErrosDoX.h"

// Xlib only: its names clash with JUCE's, so this file includes nothing of
// JUCE.

#if defined (__linux__)

 #include <X11/Xlib.h>

 #include <cstdio>

namespace
{
int registrar (Display* tela, XErrorEvent* erro)
{
    char texto[256] = {};
    XGetErrorText (tela, erro->error_code, texto, (int) sizeof (texto));
    std::fprintf (stderr, "X error, ignored: %s (request %d.%d, resource 0x%lx)\n", texto,
                  (int) erro->request_code, (int) erro->minor_code, (unsigned long) erro->resourceid);
    std::fflush (stderr);
    return 0;
}
} // namespace

void teste::registrarErrosDoX()
{
    XSetErrorHandler (registrar);
}

#else

void teste::registrarErrosDoX() {}

#endif
