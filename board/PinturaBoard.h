#pragma once

#include "FotoCache.h"

#include <juce_graphics/juce_graphics.h>

#include <vector>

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

    // Refilled by every paint: the cables' pedal rectangles and stereo flags,
    // a cable's course, and the dashed outlines of the amplifier slots.
    std::vector<juce::Rectangle<float>> retsCabos;
    std::vector<char> estereosCabos;
    juce::Path curso, contorno, tracejado;

    FotosPorOrigem fotosGaveta;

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
};
