#pragma once

// A processor whose catalogue holds the fixture pedals, prepared like a host
// would, with helpers to lay out a board directly and run audio through it.

#include "Hospedagem.h"
#include "ZirvanoProcessor.h"

#include <functional>
#include <vector>

namespace teste
{
struct ContaOuvinte : ZirvanoProcessor::Ouvinte
{
    void boardMudou() override { ++board; }
    void slotVaiSair (Slot* s) override { ++saidas; ultimoQueSai = s; }
    void midiMudou() override { ++midi; }
    int board = 0, saidas = 0, midi = 0;
    Slot* ultimoQueSai = nullptr;
};

class BoardDeTeste
{
public:
    explicit BoardDeTeste (int bloco = 512, double rate = 48000.0);
    ~BoardDeTeste();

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
    ContaOuvinte ouvinte;
};

juce::File pastaBons();
} // namespace teste
