// What a hung test leaves behind: the stacks of its threads, printed before
// the watchdog ends the program.

#include "Ambiente.h"
#include "PilhasAoTravar.h"

#include <gtest/gtest.h>

#include <juce_core/juce_core.h>

#include <atomic>
#include <thread>

#if defined (__linux__)
 #include <fcntl.h>
 #include <unistd.h>

namespace
{
std::atomic<bool> soltar { false };

// A function of our own that a thread is stuck in, to find by name.
__attribute__ ((noinline)) void esperaSemFim()
{
    while (! soltar.load())
        usleep (1000);
}
} // namespace

TEST (PilhasAoTravar, MostraAFuncaoEmQueUmFioEstaParado)
{
    const auto relatorio = teste::home().getChildFile ("pilhas.txt");
    std::thread parado (esperaSemFim);

    // The report goes to stderr: here it goes to a file for a while.
    std::fflush (stderr);
    const auto antes = dup (STDERR_FILENO);
    const auto arquivo = open (relatorio.getFullPathName().toRawUTF8(), O_CREAT | O_TRUNC | O_WRONLY, 0600);
    ASSERT_GE (arquivo, 0);
    dup2 (arquivo, STDERR_FILENO);
    teste::mostrarPilhas();
    dup2 (antes, STDERR_FILENO);
    close (arquivo);
    close (antes);

    soltar = true;
    parado.join();

    const auto texto = relatorio.loadFileAsString();
    // Without eu-stack, or where this machine lets no process trace another,
    // there is nothing to read.
    if (! texto.contains ("TID "))
        GTEST_SKIP() << texto;
    EXPECT_TRUE (texto.contains ("esperaSemFim")) << texto;
    EXPECT_TRUE (texto.contains ("MostraAFuncaoEmQueUmFioEstaParado")) << texto;
}
#endif
