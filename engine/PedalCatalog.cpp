#include "PedalCatalog.h"

#include "leitura/ArquivoLimitado.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <set>
#include <system_error>
#include <thread>
#include <vector>

const char* const PedalCatalog::prefixoBundle = "com.zirvano.";

namespace
{
// A real Info.plist is a few kilobytes.
constexpr size_t maiorPlist = 1024 * 1024;

// A plain text search, not a property-list parser: a binary property list
// simply has no such text and is refused.
bool identificadorDoFabricante (const juce::File& plist)
{
    juce::String texto;
    if (! lerTextoLimitado (plist, maiorPlist, texto))
        return false;

    const auto chave = texto.indexOf ("<key>CFBundleIdentifier</key>");
    if (chave < 0)
        return false;

    const auto abre = texto.indexOf (chave, "<string>");
    if (abre < 0)
        return false;

    const auto fecha = texto.indexOf (abre, "</string>");
    if (fecha < 0)
        return false;

    const auto identificador = texto.substring (abre + (int) std::strlen ("<string>"), fecha).trim();
    return identificador.startsWithIgnoreCase (PedalCatalog::prefixoBundle);
}

bool bundleAdmitido (const juce::File& bundle, int profundidade)
{
    if (! pastaDaFicha (bundle).getChildFile ("ficha.json").existsAsFile())
        return false;

    const auto plist = bundle.getChildFile ("Contents").getChildFile ("Info.plist");
    if (plist.existsAsFile())
        return identificadorDoFabricante (plist);

    // Only a bundle lying directly in a searched folder may come without one.
    return profundidade == 0;
}

// Every picture, each result in its own place, so neither the results nor
// their order depend on the number of threads or on which one got which.
std::vector<FotoCompartilhada> obterFotos (const std::vector<juce::File>& arquivos, int linhas)
{
    std::vector<FotoCompartilhada> fotos (arquivos.size());
    std::atomic<size_t> proxima { 0 };

    const auto trabalhar = [&]
    {
        for (auto i = proxima++; i < arquivos.size(); i = proxima++)
            fotos[i] = arquivos[i] == juce::File() ? std::make_shared<FotoDecodificada>()
                                                   : CacheDeFotos::obter (arquivos[i]);
    };

    if (linhas <= 0)
        linhas = (int) std::max (1u, std::thread::hardware_concurrency());
    linhas = (int) std::min ((size_t) linhas, arquivos.size());

    std::vector<std::thread> ajudantes;
    for (int i = 1; i < linhas; ++i)
    {
        try
        {
            ajudantes.emplace_back (trabalhar);
        }
        catch (const std::system_error&)
        {
            break; // no more threads to be had: the ones running do the rest
        }
    }

    trabalhar();
    for (auto& t : ajudantes)
        t.join();

    return fotos;
}

bool vemAntes (const PedalInfo& a, const PedalInfo& b)
{
    if (a.ordem != b.ordem)
        return a.ordem < b.ordem;

    return OrdemBytes() (a.nome, b.nome);
}
} // namespace

void procurarEm (const juce::File& pasta, int profundidade, juce::Array<juce::File>& achados)
{
    if (profundidade > 3 || ! pasta.isDirectory())
        return;

    // Hidden folders count, and the listing is taken in the file system's
    // own order: which of two bundles with the same id wins depends on it.
    for (const auto& entrada : juce::RangedDirectoryIterator (pasta, false, "*", juce::File::findDirectories))
    {
        const auto sub = entrada.getFile();

        if (sub.hasFileExtension ("vst3"))
        {
            // A bundle is never searched inside, admitted or not.
            if (bundleAdmitido (sub, profundidade))
                achados.add (sub);
        }
        else
        {
            procurarEm (sub, profundidade + 1, achados);
        }
    }
}

PedalCatalog::PedalCatalog() = default;

juce::Array<juce::File> PedalCatalog::pastasPadrao()
{
   #if JUCE_MAC
    return { juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("Library/Audio/Plug-Ins/VST3"),
             juce::File ("/Library/Audio/Plug-Ins/VST3") };
   #else
    return { juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (".vst3"),
             juce::File ("/usr/local/lib/vst3"),
             juce::File ("/usr/lib/vst3") };
   #endif
}

void PedalCatalog::procurar() { procurarNasPastas (pastasPadrao()); }

void PedalCatalog::procurarNasPastas (const juce::Array<juce::File>& pastas, int linhas)
{
    pedais.clear();
    amps.clear();

    // One list for all folders, so the user's bundles come first.
    juce::Array<juce::File> bundles;
    for (const auto& pasta : pastas)
        procurarEm (pasta, 0, bundles);

    std::set<juce::String, OrdemBytes> ids;
    std::vector<PedalInfo> admitidos;
    std::vector<juce::File> arquivosDasFotos;

    for (const auto& bundle : bundles)
    {
        PedalInfo info;
        juce::File foto;
        if (! lerFichaSemFoto (bundle, info, foto) || info.id.isEmpty())
            continue;

        // The first bundle met with an id wins.
        if (! ids.insert (info.id).second)
            continue;

        admitidos.push_back (std::move (info));
        arquivosDasFotos.push_back (foto);
    }

    // Only the records kept have their pictures decoded, and all at once.
    auto fotos = obterFotos (arquivosDasFotos, linhas);

    for (size_t i = 0; i < admitidos.size(); ++i)
    {
        auto& info = admitidos[i];
        info.foto = fotos[i]->foto;
        info.cor = fotos[i]->cor;

        if (info.amp)
            amps.add (std::move (info));
        else
            pedais.add (std::move (info));
    }

    std::stable_sort (pedais.begin(), pedais.end(), vemAntes);
    std::stable_sort (amps.begin(), amps.end(), vemAntes);

    // The previous scan's pictures are let go only now, so a picture that
    // has not changed is found in the cache instead of decoded again.
    fotosEmUso = std::move (fotos);
}

const PedalInfo* PedalCatalog::porId (const juce::String& id) const
{
    for (auto& p : pedais)
        if (p.id == id)
            return &p;
    for (auto& a : amps)
        if (a.id == id)
            return &a;
    return nullptr;
}
