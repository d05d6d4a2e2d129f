// Temporary bodies until the engine's remaining behaviours land.
#include "ZirvanoProcessor.h"

void ZirvanoProcessor::Despachante::timerCallback() {}
void ZirvanoProcessor::handleAsyncUpdate() { primeiraRestauracaoFeita = true; }
void ZirvanoProcessor::getStateInformation (juce::MemoryBlock&) {}
void ZirvanoProcessor::setStateInformation (const void*, int) {}
