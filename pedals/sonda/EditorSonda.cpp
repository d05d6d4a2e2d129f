/*
 * Shows a probe as a painted pedal face with one knob for each of its parameters except "board".
 * The constructor builds the knobs from the parameter list, ties each to its parameter by an
 * attachment and sets the size last; resized then spreads them over the space that placa leaves
 * free, and paint draws body and name plate with the same placa. A config marked liso gets no
 * knobs and only a flat colour. The knobs are drawn by a look-and-feel that the editor owns and
 * must detach before it goes.
 */
#include "EditorSonda.h"

namespace
{
// Ink that reads on the given background: light below a perceived brightness of 0.55, dark from
// there on.
juce::Colour tintaSobre (juce::Colour fundo)
{
    return fundo.getPerceivedBrightness() < 0.55f ? juce::Colour (0xffeee8d8) : juce::Colour (0xff1c1b1a);
}

// Knobs as on the pedal's picture: a dark ribbed cap with a white pointer,
// ringed by an arc that shows the value.
class VisualSonda : public juce::LookAndFeel_V4
{
public:
    explicit VisualSonda (juce::Colour corpo) : tinta (tintaSobre (corpo)) {}

    void drawRotarySlider (juce::Graphics& g, int x, int y, int largura, int altura, float proporcao, float inicio,
                           float fim, juce::Slider&) override
    {
        const auto area = juce::Rectangle<int> (x, y, largura, altura).toFloat();
        const auto raio = juce::jmin (area.getWidth(), area.getHeight()) * 0.5f;
        // Below two pixels the arc and cap would have next to no room, so nothing is drawn.
        if (raio < 2.0f)
            return;
        const auto c = area.getCentre();
        // proporcao runs from 0 to 1, so this is the point between the two end angles: halfway for
        // 0.5.
        const auto angulo = inicio + proporcao * (fim - inicio);
        const auto espessura = juce::jmax (1.0f, raio * 0.09f);
        // A stroke spreads to both sides of its path, so the path is drawn in by half the
        // thickness to keep the arc inside the area.
        const auto raioArco = raio - espessura * 0.5f;

        juce::Path arco;
        arco.addCentredArc (c.x, c.y, raioArco, raioArco, 0.0f, inicio, fim, true);
        const juce::PathStrokeType traco (espessura, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
        g.setColour (tinta.withAlpha (0.22f));
        g.strokePath (arco, traco);
        juce::Path valor;
        // The same arc again, but ending at the current angle, in stronger ink over the faint full
        // one.
        valor.addCentredArc (c.x, c.y, raioArco, raioArco, 0.0f, inicio, angulo, true);
        g.setColour (tinta.withAlpha (0.9f));
        g.strokePath (valor, traco);

        const auto rSaia = raio * 0.78f;
        const auto saia = juce::Rectangle<float> (2 * rSaia, 2 * rSaia).withCentre (c);
        g.setColour (juce::Colours::black.withAlpha (0.45f));
        g.fillEllipse (saia.translated (rSaia * 0.06f, rSaia * 0.16f));
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff3c3c3e), saia.getTopLeft(), juce::Colour (0xff0c0c0d),
                                                 saia.getBottomRight(), false));
        g.fillEllipse (saia);
        const auto tampa = saia.reduced (rSaia * 0.22f);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff5a5a5d), tampa.getTopLeft(), juce::Colour (0xff18181a),
                                                 tampa.getBottomRight(), false));
        g.fillEllipse (tampa);

        const juce::Point<float> direcao { std::sin (angulo), -std::cos (angulo) };
        g.setColour (juce::Colour (0xfff2efe8));
        g.drawLine ({ c + direcao * (rSaia * 0.25f), c + direcao * (rSaia * 0.92f) }, juce::jmax (1.0f, rSaia * 0.16f));
    }

private:
    juce::Colour tinta;
};
} // namespace

EditorSonda::Botao::Botao (const juce::String& n, juce::Colour tinta)
    : juce::Slider (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox), nome (n)
{
    rotulo.setText (nome, juce::dontSendNotification);
    rotulo.setJustificationType (juce::Justification::centred);
    rotulo.setColour (juce::Label::textColourId, tinta);
    // The label lets the mouse through, so it never takes a click or a hover.
    rotulo.setInterceptsMouseClicks (false, false);
    rotulo.setMinimumHorizontalScale (0.6f);
    rotulo.setBorderSize ({});
}

