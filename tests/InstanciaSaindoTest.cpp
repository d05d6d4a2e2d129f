// A hosted plug-in that a later preparation refuses (its latency passes the
// engine's bound) leaves its slot: the screens hear of it on the message
// thread and let go of its editors before it is destroyed, and the board is
// announced as changed afterwards. Also the helper that gives a screen an
// editor of its own.

#include "Ambiente.h"
#include "ApoioBoard.h"
#include "ApoioVivos.h"
#include "EditorHospedado.h"
#include "PluginFalso.h"
#include "ZirvanoEditor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using teste::bytes;

namespace
{
struct EditorFalso : juce::AudioProcessorEditor
{
    explicit EditorFalso (juce::AudioProcessor& p) : juce::AudioProcessorEditor (p) { setSize (120, 60); }
    ~EditorFalso() override { processor.editorBeingDeleted (this); } // as a hosted plug-in's window does
};

// A fake plug-in with an editor, whose latency after each preparation is
// whatever the test set last.
struct PluginComLatencia : teste::PluginFalso
{
    using teste::PluginFalso::PluginFalso;

    void prepareToPlay (double, int) override { setLatencySamples (proximaLatencia); }
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override { ++blocos; }
    bool hasEditor() const override { return true; }
    juce::AudioProcessorEditor* createEditor() override { return new EditorFalso (*this); }

    int proximaLatencia = 0;
    int blocos = 0;
};

// A screen that shows an editor of the slot's plug-in, and writes down what
// it was told, in order.
struct Tela : ZirvanoProcessor::Ouvinte
{
    Tela (ZirvanoProcessor& p, Slot& s, std::vector<juce::String>& diario)
        : processador (p), diario (diario)
    {
        editor = criarEditorSeLivre (*s.instancia);
        processador.ouvintes.add (this);
    }

    ~Tela() override { processador.ouvintes.remove (this); }

    void boardMudou() override { diario.push_back ("boardMudou"); }
    void slotVaiSair (Slot* s) override
    {
        diario.push_back ("slotVaiSair " + s->id);
        editor.reset();
    }
    void instanciaVaiSair (Slot* s) override
    {
        diario.push_back ("instanciaVaiSair " + s->id);
        naThreadDeMensagens = juce::MessageManager::getInstance()->isThisTheMessageThread();
        slotSemInstancia = s->instancia == nullptr;
        editorVivo = editor != nullptr;
        editor.reset();
    }

    ZirvanoProcessor& processador;
    std::vector<juce::String>& diario;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    bool naThreadDeMensagens = false;
    bool slotSemInstancia = false;
    bool editorVivo = false;
};

// A processor with one slot hosting a PluginComLatencia, prepared once.
struct BoardComLatencia
{
    BoardComLatencia()
    {
        auto falso = std::make_unique<PluginComLatencia> (bytes ({ 1, 2, 3 }));
        plugin = falso.get();
        plugin->proximaLatencia = 100;
        plugin->diario = [this] (const char* o) { diario.push_back (o); };
        auto slot = teste::slotSemPlugin ("lento", bytes ({ 9 }));
        slot->instancia = std::move (falso);
        {
            const juce::ScopedLock sl (p.travaBoard);
            p.cadeia.push_back (std::move (slot));
            p.publicar();
        }
        p.prepareToPlay (48000.0, 256);
    }

    std::vector<juce::String> diario;
    ZirvanoProcessor p;
    PluginComLatencia* plugin = nullptr;
};

// Released to be prepared again and released when refused; then the screens
// are told, the instance dies, and the board has changed.
const std::vector<juce::String> ordemEsperada { "libera", "libera", "instanciaVaiSair lento", "destroi", "boardMudou" };
} // namespace

TEST (InstanciaSaindo, LatenciaGrandeDemaisNoPreparoSeguinte)
{
    // The host prepares on the message thread or on a thread of its own;
    // either way the screens hear of it on the message thread, afterwards.
    for (const bool deOutraThread : { false, true })
    {
        SCOPED_TRACE (deOutraThread ? "host thread" : "message thread");
        BoardComLatencia b;
        auto& slot = *b.p.cadeia[0];
        ASSERT_EQ (slot.latencia, 100);
        EXPECT_EQ (b.p.getLatencySamples(), 100);

        Tela tela (b.p, slot, b.diario);
        ASSERT_NE (tela.editor, nullptr);
        b.plugin->estado = bytes ({ 4, 5, 6 }); // the pedal's settings changed since it was made
        b.plugin->proximaLatencia = 2000000;
        b.diario.clear();

        // What the preparation leaves, seen by the preparing thread before
        // the message loop runs again; the host plays a block right away.
        bool instanciaFicou = false, recusado = false;
        int latenciaDoSlot = -1, latenciaDoBoard = -1, blocos = -1;
        std::vector<Slot*> ordem;
        const auto prepararETocar = [&]
        {
            b.p.prepareToPlay (48000.0, 256);
            instanciaFicou = slot.instancia != nullptr;
            recusado = slot.recusado();
            latenciaDoSlot = slot.latencia;
            latenciaDoBoard = b.p.getLatencySamples();
            ordem = b.p.ordemAudio;
            juce::AudioBuffer<float> bloco (2, 256);
            bloco.clear();
            juce::MidiBuffer midi;
            b.p.processBlock (bloco, midi);
            blocos = b.plugin->blocos;
        };

        if (deOutraThread)
        {
            // Holding the message loop as such a host may (the preparation
            // takes the same lock), so nothing runs there in between.
            std::atomic<bool> pronto { false };
            std::thread host ([&] {
                const juce::MessageManagerLock trava;
                prepararETocar();
                pronto = true;
            });
            const bool terminou = teste::esperarAte ([&] { return pronto.load(); }, 20000);
            host.join();
            ASSERT_TRUE (terminou);
        }
        else
        {
            prepararETocar();
        }

        // At once the slot runs nothing, but keeps its instance: that changes
        // on the message thread only, where the screens read it.
        EXPECT_TRUE (instanciaFicou);
        EXPECT_TRUE (recusado);
        EXPECT_EQ (latenciaDoSlot, 0);
        EXPECT_EQ (latenciaDoBoard, 0);
        EXPECT_EQ (ordem, std::vector<Slot*> { &slot });
        EXPECT_EQ (blocos, 0);

        ASSERT_TRUE (teste::esperarAte ([&] { return ! b.diario.empty() && b.diario.back() == "boardMudou"; }));
        teste::bombear (20);

        EXPECT_EQ (b.diario, ordemEsperada);
        EXPECT_EQ (slot.instancia, nullptr);
        EXPECT_EQ (slot.erro, "Latencia grande demais (2000000 amostras)");
        EXPECT_TRUE (tela.naThreadDeMensagens);
        EXPECT_TRUE (tela.slotSemInstancia);
        EXPECT_TRUE (tela.editorVivo); // the engine left the screen's editor alone
        EXPECT_EQ (b.p.cadeia.size(), 1u);

        // The settings the pedal had are what the slot writes out now.
        EXPECT_EQ (slot.estado, bytes ({ 4, 5, 6 }));
        EXPECT_EQ (b.p.estadoAtual (slot), bytes ({ 4, 5, 6 }));
    }
}

