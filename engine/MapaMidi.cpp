#include "MapaMidi.h"

juce::File MapaMidi::arquivo()
{
    return juce::File::getSpecialLocation (juce::File::userMusicDirectory)
        .getChildFile ("Zirvano")
        .getChildFile ("midi.xml");
}

void MapaMidi::ler (const juce::File&) {}
void MapaMidi::salvar (const juce::File&) const {}

void MapaMidi::remover (const juce::String& acao)
{
    mapeamentos.erase (std::remove_if (mapeamentos.begin(), mapeamentos.end(),
                                       [&] (const MapeamentoMidi& m) { return m.acao == acao; }),
                       mapeamentos.end());
}
