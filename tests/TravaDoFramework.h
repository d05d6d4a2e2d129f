#pragma once

// A known hang of the framework (7.0.5), in a hosted plug-in's own copy of it.
//
// Its message-manager lock, taken by a thread that is not the message
// thread, can be left by that thread while the message thread is still
// signalling the lock's event, which lives on the leaving thread's stack. A
// host thread ending a hosted plug-in made with the framework takes that
// plug-in's lock three times in a row, so the plug-in's message thread goes
// on signalling a condition that the host's next calls have overwritten, and
// waits inside the broadcast for good, while the host waits for it. This
// build mends the lock in the framework it compiles (cmake/RemendosJuce.cmake),
// so the plug-ins it makes no longer do it; a plug-in built with an unmended
// copy still can, and the watchdog still names the hang when it sees it.
//
// A broadcast waits only for waiters already woken to leave, for moments. So
// a thread found waiting inside one for half a minute is that hang, and the
// test need not wait out its whole limit; its stacks show it for certain.

#include "FilhosPresos.h"
#include "VistosDesde.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#if defined (__linux__)
 #include <dlfcn.h>
#endif

namespace teste
{
// The stacks (eu-stack's report) show a thread stuck in a broadcast inside
// the lock's abort.
inline bool travouNaTravaDoFramework (const std::string& pilhas)
{
    std::istringstream linhas (pilhas);
    bool difusao = false;
    for (std::string linha; std::getline (linhas, linha);)
    {
        if (linha.rfind ("TID ", 0) == 0)
            difusao = false;
        else if (linha.find ("pthread_cond_broadcast") != std::string::npos)
            difusao = true;
        else if (difusao && linha.find ("juce::MessageManager::Lock::abort") != std::string::npos)
            return true;
    }
    return false;
}

// The threads of this program that wait inside a condition's broadcast now:
// where each thread's system call returns to, named by the loader.
inline std::vector<int> fiosNaDifusao()
{
    std::vector<int> fios;
   #if defined (__linux__)
    for (const auto& fio : nomesEmSemChecagem ("/proc/self/task"))
    {
        // "number args... stack pc" while in a call; "running" or "-1" else.
        const auto linha = lerSemChecagem ("/proc/self/task/" + fio + "/syscall");
        const auto ultimo = linha.find_last_of (' ');
        if (linha.empty() || linha[0] < '0' || linha[0] > '9' || ultimo == std::string::npos)
            continue;

        const auto pc = std::strtoull (linha.c_str() + ultimo + 1, nullptr, 16);
        Dl_info info {};
        if (pc != 0 && dladdr (reinterpret_cast<void*> (pc), &info) != 0 && info.dli_sname != nullptr
            && std::strstr (info.dli_sname, "pthread_cond_broadcast") != nullptr)
            fios.push_back (std::atoi (fio.c_str()));
    }
   #endif
    return fios;
}

// Says when one thread has been seen inside a broadcast at every look for a
// while.
class SentinelaDaDifusao
{
public:
    using Relogio = VistosDesde<int>::Relogio;

    explicit SentinelaDaDifusao (Relogio::duration limite,
                                 std::function<std::vector<int>()> olharIn = fiosNaDifusao)
        : vistos (limite), olhar (std::move (olharIn))
    {
    }

    bool preso (Relogio::time_point agora) { return ! vistos.alemDoLimite (olhar(), agora).empty(); }

private:
    VistosDesde<int> vistos;
    std::function<std::vector<int>()> olhar;
};
} // namespace teste
