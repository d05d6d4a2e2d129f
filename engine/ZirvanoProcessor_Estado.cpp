// The board state tree: building it, applying it, its signature, and the
// host state that wraps it.

#include "ZirvanoProcessor.h"

#include "leitura/EstadoBase64.h"
#include "leitura/LeituraXml.h"
#include "TravaBoardDoHost.h"

#include <algorithm>
#include <cmath>

namespace
{
const juce::Identifier tipoRaiz ("Zirvano");
const juce::Identifier tipoParams ("PARAMS");
const juce::Identifier tipoPedal ("Pedal");
const juce::Identifier tipoAmp ("Amp");
const juce::Identifier tipoGaveta ("Gaveta");

const juce::Identifier pVersao ("versao");
const juce::Identifier pPreset ("preset");
const juce::Identifier pModificado ("modificado");
const juce::Identifier pId ("id");
const juce::Identifier pNome ("nome");
const juce::Identifier pLigado ("ligado");
const juce::Identifier pCaminho ("caminho");
const juce::Identifier pEstado ("estado");
const juce::Identifier pVaga ("vaga");

// Stand-alone first start: what the restored state held goes into the
// drawer, and the app opens on an empty board.
juce::ValueTree tudoNaGaveta (const juce::ValueTree& arvore)
{
    juce::ValueTree nova (tipoRaiz);

    for (const auto& filho : arvore)
    {
        const bool pedal = filho.hasType (tipoPedal);
        const bool amp = filho.hasType (tipoAmp);

        if (pedal || amp || filho.hasType (tipoGaveta))
        {
            auto id = filho.getProperty (pId).toString();
            if (id.isEmpty())
                continue;

            if (amp && (int) filho.getProperty (pVaga, 0) > 0)
                id << "#2";

            juce::ValueTree gaveta (tipoGaveta);
            gaveta.setProperty (pId, id, nullptr);
            if (filho.hasProperty (pEstado))
                gaveta.setProperty (pEstado, filho.getProperty (pEstado), nullptr);
            nova.appendChild (gaveta, nullptr);
        }
        else
        {
            nova.appendChild (filho.createCopy(), nullptr);
        }
    }

    return nova;
}

// The parameter state to hand to the framework. It limits every value to
// its parameter's range, but a value that is not a number would pass through
// as one; such a value is replaced by the parameter's present one.
juce::ValueTree paramsSemNaN (const juce::ValueTree& params, juce::AudioProcessorValueTreeState& atuais)
{
    auto copia = params.createCopy();
    for (int i = copia.getNumChildren(); --i >= 0;)
    {
        auto param = copia.getChild (i);
        const auto& valor = param.getProperty ("value");
        if (valor.isVoid() || ! std::isnan ((double) valor))
            continue;

        if (auto* atual = atuais.getRawParameterValue (param.getProperty (pId).toString()))
            param.setProperty ("value", atual->load(), nullptr);
        else
            copia.removeChild (i, nullptr);
    }
    return copia;
}

// The framework's binary wrapper (magic number, byte count, text), unwrapped
// as its own reader does, but parsed through the guarded reader: the blob
// comes from a project file that may be damaged or hostile. A board tree has
// a few hundred elements; a text with more tags than this is not one, and
// would cost far more memory as parsed nodes than as text.
std::unique_ptr<juce::XmlElement> xmlDoBinario (const void* data, int sizeInBytes)
{
    constexpr juce::uint32 numeroMagico = 0x21324356;
    constexpr std::ptrdiff_t maximoDeTags = 1000000;

    if (data == nullptr || sizeInBytes <= 8 || juce::ByteOrder::littleEndianInt (data) != numeroMagico)
        return nullptr;

    const auto tamanho = (int) juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4));
    if (tamanho <= 0)
        return nullptr;

    const auto* texto = static_cast<const char*> (data) + 8;
    const auto bytes = juce::jmin (sizeInBytes - 8, tamanho);
    if (std::count (texto, texto + bytes, '<') > maximoDeTags)
        return nullptr;

    // The framework takes the bytes into a String unchecked; a lead byte
    // whose continuation bytes are missing is then walked past the end of
    // the text (and of the blob), so text that is not UTF-8 is refused.
    if (! juce::CharPointer_UTF8::isValidString (texto, bytes))
        return nullptr;

    return lerXml (juce::String::fromUTF8 (texto, bytes));
}
} // namespace

