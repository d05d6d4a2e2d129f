#pragma once

#include "CabosGuardados.h"
#include "FotoCache.h"
#include "SombrasGuardadas.h"

#include <juce_graphics/juce_graphics.h>

#include <vector>

// One patch cable between two pedals (or a pedal and a socket): its plugs'
// points, its colour, and whether it is doubled because the pedal it leaves
// is stereo.
struct CaboDePedal
{
    juce::Point<float> a, b;
    juce::Colour cor;
    bool estereo = false;

    bool operator== (const CaboDePedal& o) const noexcept { return a == o.a && b == o.b && cor == o.cor && estereo == o.estereo; }
    bool operator!= (const CaboDePedal& o) const noexcept { return ! (*this == o); }
};

// What the board's painting keeps from one paint to the next, so that a paint
// with warm caches makes nothing new of its own: fonts by style and height,
// the fixed texts, the drawer's count line, the lists and paths each paint
// refills, and the drawer's photo copies.
class PinturaBoard
{
public:
    enum class Estilo
    {
        normal,
        negrito,
        italico
    };

    PinturaBoard();

    const juce::Font& fonte (Estilo estilo, float altura);

    // The drawer's count line for n entries out of m installed records.
    const juce::String& textoContagem (int n, int m);

    // The texts the board draws, built once from UTF-8.
    struct Textos
    {
        juce::String entrada, saida, dica;
        juce::String tituloComPedais, tituloSemPedais, explicacaoComPedais, explicacaoSemPedais;
        juce::String devolver, usarAmp, ampDireito, levarAteVaga;
        juce::String naoInstalado, naoInstaladoNeste, maisAmpR, estereo, letraL, letraR, amplificador;
        juce::String semAmplificador, cliqueParaEscolher, nenhumInstalado;
        juce::String biblioteca, atualizar, fechar, abrir, setaEsquerda, setaDireita, tagAmp;
    };
    const Textos textos;

    // Refilled by every paint: the pedals' cables, a cable's course, the dashed outlines of the amplifier slots, and the
    // pixels that an opaque plate or pedal base will cover.
    std::vector<CaboDePedal> cabosDePedais;
    juce::Path curso, contorno, tracejado;
    std::vector<juce::Rectangle<int>> cobertosPelaPlaca, cobertosPelaCama, cobertosPelosPedais;

    // The rails' texture lines for a bed rectangle, on whole pixel rows (at
    // alpha 0x05 no one sees a half-pixel shift, and whole rectangles are
    // blended without building an outline), made again only when the bed
    // moves.
    const juce::RectangleList<int>& texturaDosTrilhos (juce::Rectangle<float> cama);

    FotosPorOrigem fotosGaveta;

    // The pedals' and the drawer entries' drop shadows.
    SombrasGuardadas sombras;

    // The cables' stroked outlines.
    CabosGuardados cabos;

private:
    struct FonteGuardada
    {
        Estilo estilo;
        float altura;
        juce::Font fonte;
    };
    std::vector<FonteGuardada> fontes;

    int contagemN = -1, contagemM = -1;
    juce::String contagem;

    juce::Rectangle<float> camaDaTextura;
    juce::RectangleList<int> textura;
};

// Draws inside `area` only. The renderer sizes the work of every shape it
// fills to the clip's height, so a small shape drawn under the whole view's
// clip costs as much as the view is tall; whatever a piece draws lies inside
// the area it gives, so the pixels are the same.
class RecorteLocal
{
public:
    RecorteLocal (juce::Graphics& g, juce::Rectangle<float> area) : estado (g)
    {
        g.reduceClipRegion (area.getSmallestIntegerContainer());
    }

private:
    juce::Graphics::ScopedSaveState estado;
};

// Draws a photo copy made at the pixel size of `r` with its top left corner
// on a whole device pixel: a plain copy of its pixels, sharp, where a
// fractional position would blend each pixel with its neighbours. With
// `comoMascara` the copy's alpha is filled with the current colour instead.
void desenharNoPixel (juce::Graphics& g, const juce::Image& copia, juce::Rectangle<float> r, bool comoMascara = false);

// The whole pixels that lie inside a rounded rectangle (corner `canto`):
// the two bars of a cross, each shrunk to whole pixels.
void pixelsInteirosDentro (juce::Rectangle<float> r, float canto, std::vector<juce::Rectangle<int>>& destino);
