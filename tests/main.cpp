// Test main: points HOME at a fresh temporary folder before JUCE is first
// touched, so no test sees the real Music, VST3 or Trash folders, then runs
// the tests with JUCE's message manager on this thread.

#include "Ambiente.h"
#include "ErrosX.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace
{
std::string pastaTemporaria;
}

namespace teste
{
juce::File home() { return juce::File (pastaTemporaria); }

void bombear (int ms)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (ms);
}

bool esperarAte (std::function<bool()> pronto, int ms)
{
    const auto limite = juce::Time::getMillisecondCounterHiRes() + ms;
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

    int resultado = 0;
    {
        juce::ScopedJuceInitialiser_GUI juce;
        resultado = RUN_ALL_TESTS();
    }

    juce::File (pastaTemporaria).deleteRecursively();
    return resultado;
}
