// The drawing helpers and the look-and-feel on their own: badges, the
// footswitch on and off, cables of every palette colour with their plugs,
// and buttons and knobs drawn by the look-and-feel.

#include "Imagens.h"

#include "Desenho.h"
#include "Fontes.h"
#include "VisualPedalBoard.h"

namespace
{
// Quadro and Vitrine both fill with this colour. The image from retrato starts out transparent, so
// without the fill the gaps between the drawings would be see-through in the PNG.
const juce::Colour fundoBoard (0xff1b1a19);

// A component that paints with a function: the helpers' states are drawn
// through the same rendering path as the screens.
struct Quadro : juce::Component
{
    // The size is set here because retrato takes the picture's size from the component, and one
    // left at zero by zero would give no valid image.
    Quadro (int w, int h, std::function<void (juce::Graphics&)> f) : pintar (std::move (f)) { setSize (w, h); }
    void paint (juce::Graphics& g) override
    {
        g.fillAll (fundoBoard);
        pintar (g);
    }
    std::function<void (juce::Graphics&)> pintar;
};

// Width, height and everything drawn by the function are in unscaled units; the scale multiplies
// them in retrato, so 260 by 50 at 4.0 gives 1040 by 200 pixels. The painting is finished before q
// goes out of scope.
juce::Image quadro (int w, int h, float escala, std::function<void (juce::Graphics&)> f)
{
    Quadro q (w, h, std::move (f));
    return imagens::retrato (q, escala);
}

// Leaves its own colour and font set in g, so a caller that draws afterwards has to choose them
// again. Text too wide for the box is cut with an ellipsis.
void legenda (juce::Graphics& g, const juce::String& texto, juce::Rectangle<float> r)
{
    g.setColour (juce::Colour (0xff9a948a));
    g.setFont (fontes::padrao (9.0f));
    g.drawText (texto, r, juce::Justification::centred, true);
}
} // namespace

ZIRVANO_IMAGEM (DesenhoEtiquetas)
{
    return quadro (260, 50, 4.0f, [] (juce::Graphics& g) {
        const struct { int caminho; bool destacado; const char* nome; } casos[] = {
            { 0, false, "A" }, { 1, false, "B" }, { 0, true, "A destacada" }, { 1, true, "B destacada" },
        };
        for (int i = 0; i < 4; ++i)
        {
            // The badges start at 22, 86, 150 and 214. The caption box begins 18 to the left and
            // is 60 wide, so its middle is x + 12, the same as the middle of the 24 wide badge.
            // The last caption ends at 256, inside the 260 of the picture.
            const float x = 22.0f + 64.0f * (float) i;
            Desenho::etiquetaCaminho (g, { x, 8, 24, 22 }, casos[i].caminho, casos[i].destacado);
            legenda (g, casos[i].nome, { x - 18, 34, 60, 12 });
        }
    });
}

ZIRVANO_IMAGEM (DesenhoPisanteLigado)
{
    return quadro (60, 40, 6.0f, [] (juce::Graphics& g) { Desenho::pisante (g, { 36.0f, 20.0f }, 9.5f, true); });
}

ZIRVANO_IMAGEM (DesenhoPisanteDesligado)
{
    return quadro (60, 40, 6.0f, [] (juce::Graphics& g) { Desenho::pisante (g, { 36.0f, 20.0f }, 9.5f, false); });
}

// Every palette colour: a straight pedal cable with a plug at both ends and a
// thicker curved amplifier cable.
ZIRVANO_IMAGEM (DesenhoCabos)
{
    return quadro (520, 330, 2.0f, [] (juce::Graphics& g) {
        for (int i = 0; i < 8; ++i)
        {
            const auto cor = Desenho::corDoCabo (i);
            const float y = 20.0f + 38.0f * (float) i;
            const juce::Point<float> a (30.0f, y), b (250.0f, y);
            juce::Path reto;
            // The cable stops 22 short of both plug points, running from 52 to 228 between plugs
            // placed at 30 and 250. Changing the plugs' length in Desenho may call for a new inset
            // here, or a gap or an overlap will show.
            reto.startNewSubPath (a + juce::Point<float> (22.0f, 0.0f));
            reto.lineTo (b - juce::Point<float> (22.0f, 0.0f));
            Desenho::cabo (g, reto, cor, 6.0f);
            // The plugs are drawn after the cable so that they cover its ends. The flag is true
            // for the left end and false for the right one.
            Desenho::plugue (g, a, true, cor);
            Desenho::plugue (g, b, false, cor);

            juce::Path curvo;
            curvo.startNewSubPath (290.0f, y);
            // With y growing downwards, the first control point pulls the curve down by 30 and the
            // second pulls it up by 20, which gives an S shape that shows how the cable's shading
            // follows a bend.
            curvo.cubicTo (350.0f, y + 30.0f, 420.0f, y - 20.0f, 500.0f, y + 6.0f);
            Desenho::cabo (g, curvo, cor, 7.0f);
        }
    });
}

