#pragma once

// What the board's paint tests share: boards made of catalogue records with
// photos the test controls and slots hosting a PluginFalso, the view painted
// by the software renderer, and pixel probes with a tolerance.

#include "Arredondar.h"
#include "BoardView.h"
#include "Fontes.h"
#include "Pixels.h"
#include "PluginFalso.h"

#include <gtest/gtest.h>

#include <functional>

namespace teste
{
// A photo of one colour.
inline juce::Image fotoLisa (int largura, int altura, juce::Colour cor)
{
    juce::Image foto (juce::Image::ARGB, largura, altura, false, juce::SoftwareImageType());
    foto.clear (foto.getBounds(), cor);
    return foto;
}

// The painted view, as the framework would paint it, at `escala` device
// pixels per point.
inline juce::Image pintarVista (BoardView& v, float escala = 1.0f)
{
    juce::Image imagem (juce::Image::ARGB, juce::roundToInt ((float) v.getWidth() * escala),
                        juce::roundToInt ((float) v.getHeight() * escala), true, juce::SoftwareImageType());
    juce::Graphics g (imagem);
    g.addTransform (juce::AffineTransform::scale (escala));
    v.paintEntireComponent (g, true);
    return imagem;
}

inline juce::Colour pixel (const juce::Image& imagem, juce::Point<float> p)
{
    return imagem.getPixelAt ((int) std::floor (p.x), (int) std::floor (p.y));
}

// `cor` seen through a black veil of alpha `veu`, as a fill over it leaves it.
inline juce::Colour velada (juce::Colour cor, juce::uint8 veu)
{
    return cor.overlaidWith (juce::Colour ((juce::uint8) 0, (juce::uint8) 0, (juce::uint8) 0, veu));
}

#define EXPECT_PERTO(obtida, esperada, tol)                                                          \
    EXPECT_LE (teste::distancia ((obtida), (esperada)), (tol))                                      \
        << "got " << teste::hex (obtida) << ", expected " << teste::hex (esperada)

// The fraction of the pixels that a text covers fully (drawn alone by
// `desenho` on a transparent image of the same size) that `eTinta` accepts
// in `imagem`: near 1 where that very text was drawn.
inline float cobertura (const juce::Image& imagem, const std::function<void (juce::Graphics&)>& desenho,
                        const std::function<bool (juce::Colour)>& eTinta)
{
    juce::Image mascara (juce::Image::ARGB, imagem.getWidth(), imagem.getHeight(), true, juce::SoftwareImageType());
    {
        juce::Graphics g (mascara);
        g.setColour (juce::Colours::white);
        desenho (g);
    }
    int total = 0, aceitos = 0;
    for (int y = 0; y < imagem.getHeight(); ++y)
        for (int x = 0; x < imagem.getWidth(); ++x)
            if (mascara.getPixelAt (x, y).getAlpha() >= 230)
            {
                ++total;
                aceitos += eTinta (imagem.getPixelAt (x, y)) ? 1 : 0;
            }
    return total == 0 ? 0.0f : (float) aceitos / (float) total;
}

inline bool ambar (juce::Colour c) { return c.getRed() > 120 && c.getRed() - c.getBlue() > 60 && c.getGreen() > c.getBlue(); }
inline bool clara (juce::Colour c) { return c.getBrightness() > 0.45f; }
inline bool cremosa (juce::Colour c) { return c.getSaturation() < 0.2f && c.getBrightness() > 0.45f; }
inline bool branca (juce::Colour c) { return std::min ({ c.getRed(), c.getGreen(), c.getBlue() }) > 190; }

// A view over a processor whose catalogue and board the test builds.
struct PalcoDePintura
{
    PalcoDePintura() = default;

    // A catalogue record with this photo; amplifiers go to the amplifier
    // list.
    void registrar (const juce::String& id, const juce::Image& foto, bool amp = false, int roteamento = 0)
    {
        PedalInfo info;
        info.id = id;
        info.nome = "Nome de " + id;
        info.foto = foto;
        info.amp = amp;
        info.roteamento = roteamento;
        info.lampada = amp ? juce::Point<float> (0.5f, 0.3f) : juce::Point<float> (-1.0f, -1.0f);
        info.jack = { 0.1f, 0.2f };
        (amp ? p.catalogo.amps : p.catalogo.pedais).add (info);
    }

    // A slot on the board hosting a PluginFalso (or nothing, when not
    // installed), switched on or off.
    Slot& pedal (const juce::String& id, bool ligado = true, bool instalado = true, int roteamento = 0, int caminho = 0,
                 bool estereo = false)
    {
        auto s = instalado ? slotFalso (id, {}, nullptr, ligado) : slotSemPlugin (id, {}, ligado);
        s->nome = "Nome de " + id;
        s->roteamento = roteamento;
        s->caminho = caminho;
        s->estereo = estereo;
        const juce::ScopedLock sl (p.travaBoard);
        p.cadeia.push_back (std::move (s));
        return *p.cadeia.back();
    }

    Slot& amp (int posicao, const juce::String& id, bool ligado = true, bool instalado = true)
    {
        auto s = instalado ? slotFalso (id, {}, nullptr, ligado) : slotSemPlugin (id, {}, ligado);
        s->nome = "Nome de " + id;
        const juce::ScopedLock sl (p.travaBoard);
        p.vagasAmp[(size_t) posicao] = std::move (s);
        return *p.vagasAmp[(size_t) posicao];
    }

    // The view over the board, every pedal in place.
    void montar (int largura = 1100, int altura = 720)
    {
        v.setSize (largura, altura);
        v.atualizar();
        v.layout (false);
        v.stopTimer();
    }

    juce::Image pintar (float escala = 1.0f) { return teste::pintarVista (v, escala); }

    ZirvanoProcessor p;
    BoardView v { p };
};
} // namespace teste
