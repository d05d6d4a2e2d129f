/*
 * Links each parameter's plain values, its 0..1 values and its text through a single range. The
 * constructor normalises the default once and starts the parameter there; the two factories build
 * stepped parameters on it and then set the flags that report them as discrete or boolean. Both
 * text conversions pass through the plain value.
 */
#include "ParametroSonda.h"

ParametroSonda::ParametroSonda (const juce::String& id, const juce::String& nome, juce::NormalisableRange<float> f,
                                float padrao, const juce::String& rotulo, ParaTexto pt, DeTexto dt)
    : juce::RangedAudioParameter (juce::ParameterID { id, 1 }, nome,
                                  juce::AudioProcessorParameterWithIDAttributes().withLabel (rotulo)),
      faixa (f),
      padraoNormalizado (f.convertTo0to1 (padrao)),
      paraTexto (std::move (pt)),
      deTexto (std::move (dt)),
      normalizado (padraoNormalizado)
{
}

std::unique_ptr<ParametroSonda> ParametroSonda::escolha (const juce::String& id, const juce::String& nome,
                                                         const juce::StringArray& opcoes, int padrao)
{
    // Together with the second minimum below, this keeps the range from having zero length for an
    // empty or one-item list. Four options give plain values 0 to 3.
    const auto n = juce::jmax (1, opcoes.size());
    // Text that matches no option gives index -1, which is raised to 0, the first option.
    auto p = std::make_unique<ParametroSonda> (
        id, nome, juce::NormalisableRange<float> (0.0f, (float) juce::jmax (1, n - 1), 1.0f), (float) padrao,
        juce::String(),
        [opcoes] (float v) { return opcoes[juce::roundToInt (v)]; },
        [opcoes] (const juce::String& t) { return (float) juce::jmax (0, opcoes.indexOf (t.trim())); });
    p->discreto = true;
    return p;
}

std::unique_ptr<ParametroSonda> ParametroSonda::chave (const juce::String& id, const juce::String& nome, bool padrao)
{
    auto p = std::make_unique<ParametroSonda> (
        id, nome, juce::NormalisableRange<float> (0.0f, 1.0f, 1.0f), padrao ? 1.0f : 0.0f, juce::String(),
        [] (float v) { return juce::String (v >= 0.5f ? "1" : "0"); },
        [] (const juce::String& t) { return t.trim().getFloatValue() >= 0.5f ? 1.0f : 0.0f; });
    p->discreto = true;
    p->booleano = true;
    return p;
}

juce::String ParametroSonda::getText (float v, int tamanhoMaximo) const
{
    const auto plano = faixa.convertFrom0to1 (juce::jlimit (0.0f, 1.0f, v));
    const auto texto = paraTexto ? paraTexto (plano) : juce::String (plano, 1);
    return tamanhoMaximo > 0 ? texto.substring (0, tamanhoMaximo) : texto;
}

float ParametroSonda::getValueForText (const juce::String& texto) const
{
    // Leading number only, so "375.0 ms" reads as 375.
    const auto plano = deTexto ? deTexto (texto) : texto.trim().getFloatValue();
    // Snapping clamps first, so 50 typed on a range ending at 30 becomes 30 and returns 1.0.
    return faixa.convertTo0to1 (faixa.snapToLegalValue (plano));
}
