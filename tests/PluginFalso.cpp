#include "PluginFalso.h"

namespace teste
{
ParametroGravador::ParametroGravador (const juce::String& id)
    : juce::AudioParameterFloat (juce::ParameterID { id, 1 }, id, juce::NormalisableRange<float> (0.0f, 10000.0f), 0.0f)
{
    addListener (this);
}

ParametroGravador::~ParametroGravador()
{
    removeListener (this);
}

float ParametroGravador::getValueForText (const juce::String& texto) const
{
    // Logged before the conversion, so the text is kept exactly as given; the list is mutable
    // because this method is const. "2500" returns 0.25.
    textos.add (texto);
    return convertTo0to1 (texto.getFloatValue());
}

PluginFalso::PluginFalso (juce::MemoryBlock estadoInicial)
    : estado (std::move (estadoInicial))
{
}

ParametroGravador& PluginFalso::novoParametro (const juce::String& id)
{
    auto parametro = std::make_unique<ParametroGravador> (id);
    auto& ref = *parametro;
    addHostedParameter (std::move (parametro));
    return ref;
}

std::unique_ptr<Slot> slotFalso (const juce::String& id, juce::MemoryBlock estado, PluginFalso** plugin, bool ligado)
{
    auto slot = slotSemPlugin (id, {}, ligado);
    auto falso = std::make_unique<PluginFalso> (std::move (estado));
    if (plugin != nullptr)
        *plugin = falso.get();
    // The caller's pointer is read before this move, which leaves falso null.
    slot->instancia = std::move (falso);
    return slot;
}

std::unique_ptr<Slot> slotSemPlugin (const juce::String& id, juce::MemoryBlock estado, bool ligado)
{
    auto slot = std::make_unique<Slot>();
    slot->id = id;
    slot->nome = id;
    slot->estado = std::move (estado);
    slot->ligado = ligado;
    return slot;
}

juce::MemoryBlock bytes (std::initializer_list<int> valores)
{
    juce::MemoryBlock b;
    for (auto v : valores)
    {
        const auto c = (juce::uint8) v;
        b.append (&c, 1);
    }
    return b;
}
} // namespace teste
