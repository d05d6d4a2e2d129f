#pragma once

// The framework asks the desktop for its theme by starting a child process
// (gsettings) when a program first uses the window system, in our copy of it
// and in every hosted pedal's, and gives it 200 ms. Under the sanitizers
// such a child can stop for good before it runs that program: it was forked
// while another thread held the sanitizer's allocator lock, and it
// allocates. It then spins on that lock for as long as it lives.
//
// Two harms follow. The framework's pipes are inherited by every child
// forked at the same time, so a stuck child holds the write end of another
// thread's gsettings pipe, and that thread's read never ends: a test hangs.
// And the child outlives the test program, taking a core from every later
// test. So a test program watches its children while it runs (a copy of
// itself that has not started its program after a few seconds is stuck),
// and ends all of them as it ends.

#include "VistosDesde.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#if defined (__linux__)
 #include <fcntl.h>
 #include <signal.h>
 #include <sys/syscall.h>
 #include <sys/wait.h>
 #include <unistd.h>
#endif

namespace teste
{
#if defined (__linux__)
// The thread checker follows file descriptors through open and close. A scan
// on its own thread, whose numbers the framework's pipes take next, reads to
// it as a race on them, so the scan uses plain system calls it does not see.
inline int abrirSemChecagem (const std::string& caminho, int modo)
{
    return (int) syscall (SYS_openat, AT_FDCWD, caminho.c_str(), modo | O_RDONLY | O_CLOEXEC);
}

inline std::string lerSemChecagem (const std::string& caminho)
{
    std::string texto;
    const auto fd = abrirSemChecagem (caminho, 0);
    if (fd < 0)
        return texto;
    char bloco[1024];
    for (long n; (n = syscall (SYS_read, fd, bloco, sizeof (bloco))) > 0;)
        texto.append (bloco, (size_t) n);
    syscall (SYS_close, fd);
    return texto;
}

inline std::vector<std::string> nomesEmSemChecagem (const std::string& pasta)
{
    std::vector<std::string> nomes;
    const auto fd = abrirSemChecagem (pasta, O_DIRECTORY);
    if (fd < 0)
        return nomes;
    alignas (8) char bloco[8192];
    for (long n; (n = syscall (SYS_getdents64, fd, bloco, sizeof (bloco))) > 0;)
    {
        for (long i = 0; i < n;)
        {
            // A directory entry: inode (8), offset (8), length (2), type (1), name.
            unsigned short tamanho = 0;
            std::memcpy (&tamanho, bloco + i + 16, sizeof (tamanho));
            nomes.emplace_back (bloco + i + 19);
            i += tamanho;
        }
    }
    syscall (SYS_close, fd);
    return nomes;
}

struct Filho
{
    pid_t pid = 0;
    char estado = 0;
    unsigned long long inicio = 0; // clock ticks after boot: pid and start name one process
};

inline std::vector<Filho> filhosDesteProcesso()
{
    std::vector<Filho> filhos;
    const auto eu = getpid();

    for (const auto& nome : nomesEmSemChecagem ("/proc"))
    {
        const auto pid = (pid_t) std::atoi (nome.c_str());
        if (pid <= 0)
            continue;

        // "pid (name) state parent ... start ...": the name may hold
        // anything, so the fields are read after its last parenthesis.
        const auto linha = lerSemChecagem ("/proc/" + nome + "/stat");
        const auto fim = linha.rfind (')');
        Filho filho;
        int pai = 0;
        if (fim != std::string::npos
            && std::sscanf (linha.c_str() + fim + 1,
                            " %c %d" " %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s" " %llu",
                            &filho.estado, &pai, &filho.inicio) == 3
            && pai == eu)
        {
            filho.pid = pid;
            filhos.push_back (filho);
        }
    }
    return filhos;
}

inline std::string programaDe (const std::string& processo)
{
    char caminho[4096];
    const auto n = syscall (SYS_readlink, ("/proc/" + processo + "/exe").c_str(), caminho, sizeof (caminho) - 1);
    return n > 0 ? std::string (caminho, (size_t) n) : std::string();
}
#endif

inline void encerrarFilhosPresos()
{
   #if defined (__linux__)
    for (const auto& f : filhosDesteProcesso())
    {
        kill (f.pid, SIGKILL);
        waitpid (f.pid, nullptr, 0);
    }
   #endif
}

// While it lives, ends every child that is still a copy of this program
// some seconds after it was first seen. The one that started the child
// still reaps it; a killed child closes its pipes, so a read waiting on them
// ends.
class VigiaDosFilhos
{
public:
    VigiaDosFilhos()
    {
       #if defined (__linux__)
        fio = std::thread ([this] { vigiar(); });
       #endif
    }

    ~VigiaDosFilhos()
    {
        if (! fio.joinable())
            return;
        {
            const std::lock_guard<std::mutex> l (m);
            fim = true;
        }
        cv.notify_all();
        fio.join();
    }

private:
    void vigiar()
    {
       #if defined (__linux__)
        const auto euMesmo = programaDe ("self");
        VistosDesde<std::pair<pid_t, unsigned long long>> presos (std::chrono::seconds (3));
        std::unique_lock<std::mutex> l (m);

        while (! cv.wait_for (l, std::chrono::milliseconds (500), [this] { return fim; }))
        {
            std::vector<std::pair<pid_t, unsigned long long>> copias;
            for (const auto& f : filhosDesteProcesso())
                if (f.estado != 'Z' && ! euMesmo.empty() && programaDe (std::to_string (f.pid)) == euMesmo)
                    copias.emplace_back (f.pid, f.inicio);

            for (const auto& [pid, inicio] : presos.alemDoLimite (copias, std::chrono::steady_clock::now()))
            {
                std::fprintf (stderr, "A child process (%d) never started its program: ended\n", (int) pid);
                kill (pid, SIGKILL);
            }
        }
       #endif
    }

    std::mutex m;
    std::condition_variable cv;
    bool fim = false;
    std::thread fio;
};
} // namespace teste
