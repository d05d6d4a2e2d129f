// The patch cables: from the input socket through the pedals in chain order
// to the output socket, then to the amplifiers. Cables that change rows run
// behind the pedals (first pass); short cables between neighbours, their
// plugs and the amplifier cables lie in front (second pass).

#include "BoardView.h"
#include "Desenho.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float espessuraPedal = 6.0f;
constexpr float espessuraAmp = 7.0f;
const juce::Colour quasePreto (0xff1e1e20);

juce::Point<float> entradaDe (juce::Rectangle<float> R) { return { R.getX(), R.getY() + 0.3f * R.getHeight() }; }
juce::Point<float> saidaDe (juce::Rectangle<float> R) { return { R.getRight(), R.getY() + 0.3f * R.getHeight() }; }

// Everything a cable draws: its course (control points included) with the
// stroke's width and the shadow's offset, and the two plugs.
juce::Rectangle<float> areaDoCurso (juce::Rectangle<float> curso, juce::Point<float> a, juce::Point<float> b)
{
    return curso.expanded (8.0f).getUnion (curso.translated (2.5f, 5.0f).expanded (8.0f))
        .getUnion (juce::Rectangle<float> (a.x - 4.0f, a.y - 8.0f, 29.0f, 16.0f))
        .getUnion (juce::Rectangle<float> (b.x - 25.0f, b.y - 8.0f, 29.0f, 16.0f));
}

bool reto (juce::Point<float> a, juce::Point<float> b) { return std::abs (a.y - b.y) < 2.0f && a.x < b.x; }

// The darker twin of a stereo pair: red, green and blue x 0.8, truncated.
juce::Colour gemeo (juce::Colour c)
{
    return juce::Colour ((juce::uint8) (c.getRed() * 0.8f), (juce::uint8) (c.getGreen() * 0.8f),
                         (juce::uint8) (c.getBlue() * 0.8f), c.getAlpha());
}

// The course of a pedal cable from a to b: it starts and ends inside the
// plugs' boots; a straight one sags, one that changes rows swings out.
void cursoDoCabo (juce::Path& curso, juce::Point<float> a, juce::Point<float> b, bool ehReto)
{
    const juce::Point<float> s { a.x + 22.0f, a.y }, e { b.x - 22.0f, b.y };
    curso.clear();
    curso.startNewSubPath (s);
    if (ehReto)
    {
        const float d = 0.3f * std::max (e.x - s.x, 8.0f);
        const float queda = std::min (8.0f + d, 45.0f);
        curso.cubicTo (s.x + d, s.y + queda, e.x - d, e.y + queda, e.x, e.y);
    }
    else
    {
        const float dy = e.y - s.y;
        curso.cubicTo (s.x + 110.0f, s.y + 0.35f * dy + 30.0f, e.x - 110.0f, e.y - 0.35f * dy + 30.0f, e.x, e.y);
    }
}

// One pedal cable from a to b; `ehReto` is decided by the caller from the
// undisplaced end points, so both cables of a stereo pair take the same form.
void caboDePedal (juce::Graphics& g, CabosGuardados& cabos, juce::Path& curso, juce::Point<float> a, juce::Point<float> b, juce::Colour cor,
                  bool ehReto, bool primeiraPassada)
{
    if (ehReto == primeiraPassada)
        return;

    cursoDoCabo (curso, a, b, ehReto);
    const RecorteLocal recorte (g, areaDoCurso (curso.getBounds(), a, b));
    cabos.desenhar (g, curso, cor, espessuraPedal);

    if (! primeiraPassada)
    {
        Desenho::plugue (g, a, true, cor);
        Desenho::plugue (g, b, false, cor);
    }
}

// A cable out of a pedal: doubled, 14 px apart, when the pedal is stereo.
void caboDeSaida (juce::Graphics& g, CabosGuardados& cabos, juce::Path& curso, juce::Point<float> a, juce::Point<float> b, juce::Colour cor,
                  bool estereo, bool primeiraPassada)
{
    const bool ehReto = reto (a, b);
    if (! estereo)
    {
        caboDePedal (g, cabos, curso, a, b, cor, ehReto, primeiraPassada);
        return;
    }
    caboDePedal (g, cabos, curso, a.translated (0.0f, -7.0f), b.translated (0.0f, -7.0f), cor, ehReto, primeiraPassada);
    caboDePedal (g, cabos, curso, a.translated (0.0f, 7.0f), b.translated (0.0f, 7.0f), gemeo (cor), ehReto, primeiraPassada);
}

