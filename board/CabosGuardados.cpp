#include "CabosGuardados.h"

#include "Desenho.h"
#include "FundoDoBoard.h"

void CabosGuardados::desenhar (juce::Graphics& g, const juce::Path& curso, juce::Colour cor, float espessura)
{
    const float escala = g.getInternalContext().getPhysicalPixelScaleFactor();
    if (! FundoDoBoard::serveEscala (escala))
    {
        Desenho::cabo (g, curso, cor, espessura);
        return;
    }
    // Every cable takes its place in turn, drawn or not, so that a clipped
    // paint finds each one where the whole paint left it.
    if (proximo == cabos.size())
        cabos.emplace_back();
    auto& c = cabos[proximo++];
    if (curso.isEmpty() || g.getClipBounds().isEmpty())
        return;
    if (c.escala != escala || c.espessura != espessura || c.curso != curso)
    {
        c.curso = curso;
        c.espessura = espessura;
        c.escala = escala;
        Desenho::tracosDoCabo (curso, espessura, escala, c.tracos);
    }
    Desenho::pintarCabo (g, c.tracos, cor);
}
