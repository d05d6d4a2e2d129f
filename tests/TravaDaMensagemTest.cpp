// The framework's message-manager lock, as this build mends it: a thread
// that leaves the lock does not return while the message thread is still
// signalling that lock. The lock (its event and flags) usually lives on the
// leaving thread's stack, and a host ending a plug-in takes the lock again at
// once, in the same place: a message thread still signalling the old one
// writes into the new one, and can wait inside its broadcast for good.
//
// The moment is made to happen, not hoped for: the lock's event is held
// from here, so the message thread stops inside its signal, while the
// taking thread already sees the lock as gained (as it does when it looks
// between the message thread's flags and its signal).

#include "Ambiente.h"
#include "FilhosPresos.h"

#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#if defined (__linux__)
 #include <sys/syscall.h>
 #include <unistd.h>
#endif

namespace
{
// The lock's private parts, reached the one way the language leaves open:
// an explicit instantiation may name a private member.
template <typename Marca, typename Marca::Tipo membro>
struct Abrir
{
    friend typename Marca::Tipo pegar (Marca) { return membro; }
};

struct EventoDaTrava
{
    using Tipo = juce::WaitableEvent juce::MessageManager::Lock::*;
    friend Tipo pegar (EventoDaTrava);
};
struct MutexDoEvento
{
    using Tipo = std::mutex juce::WaitableEvent::*;
    friend Tipo pegar (MutexDoEvento);
};
struct AbortoDaTrava
{
    using Tipo = juce::Atomic<int> juce::MessageManager::Lock::*;
    friend Tipo pegar (AbortoDaTrava);
};
struct GanhaDaTrava
{
    using Tipo = juce::Atomic<int> juce::MessageManager::Lock::*;
    friend Tipo pegar (GanhaDaTrava);
};

template struct Abrir<EventoDaTrava, &juce::MessageManager::Lock::lockedEvent>;
template struct Abrir<MutexDoEvento, &juce::WaitableEvent::mutex>;
template struct Abrir<AbortoDaTrava, &juce::MessageManager::Lock::abortWait>;
template struct Abrir<GanhaDaTrava, &juce::MessageManager::Lock::lockGained>;

#if defined (__linux__)
int fioAtual() { return (int) syscall (SYS_gettid); }

// The system call a thread of this process waits in now ("202 0x... " for a
// futex, with the address waited on first); empty when it runs.
std::string chamadaDe (int fio) { return teste::lerSemChecagem ("/proc/self/task/" + std::to_string (fio) + "/syscall"); }

bool esperaNoFutex (int fio, const void* endereco)
{
    const auto linha = chamadaDe (fio);
    if (linha.rfind ("202 ", 0) != 0)
        return false;
    if (endereco == nullptr)
        return true;
    return std::strtoull (linha.c_str() + 4, nullptr, 16) == (unsigned long long) reinterpret_cast<std::uintptr_t> (endereco);
}
#endif
} // namespace

#if defined (__linux__)
TEST (TravaDaMensagem, QuemSaiEsperaAThreadDeMensagensAcabarDeSinalizar)
{
    juce::MessageManager::Lock trava;
    auto& evento = trava.*pegar (EventoDaTrava {});
    auto& mutexDoEvento = evento.*pegar (MutexDoEvento {});

    const int fioDasMensagens = fioAtual();
    std::atomic<bool> seguro { false }, podeSair { false }, saindo { false }, saiu { false }, liberou { false };
    std::atomic<bool> liberadoAntesDeSair { false }, ganhou { false }, fim { false };
    std::atomic<int> fioQueSai { 0 };

    // Holds the event, so the message thread's signal stops inside it.
    std::thread segurador ([&] {
        std::unique_lock<std::mutex> preso (mutexDoEvento);
        seguro = true;

        // The message thread waits for the event, inside the blocking
        // message (it gave the lock and is signalling it).
        while (! esperaNoFutex (fioDasMensagens, &mutexDoEvento))
            std::this_thread::yield();
        podeSair = true;

        // The leaving thread has returned, or it waits (for the message
        // thread to finish).
        while (! saiu && ! (saindo && esperaNoFutex (fioQueSai, nullptr)))
            std::this_thread::yield();
        liberou = true;
        preso.unlock();
    });
    while (! seguro)
        std::this_thread::yield();

    // The taking thread finds the lock's flags already up, as when it looks
    // between the message thread's flags and its signal: it has the lock
    // before the message thread has finished giving it.
    std::thread tomador ([&] {
        fioQueSai = fioAtual();
        (trava.*pegar (GanhaDaTrava {})).set (1);
        (trava.*pegar (AbortoDaTrava {})).set (1);
        trava.enter();
        ganhou = juce::MessageManager::getInstance()->currentThreadHasLockedMessageManager();
        while (! podeSair)
            std::this_thread::yield();
        saindo = true;
        trava.exit();
        liberadoAntesDeSair = liberou.load();
        saiu = true;
        fim = true;
    });

    // This is the message thread: it runs the blocking message.
    ASSERT_TRUE (teste::esperarAte ([&] { return fim.load(); }, 20000));
    tomador.join();
    segurador.join();
    teste::bombear (20);

    EXPECT_TRUE (ganhou);
    EXPECT_TRUE (liberadoAntesDeSair) << "the lock was left while the message thread was still signalling it";
}
#endif
