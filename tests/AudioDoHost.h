#pragma once

// The audio thread of a host that plays a hosted plug-in: stereo blocks of
// 512 samples of a sine, one every 2 ms, each carrying the next MIDI message
// the test queued (one a block, as a controller sends them), until stopped.

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <cmath>
#include <mutex>
#include <thread>
#include <vector>

namespace teste
{
class AudioDoHost
{
public:
    explicit AudioDoHost (juce::AudioProcessor& p)
        : thread ([this, &p] { rodar (p); })
    {
    }

    ~AudioDoHost() { parar(); }

    void enviar (const juce::MidiMessage& m)
    {
        const std::lock_guard<std::mutex> l (trava);
        fila.push_back (m);
    }

    void parar()
    {
        fim = true;
        if (thread.joinable())
            thread.join();
    }

    std::atomic<int> blocos { 0 };
    std::atomic<int> ruins { 0 }; // blocks with a sample that is not finite

private:
    void rodar (juce::AudioProcessor& p)
    {
        juce::AudioBuffer<float> b (2, 512);
        juce::MidiBuffer midi;
        midi.ensureSize (256);
        for (int bloco = 0; ! fim; ++bloco)
        {
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < 512; ++i)
                    b.setSample (c, i, 0.3f * std::sin (0.013f * (float) (i + 512 * bloco) + (float) c));
            midi.clear();
            {
                const std::lock_guard<std::mutex> l (trava);
                if (! fila.empty())
                {
                    midi.addEvent (fila.front(), 0);
                    fila.erase (fila.begin());
                }
            }
            p.processBlock (b, midi);
            if (! finito (b))
                ++ruins;
            ++blocos;
            std::this_thread::sleep_for (std::chrono::milliseconds (2));
        }
    }

    static bool finito (const juce::AudioBuffer<float>& b)
    {
        for (int c = 0; c < b.getNumChannels(); ++c)
            for (int i = 0; i < b.getNumSamples(); ++i)
                if (! std::isfinite (b.getSample (c, i)))
                    return false;
        return true;
    }

    std::mutex trava;
    std::vector<juce::MidiMessage> fila;
    std::atomic<bool> fim { false };
    std::thread thread; // last: it starts once everything above is made
};
} // namespace teste
