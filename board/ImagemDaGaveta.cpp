#include "ImagemDaGaveta.h"

#include "FundoDoBoard.h"

#include <cmath>

bool ImagemDaGaveta::Chave::Entrada::operator== (const Entrada& o) const noexcept
{
    return info == o.info && foto == o.foto && nome == o.nome && amp == o.amp;
}

bool ImagemDaGaveta::Chave::operator== (const Chave& o) const noexcept
{
    return escala == o.escala && area == o.area && botaoAtualizar == o.botaoAtualizar && botaoGaveta == o.botaoGaveta
           && aberta == o.aberta && devolvendo == o.devolvendo && rolagem == o.rolagem && rolagemMax == o.rolagemMax
           && sobMouse == o.sobMouse && instalados == o.instalados && naMao == o.naMao && entradas == o.entradas;
}

bool ImagemDaGaveta::serve (juce::Rectangle<float> area, float escala) noexcept
{
    if (! FundoDoBoard::serveEscala (escala) || area.isEmpty())
        return false;
    const auto inteiro = [escala] (float v) { return std::abs (v * escala - std::round (v * escala)) < 1.0e-4f; };
    return inteiro (area.getX()) && inteiro (area.getY()) && inteiro (area.getRight()) && inteiro (area.getBottom());
}

juce::Image& ImagemDaGaveta::refazer()
{
    // As tall as the view down to the drawer's foot, drawn without moving
    // the origin: a curve's outline is flattened after the view's transform,
    // and an origin moved by whole pixels can still round its edges
    // differently. The rows above the drawer are never touched, and the
    // framework's cleared allocation leaves their pages unmapped.
    const int w = std::max (1, juce::roundToInt (atual.area.getRight() * atual.escala));
    const int h = std::max (1, juce::roundToInt (atual.area.getBottom() * atual.escala));
    if (imagem.isValid() && imagem.getWidth() == w && imagem.getHeight() == h && imagem.getReferenceCount() == 1)
        imagem.clear (areaEmPixels());
    else
        imagem = juce::Image (juce::Image::ARGB, w, h, true, juce::SoftwareImageType());
    guardada = atual;
    return imagem;
}

juce::Rectangle<int> ImagemDaGaveta::areaEmPixels() const noexcept
{
    return (guardada.area * guardada.escala).toNearestInt();
}

void ImagemDaGaveta::limpar()
{
    imagem = {};
    guardada = {};
}
