/*
 * Turns the two JSON files of a probe bundle into a ConfigSonda. doBundle asks the loader which
 * library file this code came from, climbs to the bundle's folder and hands both files to ler. ler
 * starts from the defaults of the struct and overwrites only what it finds, so a broken file still
 * yields a usable config. The order inside ler counts: role and dsp are read first because later
 * defaults depend on them.
 */
#include "ConfigSonda.h"

#include <dlfcn.h>

namespace
{
// Overwrites only the entries present: [0.5] over { 1, 1 } leaves { 0.5, 1 }. Further elements are
// ignored, and anything but an array changes nothing.
void lerPar (const juce::var& v, float (&destino)[2])
{
    if (auto* a = v.getArray())
        for (int i = 0; i < juce::jmin (2, a->size()); ++i)
            destino[i] = (float) (double) a->getReference (i);
}

// An empty list counts as absent, so the result is empty only if padrao is.
juce::StringArray lerTextos (const juce::var& v, const juce::StringArray& padrao)
{
    auto* a = v.getArray();
    if (a == nullptr || a->isEmpty())
        return padrao;
    juce::StringArray r;
    for (auto& e : *a)
        r.add (e.toString());
    return r;
}
} // namespace

bool ConfigSonda::temDoisBarramentosDeSaida() const { return barramentos.contains ("2x-stereo-out"); }
bool ConfigSonda::temDoisBarramentosDeEntrada() const { return barramentos.contains ("2x-stereo-in"); }

ConfigSonda ConfigSonda::ler (const juce::File& sondaJson, const juce::File& fichaJson)
{
    ConfigSonda c;

    // Same fallback as the catalogue: the bundle's name (the sheet lives in
    // <Name>.vst3/Contents/Resources/pedalboard).
    const auto ficha = juce::JSON::parse (fichaJson.loadFileAsString());
    c.nome = ficha.hasProperty ("nome")
                 ? ficha["nome"].toString()
                 : fichaJson.getParentDirectory().getParentDirectory().getParentDirectory()
                       .getParentDirectory().getFileNameWithoutExtension();
    // Catches a name that is present but empty, as well as a path too short to supply one.
    if (c.nome.isEmpty())
        c.nome = "Sonda";
    c.id = ficha["id"].toString().trim().toLowerCase();

    const auto j = juce::JSON::parse (sondaJson.loadFileAsString());
    // The name and id already taken from the sheet survive; everything else keeps its default.
    if (! j.isObject())
        return c;

    const auto papel = j["papel"].toString();
    if (papel == "divisor")
        c.papel = Papel::divisor;
    else if (papel == "juncao")
        c.papel = Papel::juncao;
    else if (papel == "amp")
        c.papel = Papel::amp;

    const auto dsp = j["dsp"].toString();
    if (dsp == "nivel")
        c.dsp = Dsp::nivel;
    else if (dsp == "drive")
        c.dsp = Dsp::drive;
    else if (dsp == "eco")
        c.dsp = Dsp::eco;
    else if (dsp == "amp")
        c.dsp = Dsp::amp;

    // The role replaces the default layouts before the file's own list is read, so an explicit
    // "barramentos" still wins over it.
    if (c.papel == Papel::divisor)
        c.barramentos = { "2x-stereo-out" };
    else if (c.papel == Papel::juncao)
        c.barramentos = { "2x-stereo-in" };
    c.barramentos = lerTextos (j["barramentos"], c.barramentos);

    // Bounded so that a typo cannot ask for gigabytes of delay line.
    c.latencia = juce::jlimit (0, 48000, (int) j.getProperty ("latencia", 0));
    lerPar (j["ganhos"], c.ganhos);
    lerPar (j["ganhosB"], c.ganhosB);

    const auto modo = j["juncao"].toString();
    if (modo == "a")
        c.modoJuncao = ModoJuncao::soA;
    else if (modo == "b")
        c.modoJuncao = ModoJuncao::soB;

    // Without a "tap" entry the answer follows the dsp read above: true for eco, false for the
    // others.
    c.tap = (bool) j.getProperty ("tap", c.dsp == Dsp::eco);
    c.divisoes = lerTextos (j["divisoes"], c.divisoes);
    c.tempoPadrao = juce::jlimit (1.0f, 10000.0f, (float) (double) j.getProperty ("tempo", c.tempoPadrao));
    c.drivePadrao = juce::jlimit (1.0f, 30.0f, (float) (double) j.getProperty ("drive", c.drivePadrao));
    c.degrauMidi = (float) (double) j.getProperty ("degrauMidi", c.degrauMidi);

    if (auto* e = j["editor"].getArray(); e != nullptr && e->size() == 2)
    {
        c.largura = juce::jlimit (40, 2000, (int) e->getReference (0));
        c.altura = juce::jlimit (40, 2000, (int) e->getReference (1));
    }

    if (j.hasProperty ("cor"))
        c.cor = juce::Colour::fromString (j["cor"].toString());
    c.liso = (bool) j.getProperty ("liso", false);

    return c;
}

juce::File ConfigSonda::pastaDoBundle()
{
    // The .so is Contents/<arch>-linux/<Name>.so inside its bundle; every
    // bundle carries its own copy, so dladdr names this bundle's file.
    Dl_info info {};
    // The function's own address serves as a marker inside this library. dladdr returns 0 on
    // failure, and the caller then gets an empty File.
    if (dladdr (reinterpret_cast<void*> (&ConfigSonda::pastaDoBundle), &info) == 0 || info.dli_fname == nullptr)
        return {};
    // The loader may report a relative path, which is resolved against the working directory;
    // getChildFile takes an absolute path as it is.
    const auto so = juce::File::getCurrentWorkingDirectory().getChildFile (juce::CharPointer_UTF8 (info.dli_fname));
    return so.getParentDirectory().getParentDirectory().getParentDirectory();
}

ConfigSonda ConfigSonda::doBundle()
{
    const auto pasta = pastaDoBundle().getChildFile ("Contents/Resources/pedalboard");
    return ler (pasta.getChildFile ("sonda.json"), pasta.getChildFile ("ficha.json"));
}