void caboDeAmp (juce::Graphics& g, CabosGuardados& cabos, juce::Path& curso, juce::Point<float> inicio, juce::Point<float> c1, juce::Point<float> c2,
                juce::Point<float> plugue, juce::Colour cor)
{
    curso.clear();
    curso.startNewSubPath (inicio.x + 22.0f, inicio.y);
    curso.cubicTo (c1, c2, { plugue.x - 22.0f, plugue.y });
    const RecorteLocal recorte (g, areaDoCurso (curso.getBounds(), inicio, plugue));
    cabos.desenhar (g, curso, cor, espessuraAmp);
    Desenho::plugue (g, inicio, true, cor);
    Desenho::plugue (g, plugue, false, cor);
}
} // namespace

void BoardView::cabosDePedais (std::vector<CaboDePedal>& lista) const
{
    lista.clear();
    const juce::Point<float> I { jackEntrada.getCentreX() + 6.0f, jackEntrada.getCentreY() };
    const juce::Point<float> O { jackSaida.getCentreX() - 6.0f, jackSaida.getCentreY() };

    // From the input socket through every pedal on the board (not the one in
    // the hand) to the output socket; the n-th cable takes the n-th colour.
    auto proxima = I;
    bool estereo = false;
    for (int i = 0; i < (int) itens.size(); ++i)
    {
        if (i == arrastado)
            continue;
        const auto& r = itens[(size_t) i].retAtual;
        lista.push_back ({ proxima, entradaDe (r), lista.empty() ? quasePreto : Desenho::corDoCabo ((int) lista.size()), estereo });
        proxima = saidaDe (r);
        estereo = itens[(size_t) i].slot != nullptr && itens[(size_t) i].slot->estereo;
    }
    lista.push_back ({ proxima, O, lista.empty() ? quasePreto : Desenho::corDoCabo ((int) lista.size()), estereo });
}

juce::Rectangle<float> BoardView::areaDoCabo (const CaboDePedal& c)
{
    juce::Path curso;
    const bool ehReto = reto (c.a, c.b);
    auto linha = [&] (float dy)
    {
        const auto a = c.a.translated (0.0f, dy), b = c.b.translated (0.0f, dy);
        cursoDoCabo (curso, a, b, ehReto);
        return areaDoCurso (curso.getBounds(), a, b);
    };
    return c.estereo ? linha (-7.0f).getUnion (linha (7.0f)) : linha (0.0f);
}

void BoardView::desenharCabos (juce::Graphics& g, bool primeiraPassada)
{
    auto& lista = pintura.cabosDePedais;
    auto& curso = pintura.curso;
    auto& cabos = pintura.cabos;
    if (primeiraPassada)
        cabos.comecar();
    cabosDePedais (lista);
    for (auto& c : lista)
        caboDeSaida (g, cabos, curso, c.a, c.b, c.cor, c.estereo, primeiraPassada);

    if (primeiraPassada)
        return;

    const juce::Point<float> A { jackSaida.getCentreX() + 6.0f, jackSaida.getCentreY() };
    const auto P0 = retPlugueAmp[0].getCentre();
    if (proc.vagasAmp[1] == nullptr)
    {
        caboDeAmp (g, cabos, curso, A, { A.x + 70.0f, A.y + 80.0f }, { P0.x - 60.0f, P0.y + 120.0f }, P0, quasePreto);
        return;
    }
    const auto P1 = retPlugueAmp[1].getCentre();
    const auto esquerdo = A.translated (0.0f, -7.0f), direito = A.translated (0.0f, 7.0f);
    caboDeAmp (g, cabos, curso, esquerdo, { A.x + 70.0f, esquerdo.y + 80.0f }, { P0.x - 60.0f, P0.y + 120.0f }, P0, quasePreto);
    caboDeAmp (g, cabos, curso, direito, { A.x + 70.0f, direito.y + 120.0f }, { P1.x - 60.0f, P1.y + 160.0f }, P1,
               juce::Colour (0xff2b2b2e));
}
