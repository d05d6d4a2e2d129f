// Temporary bodies until the engine's remaining behaviours land.
#include "ZirvanoProcessor.h"

void ZirvanoProcessor::publicarGatilhos() {}
void ZirvanoProcessor::Despachante::timerCallback() {}

void ZirvanoProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    juce::ScopedNoDenormals semDenormais;
    midi.clear();
    // Channels past the inputs carry no input signal, so they are silenced. With 1 input and 2
    // buffer channels, only channel 1 is cleared.
    for (int c = getTotalNumInputChannels(); c < buffer.getNumChannels(); ++c)
        buffer.clear (c, 0, buffer.getNumSamples());
}
