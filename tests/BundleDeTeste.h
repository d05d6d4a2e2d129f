#pragma once

// Pedal bundles made of plain files, enough for the catalogue: a ".vst3"
// folder with Contents/Info.plist and Contents/Resources/pedalboard/ficha.json.
// No plug-in binary: nothing here is ever loaded.

#include "Ambiente.h"
#include "PedalInfo.h"

#include <optional>

namespace teste
{
// An Info.plist whose bundle identifier is `identificador`, as written.
juce::String plistCom (const juce::String& identificador);

// Makes `pasta`/`caminho` (relative, ending in the bundle's folder name)
// with the sheet text and, unless `identificador` is nullopt, an Info.plist
// holding it. Returns the bundle folder.
juce::File criarBundle (const juce::File& pasta, const juce::String& caminho, const juce::String& ficha,
                        std::optional<juce::String> identificador = juce::String ("com.zirvano.teste"));

// A sheet holding just this id.
juce::String fichaComId (const juce::String& id);

// Writes `imagem` as PNG into the bundle's sheet folder under `nome`.
juce::File gravarPng (const juce::File& bundle, const juce::String& nome, const juce::Image& imagem);

// Writes raw bytes into the bundle's sheet folder under `nome`.
juce::File gravarBytes (const juce::File& bundle, const juce::String& nome, const void* dados, size_t tamanho);

// A fresh folder under the temporary home, for one test's tree.
juce::File pastaNova (const juce::String& nome);
} // namespace teste
