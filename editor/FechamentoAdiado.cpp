#include "FechamentoAdiado.h"

void adiarFechamento (juce::Component& dono, juce::Component& janela,
                      std::function<juce::Component*()> aberta, std::function<void()> fechar)
{
    using Seguro = juce::Component::SafePointer<juce::Component>;

    juce::MessageManager::callAsync (
        [dono = Seguro (&dono), janela = Seguro (&janela), aberta = std::move (aberta), fechar = std::move (fechar)]
        {
            // The two callbacks belong to the editor: nothing runs once it
            // is gone. A window deleted meanwhile leaves its pointer empty,
            // even if a new one was made at the same address.
            if (dono == nullptr || janela == nullptr || aberta() != janela.getComponent())
                return;
            fechar();
        });
}
