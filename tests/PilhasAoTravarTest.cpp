// What a hung test leaves behind: the stacks of its threads, printed before
// the watchdog ends the program, and read for the framework's known hang.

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
    std::thread parado (esperaSemFim);

    // The report also goes to stderr: a file takes it for a while.
    std::fflush (stderr);
    const auto antes = dup (STDERR_FILENO);
    const auto copia = teste::home().getChildFile ("pilhas.txt");
    const auto arquivo = open (copia.getFullPathName().toRawUTF8(), O_CREAT | O_TRUNC | O_WRONLY, 0600);
    ASSERT_GE (arquivo, 0);
    dup2 (arquivo, STDERR_FILENO);
    const auto texto = teste::mostrarPilhas();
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
    EXPECT_FALSE (teste::travouNaTravaDoFramework (texto));
}
#endif

TEST (PilhasAoTravar, ReconheceOFioPresoNaTravaDoFramework)
{
    // The stacks of a test that hung so (shortened), and near misses.
    const std::string preso = "TID 7932:\n"
                              "#0  0x00007fd7b16a3f16 __futex_abstimed_wait_common\n"
                              "#6  0x00007fd7a7807b7b juce::MessageManager::Lock::tryAcquire(bool) const\n"
                              "TID 8025:\n"
                              "#0  0x00007fd7b16a5bbb pthread_cond_broadcast@@GLIBC_2.3.2\n"
                              "#1  0x00007fd7b1e480d9 __interceptor_pthread_cond_broadcast\n"
                              "#2  0x00007fd7a776b683 juce::WaitableEvent::signal() const\n"
                              "#3  0x00007fd7a7807e6f juce::MessageManager::Lock::abort() const\n";
    const std::string outroFio = "TID 1:\n"
                                 "#0  0x1 pthread_cond_broadcast@@GLIBC_2.3.2\n"
                                 "#1  0x2 juce::WaitableEvent::signal() const\n"
                                 "TID 2:\n"
                                 "#0  0x3 juce::MessageManager::Lock::abort() const\n";
    const std::string semDifusao = "TID 1:\n"
                                   "#0  0x1 __futex_abstimed_wait_common\n"
                                   "#1  0x2 juce::MessageManager::Lock::abort() const\n";

    EXPECT_TRUE (teste::travouNaTravaDoFramework (preso));
    EXPECT_FALSE (teste::travouNaTravaDoFramework (outroFio));
    EXPECT_FALSE (teste::travouNaTravaDoFramework (semDifusao));
    EXPECT_FALSE (teste::travouNaTravaDoFramework (""));
}
