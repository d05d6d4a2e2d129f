// The framework's known hang in a hosted plug-in, as the test watchdog
// recognises it: in the stacks, and early, by a thread that stays inside a
// condition's broadcast.

#include "TravaDoFramework.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#if defined (__linux__)
 #include <linux/futex.h>
 #include <pthread.h>
 #include <sys/syscall.h>
 #include <unistd.h>
#endif

TEST (TravaDoFramework, ReconheceOFioPresoNasPilhas)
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

TEST (TravaDoFramework, SentinelaSoAcusaOMesmoFioVistoAteOLimite)
{
    using namespace std::chrono_literals;
    const auto t0 = teste::SentinelaDaDifusao::Relogio::time_point {};

    // What each look finds, and when it looks.
    struct Olhada { int segundos; std::vector<int> fios; bool preso; };
    const std::vector<std::vector<Olhada>> casos {
        { { 0, { 7 }, false }, { 29, { 7 }, false }, { 30, { 7 }, true } },
        { { 0, { 7 }, false }, { 20, {}, false }, { 40, { 7 }, false }, { 69, { 7 }, false }, { 70, { 7 }, true } },
        { { 0, { 7 }, false }, { 20, { 8 }, false }, { 40, { 7 }, false } },
        { { 0, { 7, 8 }, false }, { 35, { 8 }, true } },
        { { 0, {}, false }, { 100, {}, false } },
    };

    for (size_t c = 0; c < casos.size(); ++c)
    {
        size_t proxima = 0;
        std::vector<int> agora;
        teste::SentinelaDaDifusao sentinela (30s, [&] { return agora; });
        for (const auto& o : casos[c])
        {
            agora = o.fios;
            EXPECT_EQ (sentinela.preso (t0 + std::chrono::seconds (o.segundos)), o.preso)
                << "case " << c << ", look " << proxima;
            ++proxima;
        }
    }
}

TEST (TravaDoFramework, NenhumFioNaDifusaoNumProgramaQueAnda)
{
    // Threads that wait on conditions, but not inside a broadcast.
    std::mutex m;
    std::condition_variable cv;
    bool fim = false;
    std::vector<std::thread> fios;
    for (int i = 0; i < 3; ++i)
        fios.emplace_back ([&] {
            std::unique_lock<std::mutex> l (m);
            cv.wait (l, [&] { return fim; });
        });
    std::this_thread::sleep_for (std::chrono::milliseconds (50));

    EXPECT_TRUE (teste::fiosNaDifusao().empty());

    {
        const std::lock_guard<std::mutex> l (m);
        fim = true;
    }
    cv.notify_all();
    for (auto& f : fios)
        f.join();
}

#if defined (__linux__) && defined (__GLIBC__)
TEST (TravaDoFramework, AchaUmFioQueEsperaDentroDeUmaDifusao)
{
    // A condition whose state says one woken waiter has yet to leave (the C
    // library's own fields, as its 2.36 lays them out): its broadcast waits
    // for that waiter, as the plug-in's thread does on an overwritten one.
    pthread_cond_t condicao;
    std::memset (&condicao, 0, sizeof (condicao));
    condicao.__data.__wrefs = 8;             // one waiter, in this process
    condicao.__data.__wseq.__value64 = 2;    // it came in the first group
    condicao.__data.__g_refs[1] = 2;         // and it has not left it
    std::atomic<bool> voltou { false };
    std::thread fio ([&] {
        pthread_cond_broadcast (&condicao);
        voltou = true;
    });

    std::vector<int> achados;
    for (int i = 0; i < 100 && achados.empty() && ! voltou; ++i)
    {
        std::this_thread::sleep_for (std::chrono::milliseconds (20));
        achados = teste::fiosNaDifusao();
    }
    const bool esperou = ! voltou;

    // The waiter leaves: the broadcast returns.
    __atomic_store_n (&condicao.__data.__g_refs[1], 0u, __ATOMIC_SEQ_CST);
    syscall (SYS_futex, &condicao.__data.__g_refs[1], FUTEX_WAKE_PRIVATE, INT_MAX, nullptr, nullptr, 0);
    fio.join();

    if (! esperou && achados.empty())
        GTEST_SKIP() << "this C library lays its conditions out otherwise";
    EXPECT_EQ (achados.size(), 1u);
}
#endif
