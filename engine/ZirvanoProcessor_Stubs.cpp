// Temporary bodies until the engine's remaining behaviours land.
#include "ZirvanoProcessor.h"

void ZirvanoProcessor::handleAsyncUpdate() { primeiraRestauracaoFeita = true; }
void ZirvanoProcessor::getStateInformation (juce::MemoryBlock&) {}
void ZirvanoProcessor::setStateInformation (const void*, int) {}
void ZirvanoProcessor::avisar() { ouvintes.call ([] (Ouvinte& o) { o.boardMudou(); }); }
void ZirvanoProcessor::tap (double) {}
juce::Array<juce::File> ZirvanoProcessor::listaPresets() const { return {}; }
bool ZirvanoProcessor::carregarPreset (const juce::File&) { return false; }
