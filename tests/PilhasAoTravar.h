#pragma once

// A hung test ends the test program from a watchdog; what it was waiting on
// is lost with it. Before it ends, the watchdog prints the stack of every
// thread of this program and of its children with eu-stack (elfutils), when
// the machine has it.

#include "FilhosPresos.h"

#include <cstdio>
#include <string>

#if defined (__linux__)
 #include <signal.h>
 #include <spawn.h>
 #include <sys/prctl.h>
 #include <sys/wait.h>
 #include <time.h>
 #include <unistd.h>

extern char** environ;
#endif

namespace teste
{
#if defined (__linux__)
// Runs eu-stack on one process and waits for it a little while.
inline bool mostrarPilhasDe (pid_t processo)
{
    auto pid = std::to_string (processo);
    char programa[] = "eu-stack";
    char opcao[] = "-p";
    char* argumentos[] = { programa, opcao, pid.data(), nullptr };

    // Its report goes where the test's messages go.
    posix_spawn_file_actions_t acoes;
    posix_spawn_file_actions_init (&acoes);
    posix_spawn_file_actions_adddup2 (&acoes, STDERR_FILENO, STDOUT_FILENO);

    pid_t filho = 0;
    const auto falhou = posix_spawnp (&filho, programa, &acoes, nullptr, argumentos, ::environ) != 0;
    posix_spawn_file_actions_destroy (&acoes);
    if (falhou)
        return false;

    // It takes a second; a stuck one is not waited for long.
    for (int i = 0; i < 200; ++i)
    {
        if (waitpid (filho, nullptr, WNOHANG) == filho)
            return true;
        const timespec pausa { 0, 100 * 1000 * 1000 };
        nanosleep (&pausa, nullptr);
    }
    kill (filho, SIGKILL);
    waitpid (filho, nullptr, 0);
    return true;
}
#endif

inline void mostrarPilhas()
{
   #if defined (__linux__)
    std::fflush (stdout);
    std::fflush (stderr);

    // Where the kernel lets a process be traced only by its ancestors, this
    // one lets its own children read it.
    prctl (PR_SET_PTRACER, PR_SET_PTRACER_ANY, 0, 0, 0);

    const auto filhos = filhosDesteProcesso(); // before eu-stack is one of them
    if (! mostrarPilhasDe (getpid()))
    {
        std::fprintf (stderr, "(no thread stacks: eu-stack is not installed)\n");
        return;
    }
    for (const auto& f : filhos)
    {
        std::fprintf (stderr, "Child process %d:\n", (int) f.pid);
        std::fflush (stderr);
        mostrarPilhasDe (f.pid);
    }
   #endif
}
} // namespace teste
