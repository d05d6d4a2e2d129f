// The MIDI learn banner on its own: its layout, its title, and "Cancelar".

#include "ApoioEditor.h"
#include "AvisoMidi.h"
#include "BoardDeTeste.h"

#include <gtest/gtest.h>

TEST (AvisoMidi, DisposicaoETitulo)
{
    teste::BoardDeTeste b;
    AvisoMidi aviso (b.p);
    aviso.setSize (680, 48);
    EXPECT_EQ (aviso.botaoCancelar.getBounds(), juce::Rectangle<int> (588, 6, 84, 36));
    aviso.setSize (60, 10);
    EXPECT_EQ (aviso.botaoCancelar.getBounds(), juce::Rectangle<int> (8, 6, 44, 0));

    b.p.aprenderMidi ("pedal:latencia300");
    EXPECT_EQ (aviso.titulo(), juce::String::fromUTF8 ("APRENDENDO MIDI:  Latência 300 (liga/desliga)"));
    b.p.aprenderMidi ("tap");
    EXPECT_EQ (aviso.titulo(), "APRENDENDO MIDI:  Tap tempo");
}

// "Cancelar" ends the learn: nothing is bound and the MIDI pedals get
// controller messages again.
TEST (AvisoMidi, CancelarTerminaOAprendizado)
{
    teste::BoardDeTeste b;
    auto& p = b.p;
    AvisoMidi aviso (p);
    aviso.setSize (680, 48);
    const auto cc = juce::MidiMessage::controllerEvent (1, 30, 100);

    p.aprenderMidi ("pedal:mono");
    teste::tocarMidi (p, {});
    juce::MidiBuffer midi;
    midi.addEvent (cc, 0);
    juce::AudioBuffer<float> buffer (2, 512);
    p.processBlock (buffer, midi);
    EXPECT_EQ (p.midiFiltrado.getNumEvents(), 0); // withheld while learning
    p.aprenderMidi ("pedal:mono");                // the press above is not learned here

    teste::clicar (aviso.botaoCancelar);
    EXPECT_TRUE (p.aprendendo.isEmpty());

    midi.clear();
    midi.addEvent (cc, 0);
    p.processBlock (buffer, midi);
    EXPECT_EQ (p.midiFiltrado.getNumEvents(), 1);
    p.despachante.timerCallback();
    EXPECT_TRUE (p.mapaMidi.mapeamentos.empty());
}
