// The host's audio callback: input mode and gain, the chain with its
// parallel paths, the amplifiers, the output gain and the meters.

#include "ZirvanoProcessor.h"
#include "Rampa.h"

namespace
{
// Raises a meter to `pico` when it is higher; the editor takes and resets
// it with an exchange of its own.
void subirPico (std::atomic<float>& medidor, float pico) noexcept
{
    medidor.exchange (juce::jmax (pico, medidor.load()));
}

// Folds path B into A in place, leaving B as it was. It takes the mean rather than the sum, so two
// identical paths come back at their own level: 0.4 and 0.4 give 0.4, not 0.8.
void mediaDosCaminhos (juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b, int m) noexcept
{
    for (int c = 0; c < 2; ++c)
    {
        auto* x = a.getWritePointer (c);
        auto* y = b.getReadPointer (c);
        for (int i = 0; i < m; ++i)
            x[i] = (x[i] + y[i]) * 0.5f;
    }
}

void copiarCaminho (juce::AudioBuffer<float>& destino, const juce::AudioBuffer<float>& origem, int m) noexcept
{
    for (int c = 0; c < 2; ++c)
        destino.copyFrom (c, 0, origem, c, 0, m);
}
} // namespace

// Works in place on the host's buffer: each chunk is read into `bufA`, run through the chain and
// the amplifiers there, and written back over the same samples, so later chunks still hold
// untouched input when their turn comes.
void ZirvanoProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    const juce::ScopedNoDenormals semDenormais;

    const int n = buffer.getNumSamples();
    const int ins = getTotalNumInputChannels();
    const int outs = getTotalNumOutputChannels();

    enfileirarMidi (midi, n);
    filtrarMidi (midi);

    // Checked only after the two MIDI calls, so a block without audio still hands its events on.
    // An empty `bufA` would leave the stages below nowhere to work.
    if (n == 0 || outs == 0 || bufA.getNumSamples() == 0)
        return;

    // `estagioEntrada` reads at least channel 0, so with no inputs the answer is silence.
    if (ins == 0)
    {
        buffer.clear();
        return;
    }

    ganhoEntrada.setTargetValue (linear (valorEntrada->load()));
    ganhoSaida.setTargetValue (linear (valorSaida->load()));

    const bool bypass = valorBypass->load() > 0.5f;
    // The audio thread never waits for this lock. When another thread holds it, the block skips
    // the pedals and amplifiers exactly as in bypass, while both gains and both meters keep
    // running.
    const bool entrou = travaAudio.tryEnter();
    const bool cadeiaAtiva = entrou && ! bypass;

    // A host block may be longer than `blockSize`, so it is cut into chunks: 1200 samples at a
    // block size of 512 run as 512, 512 and 176.
    for (int o = 0; o < n; o += blockSize)
    {
        const int m = juce::jmin (n - o, blockSize);

        estagioEntrada (buffer, ins, o, m);

        if (cadeiaAtiva)
        {
            // Keeps the events of this chunk and makes their positions relative to its start: an
            // event at sample 600 in the chunk starting at 512 lands at 88.
            midiBloco.clear();
            for (const auto meta : midiFiltrado)
                if (meta.samplePosition >= o && meta.samplePosition < o + m)
                    midiBloco.addEvent (meta.data, meta.numBytes, meta.samplePosition - o);

            percorrerCadeia (m);
            rodarAmps (m);
        }

        estagioSaida (buffer, outs, o, m);
    }

    // Only the first two channels are written above; whatever else the shared buffer carries would
    // otherwise go out as it came in.
    for (int c = 2; c < buffer.getNumChannels(); ++c)
        buffer.clear (c, 0, n);

    if (entrou)
        travaAudio.exit();
}

