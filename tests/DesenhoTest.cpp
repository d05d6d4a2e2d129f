// The drawing helpers, probed pixel by pixel on the software renderer.

#include "Desenho.h"
#include "Fontes.h"
#include "Pixels.h"

#include <gtest/gtest.h>

namespace
{
const juce::Colour fundo (0xff101010);

// Where a letter drawn like the badge's has strong ink: the badge's letter
// must be pale there.
juce::Image letra (const char* texto, juce::Rectangle<float> area, int w, int h)
{
    return teste::pintar (w, h, juce::Colours::black, [&] (juce::Graphics& g) {
        g.setColour (juce::Colours::white);
        g.setFont (fontes::negrito (12.5f));
        g.drawText (texto, area, juce::Justification::centred, true);
    });
}

// Share of the reference letter's inked pixels that are pale in `imagem`.
float letraPresente (const juce::Image& imagem, const juce::Image& referencia)
{
    int tinta = 0, palidos = 0;
    for (int y = 0; y < referencia.getHeight(); ++y)
        for (int x = 0; x < referencia.getWidth(); ++x)
            if (referencia.getPixelAt (x, y).getBrightness() > 0.95f)
            {
                ++tinta;
                const auto c = imagem.getPixelAt (x, y);
                if (c.getRed() > 200 && c.getGreen() > 200 && c.getBlue() > 200)
                    ++palidos;
            }
    return tinta > 0 ? (float) palidos / (float) tinta : 0.0f;
}
} // namespace

//==============================================================================
TEST (Desenho, EtiquetaCoresELetras)
{
    struct Caso { int caminho; bool destacado; juce::uint32 cor; const char* letra; };
    const Caso casos[] = {
        { 0, false, 0xffd2892e, "A" }, { -1, false, 0xffd2892e, "A" }, { 5, false, 0xffd2892e, "A" },
        { 1, false, 0xff2aa6b8, "B" }, { 0, true, 0xffdca45e, "A" }, { 1, true, 0xff5bbac8, "B" },
    };
    const juce::Rectangle<float> area (10, 10, 24, 24);
    for (const auto& c : casos)
    {
        SCOPED_TRACE (juce::String (c.caminho) + (c.destacado ? " destacada" : ""));
        const auto imagem = teste::pintar (44, 46, fundo, [&] (juce::Graphics& g) {
            Desenho::etiquetaCaminho (g, area, c.caminho, c.destacado);
        });
        // Inside the ring, left of the letter: the badge colour.
        EXPECT_COR (imagem, 14, 22, c.cor, 3);
        // Just below the badge: its shadow, half black over the background.
        EXPECT_COR (imagem, 22, 34, 0xff080808, 3);
        // The ring, 1.5 px in, pale over the colour.
        EXPECT_GT (imagem.getPixelAt (22, 11).getBrightness(), juce::Colour (c.cor).getBrightness());

        const auto ref = letra (c.letra, area, 44, 46);
        const auto outra = letra (c.letra[0] == 'A' ? "B" : "A", area, 44, 46);
        EXPECT_GT (letraPresente (imagem, ref), 0.95f) << letraPresente (imagem, outra);
        EXPECT_LT (letraPresente (imagem, outra), 0.8f);
    }
}

// A badge smaller than its ring's inset still draws its disc and letter.
TEST (Desenho, EtiquetaMinuscula)
{
    const auto imagem = teste::pintar (10, 10, fundo, [] (juce::Graphics& g) {
        Desenho::etiquetaCaminho (g, { 4, 4, 2, 2 }, 1, false);
    });
    EXPECT_GT (teste::contar (imagem, imagem.getBounds(), [] (juce::Colour c) { return c != fundo; }), 0);
}

//==============================================================================
TEST (Desenho, PisanteLampadaAcesaEApagada)
{
    const juce::Point<float> c (60.5f, 30.5f);
    const float r = 9.5f;
    const auto ligado = teste::pintar (90, 60, fundo, [&] (juce::Graphics& g) { Desenho::pisante (g, c, r, true); });
    const auto desligado = teste::pintar (90, 60, fundo, [&] (juce::Graphics& g) { Desenho::pisante (g, c, r, false); });

    // The lamp sits 9 px beyond the switch's left edge: centre (42, 30.5).
    // A point of its body clear of the highlight:
    EXPECT_COR (ligado, 43, 31, 0xffff3b2e, 4);
    EXPECT_COR (desligado, 43, 31, 0xff4a1612, 4);

    // The glow shows around a lit lamp only.
    const auto brilho = ligado.getPixelAt (36, 30);
    EXPECT_GT (brilho.getRed(), fundo.getRed() + 30);
    EXPECT_LE (teste::distancia (desligado.getPixelAt (36, 30), fundo), 2);

    // The highlight: pale on, faint off.
    EXPECT_GT (ligado.getPixelAt (40, 29).getBrightness(), 0.75f);
    EXPECT_LT (desligado.getPixelAt (40, 29).getBrightness(), 0.45f);

    // The switch itself looks the same either way.
    for (auto p : { juce::Point<int> (60, 30), { 54, 25 }, { 66, 36 }, { 60, 22 } })
        EXPECT_EQ (ligado.getPixelAt (p.x, p.y), desligado.getPixelAt (p.x, p.y)) << p.x << "," << p.y;

    // The ring is lit at its top left and dark at its bottom right; the cap's
    // gradient runs the other way.
    EXPECT_GT (ligado.getPixelAt (54, 24).getBrightness(), ligado.getPixelAt (66, 37).getBrightness());
    EXPECT_LT (ligado.getPixelAt (57, 27).getBrightness(), ligado.getPixelAt (63, 33).getBrightness());
}

