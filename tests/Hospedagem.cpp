/*
 * Creates hosted plug-in instances and converts between the state blob a VST3 host saves and the
 * plug-in's own XML inside it. estadoDoComponente unwraps a blob and estadoDeHost wraps one; the
 * board and probe readers take the unwrapped XML and accept it only under their own root tag.
 */
#include "Hospedagem.h"

namespace teste
{
Hospedado carregarVst3 (const juce::File& bundle, double sampleRate, int blockSize)
{
    Hospedado h;
    juce::VST3PluginFormat formato;
    juce::OwnedArray<juce::PluginDescription> tipos;
    formato.findAllTypesForFile (tipos, bundle.getFullPathName());
    if (tipos.isEmpty())
    {
        h.erro = "no plug-in type in " + bundle.getFullPathName();
        return h;
    }
    // Only the first type is used. On failure instancia stays null and JUCE puts the reason in
    // erro.
    h.instancia = formato.createInstanceFromDescription (*tipos[0], sampleRate, blockSize, h.erro);
    return h;
}

juce::AudioProcessorParameter* parametroPorNome (juce::AudioProcessor& p, const juce::String& nome)
{
    // The generous length limit keeps long names from being cut before the comparison. With
    // duplicate names the first parameter wins.
    for (auto* param : p.getParameters())
        if (param->getName (1000) == nome)
            return param;
    return nullptr;
}
juce::File pastaPedais() { return juce::File (ZIRVANO_PEDAIS_DIR); }
juce::File pastaAmostras() { return juce::File (ZIRVANO_AMOSTRAS_DIR); }

std::unique_ptr<juce::XmlElement> estadoDoComponente (const juce::MemoryBlock& estadoDoHost)
{
    // There are three layers to peel: binary XML, base64 text, then binary XML again. A layer that
    // does not decode ends in a null result.
    const auto host = juce::AudioProcessor::getXmlFromBinary (estadoDoHost.getData(), (int) estadoDoHost.getSize());
    if (host == nullptr)
        return {};
    auto* componente = host->getChildByName ("IComponent");
    if (componente == nullptr)
        return {};
    juce::MemoryBlock bruto;
    if (! bruto.fromBase64Encoding (componente->getAllSubText()))
        return {};
    // The wrapper appends its own private data after the plug-in's blob; the
    // binary-XML reader stops at the byte count the blob declares.
    return juce::AudioProcessor::getXmlFromBinary (bruto.getData(), (int) bruto.getSize());
}

juce::MemoryBlock estadoDeHost (const juce::XmlElement& estadoDoComponente)
{
    juce::MemoryBlock componente;
    juce::AudioProcessor::copyXmlToBinary (estadoDoComponente, componente);

    juce::XmlElement host ("VST3PluginState");
    // JUCE's base64 text begins with the byte count, which fromBase64Encoding needs, so both
    // directions must use the MemoryBlock methods. Only component state is written, with no
    // controller entry.
    host.createNewChildElement ("IComponent")->addTextElement (componente.toBase64Encoding());

    juce::MemoryBlock blob;
    juce::AudioProcessor::copyXmlToBinary (host, blob);
    return blob;
}

std::unique_ptr<juce::XmlElement> arvoreDoZirvano (juce::AudioProcessor& hospedado)
{
    juce::MemoryBlock estado;
    hospedado.getStateInformation (estado);
    auto arvore = estadoDoComponente (estado);
    if (arvore == nullptr || ! arvore->hasTagName ("Zirvano"))
        return {};
    return arvore;
}

std::unique_ptr<juce::XmlElement> estadoSonda (const juce::MemoryBlock& estadoDoHost)
{
    auto sonda = estadoDoComponente (estadoDoHost);
    if (sonda == nullptr || ! sonda->hasTagName ("SONDA"))
        return {};
    return sonda;
}

std::unique_ptr<juce::XmlElement> estadoSonda (juce::AudioProcessor& hospedado)
{
    juce::MemoryBlock estado;
    hospedado.getStateInformation (estado);
    return estadoSonda (estado);
}
} // namespace teste
