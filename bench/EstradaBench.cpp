// The audio road against its floor and against JUCE's graph, over the same
// eight hosted fixture pedals:
//   engine  ZirvanoProcessor::processBlock with the eight on the board
//   direct  each instance's processBlock called in order (the floor)
//   graph   the same chain as a juce::AudioProcessorGraph
// Run: build/test/bench/zirvano_bench  (prints the two ratios at the end)

#include "ZirvanoProcessor.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>

namespace
{
// All three benchmarks build this many pedals, so the ratios compare chains of equal length.
constexpr int numPedais = 8;
const char* const idPedal = "estereo";

juce::File pastaPedais() { return juce::File (ZIRVANO_PEDAIS_DIR).getChildFile ("bons"); }

// A quarter-amplitude sine with the right channel one sample ahead of the left: at i = 0 the left
// holds 0 and the right about 0.0025, so the channels differ.
juce::AudioBuffer<float> entrada (int n)
{
    juce::AudioBuffer<float> b (2, n);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < n; ++i)
            b.setSample (c, i, 0.25f * std::sin (0.01f * (float) (i + c)));
    return b;
}

// Loads a separate instance on each call and hands it to the caller, already prepared. The result
// is null when no bundle carries the id or the plug-in can't be created, so callers test it before
// use.
std::unique_ptr<juce::AudioPluginInstance> criar (int n)
{
    juce::VST3PluginFormat formato;
    juce::OwnedArray<juce::PluginDescription> tipos;
    // The bundles are directories, hence findDirectories, and only the top level is searched. A
    // pedal is chosen by the id in its manifest, not by its file name.
    for (auto& info : juce::RangedDirectoryIterator (pastaPedais(), false, "*.vst3", juce::File::findDirectories))
        if (juce::JSON::parse (info.getFile().getChildFile ("Contents/Resources/pedalboard/ficha.json"))["id"].toString() == idPedal)
            formato.findAllTypesForFile (tipos, info.getFile().getFullPathName());
    // Without this test tipos[0] would be a null pointer and the dereference below would crash.
    if (tipos.isEmpty())
        return nullptr;
    juce::String erro;
    auto inst = formato.createInstanceFromDescription (*tipos[0], 48000.0, n, erro);
    if (inst != nullptr)
    {
        inst->setPlayConfigDetails (2, 2, 48000.0, n);
        inst->prepareToPlay (48000.0, n);
    }
    return inst;
}

void BM_Engine (benchmark::State& estado)
{
    const int n = (int) estado.range (0);
    ZirvanoProcessor p;
    p.catalogo.procurarNasPastas ({ pastaPedais() });
    auto* canais = p.parametros.getParameter ("entrada_canais");
    // setValueNotifyingHost takes a normalised value, so the plain 3 goes through the parameter's
    // own range first.
    canais->setValueNotifyingHost (canais->convertTo0to1 (3.0f)); // stereo blocks in, stereo out
    p.prepareToPlay (48000.0, n);
    {
        // The lock covers the eight insertions and the publishing together, so another holder of
        // it never meets a half-built chain.
        const juce::ScopedLock sl (p.travaBoard);
        for (int i = 0; i < numPedais; ++i)
            p.cadeia.push_back (p.novoSlot (idPedal, nullptr, true));
        p.publicar();
    }
    // A slot can exist without a loaded plug-in. Timing such a chain would give a meaningless
    // ratio, so the run ends with an error instead.
    if (p.cadeia.front()->instancia == nullptr)
    {
        estado.SkipWithError ("fixture pedal not found");
        return;
    }
    auto b = entrada (n);
    juce::MidiBuffer midi;
    // The buffer is filled once, outside the timing. Processing is in place, so from the second
    // iteration on the input is the previous output.
    for (auto _ : estado)
    {
        p.processBlock (b, midi);
        benchmark::DoNotOptimize (b.getReadPointer (0));
    }
}

void BM_Direto (benchmark::State& estado)
{
    const int n = (int) estado.range (0);
    std::vector<std::unique_ptr<juce::AudioPluginInstance>> pedais;
    for (int i = 0; i < numPedais; ++i)
        pedais.push_back (criar (n));
    if (pedais.front() == nullptr)
    {
        estado.SkipWithError ("fixture pedal not found");
        return;
    }
    auto b = entrada (n);
    juce::MidiBuffer midi;
    for (auto _ : estado)
    {
        // Each pedal overwrites the buffer that the next one reads, with nothing but the virtual
        // calls between them.
        for (auto& p : pedais)
            p->processBlock (b, midi);
        benchmark::DoNotOptimize (b.getReadPointer (0));
    }
}