// Radius 0: only the lamp and a 2-px shadow.
TEST (Desenho, PisanteDeRaioZero)
{
    const auto imagem = teste::pintar (40, 20, fundo, [] (juce::Graphics& g) {
        Desenho::pisante (g, { 30.0f, 10.0f }, 0.0f, false);
    });
    EXPECT_COR (imagem, 21, 10, 0xff4a1612, 30);    // the lamp at c.x - 9
    EXPECT_EQ (teste::contar (imagem, { 25, 0, 15, 20 }, [] (juce::Colour c) { return teste::distancia (c, fundo) > 40; }), 0);
    EXPECT_GT (teste::contar (imagem, { 28, 9, 4, 4 }, [] (juce::Colour c) { return c != fundo; }), 0);
}

//==============================================================================
TEST (Desenho, CaboNaCorDaPaleta)
{
    for (int i = 0; i < 8; ++i)
    {
        SCOPED_TRACE (i);
        const auto cor = Desenho::corDoCabo (i);
        juce::Path curso;
        curso.startNewSubPath (10, 30);
        curso.lineTo (90, 30);
        const auto imagem = teste::pintar (100, 50, fundo, [&] (juce::Graphics& g) { Desenho::cabo (g, curso, cor, 6.0f); });

        // Body (27..33), with the gloss above its middle and the darker edge
        // 0.8 px beyond it.
        EXPECT_COR (imagem, 50, 31, cor.getARGB(), 2);
        EXPECT_COR (imagem, 50, 32, cor.getARGB(), 2);
        EXPECT_GT (imagem.getPixelAt (50, 28).getBrightness(), cor.getBrightness() - 0.001f);
        EXPECT_LE (teste::distancia (imagem.getPixelAt (50, 33), cor.darker (0.9f)), 45);
        // The shadow, 5 px lower.
        EXPECT_LT (imagem.getPixelAt (50, 37).getBrightness(), fundo.getBrightness());
    }
}

TEST (Desenho, PaletaDobraEmOito)
{
    const juce::uint32 esperadas[] = { 0xff1e1e20, 0xffc23a2b, 0xff2f6db5, 0xffd9a227,
                                       0xff2f8f5b, 0xff7d45b8, 0xffd2652a, 0xff3aa3a8 };
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ (Desenho::corDoCabo (i).getARGB(), esperadas[i]);
    EXPECT_EQ (Desenho::corDoCabo (8), Desenho::corDoCabo (0));
    EXPECT_EQ (Desenho::corDoCabo (9), Desenho::corDoCabo (1));
    EXPECT_EQ (Desenho::corDoCabo (-1), Desenho::corDoCabo (7));
    EXPECT_EQ (Desenho::corDoCabo (-8), Desenho::corDoCabo (0));
}

// A course that holds only its start point draws nothing.
TEST (Desenho, CaboSemTrechoNaoDesenha)
{
    juce::Path curso;
    curso.startNewSubPath (20, 20);
    const auto imagem = teste::pintar (40, 40, fundo, [&] (juce::Graphics& g) {
        Desenho::cabo (g, curso, Desenho::corDoCabo (1), 7.0f);
        Desenho::cabo (g, {}, Desenho::corDoCabo (1), 7.0f);
    });
    EXPECT_EQ (teste::contar (imagem, imagem.getBounds(), [] (juce::Colour c) { return c != fundo; }), 0);
}

//==============================================================================
// The plug's collar, sleeve and boot, to the right and to the left of its tip.
TEST (Desenho, PlugueParaOsDoisLados)
{
    const auto cor = Desenho::corDoCabo (1);
    for (bool direita : { true, false })
    {
        SCOPED_TRACE (direita ? "direita" : "esquerda");
        const float px = 40.0f;
        const auto imagem = teste::pintar (80, 30, fundo, [&] (juce::Graphics& g) {
            Desenho::plugue (g, { px, 15.0f }, direita, cor);
        });
        const float s = direita ? 1.0f : -1.0f;
        const auto em = [&] (float d, int y) { return imagem.getPixelAt ((int) std::floor (px + s * d), y); };

        // Boot, from 15 to 23: the cable's colour, light at the top, dark at the bottom.
        const auto botaCima = em (19.0f, 11), botaBaixo = em (19.0f, 18);
        EXPECT_GT (botaCima.getRed(), botaBaixo.getRed());
        EXPECT_GT (botaCima.getRed(), botaCima.getBlue() + 40);
        EXPECT_LE (teste::distancia (em (19.0f, 11), cor.brighter (0.3f)), 40);
        EXPECT_LE (teste::distancia (em (19.0f, 18), cor.darker (0.8f)), 40);

        // Sleeve, from 3 to 15: grey metal, lighter at the top.
        const auto luva = em (6.0f, 12);
        EXPECT_LT (std::abs (luva.getRed() - luva.getBlue()), 4);
        EXPECT_GT (em (6.0f, 12).getBrightness(), em (6.0f, 18).getBrightness());

        // Collar, 13 px high around the tip; nothing beyond the boot.
        EXPECT_NE (em (0.5f, 9), fundo);
        EXPECT_EQ (em (-3.5f, 15), fundo);
        EXPECT_EQ (em (24.5f, 15), fundo);
        EXPECT_EQ (em (6.0f, 9), fundo);   // the sleeve is only 9 px high
    }
}
