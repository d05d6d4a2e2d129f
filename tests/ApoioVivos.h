#pragma once

// What the tests of the live pedal views and of the opened-pedal window
// share: fake plug-ins with an editor of a chosen size, slots put straight on
// a processor's board, catalogue records with a photo, and a native-view
// backend that records every placement instead of making one.

#include "PluginFalso.h"
#include "VistaNativa.h"
#include "ZirvanoProcessor.h"

#include <memory>
#include <vector>

namespace teste
{
// A plug-in editor of a fixed size that tells its plug-in when it goes, as a
// hosted plug-in's window does.
struct EditorDeTamanho : juce::AudioProcessorEditor
{
    EditorDeTamanho (juce::AudioProcessor& p, int largura, int altura) : juce::AudioProcessorEditor (p)
    {
        setSize (largura, altura);
    }
    ~EditorDeTamanho() override { processor.editorBeingDeleted (this); }
};

// A fake plug-in whose editor has the size given.
struct PluginComEditor : PluginFalso
{
    PluginComEditor (int l, int a) : largura (l), altura (a) {}

    bool hasEditor() const override { return true; }
    juce::AudioProcessorEditor* createEditor() override
    {
        ++editoresFeitos;
        if (! juce::MessageManager::existsAndIsCurrentThread())
            ++editoresForaDaThreadDeMensagens;
        return new EditorDeTamanho (*this, largura, altura);
    }

    int largura, altura;
    int editoresFeitos = 0;
    int editoresForaDaThreadDeMensagens = 0;
};

// Puts a slot with this id, hosting `plugin` (none: a pedal not installed),
// at the end of the board, published as an edit would; returns it.
inline Slot& porNoBoard (ZirvanoProcessor& p, const juce::String& id, std::unique_ptr<juce::AudioPluginInstance> plugin,
                         bool ligado = true)
{
    auto slot = slotSemPlugin (id, {}, ligado);
    slot->instancia = std::move (plugin);
    auto& s = *slot;
    const juce::ScopedLock sl (p.travaBoard);
    p.cadeia.push_back (std::move (slot));
    p.publicar();
    return s;
}

// A fake plug-in with an editor of this size, on the board; `plugin`
// receives it.
inline Slot& porComEditor (ZirvanoProcessor& p, const juce::String& id, int largura, int altura,
                           PluginComEditor** plugin = nullptr, bool ligado = true)
{
    auto falso = std::make_unique<PluginComEditor> (largura, altura);
    if (plugin != nullptr)
        *plugin = falso.get();
    return porNoBoard (p, id, std::move (falso), ligado);
}

// A catalogue record for `id` with a photo of this size.
inline void registrarComFoto (ZirvanoProcessor& p, const juce::String& id, int largura, int altura)
{
    PedalInfo info;
    info.id = id;
    info.nome = "Nome de " + id;
    info.descricao = "Pedal de teste";
    info.versao = "1.0";
    info.bundle = juce::File ("/nao/existe/" + id + ".vst3");
    info.foto = juce::Image (juce::Image::ARGB, largura, altura, true);
    p.catalogo.pedais.add (info);
}

// Records every placement of a native view, and answers `resposta`. While it
// lives it is the backend in use; each hosted editor is its own frame.
struct GravadorVistaNativa : vistanativa::Plataforma
{
    struct Chamada
    {
        juce::Component* editor;
        juce::Rectangle<int> area;
        int largura, altura;
        float alfa;
        bool mostrar;
    };

    GravadorVistaNativa() { vistanativa::usar (this); }
    ~GravadorVistaNativa() override { vistanativa::usar (nullptr); }

    bool ajustar (juce::Component& editor, juce::Rectangle<int> area, int largura, int altura, float alfa,
                  bool mostrar) override
    {
        chamadas.push_back ({ &editor, area, largura, altura, alfa, mostrar });
        return resposta;
    }

    juce::Component* acharMoldura (juce::Component& editor) override { return &editor; }

    void acompanhar (juce::Component& editor) override { acompanhados.push_back (&editor); }

    // The calls for this editor, in order.
    std::vector<Chamada> de (const juce::Component* editor) const
    {
        std::vector<Chamada> r;
        for (auto& c : chamadas)
            if (c.editor == editor)
                r.push_back (c);
        return r;
    }

    std::vector<Chamada> chamadas;
    std::vector<juce::Component*> acompanhados;
    bool resposta = true;
};
} // namespace teste
