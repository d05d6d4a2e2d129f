#pragma once

#include "EventoMidi.h"
#include "GatilhosAudio.h"
#include "MapaMidi.h"
#include "leitura/OrdemBytes.h"
#include "PedalCatalog.h"
#include "Slot.h"

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <map>
#include <memory>
#include <vector>

// The plug-in's audio processor: owns the whole board engine.
//
// Member functions are spread over source files by concern:
//   ZirvanoProcessor.cpp              shell: construction, buses, preparation
//   ZirvanoProcessor_Slots.cpp        creating, preparing and disposing of slots
//   ZirvanoProcessor_Reprocurar.cpp   the rescan: missing pedals come back
//   ZirvanoProcessor_Publicar.cpp     the audio snapshot and the latency
//   ZirvanoProcessor_Audio.cpp        the audio callback
//   ZirvanoProcessor_ProcessarSlot.cpp  one ordinary pedal or amplifier
//   ZirvanoProcessor_Estado.cpp       the board tree and the host state
//   ZirvanoProcessor_Presets.cpp      preset files
//   ZirvanoProcessor_Edicao.cpp       board edits and the drawer
//   ZirvanoProcessor_Tap.cpp          tap tempo
//   ZirvanoProcessor_MidiFila.cpp     MIDI queue, filter and trigger snapshot
//   ZirvanoProcessor_Despachante.cpp  MIDI dispatcher and learn
//   ZirvanoProcessor_Programas.cpp    the host's programs (the presets)
//   ZirvanoProcessor_Host.cpp         what the VST3 host tells about itself
class ZirvanoProcessor : public juce::AudioProcessor,
                         public juce::VST3ClientExtensions,
                         private juce::AsyncUpdater
{
public:
    // The engine's only way to talk to the screens; always called on the
    // message thread, never while the board lock is held by the caller.
    struct Ouvinte
    {
        virtual ~Ouvinte() = default;
        virtual void boardMudou() = 0;
        virtual void slotVaiSair (Slot*) = 0;
        virtual void midiMudou() {}

        // The slot stays on the board but its plug-in instance is about to
        // be destroyed (a later preparation refused it): release every
        // editor of that instance now. The slot already has no instance;
        // `boardMudou` follows once it is gone.
        virtual void instanciaVaiSair (Slot*) {}
    };

    // The 100 Hz MIDI dispatcher.
    class Despachante : public juce::Timer
    {
    public:
        explicit Despachante (ZirvanoProcessor& p) : processador (p) {}
        void timerCallback() override;

    private:
        ZirvanoProcessor& processador;
    };

    ZirvanoProcessor();
    ~ZirvanoProcessor() override;

    //==========================================================================
    // Host-facing
    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool isMidiEffect() const override;
    juce::AudioProcessorParameter* getBypassParameter() const override;
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;
    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int) override;
    const juce::String getProgramName (int) override;
    void changeProgramName (int, const juce::String&) override;
    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;
    bool isBusesLayoutSupported (const BusesLayout& layout) const override;
    void setIHostApplication (Steinberg::FUnknown* host) override;

    // True in a host that feeds the buses as the plug-in declared them when
    // it was created, whatever layout it negotiated afterwards (Ardour).
    bool hostComLayoutFixo() const noexcept { return layoutFixo.load(); }

    // True inside the framework's stand-alone application shell.
    bool rodandoNoApp() const;

    // The stand-alone shell gives the engine its device manager, so the
    // MIDI-input timer can enable controllers plugged in later.
    static juce::AudioDeviceManager* (*gerenteDeAudioDoApp)();

    //==========================================================================
    // Slots
    std::unique_ptr<Slot> novoSlot (const juce::String& id, const juce::MemoryBlock* estado, bool ligado);
    void instanciar (Slot& slot);
    void prepararSlot (Slot& slot);

    // A splitter or merger is offered its two-bus layout, and its "board"
    // parameter set to whether it took it (busesOk). avisarRoteador only
    // sets the parameter again, after a state may have changed it.
    void negociarRoteador (Slot& slot);
    void avisarRoteador (Slot& slot);
    void apagarSlot (std::unique_ptr<Slot> slot);

    // Scans the pedal folders again and gives a plug-in to every board and
    // amplifier slot that has none and can now get one; then notifies.
    // Message thread only.
    void reprocurar();

    // The slot's current plug-in state: its instance's, else its saved one.
    juce::MemoryBlock estadoAtual (const Slot& slot);

    // Publication of the board to the audio thread.
    void publicar();

    // Runs one ordinary pedal or amplifier on channels 0 and 1 of `buffer`.
    void processarSlot (Slot& slot, juce::AudioBuffer<float>& buffer, int n);

    //==========================================================================
    // Board tree and host state
    juce::ValueTree montarArvore (bool completo);
    void aplicarEstado (const juce::ValueTree& arvore, bool limparGaveta);
    juce::int64 assinaturaAtual();
    void avisar();

    // Applies at once a host state that was stored and not yet applied, so
    // that a screen built now reads the restored board. Message thread only.
    void aplicarEstadoPendente();

    // Presets
    juce::File pastaPresets() const;
    juce::Array<juce::File> listaPresets() const;
    bool carregarPreset (const juce::File& arquivo);
    void guardarBoardNaBiblioteca();

    // One step through the list to the next (direcao > 0) or previous
    // preset that loads, wrapping around at both ends. A file that cannot be
    // loaded is passed over and the step goes on from it, so a damaged
    // preset never stops the stepping; each file is tried at most once.
    // Message thread.
    struct PassoDePreset
    {
        juce::File carregado;              // the preset now current; none when nothing loaded
        juce::Array<juce::File> recusados; // the files passed over, in the order tried
    };
    PassoDePreset passoPreset (int direcao);

    // Board edits
    void colocarNoBoard (const juce::String& id, int indice);
    void guardarNaGaveta (int indice);
    void mover (int de, int para);
    int caminhoDe (int indice) const;
    void definirCaminho (int indice, int caminho);
    void escolherAmp (int posicao, const juce::String& id);

    // Tap tempo
    void tap (double ms);
    void aplicarTap();

    // MIDI
    void publicarGatilhos();
    void aprenderMidi (const juce::String& acao);
    void midiAlterado();

    //==========================================================================
    // Members, in the order they are built.
    juce::AudioProcessorValueTreeState parametros;
    PedalCatalog catalogo;
    std::vector<std::unique_ptr<Slot>> cadeia;
    std::array<std::unique_ptr<Slot>, 2> vagasAmp;
    std::map<juce::String, juce::MemoryBlock, OrdemBytes> gaveta;
    juce::String presetAtual;
    juce::int64 assinaturaSalva = 0;
    bool modificado = false;
    juce::CriticalSection travaBoard;
    std::vector<Slot*> ordemAudio;
    std::array<Slot*, 2> ampAudio { nullptr, nullptr };
    juce::SpinLock travaAudio;
    juce::ListenerList<Ouvinte> ouvintes;
    juce::CriticalSection travaPendente;
    juce::ValueTree estadoPendente;
    bool primeiraRestauracaoFeita = false;
    bool preparado = false;
    double sampleRate = 48000.0;
    int blockSize = 512;
    juce::AudioBuffer<float> bufA;
    juce::AudioBuffer<float> bufAmpR;
    juce::AudioBuffer<float> bufB;
    MapaMidi mapaMidi;
    juce::AbstractFifo filaMidi { 512 };
    std::array<EventoMidi, 512> eventos {};
    juce::String aprendendo;
    juce::String ultimoMidi;
    Despachante despachante { *this };
    std::unique_ptr<juce::Timer> ligaMidiDoApp;
    GatilhosAudio gatilhosAudio;
    juce::SpinLock travaGatilhos;
    juce::MidiBuffer midiFiltrado;
    juce::MidiBuffer midiBloco;
    float coefSoma = 1.0f;
    std::array<double, 4> temposTap { 0.0, 0.0, 0.0, 0.0 };
    int numTaps = 0;
    float tapMs = 0.0f;
    juce::LinearSmoothedValue<float> ganhoEntrada { 0.0f };
    juce::LinearSmoothedValue<float> ganhoSaida { 0.0f };
    std::atomic<float> picoEntrada { 0.0f };
    std::atomic<float> picoSaida { 0.0f };

    // dB to a linear factor; -100 dB and below is silence.
    static float linear (float dB) noexcept;

