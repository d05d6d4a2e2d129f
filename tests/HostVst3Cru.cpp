/*
 * Drives a VST3 plug-in straight through the SDK interfaces, without JUCE's hosting layer.
 * HostCru::abrir loads the module, creates component and controller, gives both the ContextoHost
 * and connects them. Bus arrangement then comes before ativar, and audio goes through processar
 * after it. State passes through memory streams, and the destructor undoes whatever part of the
 * setup was reached, in an order that keeps the module loaded until its objects are released.
 */
#include "HostVst3Cru.h"

#include <pluginterfaces/vst/ivstmessage.h>
#include <public.sdk/source/common/memorystream.h>

#include <dlfcn.h>

#include <cstring>

namespace teste
{
using namespace Steinberg;

tresult PLUGIN_API ContextoHost::queryInterface (const TUID iid, void** obj)
{
    // FUnknown is reached through IHostApplication because the object has two interface bases,
    // each with its own FUnknown, and a direct cast would be ambiguous. The macro adds a reference
    // and returns on a match.
    QUERY_INTERFACE (iid, obj, FUnknown::iid, Vst::IHostApplication)
    QUERY_INTERFACE (iid, obj, Vst::IHostApplication::iid, Vst::IHostApplication)
    QUERY_INTERFACE (iid, obj, Vst::IComponentHandler::iid, Vst::IComponentHandler)
    *obj = nullptr;
    return kNoInterface;
}

tresult PLUGIN_API ContextoHost::getName (Vst::String128 destino)
{
    const auto utf16 = nome.toUTF16();
    int i = 0;
    // String128 has 128 units, so the loop stops at 127 to leave room for the closing zero; a
    // longer name is cut.
    for (auto p = utf16; i < 127 && ! p.isEmpty(); ++p)
        destino[i++] = (Vst::TChar) *p;
    destino[i] = 0;
    return kResultOk;
}

// The component and controller are connected directly, so the plug-in never
// needs the host to make messages for it.
tresult PLUGIN_API ContextoHost::createInstance (TUID, TUID, void** obj)
{
    *obj = nullptr;
    return kResultFalse;
}

tresult PLUGIN_API ContextoHost::performEdit (Vst::ParamID, Vst::ParamValue)
{
    // The edit's parameter and value are dropped; only the number of calls is kept.
    ++edicoes;
    return kResultOk;
}

//==============================================================================
std::unique_ptr<HostCru> HostCru::abrir (const juce::File& bundle, const juce::String& nomeDoHost, juce::String& erro)
{
    // Held by unique_ptr from the start, so every early return below runs the destructor on the
    // half-built host. That is why the destructor tests each pointer.
    std::unique_ptr<HostCru> h (new HostCru (nomeDoHost));

    // The binary carries the bundle's name: X.vst3 holds Contents/x86_64-linux/X.so.
    const auto so = bundle.getChildFile ("Contents/x86_64-linux").getChildFile (bundle.getFileNameWithoutExtension() + ".so");
    h->modulo = dlopen (so.getFullPathName().toRawUTF8(), RTLD_NOW | RTLD_LOCAL);
    if (h->modulo == nullptr)
    {
        erro = "dlopen: " + juce::String (dlerror());
        return {};
    }

    using Entrada = bool (*) (void*);
    // On Linux a VST3 module is initialised through ModuleEntry, which has to run before the
    // factory is asked for.
    if (auto* entrada = reinterpret_cast<Entrada> (dlsym (h->modulo, "ModuleEntry")))
        entrada (h->modulo);

    using Fabrica = IPluginFactory* (PLUGIN_API*) ();
    auto* obterFabrica = reinterpret_cast<Fabrica> (dlsym (h->modulo, "GetPluginFactory"));
    h->fabrica = obterFabrica != nullptr ? obterFabrica() : nullptr;
    if (h->fabrica == nullptr)
    {
        erro = "no factory";
        return {};
    }

    TUID classe {};
    bool achou = false;
    // A factory can list controller classes too, so the category picks out the component. The
    // search stops at the first audio effect.
    for (int32 i = 0; i < h->fabrica->countClasses() && ! achou; ++i)
    {
        PClassInfo info;
        if (h->fabrica->getClassInfo (i, &info) == kResultOk && std::strcmp (info.category, kVstAudioEffectClass) == 0)
        {
            std::memcpy (classe, info.cid, sizeof (TUID));
            achou = true;
        }
    }
    // The order of these tests matters: each call relies on the ones before it, and initialize
    // runs only on a component that was really created.
    if (! achou
        || h->fabrica->createInstance (classe, Vst::IComponent::iid, reinterpret_cast<void**> (&h->componente)) != kResultOk
        || h->componente == nullptr
        || h->componente->initialize (static_cast<Vst::IHostApplication*> (&h->contexto)) != kResultOk)
    {
        erro = "cannot create the component";
        return {};
    }

    TUID classeDoControlador {};
    // The processor is another interface of the component, while the controller is a separate
    // object whose class the component names. A plug-in that names no controller class ends here
    // with an error.
    if (h->componente->queryInterface (Vst::IAudioProcessor::iid, reinterpret_cast<void**> (&h->processador)) != kResultOk
        || h->componente->getControllerClassId (classeDoControlador) != kResultOk
        || h->fabrica->createInstance (classeDoControlador, Vst::IEditController::iid, reinterpret_cast<void**> (&h->controlador)) != kResultOk
        || h->controlador == nullptr
        || h->controlador->initialize (static_cast<Vst::IHostApplication*> (&h->contexto)) != kResultOk)
    {
        erro = "cannot create the controller";
        return {};
    }

    h->controlador->setComponentHandler (&h->contexto);

    Vst::IConnectionPoint* pontoC = nullptr;
    Vst::IConnectionPoint* pontoE = nullptr;
    h->componente->queryInterface (Vst::IConnectionPoint::iid, reinterpret_cast<void**> (&pontoC));
    h->controlador->queryInterface (Vst::IConnectionPoint::iid, reinterpret_cast<void**> (&pontoE));
    // Each side is told of the other, so messages can pass both ways. The flag is set only when
    // both sides offer a connection point, and the destructor relies on that.
    if (pontoC != nullptr && pontoE != nullptr)
    {
        pontoC->connect (pontoE);
        pontoE->connect (pontoC);
        h->conectados = true;
    }
    // The queries added references that are needed only for connecting, so they are given back at
    // once.
    if (pontoC != nullptr)
        pontoC->release();
    if (pontoE != nullptr)
        pontoE->release();

    for (int32 i = 0; i < h->controlador->getParameterCount(); ++i)
    {
        Vst::ParameterInfo info {};
        // The loop does not stop at a match: if several parameters carry the flag, the last one is
        // kept.
        if (h->controlador->getParameterInfo (i, info) == kResultOk && (info.flags & Vst::ParameterInfo::kIsProgramChange) != 0)
        {
            h->parametroDePrograma = info.id;
            h->passosDePrograma = info.stepCount;
            h->padraoDePrograma = info.defaultNormalizedValue;
        }
    }

    return h;
}

HostCru::~HostCru()
{
    // Processing stops before the component is deactivated, the reverse of ativar.
    if (ativo)
    {
        processador->setProcessing (false);
        componente->setActive (false);
    }

    if (conectados)
    {
        // No connection point was kept from abrir, so both are queried again to be disconnected,
        // before either object is terminated.
        Vst::IConnectionPoint* pontoC = nullptr;
        Vst::IConnectionPoint* pontoE = nullptr;
        componente->queryInterface (Vst::IConnectionPoint::iid, reinterpret_cast<void**> (&pontoC));
        controlador->queryInterface (Vst::IConnectionPoint::iid, reinterpret_cast<void**> (&pontoE));
        pontoC->disconnect (pontoE);
        pontoE->disconnect (pontoC);
        pontoC->release();
        pontoE->release();
    }

    if (controlador != nullptr)
    {
        // The handler is cleared first so that the controller lets go of contexto, which is part
        // of this object.
        controlador->setComponentHandler (nullptr);
        controlador->terminate();
        controlador->release();
    }
    if (processador != nullptr)
        processador->release();
    if (componente != nullptr)
    {
        componente->terminate();
        componente->release();
    }
    if (fabrica != nullptr)
        fabrica->release();

    // The module goes last, because the code behind every release above lives in it.
    if (modulo != nullptr)
    {
        using Saida = bool (*)();
        if (auto* saida = reinterpret_cast<Saida> (dlsym (modulo, "ModuleExit")))
            saida();
        dlclose (modulo);
    }
}

bool HostCru::arranjar (int canaisEntrada, int canaisSaida)
{
    // Any count other than 1 asks for stereo, so 6 channels would be proposed as 2. VST3 expects
    // this call while the component is inactive.
    auto arranjo = [] (int canais) { return canais == 1 ? Vst::SpeakerArr::kMono : Vst::SpeakerArr::kStereo; };
    Vst::SpeakerArrangement entrada = arranjo (canaisEntrada);
    Vst::SpeakerArrangement saida = arranjo (canaisSaida);
    return processador->setBusArrangements (&entrada, 1, &saida, 1) == kResultTrue;
}

int HostCru::canaisDoBarramento (bool entrada)
{
    Vst::SpeakerArrangement arranjo = 0;
    // A plug-in may refuse a proposal and keep its own layout, so this reads back what the first
    // bus really has; -1 means the query failed.
    if (processador->getBusArrangement (entrada ? Vst::kInput : Vst::kOutput, 0, arranjo) != kResultTrue)
        return -1;
    return Vst::SpeakerArr::getChannelCount (arranjo);
}

bool HostCru::ativar (double taxa, int bloco)
{
    // The sample rate and largest block must be set while the component is still inactive.
    Vst::ProcessSetup setup { Vst::kRealtime, Vst::kSample32, bloco, taxa };
    if (processador->setupProcessing (setup) != kResultOk)
        return false;

    componente->activateBus (Vst::kAudio, Vst::kInput, 0, true);
    componente->activateBus (Vst::kAudio, Vst::kOutput, 0, true);
    // The results of activateBus are not checked, so a plug-in without an event input can still be
    // activated.
    componente->activateBus (Vst::kEvent, Vst::kInput, 0, true);

    if (componente->setActive (true) != kResultOk)
        return false;
    processador->setProcessing (true);
    // Set only once everything has started, so the destructor does not stop a component that never
    // became active.
    ativo = true;
    return true;
}

bool HostCru::processar (std::vector<std::vector<float>>& entrada, std::vector<std::vector<float>>& saida)
{
    // The block length comes from the first output channel. Every other channel, inputs included,
    // needs at least that many samples, and the length must not exceed the block given to ativar.
    const auto n = (int32) (saida.empty() ? 0 : saida[0].size());

    std::vector<float*> ins, outs;
    for (auto& c : entrada)
        ins.push_back (c.data());
    for (auto& c : saida)
        outs.push_back (c.data());

    Vst::AudioBusBuffers busIn {}, busOut {};
    busIn.numChannels = (int32) ins.size();
    busIn.channelBuffers32 = ins.data();
    busOut.numChannels = (int32) outs.size();
    busOut.channelBuffers32 = outs.data();

    // What is left unset stays null: the plug-in gets no parameter changes, events or transport
    // context.
    Vst::ProcessData dados {};
    dados.processMode = Vst::kRealtime;
    dados.symbolicSampleSize = Vst::kSample32;
    dados.numSamples = n;
    dados.numInputs = 1;
    dados.numOutputs = 1;
    dados.inputs = &busIn;
    dados.outputs = &busOut;

    return processador->process (dados) == kResultTrue;
}

void HostCru::selecionarPrograma (int n, int numProgramas)
{
    // Spreads the programs evenly over 0 to 1: program 2 of 5 gives 2 / 4 = 0.5. A single program
    // gives 0 and avoids dividing by zero.
    const auto valor = numProgramas > 1 ? (double) n / (double) (numProgramas - 1) : 0.0;
    controlador->setParamNormalized (parametroDePrograma, valor);
}

juce::MemoryBlock HostCru::estado()
{
    auto* fluxo = new MemoryStream();
    juce::MemoryBlock r;
    // The bytes are copied out before release destroys the stream. If getState fails, the block
    // stays empty.
    if (componente->getState (fluxo) == kResultOk)
        r.append (fluxo->getData(), (size_t) fluxo->getSize());
    fluxo->release();
    return r;
}

void HostCru::restaurar (const juce::MemoryBlock& estado)
{
    // The stream reads the caller's memory in place, so the block must outlive these calls. The
    // cast is needed because the constructor takes a non-const pointer.
    auto* fluxo = new MemoryStream (const_cast<void*> (estado.getData()), (TSize) estado.getSize());
    componente->setState (fluxo);
    int64 pos = 0;
    // The component has moved the read position, so the stream is rewound for the controller to
    // read the same state from its beginning.
    fluxo->seek (0, IBStream::kIBSeekSet, &pos);
    controlador->setComponentState (fluxo);
    fluxo->release();
}
} // namespace teste