//==============================================================================
juce::ValueTree ZirvanoProcessor::montarArvore (bool completo)
{
    juce::ValueTree arvore (tipoRaiz);

    const TravaBoardDoHost trava (travaBoard);

    arvore.setProperty (pVersao, 3, nullptr);

    auto params = parametros.copyState();
    if (! completo)
    {
        for (int i = params.getNumChildren(); --i >= 0;)
        {
            const auto id = params.getChild (i).getProperty (pId).toString();
            if (id == "bypass" || id == "entrada_canais")
                params.removeChild (i, nullptr);
        }
    }
    arvore.appendChild (params, nullptr);

    auto filhoDoSlot = [this] (const juce::Identifier& tipo, Slot& s)
    {
        const auto blob = estadoAtual (s);

        juce::ValueTree filho (tipo);
        filho.setProperty (pId, s.id, nullptr);
        filho.setProperty (pNome, s.nome, nullptr);
        filho.setProperty (pLigado, s.ligado.load(), nullptr);
        if (s.caminho.load() != 0)
            filho.setProperty (pCaminho, s.caminho.load(), nullptr);
        filho.setProperty (pEstado, estadoParaTexto (blob), nullptr);
        return filho;
    };

    for (auto& s : cadeia)
        arvore.appendChild (filhoDoSlot (tipoPedal, *s), nullptr);

    for (int vaga = 0; vaga < 2; ++vaga)
    {
        if (auto& a = vagasAmp[(size_t) vaga])
        {
            auto filho = filhoDoSlot (tipoAmp, *a);
            filho.setProperty (pVaga, vaga, nullptr);
            arvore.appendChild (filho, nullptr);
        }
    }

    if (completo)
    {
        arvore.setProperty (pPreset, presetAtual, nullptr);

        for (auto& [chave, blob] : gaveta)
        {
            juce::ValueTree filho (tipoGaveta);
            filho.setProperty (pId, chave, nullptr);
            filho.setProperty (pEstado, estadoParaTexto (blob), nullptr);
            arvore.appendChild (filho, nullptr);
        }
    }

    return arvore;
}

void ZirvanoProcessor::aplicarEstado (const juce::ValueTree& arvore, bool limparGaveta)
{
    std::vector<std::unique_ptr<Slot>> velhos;
    std::array<std::unique_ptr<Slot>, 2> ampsVelhos;
    std::vector<std::unique_ptr<Slot>> ampsDeslocados;

    {
        const juce::ScopedLock sl (travaBoard);

        velhos = std::move (cadeia);
        cadeia.clear();
        ampsVelhos = std::move (vagasAmp);
        vagasAmp = {};

        if (limparGaveta)
            gaveta.clear();

        std::vector<std::unique_ptr<Slot>> nova;
        std::array<std::unique_ptr<Slot>, 2> novosAmps;

        // A slot that already runs this pedal keeps its plug-in instance
        // (not one that a preparation refused, which is on its way out).
        auto reaproveitar = [] (std::unique_ptr<Slot>& candidato, const juce::String& id)
        {
            return candidato != nullptr && candidato->id == id && candidato->instancia != nullptr
                && ! candidato->recusado();
        };

        auto criar = [this] (const juce::String& id, const juce::MemoryBlock& blob, bool ligado,
                             const juce::ValueTree& filho)
        {
            auto slot = novoSlot (id, &blob, ligado);
            if (slot->instancia == nullptr)
            {
                const auto nome = filho.getProperty (pNome).toString();
                slot->nome = nome.isNotEmpty() ? nome : id;
            }
            return slot;
        };

        auto darEstado = [this] (Slot& s, const juce::MemoryBlock& blob, bool ligado)
        {
            if (blob.getSize() > 0)
            {
                s.instancia->setStateInformation (blob.getData(), (int) blob.getSize());
                avisarRoteador (s); // the state may have been saved with the other layout
            }
            s.ligado = ligado;
        };

        for (const auto& filho : arvore)
        {
            const auto blob = estadoDoTexto (filho.getProperty (pEstado).toString());
            const auto id = filho.getProperty (pId).toString();
            const bool ligado = filho.getProperty (pLigado, false);

            if (id.isEmpty())
                continue;

            if (filho.hasType (tipoPedal))
            {
                if (const auto* info = catalogo.porId (id); info != nullptr && info->amp)
                {
                    // An amplifier does not go on the board; its settings
                    // are kept unless the drawer already knows better.
                    gaveta.emplace (id, blob);
                    continue;
                }

                std::unique_ptr<Slot> slot;
                for (auto it = velhos.begin(); it != velhos.end(); ++it)
                {
                    if (reaproveitar (*it, id))
                    {
                        slot = std::move (*it);
                        velhos.erase (it);
                        darEstado (*slot, blob, ligado);
                        break;
                    }
                }

                if (slot == nullptr)
                    slot = criar (id, blob, ligado, filho);

                slot->caminho = (int) filho.getProperty (pCaminho, 0) > 0 ? 1 : 0;

                nova.push_back (std::move (slot));
                gaveta.erase (id);
            }
            else if (filho.hasType (tipoAmp))
            {
                const int vaga = (int) filho.getProperty (pVaga, 0) > 0 ? 1 : 0;

                std::unique_ptr<Slot> slot;
                for (auto& velho : ampsVelhos)
                {
                    if (reaproveitar (velho, id))
                    {
                        slot = std::move (velho);
                        darEstado (*slot, blob, ligado);
                        break;
                    }
                }

                if (slot == nullptr)
                    slot = criar (id, blob, ligado, filho);

                if (novosAmps[(size_t) vaga] != nullptr)
                    ampsDeslocados.push_back (std::move (novosAmps[(size_t) vaga]));
                novosAmps[(size_t) vaga] = std::move (slot);

                gaveta.erase (vaga == 0 ? id : id + "#2");
            }
            else if (filho.hasType (tipoGaveta))
            {
                gaveta[id] = blob;
            }
        }

        cadeia = std::move (nova);
        vagasAmp = std::move (novosAmps);

        publicar();
    }

    for (auto& s : velhos)
        apagarSlot (std::move (s));
    for (auto& a : ampsVelhos)
        apagarSlot (std::move (a));
    for (auto& a : ampsDeslocados)
        apagarSlot (std::move (a));

    avisar();
}

