// Test main: points HOME at a fresh temporary folder before JUCE is first
// touched, so no test sees the real Music, VST3 or Trash folders, then runs
// the tests with JUCE's message manager on this thread.

#include "Ambiente.h"
#include "ErrosX.h"
#include "FilhosPresos.h"
#include "PilhasAoTravar.h"
#include "TravaDoFramework.h"
#include "TelaLocal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

namespace
{
std::string pastaTemporaria;

// Ends the process with a message when one test runs past the limit that no
// test reaches unless it hangs (a deadlock, a loop that never returns).
// ctest's own time limit for a test is above this one (tests/CMakeLists.txt),
// so a hung test fails with its name instead of being killed in silence.
class VigiaDosTestes : public testing::EmptyTestEventListener
{
public:
    explicit VigiaDosTestes (std::chrono::seconds limiteIn)
        : limite (limiteIn), fio ([this] { vigiar(); })
    {
    }

    ~VigiaDosTestes() override
    {
        {
            const std::lock_guard<std::mutex> l (m);
            fim = true;
        }
        cv.notify_all();
        fio.join();
    }

    void OnTestStart (const testing::TestInfo& t) override
    {
        const std::lock_guard<std::mutex> l (m);
        nome = std::string (t.test_suite_name()) + "." + t.name();
        prazo = std::chrono::steady_clock::now() + limite;
        cv.notify_all();
    }

    void OnTestEnd (const testing::TestInfo&) override
    {
        const std::lock_guard<std::mutex> l (m);
        nome.clear();
        cv.notify_all();
    }

private:
    void vigiar()
    {
        std::unique_lock<std::mutex> l (m);
        while (! fim)
        {
            if (nome.empty())
            {
                cv.wait (l);
                continue;
            }

            // Looks every few seconds for the framework's hang, which need
            // not be waited out.
            const auto agora = std::chrono::steady_clock::now();
            cv.wait_until (l, std::min (prazo, agora + std::chrono::seconds (5)));
            if (nome.empty() || fim)
                continue;

            if (difusao.preso (std::chrono::steady_clock::now()))
                encerrar ("a thread has waited inside a condition's broadcast for 30 s");
            else if (std::chrono::steady_clock::now() >= prazo)
                encerrar ("still running after " + std::to_string (limite.count()) + " s");
        }
    }

    [[noreturn]] void encerrar (const std::string& porque)
    {
        std::fprintf (stderr, "Travado: %s %s\n", nome.c_str(), porque.c_str());
        if (teste::travouNaTravaDoFramework (teste::mostrarPilhas()))
            std::fprintf (stderr, "This hang is the framework's (7.0.5) message-manager lock fault: a message thread "
                                  "is stuck signalling a lock that another thread has already left\n");
        std::_Exit (1);
    }

    const std::chrono::seconds limite;
    teste::SentinelaDaDifusao difusao { std::chrono::seconds (30) };
    std::mutex m;
    std::condition_variable cv;
    std::string nome;
    std::chrono::steady_clock::time_point prazo;
    bool fim = false;
    std::thread fio;
};
} // namespace

namespace teste
{
juce::File home() { return juce::File (pastaTemporaria); }

void bombear (int ms)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (ms);
}

int prazo (int ms)
{
    return ms * ZIRVANO_FATOR_ESPERA;
}

bool esperarAte (std::function<bool()> pronto, int ms)
{
    const auto limite = juce::Time::getMillisecondCounterHiRes() + prazo (ms);
    while (! pronto())
    {
        if (juce::Time::getMillisecondCounterHiRes() > limite)
            return false;
        bombear (5);
    }
    return true;
}

bool temTela() { return juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr; }

juce::File bundleZirvano() { return juce::File (ZIRVANO_VST3); }
} // namespace teste

int main (int argc, char** argv)
{
    char modelo[] = "/tmp/zirvano-teste-XXXXXX";
    if (mkdtemp (modelo) == nullptr)
        return 2;
    pastaTemporaria = modelo;
    setenv ("HOME", modelo, 1);

    testing::InitGoogleTest (&argc, argv);
    teste::registrarErrosX();
    teste::telaSemConsultaDeNomes();

    auto& ouvintes = testing::UnitTest::GetInstance()->listeners();
    auto* vigia = new VigiaDosTestes (std::chrono::seconds (ZIRVANO_LIMITE_TESTE_S));
    ouvintes.Append (vigia);

    int resultado = 0;
    {
        teste::VigiaDosFilhos vigiaDosFilhos;
        juce::ScopedJuceInitialiser_GUI juce;
        resultado = RUN_ALL_TESTS();
    }

    delete ouvintes.Release (vigia);

    teste::encerrarFilhosPresos();
    juce::File (pastaTemporaria).deleteRecursively();
    return resultado;
}
