#pragma once

#include "FundoDoBoard.h"
#include "ImagemDaGaveta.h"
#include "PinturaBoard.h"

#include <juce_graphics/juce_graphics.h>

#include <vector>

struct Slot;

// What one frame of the board shows, piece by piece: the parts that span the
// whole view (the background's and the drawer's keys, the empty board's
// texts) and each pedal, each cable and the pedal in the hand, with the area
// its drawing stays inside. Two frames whose pieces are equal paint the same
// pixels there, so a change (a hover, a drag step, a frame of the slide)
// repaints only the areas of the pieces it changed, before and after.
struct QuadroDoBoard
{
    struct Pedal
    {
        const Slot* slot = nullptr;
        juce::Rectangle<float> ret;     // where it is drawn; empty while in the hand
        float larguraAlvo = 0.0f;       // its photo's copy is made at this width
        juce::Image foto;
        juce::String nome;
        int caminho = -1;
        bool ligado = false, instanciado = false, vivo = false;
        bool destacado = false, naAlca = false, nosPontos = false, naCruz = false;
        juce::Rectangle<float> area;    // shadow, body and the controls under it

        bool operator== (const Pedal& o) const noexcept;
        bool operator!= (const Pedal& o) const noexcept { return ! (*this == o); }
    };

    // The pedal (or drawer record) under the mouse during a drag.
    struct Arrasto
    {
        bool visivel = false;
        int arrastado = -1;
        juce::Image foto;
        juce::Rectangle<float> ret;
        const juce::String* dica = nullptr;
        juce::Rectangle<float> area;    // the pedal's and its hint's

        bool operator== (const Arrasto& o) const noexcept;
        bool operator!= (const Arrasto& o) const noexcept { return ! (*this == o); }
    };

    bool valido = false;
    FundoDoBoard::Chave fundo;
    ImagemDaGaveta::Chave gaveta;
    bool vazio = false, semPedaisNoCatalogo = false;
    std::vector<Pedal> pedais;
    std::vector<CaboDePedal> cabos;
    std::vector<juce::Rectangle<float>> areasDosCabos;
    Arrasto arrasto;

    // Fills `areas` with what to repaint to go from `antes` to this frame.
    // False when a part that spans the whole view changed, the number of
    // pedals or cables did, or either frame is not valid: then the whole
    // view is repainted.
    bool mudancasDesde (const QuadroDoBoard& antes, std::vector<juce::Rectangle<float>>& areas) const;
};
