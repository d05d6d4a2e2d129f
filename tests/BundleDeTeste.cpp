/*
 * Builds on disk the folder trees a catalogue scan reads as pedal bundles, each with a sheet and,
 * if asked for, an Info.plist. A test first takes an empty folder, then makes bundles inside it,
 * then adds pictures or raw bytes to the bundle folder it got back. The functions share no
 * variables: the tree on disk is the state they pass along, and the bundle's path ties the steps
 * together.
 */
#include "BundleDeTeste.h"

namespace teste
{
juce::String plistCom (const juce::String& identificador)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n<dict>\n"
           "  <key>CFBundleName</key>\n  <string>Pedal</string>\n"
           "  <key>CFBundleIdentifier</key>\n  <string>" + identificador + "</string>\n"
           "  <key>CFBundlePackageType</key>\n  <string>BNDL</string>\n"
           "</dict>\n</plist>\n";
}

juce::File criarBundle (const juce::File& pasta, const juce::String& caminho, const juce::String& ficha,
                        std::optional<juce::String> identificador)
{
    const auto bundle = pasta.getChildFile (caminho);
    const auto folha = pastaDaFicha (bundle);
    folha.createDirectory();
    folha.getChildFile ("ficha.json").replaceWithText (ficha);

    // Contents exists by now, created as a parent of the sheet folder. With nullopt no plist is
    // written, while an empty string still gives one, with an empty identifier.
    if (identificador.has_value())
        bundle.getChildFile ("Contents").getChildFile ("Info.plist").replaceWithText (plistCom (*identificador));

    return bundle;
}

juce::String fichaComId (const juce::String& id)
{
    return "{ \"id\": \"" + id + "\" }";
}

namespace
{
// Joined as text: getChildFile would take a name starting with "~" for a
// path in someone's home.
juce::File naPastaDaFicha (const juce::File& bundle, const juce::String& nome)
{
    return juce::File (pastaDaFicha (bundle).getFullPathName() + "/" + nome);
}
} // namespace

juce::File gravarPng (const juce::File& bundle, const juce::String& nome, const juce::Image& imagem)
{
    const auto arquivo = naPastaDaFicha (bundle, nome);
    arquivo.getParentDirectory().createDirectory();
    // A JUCE FileOutputStream opens an existing file at its end, so without the delete a second
    // picture would be appended to the first.
    arquivo.deleteFile();

    juce::FileOutputStream saida (arquivo);
    juce::PNGImageFormat().writeImageToStream (imagem, saida);
    return arquivo;
}

juce::File gravarBytes (const juce::File& bundle, const juce::String& nome, const void* dados, size_t tamanho)
{
    const auto arquivo = naPastaDaFicha (bundle, nome);
    arquivo.getParentDirectory().createDirectory();
    arquivo.replaceWithData (dados, tamanho);
    return arquivo;
}

juce::File pastaNova (const juce::String& nome)
{
    auto pasta = home().getChildFile (nome);
    // Anything left under this name by an earlier call would otherwise be scanned along with the
    // new bundles.
    pasta.deleteRecursively();
    pasta.createDirectory();
    return pasta;
}
} // namespace teste