TEST (InstanciaSaindo, RecusadaNoPreparoDoHostComOEditorAberto)
{
    // The host prepares on a thread of its own while the editor's tick reads
    // the board on the message thread (under ThreadSanitizer this shows that
    // the slot's instance changes on the message thread only).
    teste::GravadorVistaNativa gravador;
    BoardComLatencia b;
    auto& slot = *b.p.cadeia[0];
    ZirvanoEditor editor (b.p);
    const auto temVivo = [&] { return editor.boardView.vivos.count (&slot) > 0; };
    ASSERT_TRUE (teste::esperarAte (temVivo));
    b.plugin->proximaLatencia = 2000000;

    std::atomic<bool> pronto { false };
    std::thread host ([&] { b.p.prepareToPlay (48000.0, 256); pronto = true; });
    const bool terminou = teste::esperarAte ([&] { return pronto.load(); });
    host.join();
    ASSERT_TRUE (terminou);
    EXPECT_EQ (b.p.getLatencySamples(), 0);

    ASSERT_TRUE (teste::esperarAte ([&] { return slot.instancia == nullptr && ! temVivo(); }));
    EXPECT_EQ (slot.erro, "Latencia grande demais (2000000 amostras)");

    // The board goes on without the plug-in: more ticks, another preparation.
    teste::bombear (100);
    b.p.prepareToPlay (48000.0, 256);
    teste::bombear (100);
    EXPECT_FALSE (temVivo());
    EXPECT_EQ (b.p.getLatencySamples(), 0);
}

TEST (InstanciaSaindo, SlotRemovidoAntesDoAvisoAvisaAntes)
{
    // The board changes before the message loop delivers the refusal: the
    // slot's removal tells the screens of the instance first, then of the
    // slot, and nothing is told twice.
    BoardComLatencia b;
    Tela tela (b.p, *b.p.cadeia[0], b.diario);
    b.plugin->proximaLatencia = 2000000;
    b.p.prepareToPlay (48000.0, 256);
    b.diario.clear();

    b.p.guardarNaGaveta (0);
    teste::bombear (50);

    EXPECT_EQ (b.diario, (std::vector<juce::String> { "instanciaVaiSair lento", "destroi", "slotVaiSair lento",
                                                       "boardMudou" }));
    EXPECT_TRUE (tela.editorVivo);
    EXPECT_EQ (b.p.gaveta["lento"], bytes ({ 1, 2, 3 }));
}

TEST (InstanciaSaindo, ProcessadorDestruidoAntesDoAviso)
{
    std::vector<juce::String> diario;
    {
        auto b = std::make_unique<BoardComLatencia>();
        b->plugin->diario = [&diario] (const char* o) { diario.push_back (o); };
        b->plugin->proximaLatencia = 2000000;
        b->p.prepareToPlay (48000.0, 256);
        diario.clear();
        b.reset();
    }
    teste::bombear (50);

    // Released and destroyed with the processor; there was nobody to tell.
    EXPECT_EQ (diario, (std::vector<juce::String> { "destroi" }));
}

TEST (EditorHospedado, SoUmEditorAtivoPorInstancia)
{
    PluginComLatencia comEditor;
    auto primeiro = criarEditorSeLivre (comEditor);
    ASSERT_NE (primeiro, nullptr);
    EXPECT_EQ (comEditor.getActiveEditor(), primeiro.get());

    // Asked again while the first one lives: nothing, instead of the first
    // one (which its owner would then lose to a second owner).
    EXPECT_EQ (criarEditorSeLivre (comEditor), nullptr);
    EXPECT_EQ (comEditor.getActiveEditor(), primeiro.get());

    primeiro.reset();
    EXPECT_EQ (comEditor.getActiveEditor(), nullptr);
    auto segundo = criarEditorSeLivre (comEditor);
    EXPECT_NE (segundo, nullptr);

    teste::PluginFalso semEditor;
    EXPECT_EQ (criarEditorSeLivre (semEditor), nullptr);
}
