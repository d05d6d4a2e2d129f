#pragma once

// A parameter that keeps its normalised value exactly as it was given, so a
// state saved and restored gives back the same bytes (the framework's own
// parameter classes store the denormalised value and may move it by an ulp).

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <functional>

class ParametroSonda : public juce::RangedAudioParameter
{
public:
    using ParaTexto = std::function<juce::String (float valor)>;
    using DeTexto = std::function<float (const juce::String& texto)>;

    // `paraTexto` and `deTexto` convert between the plain (denormalised)
    // value and its text; without them the value is written with one decimal.
    ParametroSonda (const juce::String& id, const juce::String& nome, juce::NormalisableRange<float> faixa,
                    float padrao, const juce::String& rotulo = {}, ParaTexto paraTexto = {}, DeTexto deTexto = {});

    // A choice among `opcoes`: plain values 0 .. n-1.
    static std::unique_ptr<ParametroSonda> escolha (const juce::String& id, const juce::String& nome,
                                                    const juce::StringArray& opcoes, int padrao);

    // Off or on: plain values 0 and 1.
    static std::unique_ptr<ParametroSonda> chave (const juce::String& id, const juce::String& nome, bool padrao);

    float get() const noexcept { return faixa.convertFrom0to1 (normalizado.load()); }
    int indice() const noexcept { return juce::roundToInt (get()); }

    const juce::NormalisableRange<float>& getNormalisableRange() const override { return faixa; }
    float getValue() const override { return normalizado.load(); }
    void setValue (float v) override { normalizado.store (juce::jlimit (0.0f, 1.0f, v)); }
    float getDefaultValue() const override { return padraoNormalizado; }
    juce::String getText (float normalizado, int tamanhoMaximo) const override;
    float getValueForText (const juce::String& texto) const override;
    bool isDiscrete() const override { return discreto; }
    bool isBoolean() const override { return booleano; }

private:
    juce::NormalisableRange<float> faixa;
    float padraoNormalizado;
    ParaTexto paraTexto;
    DeTexto deTexto;
    bool discreto = false;
    bool booleano = false;
    std::atomic<float> normalizado;
};