// Fills both sides of `bufA` whatever the input count. A single input is read as both `in1` and
// `in2`, so every mode still yields a signal. Mode 0 sums two inputs, 2 puts the second on both
// sides, 3 keeps them as left and right, and the rest put the first on both sides.
void ZirvanoProcessor::estagioEntrada (const juce::AudioBuffer<float>& buffer, int ins, int o, int m)
{
    const int modo = (int) valorCanais->load();
    const float* in1 = buffer.getReadPointer (0, o);
    const float* in2 = buffer.getReadPointer (ins == 1 ? 0 : 1, o);
    float* l = bufA.getWritePointer (0);
    float* r = bufA.getWritePointer (1);

    if (modo == 0 && ins >= 2)
    {
        // Normalised sum: one input alone passes at unity, the same signal
        // on both is averaged; the factor glides with a 20 ms time constant.
        double e1 = 0.0, e2 = 0.0;
        for (int i = 0; i < m; ++i)
        {
            e1 += (double) (in1[i] * in1[i]);
            e2 += (double) (in2[i] * in2[i]);
        }
        const double hi = juce::jmax (e1, e2);
        const double lo = juce::jmin (e1, e2);

        const float antigo = coefSoma;
        float novo = antigo;
        // Below a mean energy of 1e-10 per sample the ratio of the inputs means nothing, and in
        // full silence it would be 0/0, so the factor holds its last value.
        if (hi > m * 1e-10)
        {
            // With one input silent the target is 1. With equal levels it is 0.5, which halves the
            // doubled sum. With one at half the other's amplitude it is 1/1.5, so in-phase signals
            // of 1 and 0.5 add up to 1 again.
            const double alvo = 1.0 / (1.0 + std::sqrt (lo / hi));
            // The step depends on the chunk length, so the glide keeps its speed at any block
            // size: at 48 kHz, 512 samples cover about 41% of the distance to the target.
            const double a = std::exp (-m / (0.02 * sampleRate));
            novo = (float) (antigo + (alvo - antigo) * (1.0 - a));
            coefSoma = novo;
        }

        for (int i = 0; i < m; ++i)
        {
            // Interpolated from the old factor to the new one, and the next chunk starts from the
            // stored `coefSoma`, so there is no jump between chunks.
            const float c = antigo + (novo - antigo) * (float) i / (float) m;
            const float g = ganhoEntrada.getNextValue();
            l[i] = r[i] = c * (g * (in1[i] + in2[i]));
        }
    }
    else
    {
        const float* esquerda = modo == 2 ? in2 : in1;
        const float* direita = modo == 3 ? in2 : esquerda;
        // A moving gain must advance once per sample and serve both sides with the same value; a
        // settled one equals its target and allows the vector copy.
        if (ganhoEntrada.isSmoothing())
        {
            for (int i = 0; i < m; ++i)
            {
                const float g = ganhoEntrada.getNextValue();
                l[i] = esquerda[i] * g;
                r[i] = direita[i] * g;
            }
        }
        else
        {
            const float g = ganhoEntrada.getTargetValue();
            juce::FloatVectorOperations::copyWithMultiply (l, esquerda, g, m);
            juce::FloatVectorOperations::copyWithMultiply (r, direita, g, m);
        }
    }

    // Measured after the gain and the input mode, on what enters the chain.
    subirPico (picoEntrada, juce::jmax (bufA.getMagnitude (0, 0, m), bufA.getMagnitude (1, 0, m)));
}

// `dividido` tells whether `bufB` holds a live second path. A pedal's `caminho` counts only while
// it is true; outside a split every pedal runs on `bufA`, even one still marked 1.
void ZirvanoProcessor::percorrerCadeia (int m)
{
    bool dividido = false;

    for (auto* s : ordemAudio)
    {
        switch (s->roteamento)
        {
            case 1: rodarDivisor (*s, dividido, m); break;
            case 2: rodarJuncao (*s, dividido, m); break;
            default: processarSlot (*s, dividido && s->caminho.load() == 1 ? bufB : bufA, m); break;
        }
    }

    // A chain that ends while still split is folded here, because the amplifiers and the output
    // read only `bufA`.
    if (dividido)
        mediaDosCaminhos (bufA, bufB, m);
}

