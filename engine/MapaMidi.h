#pragma once

#include "MapeamentoMidi.h"

// The MIDI bindings shared by every project of the user, kept in midi.xml.
struct MapaMidi
{
    std::vector<MapeamentoMidi> mapeamentos;
    bool pcTrocaPreset = true;
    int canalPC = 0;

    // <Music>/Zirvano/midi.xml
    static juce::File arquivo();

    // Replaces the bindings by those of the file; defaults when unreadable.
    void ler (const juce::File& f);
    void ler() { ler (arquivo()); }

    // Writes the whole map (temporary file, then rename); failures are ignored.
    void salvar (const juce::File& f) const;
    void salvar() const { salvar (arquivo()); }

    void remover (const juce::String& acao);
};
