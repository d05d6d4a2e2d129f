#include "GatilhoMidi.h"

#include <juce_audio_basics/juce_audio_basics.h>

juce::String GatilhoMidi::texto() const
{
    // U+00B7 and U+2014, spelled as UTF-8 bytes so the text never depends on
    // how the compiler reads the source file.
    const auto separador = juce::String::fromUTF8 ("\xc2\xb7");
    const auto canalTexto = " " + separador + " canal " + juce::String (canal);

    switch (tipo)
    {
        case 1: return "CC " + juce::String (numero) + canalTexto;
        // Sharps, middle C in octave 3; empty outside 0..127.
        case 2: return "Nota " + juce::MidiMessage::getMidiNoteName (numero, true, true, 3) + canalTexto;
        // Players count programs from 1.
        case 3: return "PC " + juce::String ((juce::int64) numero + 1) + canalTexto;
        default: return juce::String::fromUTF8 ("\xe2\x80\x94");
    }
}
