#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <memory>

// One hosted pedal or amplifier, with everything the audio thread needs to
// run it. Owned by the processor; screens and the audio snapshot hold plain
// pointers.
struct Slot
{
    juce::String id;
    juce::String nome;
    std::unique_ptr<juce::AudioPluginInstance> instancia;
    juce::MemoryBlock estado;
    std::atomic<bool> ligado { false };
    juce::String erro;
    bool estereo = false;
    bool midi = false;
    int roteamento = 0; // 0 ordinary, 1 splitter, 2 merger
    std::atomic<int> caminho { 0 }; // 0 = A, 1 = B
    bool busesOk = false;
    std::atomic<int> atrasoA { 0 };
    std::atomic<int> atrasoB { 0 };
    juce::AudioBuffer<float> linhaA;
    juce::AudioBuffer<float> linhaB;
    int posLinha = 0;
    float ganho = 0.0f;
    int latencia = 0;
    int numEntradas = 2;
    int numSaidas = 2;
    juce::AudioBuffer<float> trabalho;
    juce::MidiBuffer midiSlot;
    juce::AudioBuffer<float> atrasoSeco;
    int posSeco = 0;

    // The latency, in samples, for which a preparation refused the
    // instance; 0 while it was not refused. Set by the preparing thread
    // (perhaps the host's own); from then on the audio thread leaves the
    // slot alone and no preparation touches the instance, until the message
    // thread takes it out of the slot (ZirvanoProcessor::largarRecusadas).
    std::atomic<int> latenciaRecusada { 0 };

    bool recusado() const noexcept { return latenciaRecusada.load() > 0; }
};

// A hosted parameter found by its id text, or by the decimal text of the
// 31-bit string hash of that text (the id a JUCE-built VST3 reports).
juce::AudioProcessorParameter* parametroPorId (juce::AudioPluginInstance& instancia, const juce::String& id);

// The decimal text of the 31-bit masked 32-bit string hash of `id`.
juce::String textoHashId (const juce::String& id);
