// What a hung test leaves behind: the stacks of its threads, printed before
// the watchdog ends the program.

#include "Ambiente.h"
#include "PilhasAoTravar.h"

#include <gtest/gtest.h>

#include <juce_core/juce_core.h>

#include <atomic>
#include <string>
#include <thread>

#if defined (__linux__)
 #include <fcntl.h>
 #include <unistd.h>

namespace
{
std::atomic<bool> soltar { false }, dentro { false };

// A function of our own that a thread is stuck in, to find by name.
__attribute__ ((noinline)) void esperaSemFim()
{
    dentro = true;
    while (! soltar.load())
        usleep (1000);
}
} // namespace

TEST (PilhasAoTravar, MostraAFuncaoEmQueUmFioEstaParado)
{
    std::thread parado (esperaSemFim);
    // Its stack is read once it is there: a thread still being started has
    // none of our functions on it yet.
    while (! dentro.load())
        usleep (1000);

    // The report also goes to stderr: a file takes it for a while.
    std::fflush (stderr);
    const auto antes = dup (STDERR_FILENO);
    const auto copia = teste::home().getChildFile ("pilhas.txt");
    const auto arquivo = open (copia.getFullPathName().toRawUTF8(), O_CREAT | O_TRUNC | O_WRONLY, 0600);
    ASSERT_GE (arquivo, 0);
    dup2 (arquivo, STDERR_FILENO);
    // Read from another thread, as the watchdog does: this one waits for it
    // inside the test. (The thread that starts eu-stack may be caught still
    // coming back from the clone that started it, where no stack can be
    // read.)
    std::string texto;
    std::thread ([&] { texto = teste::mostrarPilhas(); }).join();
    dup2 (antes, STDERR_FILENO);
    close (arquivo);
    close (antes);

    soltar = true;
    parado.join();

    // Without eu-stack, or where this machine lets no process trace another,
    // there is nothing to read.
    if (texto.find ("TID ") == std::string::npos)
        GTEST_SKIP() << copia.loadFileAsString();
    EXPECT_NE (texto.find ("esperaSemFim"), std::string::npos) << texto;
    EXPECT_NE (texto.find ("MostraAFuncaoEmQueUmFioEstaParado"), std::string::npos) << texto;
    EXPECT_EQ (copia.loadFileAsString().toStdString(), texto);
}
#endif
