// Preset files: the library folder, its natural order, and loading a board
// from one of them.

#include "ZirvanoProcessor.h"

#include "leitura/LeituraXml.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// No real preset comes near this; a bigger file is not read into memory
// (parsed, every tag costs a heap node far larger than its text).
constexpr juce::int64 tamanhoMaximoDePreset = 16 * 1024 * 1024;
} // namespace

juce::File ZirvanoProcessor::pastaPresets() const
{
    return juce::File::getSpecialLocation (juce::File::userMusicDirectory)
        .getChildFile ("Zirvano")
        .getChildFile ("Presets");
}

juce::Array<juce::File> ZirvanoProcessor::listaPresets() const
{
    const auto pasta = pastaPresets();
    if (! pasta.isDirectory())
        return {};

    auto arquivos = pasta.findChildFiles (juce::File::findFiles, false, "*.zirvano");

    // Names that differ only in letter case are distinct files here; the
    // byte order between them keeps the list the same from call to call.
    std::sort (arquivos.begin(), arquivos.end(), [] (const juce::File& a, const juce::File& b)
    {
        const auto nomeA = a.getFileNameWithoutExtension();
        const auto nomeB = b.getFileNameWithoutExtension();

        if (const int natural = nomeA.compareNatural (nomeB, false); natural != 0)
            return natural < 0;

        if (const int bytes = std::strcmp (nomeA.toRawUTF8(), nomeB.toRawUTF8()); bytes != 0)
            return bytes < 0;

        return std::strcmp (a.getFileName().toRawUTF8(), b.getFileName().toRawUTF8()) < 0;
    });

    return arquivos;
}

bool ZirvanoProcessor::carregarPreset (const juce::File& arquivo)
{
    const auto xml = lerXml (arquivo, tamanhoMaximoDePreset);
    if (xml == nullptr || ! xml->getTagName().equalsIgnoreCase ("Zirvano"))
        return false;

    const auto arvore = juce::ValueTree::fromXml (*xml);
    if (! arvore.isValid())
        return false;

    guardarBoardNaBiblioteca();
    aplicarEstado (arvore, false);

    // A preset carries the two gains, never the bypass or the input mode.
    for (const auto& param : arvore.getChildWithName ("PARAMS"))
    {
        const auto id = param.getProperty ("id").toString();
        if (id != "entrada" && id != "saida")
            continue;

        const auto dB = (float) (double) param.getProperty ("value");
        if (std::isnan (dB))
            continue;

        if (auto* p = parametros.getParameter (id))
            p->setValueNotifyingHost (p->convertTo0to1 (dB));
    }

    {
        const juce::ScopedLock sl (travaBoard);
        presetAtual = arquivo.getFileNameWithoutExtension();
        assinaturaSalva = assinaturaAtual();
        modificado = false;
    }

    avisar();
    return true;
}

ZirvanoProcessor::PassoDePreset ZirvanoProcessor::passoPreset (int direcao)
{
    PassoDePreset passo;
    const auto lista = listaPresets();
    const int n = lista.size();
    if (n == 0)
        return passo;

    const int d = direcao > 0 ? 1 : -1;

    // The last file of the current name; without one the step starts just
    // outside the list, so its first try is the first (or the last) file.
    int i = d > 0 ? -1 : n;
    for (int j = 0; j < n; ++j)
        if (lista[j].getFileNameWithoutExtension() == presetAtual)
            i = j;

    for (int tentativa = 0; tentativa < n; ++tentativa)
    {
        i = ((i + d) % n + n) % n;
        if (carregarPreset (lista[i]))
        {
            passo.carregado = lista[i];
            break;
        }
        passo.recusados.add (lista[i]);
    }
    return passo;
}

void ZirvanoProcessor::guardarBoardNaBiblioteca()
{
    const juce::ScopedLock sl (travaBoard);

    for (auto& s : cadeia)
        gaveta[s->id] = estadoAtual (*s);

    if (vagasAmp[0] != nullptr)
        gaveta[vagasAmp[0]->id] = estadoAtual (*vagasAmp[0]);

    if (vagasAmp[1] != nullptr)
        gaveta[vagasAmp[1]->id + "#2"] = estadoAtual (*vagasAmp[1]);
}
