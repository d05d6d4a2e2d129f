// Tap tempo: taps become a period, written into the board pedals that name
// a tap parameter in their sheet.

#include "ZirvanoProcessor.h"

#include <cmath>
#include <limits>

namespace
{
// The factor that the pedal's subdivision parameter selects: its normalised
// value spread over the list, rounded half to even as the pedals expect.
float fatorDaDivisao (juce::AudioPluginInstance& instancia, const TapInfo& tap)
{
    if (tap.divisao.isEmpty() || tap.fatores.isEmpty())
        return 1.0f;

    auto* divisao = parametroPorId (instancia, tap.divisao);
    if (divisao == nullptr)
        return 1.0f;

    const int n = tap.fatores.size();
    const float posicao = divisao->getValue() * (float) (n - 1);
    if (! std::isfinite (posicao))
        return tap.fatores.getFirst();

    const float arredondada = std::nearbyint (juce::jlimit (0.0f, (float) (n - 1), posicao));
    return tap.fatores[juce::jlimit (0, n - 1, (int) arredondada)];
}
} // namespace

void ZirvanoProcessor::tap (double ms)
{
    if (ms < 0.0)
        ms = juce::Time::getMillisecondCounterHiRes();

    if (numTaps > 0 && ms - temposTap[(size_t) ((numTaps - 1) % 4)] > 3000.0)
        numTaps = 0;

    if (numTaps == 0)
    {
        temposTap[0] = ms;
        numTaps = 1;
    }
    else
    {
        // Only the count modulo 4 matters past the fourth tap; keep it far
        // from overflowing however long a controller keeps tapping.
        if (numTaps > std::numeric_limits<int>::max() - 8)
            numTaps = 4 + numTaps % 4;

        temposTap[(size_t) (numTaps % 4)] = ms;
        ++numTaps;

        const int k = juce::jmin (numTaps, 4);
        tapMs = (float) ((ms - temposTap[(size_t) ((numTaps - k) % 4)]) / (double) (k - 1));

        aplicarTap();
    }

    ouvintes.call ([] (Ouvinte& o) { o.midiMudou(); });
}

void ZirvanoProcessor::aplicarTap()
{
    if (! (tapMs > 0.0f))
        return;

    const juce::ScopedLock sl (travaBoard);

    for (auto& s : cadeia)
    {
        const auto* info = catalogo.porId (s->id);
        if (info == nullptr || s->instancia == nullptr || info->tap.parametro.isEmpty())
            continue;

        auto* parametro = parametroPorId (*s->instancia, info->tap.parametro);
        if (parametro == nullptr)
            continue;

        float v = fatorDaDivisao (*s->instancia, info->tap) * tapMs;
        if (! (v >= info->tap.min))
            v = info->tap.min;
        else
            v = juce::jmin (v, info->tap.max);

        // Each pedal turns milliseconds into its own parameter value.
        const auto valor = parametro->getValueForText (juce::String ((double) v, 1));

        parametro->beginChangeGesture();
        parametro->setValueNotifyingHost (valor);
        parametro->endChangeGesture();
    }
}
