#pragma once

// Programs that show windows under a bare virtual X server: a window property
// JUCE sets there can raise an X error (BadAtom) whose default handler ends
// the process. Such errors are logged instead. JUCE itself installs a handler
// only in stand-alone applications.

#include <juce_core/juce_core.h>

#if JUCE_LINUX
 #include <atomic>
 #include <cstdio>
 #include <cstdlib>
 #include <dlfcn.h>
#endif

namespace teste
{
inline void registrarErrosX()
{
#if JUCE_LINUX
    // Xlib's handler type, with its two pointer arguments left opaque: the X
    // headers' macros would clash with the code that includes this file.
    using Tratador = int (*) (void* display, void* evento);
    using Registrar = Tratador (*) (Tratador);

    if (std::getenv ("DISPLAY") == nullptr)
        return;

    // The same library JUCE opens at run time; kept open for the process.
    // Opened local: a global opening leaves glibc a table that the leak
    // checker reports.
    auto* x11 = dlopen ("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    if (x11 == nullptr)
        return;
    if (auto registrar = reinterpret_cast<Registrar> (dlsym (x11, "XSetErrorHandler")))
        registrar ([] (void*, void* evento) {
            // Xlib's XErrorEvent, as its header lays it out.
            struct ErroX
            {
                int type;
                void* display;
                unsigned long recurso, serie;
                unsigned char erro, pedido, menor;
            };
            // Each kind once: the same property error comes at every window.
            static std::atomic<unsigned long long> vistos[256 * 256 / 64] {};
            const auto& e = *static_cast<const ErroX*> (evento);
            const auto tipo = (unsigned) e.erro * 256u + e.pedido;
            const auto bit = 1ull << (tipo % 64);
            if ((vistos[tipo / 64].fetch_or (bit) & bit) == 0)
                std::fprintf (stderr, "X error ignored: error %d, request %d.%d, resource 0x%lx, serial %lu\n",
                              (int) e.erro, (int) e.pedido, (int) e.menor, e.recurso, e.serie);
            return 0;
        });
#endif
}
} // namespace teste
