/*
 * Turns an action id into display text by testing the fixed ids first and the two prefixes after
 * them; an unknown id comes back unchanged.
 */
#include "NomeAcaoMidi.h"

juce::String nomeAcaoMidi (const ZirvanoProcessor& proc, const juce::String& acao)
{
    if (acao == "preset:prox")
        return juce::String::fromUTF8 ("Próximo preset");
    if (acao == "preset:ant")
        return "Preset anterior";
    if (acao == "tap")
        return "Tap tempo";
    if (acao == "bypass")
        return "Bypass do board inteiro";
    if (acao == "amp:0")
        return proc.vagasAmp[1] != nullptr ? "Amplificador L (liga/desliga)" : "Amplificador (liga/desliga)";
    if (acao == "amp:1")
        return "Amplificador R (liga/desliga)";

    // The cut is at the first "=", so "preset:=a=b" still shows the full name a=b.
    if (acao.startsWith ("preset:="))
        return juce::String::fromUTF8 ("Abrir o preset “") + acao.fromFirstOccurrenceOf ("=", false, false)
               + juce::String::fromUTF8 ("”");

    if (acao.startsWith ("pedal:"))
    {
        const auto id = acao.fromFirstOccurrenceOf (":", false, false);
        const auto* info = proc.catalogo.porId (id);
        // A pedal missing from the catalogue is shown by its id.
        return (info != nullptr ? info->nome : id) + " (liga/desliga)";
    }

    return acao;
}
