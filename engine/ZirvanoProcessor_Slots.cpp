// Creating, preparing and disposing of the slots that host pedals.

#include "ZirvanoProcessor.h"

#include <algorithm>

namespace
{
// A pedal's dry path is delayed by its latency; a hosted plug-in reporting
// more than this is broken or hostile, and is refused instead of sizing a
// ring of gigabytes. Eight seconds at 192 kHz is far above any real pedal.
constexpr int latenciaMaxima = 8 * 192000;

// Whether the instance holds the run-loop object that the framework's VST3
// hosting shares on Linux (see ultimaSolta).
bool partilhaOLaco (const juce::AudioPluginInstance* instancia)
{
   #if JUCE_LINUX || JUCE_BSD
    return instancia != nullptr
        && instancia->getPluginDescription().pluginFormatName == juce::VST3PluginFormat::getFormatName();
   #else
    juce::ignoreUnused (instancia);
    return false;
   #endif
}

juce::AudioProcessor::BusesLayout layoutDe (int entradas, int saidas, int numBusEntrada = 1, int numBusSaida = 1)
{
    juce::AudioProcessor::BusesLayout l;
    auto conjunto = [] (int canais) { return canais == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo(); };
    for (int i = 0; i < numBusEntrada; ++i)
        l.inputBuses.add (conjunto (entradas));
    for (int i = 0; i < numBusSaida; ++i)
        l.outputBuses.add (conjunto (saidas));
    return l;
}

// Offers a layout; one with another number of buses than the plug-in has
// cannot be accepted, and is refused without asking it.
bool oferecer (juce::AudioPluginInstance& inst, const juce::AudioProcessor::BusesLayout& l)
{
    if (l.inputBuses.size() != inst.getBusCount (true) || l.outputBuses.size() != inst.getBusCount (false))
        return false;
    return inst.setBusesLayout (l);
}

void dimensionar (juce::AudioBuffer<float>& b, int canais, int amostras)
{
    if (b.getNumChannels() != canais || b.getNumSamples() != amostras)
        b.setSize (canais, amostras);
}
} // namespace

std::unique_ptr<Slot> ZirvanoProcessor::novoSlot (const juce::String& id, const juce::MemoryBlock* estado, bool ligado)
{
    auto slot = std::make_unique<Slot>();
    slot->id = id;
    slot->ligado = ligado;
    if (estado != nullptr)
        slot->estado = *estado;

    const auto* info = catalogo.porId (id);
    slot->nome = info != nullptr ? info->nome : id;

    instanciar (*slot);
    return slot;
}

void ZirvanoProcessor::instanciar (Slot& slot)
{
    const auto* info = catalogo.porId (slot.id);
    if (info == nullptr || slot.instancia != nullptr)
        return;

    slot.nome = info->nome;
    slot.estereo = info->estereo;
    slot.midi = info->midi;
    slot.roteamento = info->roteamento;

    const auto caminhoBundle = info->bundle.getFullPathName();
    auto achada = catalogo.descricoes.find (caminhoBundle);
    if (achada == catalogo.descricoes.end())
    {
        juce::OwnedArray<juce::PluginDescription> tipos;
        catalogo.formato.findAllTypesForFile (tipos, caminhoBundle);
        if (tipos.isEmpty())
        {
            slot.erro = "Nao consegui abrir " + info->bundle.getFileName();
            return;
        }
        achada = catalogo.descricoes.emplace (caminhoBundle, *tipos[0]).first;
    }

    juce::String erro;
    slot.instancia = catalogo.formato.createInstanceFromDescription (achada->second, sampleRate, blockSize, erro);
    slot.erro = slot.instancia != nullptr ? juce::String() : erro;

    if (slot.instancia == nullptr)
        return;

    if (slot.estado.getSize() > 0)
        slot.instancia->setStateInformation (slot.estado.getData(), (int) slot.estado.getSize());

    // Unprepared, a router is still offered its layout now: a board loaded
    // before the host prepares the engine must not change when it does, or
    // it would differ from the preset it was just loaded from.
    if (! preparado && (slot.roteamento == 1 || slot.roteamento == 2))
        negociarRoteador (slot);

    if (preparado)
    {
        prepararSlot (slot);

        // A fresh instance that its preparation refused: this is the message
        // thread, and no screen can have an editor of it yet, so it goes at
        // once, unannounced.
        if (slot.recusado())
        {
            auto saindo = tirarRecusada (slot);
            descartar (saindo, false);
        }
    }
}

