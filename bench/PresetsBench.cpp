// The preset bar with a folder of 500 presets: what one click on the name
// box costs (reading the list and building the menu), one step with "›",
// and one paint of the bar with a name that must be cut to fit.
// The folder lives in the temporary HOME that main sets.

#include "BarraPresets.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr int numPresets = 500;

void encherPasta (ZirvanoProcessor& p)
{
    auto pasta = p.pastaPresets();
    if (pasta.getNumberOfChildFiles (juce::File::findFiles, "*.zirvano") == numPresets)
        return;
    pasta.createDirectory();
    for (int i = 1; i <= numPresets; ++i)
        pasta.getChildFile ("Preset " + juce::String (i) + ".zirvano")
            .replaceWithText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Zirvano versao=\"3\"/>\r\n");
}

void BM_MenuDosPresets (benchmark::State& estado)
{
    ZirvanoProcessor p;
    encherPasta (p);
    BarraPresets barra (p);
    p.presetAtual = "Preset 250";
    for (auto _ : estado)
    {
        const auto lista = p.listaPresets();
        auto menu = barra.montarMenu (lista);
        benchmark::DoNotOptimize (menu.getNumItems());
    }
}
BENCHMARK (BM_MenuDosPresets)->Unit (benchmark::kMillisecond);

void BM_ProximoPreset (benchmark::State& estado)
{
    ZirvanoProcessor p;
    encherPasta (p);
    BarraPresets barra (p);
    barra.navegar (1); // an empty board: no question, every step loads
    for (auto _ : estado)
        barra.navegar (1);
}
BENCHMARK (BM_ProximoPreset)->Unit (benchmark::kMillisecond);

void BM_PintarBarra (benchmark::State& estado)
{
    ZirvanoProcessor p;
    BarraPresets barra (p);
    barra.setBounds (0, 0, 470, 42);
    p.presetAtual = juce::String::repeatedString ("Nome comprido ", 9).trim();
    barra.sujo = true;
    juce::Image imagem (juce::Image::ARGB, 470, 42, true, juce::SoftwareImageType());
    for (auto _ : estado)
    {
        juce::Graphics g (imagem);
        barra.paint (g);
    }
}
BENCHMARK (BM_PintarBarra)->Unit (benchmark::kMicrosecond);
} // namespace
