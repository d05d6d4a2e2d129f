/*
 * Keeps fonts, texts and texture lines between paints, with two pixel-alignment helpers beside
 * them. A cached getter compares its arguments with those it has seen and makes the result again
 * only when they differ. The getters return references into the object, so a result should be used
 * before a later call that may replace it.
 */
#include "PinturaBoard.h"

#include "Arredondar.h"
#include "Fontes.h"

#include <cmath>

namespace
{
juce::String utf8 (const char* s) { return juce::String::fromUTF8 (s); }

// Heights that follow a pedal's or an amplifier's size change while the
// layout slides; past this many the fonts are simply made again.
constexpr size_t maximoDeFontes = 48;
} // namespace

// The texts are matched to the fields of Textos by position alone: two swapped lines still compile
// and show the wrong words. Some literals are split after a hex escape, because a following letter
// such as D or a would otherwise be read as part of the escape.
PinturaBoard::PinturaBoard()
    : textos { utf8 ("ENTRADA"),
               utf8 ("SA\xc3\x8d" "DA"),
               utf8 ("mexa nos pedais aqui mesmo  \xe2\x80\xa2  arraste pela al\xc3\xa7" "a \xe2\xa0\xbf embaixo para mudar a ordem"
                     "  \xe2\x80\xa2  pisante liga/desliga  \xe2\x80\xa2  \xe2\x80\xa2\xe2\x80\xa2\xe2\x80\xa2 abre grande e mais op\xc3\xa7\xc3\xb5" "es"),
               utf8 ("Monte o seu pedalboard"),
               utf8 ("Nenhum pedal instalado"),
               utf8 ("Arraste os pedais da biblioteca (embaixo) para c\xc3\xa1, ou d\xc3\xaa dois cliques neles.\n"
                     "A ordem no board \xc3\xa9 a ordem do sinal."),
               utf8 ("Instale os pedais que voc\xc3\xaa comprou e clique em \"atualizar\" na biblioteca."),
               utf8 ("soltar para devolver \xc3\xa0 biblioteca"),
               utf8 ("soltar para usar este amplificador"),
               utf8 ("soltar: amp R (est\xc3\xa9reo)"),
               utf8 ("leve at\xc3\xa9 uma vaga de amplificador"),
               utf8 ("n\xc3\xa3o instalado"),
               utf8 ("n\xc3\xa3o instalado neste computador"),
               utf8 ("+ AMP R"),
               utf8 ("est\xc3\xa9reo"),
               utf8 ("L"),
               utf8 ("R"),
               utf8 ("AMPLIFICADOR"),
               utf8 ("sem amplificador"),
               utf8 ("clique para escolher"),
               utf8 ("nenhum instalado"),
               utf8 ("BIBLIOTECA"),
               utf8 ("\xe2\x86\xbb atualizar"),
               utf8 ("fechar \xe2\x96\xbe"),
               utf8 ("abrir biblioteca \xe2\x96\xb4"),
               utf8 ("\xe2\x80\xb9"),
               utf8 ("\xe2\x80\xba"),
               utf8 ("AMP") }
{
    fontes.reserve (maximoDeFontes);
}

const juce::Font& PinturaBoard::fonte (Estilo estilo, float altura)
{
    for (auto& f : fontes)
        if (f.estilo == estilo && f.altura == altura)
            return f.fonte;

    // Up to 48 fonts fit the space reserved in the constructor, so adding one leaves earlier
    // references good. The 49th empties the list first, and references handed out before that are
    // then dead.
    if (fontes.size() >= maximoDeFontes)
        fontes.clear();
    const auto nova = estilo == Estilo::negrito   ? fontes::negrito (altura)
                      : estilo == Estilo::italico ? fontes::italico (altura)
                                                  : fontes::padrao (altura);
    fontes.push_back ({ estilo, altura, nova });
    return fontes.back().fonte;
}

const juce::RectangleList<int>& PinturaBoard::texturaDosTrilhos (juce::Rectangle<float> R)
{
    if (R != camaDaTextura)
    {
        // Every 30 px a rail; on each, 1 px lines every 4 px from 2 px below
        // its top to 2 px above its bottom, at whole pixel columns.
        camaDaTextura = R;
        textura.clear();
        for (float y = R.getY() + 3.0f; y < R.getBottom() - 8.0f; y += 30.0f)
            for (float x = R.getX() + 2.0f; x < R.getRight(); x += 4.0f)
                textura.addWithoutMerging ({ (int) std::trunc (x), arredondar (y + 2.0f), 1, 18 });
    }
    return textura;
}

void desenharNoPixel (juce::Graphics& g, const juce::Image& copia, juce::Rectangle<float> r, bool comoMascara)
{
    const float s = g.getInternalContext().getPhysicalPixelScaleFactor();
    if (s <= 0.0f)
        return;
    // Rounds in device pixels and goes back to the context's units: at scale 1.5, x = 10.3 is
    // 15.45 device pixels, rounds to 15 and returns as 10. The 1 / s scale below then lays one
    // pixel of the copy on one device pixel.
    const auto x = (float) arredondar (r.getX() * s) / s, y = (float) arredondar (r.getY() * s) / s;
    g.drawImageTransformed (copia, juce::AffineTransform::scale (1.0f / s).translated (x, y), comoMascara);
}

// Appends to destino without clearing it, so several shapes can be gathered in one list. Rounding
// goes inwards, so a pixel only partly covered is left out: a 10 by 10 rectangle at the origin
// with corner 2.5 gives rows 3 to 6 at full width, and rows 0 to 1 and 8 to 9 from column 3 to 6.
// Pieces that shrink to nothing are dropped.
void pixelsInteirosDentro (juce::Rectangle<float> r, float canto, std::vector<juce::Rectangle<int>>& destino)
{
    const auto inteiro = [&destino] (float x1, float y1, float x2, float y2)
    {
        const auto a = juce::Rectangle<int>::leftTopRightBottom ((int) std::ceil (x1), (int) std::ceil (y1),
                                                                  (int) std::floor (x2), (int) std::floor (y2));
        if (! a.isEmpty())
            destino.push_back (a);
    };
    inteiro (r.getX(), r.getY() + canto, r.getRight(), r.getBottom() - canto);
    inteiro (r.getX() + canto, r.getY(), r.getRight() - canto, r.getY() + canto);
    inteiro (r.getX() + canto, r.getBottom() - canto, r.getRight() - canto, r.getBottom());
}

const juce::String& PinturaBoard::textoContagem (int n, int m)
{
    // Both fields start at -1, so the first real pair of counts builds the text. With m = 0 the
    // value of n does not matter; n = 0 of m = 5 says that all 5 are on the board.
    if (n != contagemN || m != contagemM)
    {
        contagemN = n;
        contagemM = m;
        if (m == 0)
            contagem = utf8 ("nenhum pedal instalado neste computador");
        else if (n > 0)
            contagem = juce::String (n) + utf8 (" de ") + juce::String (m)
                       + utf8 (" instalados fora do board  \xe2\x80\xa2  arraste para o board ou d\xc3\xaa dois cliques");
        else
            contagem = utf8 ("todos os seus ") + juce::String (m) + utf8 (" itens instalados j\xc3\xa1 est\xc3\xa3o no board");
    }
    return contagem;
}