private:
    void handleAsyncUpdate() override;

    // The parameters' live values, looked up once: the audio thread reads
    // them every block without a string lookup.
    std::atomic<float>* valorEntrada = nullptr;
    std::atomic<float>* valorSaida = nullptr;
    std::atomic<float>* valorBypass = nullptr;
    std::atomic<float>* valorCanais = nullptr;

    // Audio road steps, audio thread only.
    void enfileirarMidi (const juce::MidiBuffer& midi, int n);
    void filtrarMidi (juce::MidiBuffer& midi);
    void estagioEntrada (const juce::AudioBuffer<float>& buffer, int ins, int o, int m);
    void percorrerCadeia (int m);
    void rodarDivisor (Slot& s, bool& dividido, int m);
    void rodarJuncao (Slot& s, bool& dividido, int m);
    void rodarAmps (int m);
    void estagioSaida (juce::AudioBuffer<float>& buffer, int outs, int o, int m);
    void rodarPlugin (Slot& s, float* const* canais, int numCanais, int n);

    // The host's programs. Restoring a host state suspends program changes
    // from the host until a moment after the restored board is in place.
    void comecarRestauracao() noexcept;
    void terminarRestauracao (bool aplicada) noexcept;
    bool programasSuspensos() const noexcept;
    bool tomarProgramaDoHost (EventoMidi& e);
    void carregarPrograma (int numero);

    // The preset names when the processor was created: the host's program
    // list, fixed for the processor's life (a VST3 host sizes its program
    // parameter once).
    juce::StringArray programas;
    std::atomic<int> programaPedido { -1 };
    // The next read of the current program gives the default of the VST3
    // wrapper's program parameter.
    std::atomic<bool> leituraDoPadrao { false };
    std::atomic<bool> restauracaoPendente { false };
    std::atomic<double> fimRestauracaoMs { -1.0e9 };

    std::atomic<bool> layoutFixo { false };

    // Dispatcher steps, message thread only.
    void despachar();
    bool executarAcao (const MapeamentoMidi& m, const EventoMidi& e); // true: the board is to be announced

    // A plug-in instance taken out of its slot after a preparation refused
    // it, on its way out.
    struct InstanciaSaindo
    {
        Slot* slot;
        std::unique_ptr<juce::AudioPluginInstance> instancia;
    };

    // Lets the refused instances go on the message thread.
    struct EntregaDeSaidas : juce::AsyncUpdater
    {
        explicit EntregaDeSaidas (ZirvanoProcessor& p) : processador (p) {}
        void handleAsyncUpdate() override { processador.largarRecusadas(); }
        ZirvanoProcessor& processador;
    };
    EntregaDeSaidas entregaDeSaidas { *this };

    // JUCE 7.0.5 on Linux: every hosted VST3 instance and its windows share
    // one run-loop object, deleted with the last of them, while the turn of
    // the message loop that deletes it may still hold that object's
    // callbacks for the pedals' own X connections and call them afterwards.
    // So the board never lets go of its last such instance: the last one
    // set free is kept (released, without editor) until one leaves while
    // the board still holds others, or the processor ends. Message thread
    // only.
    std::unique_ptr<juce::AudioPluginInstance> ultimaSolta;
    void soltarInstancia (std::unique_ptr<juce::AudioPluginInstance> instancia);
    bool boardGuardaOLaco();

    void largarRecusadas();
    InstanciaSaindo tirarRecusada (Slot& slot);
    void descartar (InstanciaSaindo& saindo, bool avisando);
    // The rescan's replacement for a slot without plug-in; null when the
    // old slot stays.
    std::unique_ptr<Slot> slotRefeito (Slot& velho);

    friend class Despachante;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZirvanoProcessor)
};
