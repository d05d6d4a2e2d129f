#pragma once

// A bare VST3 host: the module's factory, the component and its controller,
// called directly, for what JUCE's VST3 hosting never does. It can call
// IAudioProcessor::process with buffers that disagree with the layout it
// negotiated (as Ardour does on a mono track), call the controller from any
// thread (Ardour changes the program on its audio thread), and introduce
// itself under any name.

#include <juce_core/juce_core.h>

#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivsteditcontroller.h>
#include <pluginterfaces/vst/ivsthostapplication.h>

#include <atomic>
#include <memory>
#include <vector>

namespace teste
{
// The host as a plug-in sees it: its name, and where the controller reports
// edits (counted, otherwise ignored).
class ContextoHost : public Steinberg::Vst::IHostApplication,
                     public Steinberg::Vst::IComponentHandler
{
public:
    explicit ContextoHost (juce::String nomeDoHost) : nome (std::move (nomeDoHost)) {}
    virtual ~ContextoHost() = default;

    Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** obj) override;
    Steinberg::uint32 PLUGIN_API addRef() override { return 1; }
    Steinberg::uint32 PLUGIN_API release() override { return 1; }

    Steinberg::tresult PLUGIN_API getName (Steinberg::Vst::String128 destino) override;
    Steinberg::tresult PLUGIN_API createInstance (Steinberg::TUID, Steinberg::TUID, void** obj) override;

    Steinberg::tresult PLUGIN_API beginEdit (Steinberg::Vst::ParamID) override { return Steinberg::kResultOk; }
    Steinberg::tresult PLUGIN_API performEdit (Steinberg::Vst::ParamID, Steinberg::Vst::ParamValue) override;
    Steinberg::tresult PLUGIN_API endEdit (Steinberg::Vst::ParamID) override { return Steinberg::kResultOk; }
    Steinberg::tresult PLUGIN_API restartComponent (Steinberg::int32) override { return Steinberg::kResultOk; }

    const juce::String nome;
    std::atomic<int> edicoes { 0 };
};

class HostCru
{
public:
    // Loads the bundle's module and creates its first audio effect class,
    // connected to its controller, introducing itself as `nomeDoHost`.
    static std::unique_ptr<HostCru> abrir (const juce::File& bundle, const juce::String& nomeDoHost, juce::String& erro);
    ~HostCru();

    Steinberg::Vst::IComponent* componente = nullptr;
    Steinberg::Vst::IAudioProcessor* processador = nullptr;
    Steinberg::Vst::IEditController* controlador = nullptr;

    // One main input bus and one main output bus of these many channels.
    bool arranjar (int canaisEntrada, int canaisSaida);
    int canaisDoBarramento (bool entrada);

    // setupProcessing, buses and events on, setActive, setProcessing.
    bool ativar (double taxa, int bloco);

    // One block; `entrada` and `saida` as the host hands them over, whatever
    // was negotiated.
    bool processar (std::vector<std::vector<float>>& entrada, std::vector<std::vector<float>>& saida);

    // The program-change parameter, its step count (-1 without one) and its
    // default normalised value, as the controller describes it.
    Steinberg::Vst::ParamID parametroDePrograma = Steinberg::Vst::kNoParamId;
    int passosDePrograma = -1;
    double padraoDePrograma = 0.0;

    // As Ardour selects program n: normalised by the count of programs.
    void selecionarPrograma (int n, int numProgramas);

    // The component's state, and restoring one as a host reopening a
    // project does (component, then controller).
    juce::MemoryBlock estado();
    void restaurar (const juce::MemoryBlock& estado);

    ContextoHost contexto;

private:
    explicit HostCru (const juce::String& nomeDoHost) : contexto (nomeDoHost) {}

    void* modulo = nullptr;
    Steinberg::IPluginFactory* fabrica = nullptr;
    bool ativo = false;
    bool conectados = false;
};
} // namespace teste
