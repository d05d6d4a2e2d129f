#pragma once

// Where a test program's JUCE copies look for an X server when there is no
// screen.
//
// With no DISPLAY, every JUCE copy in the process (the program's own, the
// plug-in's, each hosted pedal's) still looks for a server, as ":0.0", when
// it starts its message thread. After the local socket fails, the X library
// tries TCP on "localhost", which is a name lookup. A system without
// /etc/hosts (one made by debootstrap) asks the network's name server, and a
// query that gets no answer is repeated after 5 s: the plug-in that is
// loading waits for it, up to the 10 s its message thread is given to start.
// A restored board loads its pedals one after another on the plug-in's
// message thread, so the host learned the board's latency tens of seconds
// late, or seconds late whenever one query was lost.
//
// "unix:0" names the same server through its local socket only.

#include <cstdlib>

namespace teste
{
inline void telaSemConsultaDeNomes()
{
    const char* tela = std::getenv ("DISPLAY");
    if (tela == nullptr || *tela == '\0')
        setenv ("DISPLAY", "unix:0", 1);
}
} // namespace teste
