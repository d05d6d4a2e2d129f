#pragma once

// What the preset bar's tests share: a processor with the fixture pedals and
// an empty preset folder, the bar wired to the engine's notifications as the
// editor wires it, preset files written on the spot, a window for the tests
// that need one, and pixel helpers.

#include "Ambiente.h"
#include "BarraPresets.h"
#include "BoardDeTeste.h"
#include "Pixels.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace teste
{
// How long a window test waits for what must come: generous, so a slow or
// busy machine (or a sanitizer build) is not mistaken for a fault.
constexpr int esperaLonga = 60000;

// Calls `verificar` on every board notification, as the editor does.
struct VerificaNoAviso : ZirvanoProcessor::Ouvinte
{
    VerificaNoAviso (ZirvanoProcessor& p, BarraPresets& b) : proc (p), barra (b) { proc.ouvintes.add (this); }
    ~VerificaNoAviso() override { proc.ouvintes.remove (this); }
    void boardMudou() override { barra.verificar(); }
    void slotVaiSair (Slot*) override {}

    ZirvanoProcessor& proc;
    BarraPresets& barra;
};

// A top-level component on the desktop holding a child, as the plug-in's
// window holds the editor.
struct Janela
{
    explicit Janela (juce::Component& filho, int largura = 1280, int altura = 800)
    {
        topo.setSize (largura, altura);
        topo.addAndMakeVisible (filho);
        topo.addToDesktop (0);
        topo.setVisible (true);
    }

    ~Janela() { topo.removeFromDesktop(); }

    juce::Component topo;
};


struct ComBarra : testing::Test
{
    void SetUp() override
    {
        // Deleting a preset must never reach the user's own Trash.
        unsetenv ("XDG_DATA_HOME");
        pasta = p.pastaPresets();
        pasta.deleteRecursively();
        home().getChildFile (".local/share/Trash").deleteRecursively();
        barra.setBounds (0, 0, 470, 42);
    }

    void TearDown() override { pasta.deleteRecursively(); }

    // A preset file with these pedals (default settings), switched on.
    juce::File escreverPreset (const juce::String& nome, juce::StringArray ids = {})
    {
        juce::XmlElement raiz ("Zirvano");
        raiz.setAttribute ("versao", 3);
        raiz.setAttribute ("nome", nome);
        for (auto& id : ids)
        {
            auto* pedal = raiz.createNewChildElement ("Pedal");
            pedal->setAttribute ("id", id);
            pedal->setAttribute ("nome", id);
            pedal->setAttribute ("ligado", 1);
        }
        pasta.createDirectory();
        auto arquivo = pasta.getChildFile (nome + ".zirvano");
        EXPECT_TRUE (raiz.writeTo (arquivo)) << nome;
        return arquivo;
    }

    juce::StringArray nomesDoMenu (const juce::PopupMenu& m)
    {
        juce::StringArray nomes;
        for (juce::PopupMenu::MenuItemIterator i (m); i.next();)
            nomes.add (i.getItem().isSeparator ? juce::String ("---") : i.getItem().text);
        return nomes;
    }

    BoardDeTeste t;
    ZirvanoProcessor& p = t.p;
    BarraPresets barra { p };
    VerificaNoAviso aviso { p, barra };
    juce::File pasta;
};

// The same, with the bar inside a window: for dialogs, which are windows.
struct ComBarraNaJanela : ComBarra
{
    void SetUp() override
    {
        if (! temTela())
            GTEST_SKIP() << "no display";
        ComBarra::SetUp();
        janela = std::make_unique<Janela> (barra);
    }

    void TearDown() override
    {
        janela.reset();
        ComBarra::TearDown();
    }

    // Presses a button of the open dialog and waits until that dialog has
    // closed and its callback has run.
    void responder (const juce::String& botao)
    {
        ASSERT_NE (barra.dialogoAberto, nullptr) << "no dialog to answer with " << botao;
        juce::Component::SafePointer<juce::AlertWindow> janelaDialogo (barra.dialogoAberto.get());
        barra.dialogoAberto->triggerButtonClick (botao);
        ASSERT_TRUE (esperarAte ([&] { return janelaDialogo == nullptr; }, esperaLonga)) << botao;
    }

    juce::String tituloAberto() const
    {
        return barra.dialogoAberto != nullptr ? barra.dialogoAberto->getName() : juce::String();
    }

    std::unique_ptr<Janela> janela;
};

//==============================================================================
// Pixels

inline juce::Image retratar (juce::Component& c)
{
    auto imagem = tela (c.getWidth(), c.getHeight());
    juce::Graphics g (imagem);
    c.paintEntireComponent (g, true);
    return imagem;
}

// Pixels of `area` whose colour lies within `tolerancia` of `cor`.
inline int contarCor (const juce::Image& imagem, juce::Rectangle<int> area, juce::Colour cor, int tolerancia = 24)
{
    return contar (imagem, area, [&] (juce::Colour c) { return distancia (c, cor) <= tolerancia; });
}

// The rightmost column of `area` holding a pixel near `cor`, or -1.
inline int ultimaColuna (const juce::Image& imagem, juce::Rectangle<int> area, juce::Colour cor, int tolerancia = 40)
{
    for (int x = area.getRight(); --x >= area.getX();)
        if (contarCor (imagem, { x, area.getY(), 1, area.getHeight() }, cor, tolerancia) > 0)
            return x;
    return -1;
}
} // namespace teste