void BM_Grafo (benchmark::State& estado)
{
    const int n = (int) estado.range (0);
    using Grafo = juce::AudioProcessorGraph;
    Grafo g;
    g.setPlayConfigDetails (2, 2, 48000.0, n);
    auto entradaNo = g.addNode (std::make_unique<Grafo::AudioGraphIOProcessor> (Grafo::AudioGraphIOProcessor::audioInputNode));
    auto saidaNo = g.addNode (std::make_unique<Grafo::AudioGraphIOProcessor> (Grafo::AudioGraphIOProcessor::audioOutputNode));
    // The tail of the chain so far. Each new pedal is wired to it and then takes its place, which
    // gives 9 hops of 2 channels, 18 connections in all, once the output is joined.
    auto anterior = entradaNo;
    for (int i = 0; i < numPedais; ++i)
    {
        auto inst = criar (n);
        if (inst == nullptr)
        {
            estado.SkipWithError ("fixture pedal not found");
            return;
        }
        auto no = g.addNode (std::move (inst));
        for (int c = 0; c < 2; ++c)
            g.addConnection ({ { anterior->nodeID, c }, { no->nodeID, c } });
        anterior = no;
    }
    for (int c = 0; c < 2; ++c)
        g.addConnection ({ { anterior->nodeID, c }, { saidaNo->nodeID, c } });
    // Prepared last, so the timed loop runs over a chain that is already complete.
    g.prepareToPlay (48000.0, n);

    auto b = entrada (n);
    juce::MidiBuffer midi;
    for (auto _ : estado)
    {
        g.processBlock (b, midi);
        benchmark::DoNotOptimize (b.getReadPointer (0));
    }
}

// The block sizes here are also the keys that Finalize looks up; a size added here gets no ratio
// line until it is listed there too.
BENCHMARK (BM_Engine)->Arg (32)->Arg (512)->MinTime (1.0);
BENCHMARK (BM_Direto)->Arg (32)->Arg (512)->MinTime (1.0);
BENCHMARK (BM_Grafo)->Arg (32)->Arg (512)->MinTime (1.0);

// Turns the reported per-iteration times into the two ratios.
class Razoes : public benchmark::ConsoleReporter
{
public:
    void ReportRuns (const std::vector<Run>& runs) override
    {
        // The base class still prints the usual table; the loop below only collects times on the
        // side.
        ConsoleReporter::ReportRuns (runs);
        // With repetitions, the median stands for the run.
        for (auto& r : runs)
            if (r.aggregate_name.empty() || r.aggregate_name == "median")
                porIteracao[r.run_name.function_name + "/" + r.run_name.args] = r.GetAdjustedRealTime();
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const std::string n : { "32", "512" })
        {
            // A benchmark left out by a command-line filter reads as 0 here. The test on d and g
            // then drops the line instead of dividing by zero.
            const auto e = porIteracao["BM_Engine/" + n];
            const auto d = porIteracao["BM_Direto/" + n];
            const auto g = porIteracao["BM_Grafo/" + n];
            if (d > 0 && g > 0)
                std::printf ("block %3s: engine / direct = %.3f   engine / graph = %.3f\n", n.c_str(), e / d, e / g);
        }
    }

private:
    // Keyed by function and block size, such as "BM_Engine/32". The minimum time is a separate
    // field of the run name and stays out of the key.
    std::map<std::string, double> porIteracao;
};
} // namespace

int main (int argc, char** argv)
{
    // The pedals' own folders and settings stay out of the real home.
    char modelo[] = "/tmp/zirvano-bench-XXXXXX";
    // mkdtemp replaces the X characters in place, so modelo then holds the real path, both for
    // HOME here and for the deletion at the end.
    if (mkdtemp (modelo) != nullptr)
        setenv ("HOME", modelo, 1);

    benchmark::Initialize (&argc, argv);
    {
        // JUCE lives inside main, so hosted plug-ins are unloaded before
        // the program's static objects go.
        juce::ScopedJuceInitialiser_GUI juce;
        Razoes razoes;
        benchmark::RunSpecifiedBenchmarks (&razoes);
    }
    benchmark::Shutdown();
    // Deleted after the JUCE scope has closed, when no hosted pedal is left to use the folder.
    juce::File (modelo).deleteRecursively();
    return 0;
}
