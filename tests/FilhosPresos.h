#pragma once

// The framework asks the desktop for its theme by starting a child process
// (gsettings) when a program first uses the window system, in our copy of it
// and in every hosted pedal's, and gives it 200 ms. Under the sanitizers
// such a child can stop for good before it runs that program: it was forked
// while another thread held the sanitizer's allocator lock, and it
// allocates. It then spins on that lock for as long as it lives, long after
// this program has ended, taking a core from every later test. A test
// program ends its children as it ends.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#if defined (__linux__)
 #include <dirent.h>
 #include <signal.h>
 #include <sys/wait.h>
 #include <unistd.h>
#endif

namespace teste
{
inline void encerrarFilhosPresos()
{
   #if defined (__linux__)
    const auto eu = getpid();
    auto* pasta = opendir ("/proc");
    if (pasta == nullptr)
        return;

    while (auto* e = readdir (pasta))
    {
        const auto pid = (pid_t) std::atoi (e->d_name);
        if (pid <= 0)
            continue;

        char linha[512] = {};
        if (auto* f = std::fopen (("/proc/" + std::string (e->d_name) + "/stat").c_str(), "r"))
        {
            const auto n = std::fread (linha, 1, sizeof (linha) - 1, f);
            std::fclose (f);
            linha[n] = 0;
        }

        // "pid (name) state parent ...": the name may hold anything, so the
        // fields are read after its last parenthesis.
        const auto* fim = std::strrchr (linha, ')');
        char estado = 0;
        int pai = 0;
        if (fim != nullptr && std::sscanf (fim + 1, " %c %d", &estado, &pai) == 2 && pai == eu)
        {
            kill (pid, SIGKILL);
            waitpid (pid, nullptr, 0);
        }
    }
    closedir (pasta);
   #endif
}
} // namespace teste
