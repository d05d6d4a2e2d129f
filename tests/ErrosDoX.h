#pragma once

// Window tests run under a bare virtual X server (xvfb-run), where a window
// property that JUCE sets can raise an X error (BadAtom was seen). Xlib's
// default handler for an error ends the process; JUCE installs its own
// handlers only in stand-alone apps, never in a program like the tests. This
// one logs the error and lets the program go on, so the test that caused it
// fails or passes on what it checks.

namespace teste
{
// Installs the logging handler for every X connection of the process (the
// hosted plug-ins' included). Call before any window exists.
void registrarErrosDoX();
} // namespace teste