ZIRVANO_IMAGEM (DesenhoPlugues)
{
    return quadro (80, 40, 6.0f, [] (juce::Graphics& g) {
        Desenho::plugue (g, { 6.0f, 12.0f }, true, Desenho::corDoCabo (1));
        Desenho::plugue (g, { 74.0f, 28.0f }, false, Desenho::corDoCabo (2));
    });
}

//==============================================================================
namespace
{
// Components drawn by the look-and-feel, on a background like the editor's.
struct Vitrine : juce::Component
{
    // Set before there are any children: they have no look-and-feel of their own and take this one
    // from their parent.
    Vitrine() { setLookAndFeel (&lf); }
    ~Vitrine() override
    {
        // The pictures create the children with new and addAndMakeVisible takes no ownership, so
        // they are freed here. This must happen in the destructor's body, while lf still exists,
        // and the component must also let go of lf before that member is destroyed.
        deleteAllChildren();
        setLookAndFeel (nullptr);
    }
    void paint (juce::Graphics& g) override { g.fillAll (fundoBoard); }

    VisualPedalBoard lf;
};
} // namespace

ZIRVANO_IMAGEM (LookAndFeelBotoes)
{
    Vitrine v;
    v.setSize (540, 50);
    const std::pair<const char*, juce::Button::ButtonState> botoes[] = {
        { "normal", juce::Button::buttonNormal },
        { "mouse em cima", juce::Button::buttonOver },
        { "pressionado", juce::Button::buttonDown },
    };
    int x = 12;
    for (auto [texto, estado] : botoes)
    {
        auto* b = new juce::TextButton (juce::String::fromUTF8 (texto));
        v.addAndMakeVisible (b);
        b->setBounds (x, 12, 120, 26);
        // The state is forced because no mouse is involved; it is set after the button has been
        // added and shown, since becoming visible makes a button work out its state again.
        b->setState (estado);
        x += 132;
    }
    // The arrow is not ASCII, so the text has to go through fromUTF8. By now x is 12 + 3 * 132 =
    // 408, and the button ends at 528, leaving the same margin of 12 as on the left.
    auto* m = new juce::TextButton (juce::String::fromUTF8 ("▾ MIDI"));
    v.addAndMakeVisible (m);
    m->setBounds (x, 12, 120, 26);
    return imagens::retrato (v, 2.0f);
}

ZIRVANO_IMAGEM (LookAndFeelBotoesGiratorios)
{
    Vitrine v;
    v.setSize (340, 100);
    const double valores[] = { 0.0, 0.25, 0.5, 1.0 };
    int x = 10;
    for (double valor : valores)
    {
        auto* s = new juce::Slider (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::TextBoxBelow);
        v.addAndMakeVisible (s);
        // Angles are clockwise from the top. The sweep is 1.5 pi, or 270 degrees, and its middle
        // is 2 pi, so the knob with value 0.5 points straight up and the one with 0.25 stands at
        // 1.625 pi.
        s->setRotaryParameters (juce::MathConstants<float>::pi * 1.25f, juce::MathConstants<float>::pi * 2.75f, true);
        // The range comes before the value because the slider limits a value to its range and
        // draws the knob by its proportion of it.
        s->setRange (0.0, 1.0);
        s->setValue (valor, juce::dontSendNotification);
        s->setTextBoxStyle (juce::Slider::TextBoxBelow, true, 60, 16);
        s->setBounds (x, 8, 70, 86);
        x += 82;
    }
    return imagens::retrato (v, 2.0f);
}

// Every font request, as the screens make them.
ZIRVANO_IMAGEM (Fontes)
{
    return quadro (420, 150, 2.0f, [] (juce::Graphics& g) {
        const struct { juce::Font (*fonte) (float); const char* nome; float altura; } linhas[] = {
            { fontes::padrao, "padrao", 14.0f },
            { fontes::negrito, "negrito", 14.0f },
            { fontes::italico, "italico", 14.0f },
            { fontes::tituloCondensado, "tituloCondensado", 22.0f },
            { fontes::tituloItalico, "tituloItalico", 16.0f },
        };
        float y = 8.0f;
        for (auto& l : linhas)
        {
            g.setColour (juce::Colour (0xff9a948a));
            g.setFont (fontes::padrao (10.0f));
            // The name is written in the plain font whatever the row's font is, so a row can still
            // be identified when its own font comes out wrong.
            g.drawText (l.nome, juce::Rectangle<float> (8, y, 110, l.altura + 6), juce::Justification::centredLeft, true);
            g.setColour (juce::Colour (0xffe9e4da));
            g.setFont (l.fonte (l.altura));
            g.drawText (juce::String::fromUTF8 ("ZIRVANO pedalboard — não instalado"),
                        juce::Rectangle<float> (120, y, 295, l.altura + 6), juce::Justification::centredLeft, true);
            // Text boxes are altura + 6 high, which leaves 6 between rows. The rows start at 8,
            // 34, 60, 86 and 120, and the last ends at 142 of 150; another row needs a taller
            // picture.
            y += l.altura + 12.0f;
        }
    });
}
