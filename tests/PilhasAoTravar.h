#pragma once

// A hung test ends the test program from a watchdog; what it was waiting on
// is lost with it. Before it ends, the watchdog prints the stack of every
// thread of this program and of its children with eu-stack (elfutils), when
// the machine has it.

#include "FilhosPresos.h"

#include <cstdio>
#include <string>

#if defined (__linux__)
 #include <fcntl.h>
 #include <poll.h>
 #include <signal.h>
 #include <spawn.h>
 #include <sys/prctl.h>
 #include <sys/wait.h>
 #include <unistd.h>

extern char** environ;
#endif

namespace teste
{
#if defined (__linux__)
// Runs eu-stack on one process, copies its report to stderr as it comes and
// returns it; a stuck one is not waited for long.
inline bool pilhasDe (pid_t processo, std::string& relatorio)
{
    int tubo[2];
    if (pipe2 (tubo, O_CLOEXEC) != 0)
        return false;

    auto pid = std::to_string (processo);
    char programa[] = "eu-stack";
    char opcao[] = "-p";
    char* argumentos[] = { programa, opcao, pid.data(), nullptr };

    posix_spawn_file_actions_t acoes;
    posix_spawn_file_actions_init (&acoes);
    posix_spawn_file_actions_adddup2 (&acoes, tubo[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2 (&acoes, tubo[1], STDERR_FILENO);

    pid_t filho = 0;
    const auto falhou = posix_spawnp (&filho, programa, &acoes, nullptr, argumentos, ::environ) != 0;
    posix_spawn_file_actions_destroy (&acoes);
    close (tubo[1]);
    if (falhou)
    {
        close (tubo[0]);
        return false;
    }

    // It takes a second; read until it closes the pipe, for 20 s at most.
    char bloco[4096];
    for (int espera = 0; espera < 200;)
    {
        pollfd p { tubo[0], POLLIN, 0 };
        if (poll (&p, 1, 100) == 0)
        {
            ++espera;
            continue;
        }
        const auto n = read (tubo[0], bloco, sizeof (bloco));
        if (n <= 0)
            break;
        relatorio.append (bloco, (size_t) n);
        std::fwrite (bloco, 1, (size_t) n, stderr);
    }
    close (tubo[0]);
    kill (filho, SIGKILL);
    waitpid (filho, nullptr, 0);
    return true;
}
#endif

// Prints the stacks and returns them ("" where eu-stack cannot run).
inline std::string mostrarPilhas()
{
    std::string relatorio;
   #if defined (__linux__)
    std::fflush (stdout);
    std::fflush (stderr);

    // Where the kernel lets a process be traced only by its ancestors, this
    // one lets its own children read it.
    prctl (PR_SET_PTRACER, PR_SET_PTRACER_ANY, 0, 0, 0);

    const auto filhos = filhosDesteProcesso(); // before eu-stack is one of them
    if (! pilhasDe (getpid(), relatorio))
    {
        std::fprintf (stderr, "(no thread stacks: eu-stack is not installed)\n");
        return relatorio;
    }
    for (const auto& f : filhos)
    {
        std::fprintf (stderr, "Child process %d:\n", (int) f.pid);
        std::fflush (stderr);
        pilhasDe (f.pid, relatorio);
    }
    std::fflush (stderr);
   #endif
    return relatorio;
}

} // namespace teste
