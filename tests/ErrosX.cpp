// Under a bare virtual X server a window property the framework sets can
// raise an X error (BadAtom) whose default handler ends the process; the
// framework installs its own handlers only in stand-alone apps. Test programs
// that show windows log X errors instead. The framework loads the X library
// at run time, so the handler is set through the same library, loaded here.

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>

namespace
{
int registrarErroX (Display*, XErrorEvent* e)
{
    std::fprintf (stderr, "X error ignored: code %d, request %d.%d\n",
                  (int) e->error_code, (int) e->request_code, (int) e->minor_code);
    return 0;
}

struct InstalarErrosX
{
    InstalarErrosX()
    {
        // Without a display no window is ever shown, and nothing is loaded.
        if (std::getenv ("DISPLAY") == nullptr)
            return;

        using Instalar = XErrorHandler (*) (XErrorHandler);
        if (auto* x11 = dlopen ("libX11.so.6", RTLD_LAZY | RTLD_LOCAL))
            if (auto instalar = reinterpret_cast<Instalar> (dlsym (x11, "XSetErrorHandler")))
                instalar (registrarErroX);
    }
};

const InstalarErrosX instalarErrosX;
} // namespace
