// Every text is drawn with named DejaVu faces, so it looks the same on every
// machine; the framework's own default sans-serif is pinned to the same face.

#include "Fontes.h"
#include "Pixels.h"
#include "VisualPedalBoard.h"

#include <gtest/gtest.h>

namespace
{
juce::Rectangle<float> contorno (const juce::Font& f, const juce::String& texto)
{
    juce::GlyphArrangement ga;
    ga.addLineOfText (f, texto, 0.0f, 0.0f);
    juce::Path p;
    ga.createPath (p);
    return p.getBounds();
}

// Ink of a text drawn black on white: how many pixels are mostly dark.
int tinta (const juce::Font& f, const juce::String& texto)
{
    const auto imagem = teste::pintar (400, 60, juce::Colours::white, [&] (juce::Graphics& g) {
        g.setColour (juce::Colours::black);
        g.setFont (f);
        g.drawText (texto, 0, 0, 400, 60, juce::Justification::centred, false);
    });
    return teste::contar (imagem, imagem.getBounds(), [] (juce::Colour c) { return c.getBrightness() < 0.5f; });
}
} // namespace

// The Debian packages give the faces the helper names (fonts-dejavu-core and
// fonts-dejavu-extra).
TEST (Fontes, FacesInstaladas)
{
    const auto estilos = juce::Font::findAllTypefaceStyles ("DejaVu Sans");
    for (auto estilo : { "Book", "Bold", "Oblique", "Condensed Bold" })
        EXPECT_TRUE (estilos.contains (estilo)) << estilo << " in " << estilos.joinIntoString (", ");
}

TEST (Fontes, TextoTemTinta)
{
    for (auto* f : { fontes::padrao, fontes::negrito, fontes::italico, fontes::tituloCondensado, fontes::tituloItalico })
        EXPECT_GT (tinta (f (18.0f), "Zirvano"), 40);
}

// Each request gets its own face: bold is heavier, italic slants, the
// condensed title is narrower than bold, the italic title is the oblique face.
TEST (Fontes, CadaPedidoSuaFace)
{
    const juce::String t ("Monte o seu pedalboard");
    const float h = 20.0f;
    const float normal = fontes::padrao (h).getStringWidthFloat (t);
    const float bold = fontes::negrito (h).getStringWidthFloat (t);
    const float condensado = fontes::tituloCondensado (h).getStringWidthFloat (t);

    EXPECT_GT (bold, normal * 1.05f);
    EXPECT_GT (tinta (fontes::negrito (h), "IIII"), tinta (fontes::padrao (h), "IIII") * 1.3f);
    EXPECT_LT (condensado, bold * 0.95f);
    EXPECT_GT (condensado, bold * 0.75f);
    EXPECT_GT (tinta (fontes::tituloCondensado (h), "IIII"), tinta (fontes::padrao (h), "IIII") * 1.2f);

    // An upright "l" is a thin bar; the oblique one leans over a wider box.
    const auto reto = contorno (fontes::padrao (40.0f), "l");
    const auto inclinado = contorno (fontes::italico (40.0f), "l");
    EXPECT_GT (inclinado.getWidth(), reto.getWidth() + 5.0f);
    EXPECT_EQ (contorno (fontes::tituloItalico (40.0f), "l"), inclinado);
}

// The framework's own texts (buttons, menus, dialogs use the default
// sans-serif) come out in the same faces once the look-and-feel exists.
TEST (Fontes, PadraoDoFrameworkEhOMesmo)
{
    VisualPedalBoard lf;
    const juce::String t ("BIBLIOTECA atualizar");
    EXPECT_EQ (contorno (juce::Font (16.0f), t), contorno (fontes::padrao (16.0f), t));
    EXPECT_EQ (contorno (juce::Font (16.0f, juce::Font::bold), t), contorno (fontes::negrito (16.0f), t));
}
