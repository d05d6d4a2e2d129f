#include "SaidaPorSinal.h"

#include <juce_events/juce_events.h>

#if JUCE_LINUX || JUCE_BSD
 #include <cerrno>
 #include <csignal>
 #include <fcntl.h>
 #include <unistd.h>
#endif

namespace saidaPorSinal
{
#if JUCE_LINUX || JUCE_BSD
namespace
{
// A signal handler may do almost nothing: it writes one byte to this pipe,
// and the message loop, which watches the other end, does the rest.
int tubo[2] = { -1, -1 };

void aoSinal (int)
{
    const int erroAntes = errno;
    const char c = 1;
    [[maybe_unused]] const auto n = ::write (tubo[1], &c, 1); // full pipe: a request is pending already
    errno = erroAntes;
}

// On the message thread.
void pedirSaida()
{
    char lixo[64];
    while (::read (tubo[0], lixo, sizeof (lixo)) > 0)
    {
    }
    if (auto* app = juce::JUCEApplicationBase::getInstance())
        app->systemRequestedQuit();
}
} // namespace

void instalar()
{
    static bool instalado = false;
    if (instalado || ! juce::JUCEApplicationBase::isStandaloneApp())
        return;
    if (::pipe2 (tubo, O_CLOEXEC | O_NONBLOCK) != 0)
        return; // the signals keep their defaults
    instalado = true;

    juce::LinuxEventLoop::registerFdCallback (tubo[0], [] (int) { pedirSaida(); });

    struct sigaction acao {};
    acao.sa_handler = aoSinal;
    sigemptyset (&acao.sa_mask);
    acao.sa_flags = SA_RESTART;
    for (int sinal : { SIGINT, SIGTERM, SIGHUP })
        sigaction (sinal, &acao, nullptr);
}
#else
void instalar() {}
#endif
} // namespace saidaPorSinal
