/*
 * Builds on disk the home folder a test needs, stopping at the first failure and returning a
 * message with the path concerned. arrumarCasa wipes, links the pedals through instalarPedais,
 * then writes the Zirvano files, so a failure leaves the finished steps in place.
 */
#include "CasaDoHost.h"

#include "Ambiente.h"
#include "Hospedagem.h"

namespace teste
{
juce::File pastaZirvano() { return home().getChildFile ("Music").getChildFile ("Zirvano"); }

juce::String instalarPedais (const juce::StringArray& nomes)
{
    const auto vst3 = home().getChildFile (".vst3");
    if (! vst3.createDirectory())
        return "cannot create " + vst3.getFullPathName();

    for (auto& nome : nomes)
    {
        const auto bundle = pastaPedais().getChildFile ("bons").getChildFile (nome + ".vst3");
        // The folder is checked first because a symbolic link to a missing target can be created
        // without any error.
        if (! bundle.isDirectory() || ! bundle.createSymbolicLink (vst3.getChildFile (bundle.getFileName()), true))
            return "cannot install " + bundle.getFullPathName();
    }
    return {};
}

juce::String arrumarCasa (const Casa& casa)
{
    // Links are not followed here, so the fixture bundles behind them survive.
    home().getChildFile (".vst3").deleteRecursively();
    pastaZirvano().deleteRecursively();

    if (const auto erro = instalarPedais (casa.pedais); erro.isNotEmpty())
        return erro;

    // Also recreates the parent folder, which midi.xml needs.
    const auto presets = pastaZirvano().getChildFile ("Presets");
    if (! presets.createDirectory())
        return "cannot create " + presets.getFullPathName();

    const auto midi = pastaZirvano().getChildFile ("midi.xml");
    if (casa.mapaMidi.isNotEmpty() && ! midi.replaceWithText (casa.mapaMidi))
        return "cannot write " + midi.getFullPathName();

    for (auto& [nome, texto] : casa.presets)
    {
        const auto f = presets.getChildFile (nome + ".zirvano");
        if (! f.replaceWithText (texto))
            return "cannot write " + f.getFullPathName();
    }
    return {};
}
} // namespace teste
