#pragma once

// A save cut short, in a death test's child process: killed, or refused by a
// full disk, at the write that takes a file past a given size, wherever the
// writer is at that moment.

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace teste
{
// Call first thing in the child: no file may grow past `bytes`. With
// `morrer`, the process ends (SIGXFSZ) at the first write that would take a
// file past it, as a kill would end it there; without, that write fails, as
// on a full disk. No core file; the child's own messages go nowhere, so
// that none of them is the write that meets the limit.
inline void limitarGravacoes (rlim_t bytes, bool morrer)
{
    const int nulo = ::open ("/dev/null", O_WRONLY);
    if (nulo >= 0)
    {
        ::dup2 (nulo, 1);
        ::dup2 (nulo, 2);
    }

    const rlimit semCore { 0, 0 };
    ::setrlimit (RLIMIT_CORE, &semCore);
    const rlimit limite { bytes, bytes };
    ::setrlimit (RLIMIT_FSIZE, &limite);
    std::signal (SIGXFSZ, morrer ? SIG_DFL : SIG_IGN);
}
} // namespace teste
