// Processor construction with a maker's catalogue installed: 10, 50 and 200
// pedals directly in ~/.vst3, each with an 800 x 1200 photograph-like PNG
// (made at build time by the picture generator).
//   primeira  a processor built while no other exists in the process
//   segunda   a processor built while another, holding the same
//             catalogue, is alive (a project with several Zirvano tracks)
//   linhas    the scan alone of the 50 pedals, with 1, 2, 4 and 8 threads
//             decoding (nothing else alive: every picture is decoded)
// Counters: MB_instancia, heap memory the new processor holds once built;
// MB_pico, the process's peak resident memory during the case.
// Run: build/bench/bench/zirvano_bench --benchmark_filter=Instancia

#include "ZirvanoProcessor.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>

#if defined(__GLIBC__)
 #include <malloc.h>
#endif

#include <unistd.h>

namespace
{
constexpr int fotosDistintas = 8;

// Bytes of heap in use; the difference across a construction is what the
// new processor keeps, whatever the allocator does with freed memory.
double heapEmUsoMB()
{
   #if defined(__GLIBC__)
    const auto m = mallinfo2();
    return (double) (m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
   #else
    return 0.0;
   #endif
}

// Peak resident memory of the process since the last zerarPico.
double picoMB()
{
    std::ifstream status ("/proc/self/status");
    std::string linha;
    while (std::getline (status, linha))
        if (linha.rfind ("VmHWM:", 0) == 0)
            return std::stod (linha.substr (6)) / 1024.0;
    return 0.0;
}

void zerarPico()
{
    std::ofstream ("/proc/self/clear_refs") << "5";
}

// n bundles in ~/.vst3, sheet and picture only: construction never loads
// a pedal's binary. Pictures are hard links to the generated ones, so each
// bundle has a picture file of its own without copying 2.7 MB each time.
juce::File instalarPedais (int n)
{
    const auto pasta = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (".vst3");
    pasta.deleteRecursively();

    for (int i = 0; i < n; ++i)
    {
        const auto nome = "Pedal" + juce::String (i).paddedLeft ('0', 3);
        const auto bundle = pasta.getChildFile (nome + ".vst3");
        const auto recursos = bundle.getChildFile ("Contents/Resources/pedalboard");
        recursos.createDirectory();

        bundle.getChildFile ("Contents/Info.plist").replaceWithText (
            "<plist><dict><key>CFBundleIdentifier</key><string>com.zirvano.bench." + nome + "</string></dict></plist>");
        recursos.getChildFile ("ficha.json").replaceWithText ("{ \"id\": \"" + nome.toLowerCase() + "\", \"nome\": \"" + nome + "\" }");

        const auto origem = juce::File (ZIRVANO_FOTOS_BENCH_DIR).getChildFile ("foto" + juce::String (1 + i % fotosDistintas) + ".png");
        const auto destino = recursos.getChildFile ("foto.png");
        if (::link (origem.getFullPathName().toRawUTF8(), destino.getFullPathName().toRawUTF8()) != 0)
            origem.copyFileTo (destino);
    }

    return pasta;
}

// Builds a processor, timing only the constructor; the heap it keeps goes
// to `mantidoMB`.
std::unique_ptr<ZirvanoProcessor> construir (benchmark::State& estado, double& mantidoMB)
{
    const auto antes = heapEmUsoMB();
    const auto inicio = std::chrono::steady_clock::now();
    auto p = std::make_unique<ZirvanoProcessor>();
    estado.SetIterationTime (std::chrono::duration<double> (std::chrono::steady_clock::now() - inicio).count());
    mantidoMB = heapEmUsoMB() - antes;
    return p;
}

void medir (benchmark::State& estado, bool comOutra)
{
    const int n = (int) estado.range (0);
    const auto pasta = instalarPedais (n);
    zerarPico();

    std::unique_ptr<ZirvanoProcessor> outra;
    if (comOutra)
        outra = std::make_unique<ZirvanoProcessor>();

    double mantidoMB = 0.0;
    for (auto _ : estado)
    {
        auto p = construir (estado, mantidoMB);
        if (p->catalogo.pedais.size() != n || ! p->catalogo.pedais.getReference (0).foto.isValid())
        {
            estado.SkipWithError ("the pedals or their pictures were not found");
            break;
        }
    }

    estado.counters["MB_instancia"] = mantidoMB;
    estado.counters["MB_pico"] = picoMB();

    outra.reset();
    pasta.deleteRecursively();
}

void BM_PrimeiraInstancia (benchmark::State& estado) { medir (estado, false); }
void BM_SegundaInstancia (benchmark::State& estado) { medir (estado, true); }

void BM_ProcurarComLinhas (benchmark::State& estado)
{
    const auto pasta = instalarPedais (50);

    for (auto _ : estado)
    {
        PedalCatalog catalogo;
        const auto inicio = std::chrono::steady_clock::now();
        catalogo.procurarNasPastas ({ pasta }, (int) estado.range (0));
        estado.SetIterationTime (std::chrono::duration<double> (std::chrono::steady_clock::now() - inicio).count());
    }

    pasta.deleteRecursively();
}

BENCHMARK (BM_PrimeiraInstancia)->Arg (10)->Arg (50)->Arg (200)->UseManualTime()->MeasureProcessCPUTime()->Unit (benchmark::kMillisecond)->MinTime (2.0);
BENCHMARK (BM_SegundaInstancia)->Arg (10)->Arg (50)->Arg (200)->UseManualTime()->MeasureProcessCPUTime()->Unit (benchmark::kMillisecond)->MinTime (2.0);
BENCHMARK (BM_ProcurarComLinhas)->Arg (1)->Arg (2)->Arg (4)->Arg (8)->UseManualTime()->MeasureProcessCPUTime()->Unit (benchmark::kMillisecond)->MinTime (2.0);
} // namespace
