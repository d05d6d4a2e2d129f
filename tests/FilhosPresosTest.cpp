// The test program's watch over its own children: a forked copy that never
// starts its program, holding the write end of a pipe another thread reads,
// is ended, so that read ends instead of hanging the test.

#include "Ambiente.h"

#include <gtest/gtest.h>

#if defined (__linux__)
 #include <cerrno>
 #include <poll.h>
 #include <signal.h>
 #include <sys/wait.h>
 #include <unistd.h>

TEST (FilhosPresos, CopiaQueNuncaComecaSeuProgramaEEncerradaEOTuboFecha)
{
    int tubo[2] = {};
    ASSERT_EQ (pipe (tubo), 0);

    const auto filho = fork();
    ASSERT_GE (filho, 0);
    if (filho == 0)
    {
        // Stands for the stuck child: it keeps the write end and never execs.
        close (tubo[0]);
        for (;;)
            pause();
    }
    close (tubo[1]);

    pollfd p { tubo[0], POLLIN, 0 };
    int pronto = -1;
    do
        pronto = poll (&p, 1, teste::prazo (20000));
    while (pronto < 0 && errno == EINTR);
    char c = 0;
    const auto lidos = pronto == 1 ? read (tubo[0], &c, 1) : -1;
    close (tubo[0]);

    int estado = 0;
    if (lidos != 0)
        kill (filho, SIGKILL);
    waitpid (filho, &estado, 0);

    EXPECT_EQ (lidos, 0) << "the pipe should close when the stuck child is ended";
    EXPECT_TRUE (WIFSIGNALED (estado) && WTERMSIG (estado) == SIGKILL);
}
#endif
