#include "ApoioFuzz.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <unistd.h>

namespace
{
juce::File pastaHome;

void apagarHome() { pastaHome.deleteRecursively(); }
} // namespace

namespace fuzz
{
void iniciar()
{
    if (pastaHome != juce::File())
        return;

    char modelo[] = "/tmp/zirvano-fuzz-XXXXXX";
    if (mkdtemp (modelo) == nullptr)
        std::abort();
    setenv ("HOME", modelo, 1);
    pastaHome = juce::File (modelo);
    std::atexit (apagarHome);

    // Kept for the whole run, and never shut down: starting and stopping
    // JUCE per input would cost more than the input itself, and at exit the
    // framework's own statics may already be gone.
    static auto* juce = new juce::ScopedJuceInitialiser_GUI();
    juce::ignoreUnused (juce);
    juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread();
}

juce::File home() { return pastaHome; }

juce::File pastaLimpa()
{
    auto pasta = pastaHome.getChildFile ("entrada");
    pasta.deleteRecursively();
    pasta.createDirectory();
    return pasta;
}

std::vector<juce::MemoryBlock> partes (const uint8_t* dados, size_t tamanho, const char* marca, int maximo)
{
    std::vector<juce::MemoryBlock> r;
    const size_t m = std::strlen (marca);
    size_t inicio = 0;

    while ((int) r.size() < maximo - 1)
    {
        const void* achado = m > 0 && tamanho - inicio >= m ? memmem (dados + inicio, tamanho - inicio, marca, m) : nullptr;
        if (achado == nullptr)
            break;
        const auto pos = (size_t) (static_cast<const uint8_t*> (achado) - dados);
        r.emplace_back (dados + inicio, pos - inicio);
        inicio = pos + m;
    }

    r.emplace_back (dados + inicio, tamanho - inicio);
    return r;
}
} // namespace fuzz
