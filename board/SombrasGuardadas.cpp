#include "SombrasGuardadas.h"

#include "FundoDoBoard.h"
#include "PinturaBoard.h"

#include <algorithm>

void SombrasGuardadas::desenhar (juce::Graphics& g, const juce::DropShadow& sombra, juce::Rectangle<int> alvo)
{
    const float escala = g.getInternalContext().getPhysicalPixelScaleFactor();
    // An odd radius or a rectangle narrower than it puts the pieces' edges
    // between pixels, where two pieces blend into one pixel in turn.
    const bool inteiras = sombra.radius > 0 && sombra.radius % 2 == 0 && alvo.getWidth() > sombra.radius
                          && alvo.getHeight() > sombra.radius;
    if (! FundoDoBoard::serveEscala (escala) || ! inteiras)
    {
        sombra.drawForRectangle (g, alvo);
        return;
    }

    // What the pieces cover: the rectangle moved by the offset and grown by
    // the radius (the middle is inset by half the radius, the pieces reach
    // one and a half radii beyond it).
    const auto extensao = alvo.translated (sombra.offset.x, sombra.offset.y).expanded (sombra.radius);
    if (! g.clipRegionIntersects (extensao))
        return;
    const auto& s = para (sombra, alvo.getWidth(), alvo.getHeight(), escala);
    // An opaque colour: the image is laid on at full opacity.
    g.setColour (juce::Colours::black);
    desenharNoPixel (g, s.imagem, extensao.toFloat());
}

const SombrasGuardadas::Sombra& SombrasGuardadas::para (const juce::DropShadow& sombra, int largura, int altura, float escala)
{
    for (auto& s : sombras)
        if (s.largura == largura && s.altura == altura && s.raio == sombra.radius && s.desvio == sombra.offset
            && s.cor == sombra.colour && s.escala == escala)
        {
            s.usada = true;
            return s;
        }

    Sombra s;
    s.largura = largura;
    s.altura = altura;
    s.raio = sombra.radius;
    s.desvio = sombra.offset;
    s.cor = sombra.colour;
    s.escala = escala;
    s.usada = true;
    const int w = largura + 2 * sombra.radius, h = altura + 2 * sombra.radius;
    s.imagem = juce::Image (juce::Image::ARGB, juce::roundToInt ((float) w * escala), juce::roundToInt ((float) h * escala), true,
                            juce::SoftwareImageType());
    {
        // The rectangle placed so that the pieces start at the image's corner.
        juce::Graphics gi (s.imagem);
        gi.addTransform (juce::AffineTransform::scale (escala));
        sombra.drawForRectangle (gi, { sombra.radius - sombra.offset.x, sombra.radius - sombra.offset.y, largura, altura });
    }
    sombras.push_back (std::move (s));
    return sombras.back();
}

void SombrasGuardadas::podar()
{
    // A few sizes are drawn over and over; a partial repaint draws fewer of
    // them, so the images are let go only once sizes have piled up (a
    // resize, the pedals growing).
    if (sombras.size() <= maximo)
        return;
    sombras.erase (std::remove_if (sombras.begin(), sombras.end(), [] (const Sombra& s) { return ! s.usada; }), sombras.end());
    for (auto& s : sombras)
        s.usada = false;
}
