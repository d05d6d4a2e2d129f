#pragma once

// The picture program: every screen state worth looking at, rendered with the
// software renderer into a PNG named after the state. Each file of this
// folder registers its own states:
//
//   ZIRVANO_IMAGEM (BadgeCaminhoA) { return desenharAlgo(); }
//
// States that need a window (live pedal editors, menus) are marked with
// ZIRVANO_IMAGEM_JANELA and are skipped when there is no display.

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace imagens
{
using Desenho = std::function<juce::Image()>;

struct Registro
{
    Registro (const char* nome, Desenho desenho, bool precisaJanela);
};

// Renders a component (already sized) with the software renderer.
juce::Image retrato (juce::Component& c, float escala = 1.0f);
} // namespace imagens

#define ZIRVANO_IMAGEM_COM(nome, janela)                                              \
    static juce::Image imagem_##nome();                                               \
    static const imagens::Registro registro_##nome (#nome, imagem_##nome, janela);    \
    static juce::Image imagem_##nome()

#define ZIRVANO_IMAGEM(nome) ZIRVANO_IMAGEM_COM (nome, false)
#define ZIRVANO_IMAGEM_JANELA(nome) ZIRVANO_IMAGEM_COM (nome, true)