void ZirvanoProcessor::prepararSlot (Slot& slot)
{
    // A refused instance is only waiting to leave.
    auto* inst = slot.instancia.get();
    if (inst == nullptr || slot.recusado())
        return;

    inst->releaseResources();
    slot.busesOk = false;

    if (slot.roteamento == 1 || slot.roteamento == 2)
    {
        negociarRoteador (slot);

        dimensionar (slot.linhaA, 2, 8192);
        dimensionar (slot.linhaB, 2, 8192);
        slot.linhaA.clear();
        slot.linhaB.clear();
        slot.posLinha = 0;
    }

    if (! slot.busesOk)
        if (! oferecer (*inst, layoutDe (2, 2)))
            if (! oferecer (*inst, layoutDe (1, 2)))
                oferecer (*inst, layoutDe (1, 1));

    inst->setRateAndBufferSizeDetails (sampleRate, blockSize);
    inst->prepareToPlay (sampleRate, blockSize);

    slot.numEntradas = juce::jmax (1, inst->getTotalNumInputChannels());
    slot.numSaidas = juce::jmax (1, inst->getTotalNumOutputChannels());

    const int canais = juce::jmax (2, slot.numEntradas, slot.numSaidas, slot.busesOk ? 4 : 0);
    dimensionar (slot.trabalho, canais, blockSize);

    slot.midiSlot.ensureSize (8192);

    const int latencia = inst->getLatencySamples();
    if (latencia > latenciaMaxima)
    {
        // Treated as a failed load: the slot stays on the board without its
        // plug-in, like a pedal that is not installed. This may be the
        // host's thread, while the screens read the slot's instance on the
        // message thread: here the slot is only marked, so that the audio
        // thread skips it, and the message thread takes the instance out
        // (largarRecusadas).
        inst->releaseResources();
        slot.latencia = 0;
        slot.latenciaRecusada.store (latencia);
        entregaDeSaidas.triggerAsyncUpdate();
        return;
    }
    slot.latencia = juce::jmax (0, latencia);

    dimensionar (slot.atrasoSeco, 2, juce::jmax (1, slot.latencia));
    slot.atrasoSeco.clear();
    slot.posSeco = 0;

    slot.ganho = slot.ligado ? 1.0f : 0.0f;
}

void ZirvanoProcessor::negociarRoteador (Slot& slot)
{
    const bool divisor = slot.roteamento == 1;
    slot.busesOk = oferecer (*slot.instancia, layoutDe (2, 2, divisor ? 1 : 2, divisor ? 2 : 1));
    avisarRoteador (slot);
}

void ZirvanoProcessor::avisarRoteador (Slot& slot)
{
    if (slot.instancia == nullptr || (slot.roteamento != 1 && slot.roteamento != 2))
        return;

    if (auto* board = parametroPorId (*slot.instancia, "board"))
        board->setValueNotifyingHost (slot.busesOk ? 1.0f : 0.0f);
}

void ZirvanoProcessor::apagarSlot (std::unique_ptr<Slot> slot)
{
    if (slot == nullptr)
        return;

    // An instance of this slot that a preparation refused and the screens
    // have not yet been told about goes first, announced as usual.
    if (slot->recusado() && slot->instancia != nullptr)
    {
        auto saindo = tirarRecusada (*slot);
        descartar (saindo, true);
    }

    ouvintes.call ([&] (Ouvinte& o) { o.slotVaiSair (slot.get()); });

    if (auto* inst = slot->instancia.get())
        inst->releaseResources();

    soltarInstancia (std::move (slot->instancia));
    slot.reset();
}

void ZirvanoProcessor::soltarInstancia (std::unique_ptr<juce::AudioPluginInstance> instancia)
{
    if (instancia == nullptr)
        return;

    // The screens have let go of their editors by now. One still active
    // belongs to nobody who heeds the engine, and cannot outlive its plug-in.
    delete instancia->getActiveEditor();

    if (boardGuardaOLaco())
    {
        // The board's own instances keep the shared run-loop object.
        ultimaSolta.reset();
        return;
    }

    // The one kept before goes now, while this one keeps the object.
    if (partilhaOLaco (instancia.get()))
        std::swap (ultimaSolta, instancia);
}

bool ZirvanoProcessor::boardGuardaOLaco()
{
    const juce::ScopedLock sl (travaBoard);
    const auto guarda = [] (const std::unique_ptr<Slot>& s) { return s != nullptr && partilhaOLaco (s->instancia.get()); };
    return std::any_of (cadeia.begin(), cadeia.end(), guarda)
        || std::any_of (vagasAmp.begin(), vagasAmp.end(), guarda);
}

// The instances that a preparation refused leave their slots here, on the
// message thread, where the screens read them: under the board lock each one
// is taken out and the board published; then the screens are told and let
// go of their editors, the instances go, and the board is announced.
void ZirvanoProcessor::largarRecusadas()
{
    std::vector<InstanciaSaindo> lista;
    {
        const juce::ScopedLock sl (travaBoard);
        const auto tirar = [&] (std::unique_ptr<Slot>& s)
        {
            if (s != nullptr && s->recusado() && s->instancia != nullptr)
                lista.push_back (tirarRecusada (*s));
        };
        for (auto& s : cadeia)
            tirar (s);
        for (auto& a : vagasAmp)
            tirar (a);
        if (! lista.empty())
            publicar();
    }

    if (lista.empty())
        return;

    for (auto& saindo : lista)
        descartar (saindo, true);

    avisar();
}

// Takes a refused instance out of its slot, which then says why and keeps
// the settings the plug-in had. Message thread.
ZirvanoProcessor::InstanciaSaindo ZirvanoProcessor::tirarRecusada (Slot& slot)
{
    slot.erro = "Latencia grande demais (" + juce::String (slot.latenciaRecusada.load()) + " amostras)";
    juce::MemoryBlock ajustes;
    slot.instancia->getStateInformation (ajustes);
    if (ajustes.getSize() > 0)
        slot.estado = ajustes;
    return { &slot, std::move (slot.instancia) };
}

void ZirvanoProcessor::descartar (InstanciaSaindo& saindo, bool avisando)
{
    if (avisando)
        ouvintes.call ([&] (Ouvinte& o) { o.instanciaVaiSair (saindo.slot); });

    // (The instance was released when it was refused.)
    soltarInstancia (std::move (saindo.instancia));
}

juce::MemoryBlock ZirvanoProcessor::estadoAtual (const Slot& slot)
{
    if (slot.instancia == nullptr)
        return slot.estado;

    juce::MemoryBlock blob;
    slot.instancia->getStateInformation (blob);
    return blob;
}
