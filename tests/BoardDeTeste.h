#pragma once

// A processor whose catalogue holds the fixture pedals, prepared like a host
// would, with helpers to lay out a board directly and run audio through it.

#include "ApoioBoard.h"
#include "Hospedagem.h"
#include "ZirvanoProcessor.h"

#include <functional>
#include <vector>

namespace teste
{
class BoardDeTeste
{
public:
    explicit BoardDeTeste (int bloco = 512, double rate = 48000.0);

    // Puts these pedals on the board, in order, switched on; `caminhos`
    // gives each one's path (missing entries: A).
    void montar (std::vector<juce::String> ids, std::vector<int> caminhos = {});

    // Puts an amplifier into a position.
    void amp (int posicao, const juce::String& id);

    void definir (const char* parametro, float valor);

    // Runs one host block of `n` samples; the input is given per channel.
    juce::AudioBuffer<float> rodar (int n, std::function<float (int canal, int i)> entrada,
                                    juce::MidiBuffer* midi = nullptr);

    Slot& slot (int i) { return *p.cadeia[(size_t) i]; }

    ZirvanoProcessor p;
    OuvinteContador ouvinte { p };
};

juce::File pastaBons();
} // namespace teste