void ZirvanoProcessor::rodarDivisor (Slot& s, bool& dividido, int m)
{
    // A second splitter before any merger first joins the open paths, as there are only two
    // buffers.
    if (dividido)
        mediaDosCaminhos (bufA, bufB, m);

    // Done before the plug-in is considered: a splitter that is off or cannot run still leaves the
    // same signal on both paths, and the crossfade below uses these copies as its dry side.
    copiarCaminho (bufB, bufA, m);
    dividido = true;

    const float alvo = s.ligado.load() ? 1.0f : 0.0f;
    // A slot just switched off keeps running until its fade reaches 0; only then is the plug-in
    // skipped.
    if (s.recusado() || s.instancia == nullptr || s.trabalho.getNumSamples() < m || (s.ganho == 0.0f && alvo == 0.0f))
        return;

    auto& t = s.trabalho;
    t.copyFrom (0, 0, bufA, 0, 0, m);
    t.copyFrom (1, 0, bufA, 1, 0, m);
    // The work buffer is reused, so the extra channels still hold an earlier block's output.
    for (int c = 2; c < t.getNumChannels(); ++c)
        t.clear (c, 0, m);

    s.midiSlot.clear(); // routers never get MIDI
    rodarPlugin (s, t.getArrayOfWritePointers(), t.getNumChannels(), m);

    // With its two output buses A and B each get a stereo pair; otherwise
    // output 0 feeds A and output 1 feeds B, each on both sides.
    const float* fonteAL = t.getReadPointer (0);
    const float* fonteAR = t.getReadPointer (s.busesOk ? 1 : 0);
    const float* fonteBL = t.getReadPointer (s.busesOk ? 2 : 1);
    const float* fonteBR = t.getReadPointer (s.busesOk ? 3 : 1);

    float* aL = bufA.getWritePointer (0);
    float* aR = bufA.getWritePointer (1);
    float* bL = bufB.getWritePointer (0);
    float* bR = bufB.getWritePointer (1);

    const float tamanho = passoCrossfade (sampleRate);
    float g = s.ganho;
    for (int i = 0; i < m; ++i)
    {
        // At g = 0 the dry signal stays, at 1 the plug-in replaces it; dry 0.4 and wet 0.8 at 0.25
        // give 0.5. The reached gain is kept in the slot so the fade carries on in the next chunk.
        g = passoRampa (g, alvo, tamanho);
        aL[i] += (fonteAL[i] - aL[i]) * g;
        aR[i] += (fonteAR[i] - aR[i]) * g;
        bL[i] += (fonteBL[i] - bL[i]) * g;
        bR[i] += (fonteBR[i] - bR[i]) * g;
    }
    s.ganho = g;
}

void ZirvanoProcessor::rodarJuncao (Slot& s, bool& dividido, int m)
{
    // A merger without a split before it gets the same signal on both paths, so the dry mean
    // equals the input.
    if (! dividido)
        copiarCaminho (bufB, bufA, m);

    float* aL = bufA.getWritePointer (0);
    float* aR = bufA.getWritePointer (1);
    float* bL = bufB.getWritePointer (0);
    float* bR = bufB.getWritePointer (1);

    // Delays each path so both arrive aligned; the write comes before the
    // read, so a delay of 0 passes the sample unchanged.
    const int atrasoA = s.atrasoA.load();
    const int atrasoB = s.atrasoB.load();
    if (s.linhaA.getNumSamples() == 8192 && s.linhaB.getNumSamples() == 8192 && (atrasoA > 0 || atrasoB > 0))
    {
        float* laL = s.linhaA.getWritePointer (0);
        float* laR = s.linhaA.getWritePointer (1);
        float* lbL = s.linhaB.getWritePointer (0);
        float* lbR = s.linhaB.getWritePointer (1);
        int pos = s.posLinha;
        for (int i = 0; i < m; ++i)
        {
            laL[pos] = aL[i];
            laR[pos] = aR[i];
            lbL[pos] = bL[i];
            lbR[pos] = bR[i];
            // The lines are rings of 8192, a power of two, so the mask wraps the index for delays
            // from 0 to 8191: position 3 with a delay of 10 reads (3 - 10 + 8192) & 8191 = 8185.
            const int ra = (pos - atrasoA + 8192) & 8191;
            const int rb = (pos - atrasoB + 8192) & 8191;
            aL[i] = laL[ra];
            aR[i] = laR[ra];
            bL[i] = lbL[rb];
            bR[i] = lbR[rb];
            pos = (pos + 1) & 8191;
        }
        s.posLinha = pos;
    }

    const float alvo = s.ligado.load() ? 1.0f : 0.0f;
    if (s.recusado() || s.instancia == nullptr || s.trabalho.getNumSamples() < m || (s.ganho == 0.0f && alvo == 0.0f))
    {
        // The delays have already run, so a merger that is off still averages aligned paths. The
        // zeroed gain makes the plug-in fade in from dry when it can run again.
        mediaDosCaminhos (bufA, bufB, m);
        s.ganho = 0.0f;
        dividido = false;
        return;
    }

    auto& t = s.trabalho;
    if (s.busesOk)
    {
        t.copyFrom (0, 0, bufA, 0, 0, m);
        t.copyFrom (1, 0, bufA, 1, 0, m);
        t.copyFrom (2, 0, bufB, 0, 0, m);
        t.copyFrom (3, 0, bufB, 1, 0, m);
        for (int c = 4; c < t.getNumChannels(); ++c)
            t.clear (c, 0, m);
    }
    else
    {
        // Without the two-bus layout each path is folded to mono: A on channel 0, B on channel 1.
        float* t0 = t.getWritePointer (0);
        float* t1 = t.getWritePointer (1);
        for (int i = 0; i < m; ++i)
        {
            t0[i] = (aL[i] + aR[i]) * 0.5f;
            t1[i] = (bL[i] + bR[i]) * 0.5f;
        }
        for (int c = 2; c < t.getNumChannels(); ++c)
            t.clear (c, 0, m);
    }

    s.midiSlot.clear(); // routers never get MIDI
    rodarPlugin (s, t.getArrayOfWritePointers(), t.getNumChannels(), m);

    const float* saida0 = t.getReadPointer (0);
    // A plug-in with a single output feeds both sides.
    const float* saida1 = t.getReadPointer (s.numSaidas >= 2 ? 1 : 0);

    const float tamanho = passoCrossfade (sampleRate);
    float g = s.ganho;
    for (int i = 0; i < m; ++i)
    {
        g = passoRampa (g, alvo, tamanho);
        // The same mean as the early exit above, so a finished fade passes over to it without a
        // step.
        const float secoL = (aL[i] + bL[i]) * 0.5f;
        const float secoR = (aR[i] + bR[i]) * 0.5f;
        aL[i] = secoL + (saida0[i] - secoL) * g;
        aR[i] = secoR + (saida1[i] - secoR) * g;
    }
    s.ganho = g;
    dividido = false;
}