juce::int64 ZirvanoProcessor::assinaturaAtual()
{
    const auto arvore = montarArvore (false);
    const auto xml = arvore.createXml();
    if (xml == nullptr)
        return 0;

    return xml->toString (juce::XmlElement::TextFormat()).hashCode64();
}

void ZirvanoProcessor::avisar()
{
    ouvintes.call ([] (Ouvinte& o) { o.boardMudou(); });
}

//==============================================================================
void ZirvanoProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    juce::ValueTree arvore;

    {
        // One hold of the lock: the board, the preset name and the flags are
        // read as one snapshot, even while the message thread edits.
        const TravaBoardDoHost trava (travaBoard);

        arvore = montarArvore (true);

        const bool mudou = presetAtual.isNotEmpty()
                           && (modificado || assinaturaAtual() != assinaturaSalva);
        arvore.setProperty (pModificado, mudou, nullptr);
    }

    if (const auto xml = arvore.createXml())
        copyXmlToBinary (*xml, destData);
}

void ZirvanoProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    const auto xml = xmlDoBinario (data, sizeInBytes);
    if (xml == nullptr || ! xml->getTagName().equalsIgnoreCase (tipoRaiz.toString()))
        return;

    const auto arvore = juce::ValueTree::fromXml (*xml);
    if (! arvore.isValid())
        return;

    const auto params = arvore.getChildWithName (tipoParams);
    if (params.isValid())
        parametros.replaceState (paramsSemNaN (params, parametros));

    {
        const juce::ScopedLock sl (travaPendente);
        estadoPendente = arvore;
        comecarRestauracao();
    }

    if (juce::MessageManager::existsAndIsCurrentThread())
    {
        cancelPendingUpdate();
        handleAsyncUpdate();
    }
    else
    {
        triggerAsyncUpdate();
    }
}

void ZirvanoProcessor::aplicarEstadoPendente()
{
    // A restore that the host handed over from another thread waits for the
    // message loop; whoever is about to read the board takes it now.
    handleUpdateNowIfNeeded();
}

void ZirvanoProcessor::handleAsyncUpdate()
{
    juce::ValueTree arvore;
    {
        const juce::ScopedLock sl (travaPendente);
        std::swap (arvore, estadoPendente);
        if (! arvore.isValid())
            terminarRestauracao (false);
    }

    if (! arvore.isValid())
    {
        primeiraRestauracaoFeita = true;
        return;
    }

    if (! primeiraRestauracaoFeita && rodandoNoApp())
        arvore = tudoNaGaveta (arvore);

    aplicarEstado (arvore, true);

    {
        const juce::ScopedLock sl (travaBoard);
        presetAtual = arvore.getProperty (pPreset).toString();
        assinaturaSalva = assinaturaAtual();
        modificado = arvore.getProperty (pModificado, false);
    }

    terminarRestauracao (true);
    avisar();
    primeiraRestauracaoFeita = true;
}
