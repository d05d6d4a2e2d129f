#pragma once

#include "CacheDeFotos.h"
#include "leitura/OrdemBytes.h"
#include "PedalInfo.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <map>

// The installed pedals and amplifiers, found by walking the VST3 folders.
class PedalCatalog
{
public:
    PedalCatalog();

    // Rescans the standard VST3 folders and rebuilds both lists.
    void procurar();

    // Rescans the given folders, in order (the first one met wins an id).
    // Pictures are decoded by `linhas` threads, the calling one included
    // (0: one per core); the result does not depend on how many.
    void procurarNasPastas (const juce::Array<juce::File>& pastas, int linhas = 0);

    // First record with exactly this id, pedals first; null when none.
    const PedalInfo* porId(const juce::String& id) const;

    // The folders searched by procurar(), the user's own first.
    static juce::Array<juce::File> pastasPadrao();

    // The maker's bundle-identifier prefix, lower case, ending with a dot.
    static const char* const prefixoBundle;

    juce::Array<PedalInfo> pedais;
    juce::Array<PedalInfo> amps;
    juce::VST3PluginFormat formato;
    std::map<juce::String, juce::PluginDescription, OrdemBytes> descricoes;

private:
    // The records' pictures as the process-wide cache shares them: held
    // here so they stay shared while this catalogue lives.
    std::vector<FotoCompartilhada> fotosEmUso;
};

// Appends every admitted bundle under `pasta` (depth 0 for a searched folder).
void procurarEm(const juce::File& pasta, int profundidade, juce::Array<juce::File>& achados);
