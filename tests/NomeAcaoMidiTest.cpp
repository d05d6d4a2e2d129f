// The names players read for MIDI action ids, over the fixture catalogue.

#include "BoardDeTeste.h"
#include "NomeAcaoMidi.h"
#include "PluginFalso.h"

#include <gtest/gtest.h>

// Runs a table of action ids through nomeAcaoMidi on one processor and compares the resulting text
// exactly. The catalogue is filled from the fixture folder first, because the pedal names come
// from it. The second amplifier slot is the one piece of state that changes between cases: "amp:0"
// gains an "L" when that slot is filled. Ids that match no known form, such as "amp:2", "Tap" or
// the empty string, come back unchanged.
TEST (NomeAcaoMidi, TodosOsTiposDeAcao)
{
    ZirvanoProcessor p;
    p.catalogo.procurarNasPastas ({ teste::pastaBons() });
    // Stops here if the scan did not find the fixtures, since the pedal cases below would then
    // fail for that reason alone.
    ASSERT_NE (p.catalogo.porId ("latencia300"), nullptr);

    // Accented and curly-quoted text goes through fromUTF8, because juce::String's plain const
    // char* constructor expects ASCII.
    auto u = [] (const char* t) { return juce::String::fromUTF8 (t); };
    struct Caso { juce::String acao; bool doisAmps; juce::String nome; };
    const Caso casos[] = {
        { "preset:prox", false, u ("Próximo preset") },
        { "preset:ant", false, "Preset anterior" },
        { "tap", false, "Tap tempo" },
        { "bypass", false, "Bypass do board inteiro" },
        { "amp:0", false, "Amplificador (liga/desliga)" },
        { "amp:0", true, "Amplificador L (liga/desliga)" },
        { "amp:1", false, "Amplificador R (liga/desliga)" },
        { "amp:1", true, "Amplificador R (liga/desliga)" },
        { "amp:2", false, "amp:2" },
        { "preset:=Show", false, u ("Abrir o preset “Show”") },
        { "preset:=a=b", false, u ("Abrir o preset “a=b”") },          // after the first "="
        { "preset:=", false, u ("Abrir o preset “”") },
        { u ("preset:=Ação 2"), false, u ("Abrir o preset “Ação 2”") },
        { "pedal:latencia300", false, u ("Latência 300 (liga/desliga)") },
        { "pedal:amp-a", false, "Amp A (liga/desliga)" },               // the catalogue's amplifiers too
        { "pedal:sumido", false, "sumido (liga/desliga)" },             // not in the catalogue: its id
        { "pedal:a:b", false, "a:b (liga/desliga)" },                   // after the first ":"
        { "pedal:", false, " (liga/desliga)" },
        { "PEDAL:mono", false, "PEDAL:mono" },                          // prefixes are case-sensitive
        { "Tap", false, "Tap" },
        { "preset:proxx", false, "preset:proxx" },
        { "", false, "" },
    };

    for (auto& c : casos)
    {
        // Set again for each case, so no case depends on the one before it.
        p.vagasAmp[1] = c.doisAmps ? teste::slotSemPlugin ("amp-b") : nullptr;
        EXPECT_EQ (nomeAcaoMidi (p, c.acao), c.nome) << c.acao << (c.doisAmps ? " (two amplifiers)" : "");
    }
    p.vagasAmp[1] = nullptr;
}