void EditorSonda::Botao::mouseEnter (const juce::MouseEvent& e)
{
    // The base class goes first so that the slider's own hover handling is kept.
    juce::Slider::mouseEnter (e);
    atualizarRotulo();
}

void EditorSonda::Botao::mouseExit (const juce::MouseEvent& e)
{
    juce::Slider::mouseExit (e);
    atualizarRotulo();
}

void EditorSonda::Botao::valueChanged() { atualizarRotulo(); }
void EditorSonda::Botao::stoppedDragging() { atualizarRotulo(); }

// Shows the value while the mouse is over the knob or dragging it, and the name at other times. It
// is called on enter, exit, value change and end of drag, because a drag can end with the mouse
// already outside, when no further exit need come.
void EditorSonda::Botao::atualizarRotulo()
{
    // The attachment makes the slider's text the parameter's own ("3.0 dB").
    const auto texto = isMouseOverOrDragging() ? getTextFromValue (getValue()) : nome;
    rotulo.setText (texto, juce::dontSendNotification);
}

EditorSonda::EditorSonda (Sonda& s)
    : juce::AudioProcessorEditor (s), sonda (s), visual (std::make_unique<VisualSonda> (s.cfg.cor))
{
    setLookAndFeel (visual.get());
    setOpaque (true);

    for (auto* p : sonda.parametrosSonda)
    {
        // Leaves botoes empty, which resized handles by returning early.
        if (sonda.cfg.liso)
            break;
        // The host sets "board"; it is not the player's knob.
        if (p->getParameterID() == "board")
            continue;

        auto* botao = botoes.add (new Botao (p->getName (32), tintaSobre (sonda.cfg.cor)));
        // The attachment keeps parameter and slider in step both ways. It refers to the knob, so
        // it has to go before the knob does.
        ligacoes.push_back (std::make_unique<juce::SliderParameterAttachment> (*p, *botao));
        // The parameter stores its default as 0 to 1, while the slider works in real units, hence
        // the conversion.
        botao->setDoubleClickReturnValue (true, p->convertFrom0to1 (p->getDefaultValue()));
        addAndMakeVisible (botao);
        addAndMakeVisible (botao->rotulo);
    }

    // The board shows the editor at the size of the pedal's place, so any
    // size must lay out well.
    setResizable (true, false);
    setResizeLimits (40, 40, 4000, 4000);
    // Comes after the knobs exist, since the resized call it sets off places whatever botoes
    // holds.
    setSize (sonda.cfg.largura, sonda.cfg.altura);
}

EditorSonda::~EditorSonda()
{
    // The attachments are dropped while their sliders still exist, and the look-and-feel is
    // detached before visual is destroyed, so no component is left pointing at it.
    ligacoes.clear();
    setLookAndFeel (nullptr);
}

// Multiplying before dividing keeps the integer arithmetic exact enough: at 160 x 120 the limit is
// 144, so the default size counts as wide.
bool EditorSonda::largo() const { return getWidth() > getHeight() * 6 / 5; }

// A wide editor has the plate across the top with the knobs below it; a narrower one has it at 64
// percent of the height with the knobs above. paint and resized both ask here, so the name and the
// knobs cannot disagree about the place.
juce::Rectangle<float> EditorSonda::placa() const
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    if (largo())
        return { w * 0.06f, h * 0.06f, w * 0.88f, h * 0.2f };
    return { w * 0.14f, h * 0.64f, w * 0.72f, juce::jmin (h * 0.13f, w * 0.22f) };
}