void ZirvanoProcessor::rodarAmps (int m)
{
    auto* esquerdo = ampAudio[0];
    auto* direito = ampAudio[1];

    if (esquerdo != nullptr && direito != nullptr)
    {
        // Left amplifier fed with the left signal, right with the right.
        bufAmpR.copyFrom (0, 0, bufA, 1, 0, m);
        bufAmpR.copyFrom (1, 0, bufA, 1, 0, m);
        // Must follow the copies to `bufAmpR`: it overwrites the right signal in `bufA`.
        bufA.copyFrom (1, 0, bufA, 0, 0, m);
        processarSlot (*esquerdo, bufA, m);
        processarSlot (*direito, bufAmpR, m);
        // Each amplifier saw its signal on both sides; the left one's channel 0 and the right
        // one's channel 1 are kept.
        bufA.copyFrom (1, 0, bufAmpR, 1, 0, m);
    }
    else if (auto* unico = esquerdo != nullptr ? esquerdo : direito)
    {
        // A lone amplifier takes the whole stereo signal, whichever place it sits in.
        processarSlot (*unico, bufA, m);
    }
}

void ZirvanoProcessor::estagioSaida (juce::AudioBuffer<float>& buffer, int outs, int o, int m)
{
    const float* aL = bufA.getReadPointer (0);
    const float* aR = bufA.getReadPointer (1);
    float* out0 = buffer.getWritePointer (0, o);
    float* out1 = outs >= 2 && buffer.getNumChannels() >= 2 ? buffer.getWritePointer (1, o) : nullptr;

    if (! ganhoSaida.isSmoothing())
    {
        // A steady gain: the same arithmetic, a vector at a time. The gain
        // is never negative, so the peak of the scaled signal is the scaled
        // peak.
        const float g = ganhoSaida.getTargetValue();
        if (out1 != nullptr)
        {
            juce::FloatVectorOperations::copyWithMultiply (out0, aL, g, m);
            juce::FloatVectorOperations::copyWithMultiply (out1, aR, g, m);
        }
        else
        {
            // A mono output gets the mean of the sides. The meter still shows the louder side, so
            // 1 and -1 cancel in the output but read as a peak of 1.
            for (int i = 0; i < m; ++i)
                out0[i] = (aL[i] * g + aR[i] * g) * 0.5f;
        }
        subirPico (picoSaida, juce::jmax (bufA.getMagnitude (0, 0, m), bufA.getMagnitude (1, 0, m)) * g);
        return;
    }

    float pico = 0.0f;
    for (int i = 0; i < m; ++i)
    {
        const float g = ganhoSaida.getNextValue();
        const float l = aL[i] * g;
        const float r = aR[i] * g;
        pico = juce::jmax (pico, std::abs (l), std::abs (r));

        if (out1 != nullptr)
        {
            out0[i] = l;
            out1[i] = r;
        }
        else
        {
            out0[i] = (l + r) * 0.5f;
        }
    }

    subirPico (picoSaida, pico);
}