void EditorSonda::paint (juce::Graphics& g)
{
    const auto cor = sonda.cfg.cor;
    // The flat fill still covers the whole area, as the opaque flag set in the constructor
    // requires.
    if (sonda.cfg.liso)
    {
        g.fillAll (cor);
        return;
    }
    const auto r = getLocalBounds().toFloat();
    const auto u = juce::jmin (r.getWidth(), r.getHeight());
    const auto canto = u * 0.06f;

    g.fillAll (cor.darker (1.2f));
    const auto face = r.reduced (juce::jmax (1.0f, u * 0.015f));
    g.setGradientFill (juce::ColourGradient (cor.brighter (0.28f), face.getTopLeft(), cor.darker (0.35f), face.getBottomRight(),
                                             false));
    g.fillRoundedRectangle (face, canto);
    g.setColour (juce::Colours::white.withAlpha (0.22f));
    g.drawRoundedRectangle (face.reduced (0.5f), canto, 1.0f);

    // The name on a plate, light on a dark body and dark on a light one.
    const auto p = placa();
    const auto clara = cor.getPerceivedBrightness() < 0.55f;
    const auto fundo = clara ? juce::Colour (0xffeee8d8) : juce::Colour (0xff1a1a1a);
    const auto cantoPlaca = p.getHeight() * 0.18f;
    g.setColour (juce::Colours::black.withAlpha (0.35f));
    g.fillRoundedRectangle (p.translated (0, p.getHeight() * 0.06f), cantoPlaca);
    g.setGradientFill (juce::ColourGradient (fundo.brighter (0.15f), p.getTopLeft(), fundo.darker (0.2f), p.getBottomLeft(), false));
    g.fillRoundedRectangle (p, cantoPlaca);
    g.setColour (clara ? juce::Colour (0xff1c1b1a) : juce::Colour (0xffeee8d8));
    g.setFont (juce::Font (juce::jmax (1.0f, p.getHeight() * 0.56f), juce::Font::bold));
    g.drawFittedText (sonda.cfg.nome, p.reduced (p.getHeight() * 0.25f, 0).toNearestInt(), juce::Justification::centred, 1, 0.6f);
}

void EditorSonda::resized()
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    const auto p = placa();
    auto area = largo() ? juce::Rectangle<float> (w * 0.04f, p.getBottom() + h * 0.04f, w * 0.92f, h * 0.94f - p.getBottom() - h * 0.04f)
                        : juce::Rectangle<float> (w * 0.06f, h * 0.04f, w * 0.88f, p.getY() - h * 0.07f);
    const auto n = botoes.size();
    // A very small editor can leave no room at all; the knobs then keep their earlier bounds.
    if (n == 0 || area.isEmpty())
        return;

    // The grid that gives the biggest knobs: each cell holds a knob and,
    // under it, a label a third of the knob's size.
    int linhas = 1;
    float melhor = 0.0f;
    for (int l = 1; l <= n; ++l)
    {
        // Rounded up, so 5 knobs in 2 rows need 3 columns.
        const auto colunas = (n + l - 1) / l;
        // The knob takes at most 0.8 of the cell's width, and 1.36 times its size must fit the
        // row's height. Four knobs at 160 x 120 get 29.4 in one row against 28.2 in two; at 150 x
        // 225 two rows win with 47.2 against 26.4.
        const auto d = juce::jmin (area.getWidth() / (float) colunas * 0.8f, area.getHeight() / (float) l / 1.36f);
        // Strictly greater, so on a tie the grid with fewer rows stays.
        if (d > melhor)
        {
            melhor = d;
            linhas = l;
        }
    }

    const auto colunas = (n + linhas - 1) / linhas;
    const auto alturaLinha = area.getHeight() / (float) linhas;
    const auto d = melhor;
    const auto alturaRotulo = d * 0.3f;
    // Centres the block of knob and label within the height of its row.
    const auto topo = area.getY() + (alturaLinha - d * 1.36f) * 0.5f;
    for (int i = 0; i < n; ++i)
    {
        const auto linha = i / colunas;
        // The last row may be short: with 5 knobs in 3 columns it holds 2, and x0 below moves it
        // right by half a cell to centre it.
        const auto naLinha = juce::jmin (colunas, n - linha * colunas);
        const auto largura = area.getWidth() / (float) colunas;
        const auto x0 = area.getX() + (area.getWidth() - largura * (float) naLinha) * 0.5f;
        const auto cx = x0 + largura * ((float) (i % colunas) + 0.5f);
        const auto y = topo + alturaLinha * (float) linha;

        auto* b = botoes[i];
        b->setBounds (juce::Rectangle<float> (d, d).withCentre ({ cx, y + d * 0.5f }).toNearestInt());
        b->rotulo.setFont (juce::Font (juce::jmax (1.0f, alturaRotulo * 0.8f), juce::Font::bold));
        // The label starts just under the knob, at 1.04 d, and ends at 1.34 d, within the 1.36 d
        // reserved for each row. It may be wider than the knob, up to nearly the full cell.
        b->rotulo.setBounds (juce::Rectangle<float> (largura * 0.96f, alturaRotulo).withCentre ({ cx, y + d * 1.04f + alturaRotulo * 0.5f })
                                 .toNearestInt());
    }
}
