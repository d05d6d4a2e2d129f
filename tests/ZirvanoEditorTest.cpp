// The editor shell without a window: its layout, keys, meters, the tick's
// board repaints, what it does on the engine's notifications, and the
// editor's life beside the engine (a learn that outlives it, a host state
// restored before it opens, the rescan it asks for).

#include "Ambiente.h"
#include "ApoioBoard.h"
#include "FechamentoAdiado.h"
#include "Hospedagem.h"
#include "PluginFalso.h"
#include "ZirvanoEditor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

using teste::idsDoBoard;

namespace
{
using R = juce::Rectangle<int>;

// Counts the repaints asked of the component it is installed on (the
// framework hands every repaint of a component with a cached image to it,
// with or without a window).
struct ContadorDeRepinturas : juce::CachedComponentImage
{
    // Does nothing, so a component with this counter installed draws nothing of its own; the
    // counter is for counting, not for looking at pixels.
    void paint (juce::Graphics&) override {}
    // Both kinds of invalidation add to the same count. Returning true lets the framework carry
    // the repaint on to the parent; false would stop it here.
    bool invalidateAll() override { ++vezes; return true; }
    bool invalidate (const juce::Rectangle<int>&) override { ++vezes; return true; }
    void releaseResources() override {}

    int vezes = 0;
};

ContadorDeRepinturas& contarRepinturas (juce::Component& c)
{
    // The reference handed back is good only while the component lives and keeps this cached
    // image; another setCachedComponentImage call would free the counter.
    auto* contador = new ContadorDeRepinturas();
    c.setCachedComponentImage (contador); // the component owns it
    return *contador;
}

// Runs the message loop until the editor's tick has run `n` more times.
bool esperarTicks (ZirvanoEditor& e, int n)
{
    // The target comes from the count at the call, and the wait tests >= because more than one
    // tick may run between two checks. Callers that need the exact number read e.ticks themselves
    // afterwards.
    const int alvo = e.ticks + n;
    return teste::esperarAte ([&] { return e.ticks >= alvo; });
}

// Takes the value in the parameter's own units (3.0 for the fourth channel mode) and converts it,
// because setValueNotifyingHost expects 0 to 1. The id must exist: the pointer is used unchecked.
void definir (ZirvanoProcessor& p, const char* id, float valor)
{
    auto* param = p.parametros.getParameter (id);
    param->setValueNotifyingHost (param->convertTo0to1 (valor));
}

// A slot for the amplifier positions that the tests fill directly.
void porAmp (ZirvanoProcessor& p, int posicao, const juce::String& id)
{
    // The lock covers both the new slot and publicar, so nobody holding travaBoard can see the
    // position filled but not yet published. A slot already at that position is replaced.
    const juce::ScopedLock sl (p.travaBoard);
    p.vagasAmp[(size_t) posicao] = teste::slotSemPlugin (id);
    p.publicar();
}

juce::Colour pixel (const juce::Image& img, int x, int y) { return img.getPixelAt (x, y); }

// Compares channel by channel, limits included, and ignores alpha. With a tolerance of 6, the
// trough's 0x0b (11) accepts 5 to 17 in each of red, green and blue.
bool perto (juce::Colour a, juce::Colour b, int tolerancia = 12)
{
    return std::abs (a.getRed() - b.getRed()) <= tolerancia && std::abs (a.getGreen() - b.getGreen()) <= tolerancia
           && std::abs (a.getBlue() - b.getBlue()) <= tolerancia;
}
} // namespace

//==============================================================================
TEST (ZirvanoEditor, CreateEditorDaOEditorDoBoard)
{
    ZirvanoProcessor p;
    auto* editor = p.createEditorIfNeeded();
    ASSERT_NE (editor, nullptr);
    EXPECT_NE (dynamic_cast<ZirvanoEditor*> (editor), nullptr);
    EXPECT_EQ (editor->getWidth(), 1280);
    EXPECT_EQ (editor->getHeight(), 800);
    EXPECT_TRUE (editor->isResizable());
    ASSERT_NE (editor->getConstrainer(), nullptr);
    EXPECT_EQ (editor->getConstrainer()->getMinimumWidth(), 1060);
    EXPECT_EQ (editor->getConstrainer()->getMinimumHeight(), 660);
    EXPECT_EQ (editor->getConstrainer()->getMaximumWidth(), 3200);
    EXPECT_EQ (editor->getConstrainer()->getMaximumHeight(), 2200);
    // Compares addresses: the look-and-feel in use must be the editor's own member, not merely one
    // of the same type.
    EXPECT_EQ (&editor->getLookAndFeel(), &dynamic_cast<ZirvanoEditor*> (editor)->visual);
    // The processor remembers the editor that createEditorIfNeeded made, so it has to be told
    // before the delete; otherwise it would keep a pointer to a freed editor.
    p.editorBeingDeleted (editor);
    delete editor;
}

TEST (ZirvanoEditor, FilhosNaOrdemEComOQueMostram)
{
    // Declared before the editor so that it is destroyed after it; the editor refers to the
    // processor for its whole life.
    ZirvanoProcessor p;
    ZirvanoEditor e (p);

    // In order, later ones on top, with whether each shows at once; the
    // framework's corner resizer comes last. In a plug-in host the
    // full-screen button is never a child.
    const std::vector<std::pair<juce::Component*, bool>> filhos {
        { &e.knobEntrada, true }, { &e.knobSaida, true }, { &e.barraPresets, true }, { &e.botaoTap, true }, { &e.botaoMidi, true },
        { &e.avisoEntrada, false }, { &e.botaoCanais, true }, { &e.cadeiaStrip, true }, { &e.boardView, true }, { &e.avisoMidi, false },
    };
    // The extra one is the corner resizer. This has to be an ASSERT, since the loop below indexes
    // children by the same positions.
    ASSERT_EQ (e.getNumChildComponents(), (int) filhos.size() + 1);
    for (int i = 0; i < (int) filhos.size(); ++i)
    {
        EXPECT_EQ (e.getChildComponent (i), filhos[(size_t) i].first) << i;
        EXPECT_EQ (e.getChildComponent (i)->isVisible(), filhos[(size_t) i].second) << i;
    }
    EXPECT_EQ (e.botaoTelaCheia.getParentComponent(), nullptr);
    EXPECT_NE (dynamic_cast<juce::ResizableCornerComponent*> (e.getChildComponent (e.getNumChildComponents() - 1)), nullptr);

    EXPECT_EQ (e.botaoMidi.getButtonText(), "MIDI");
    EXPECT_EQ (e.botaoMidi.getComponentID(), "midi");
    EXPECT_EQ (e.botaoMidi.getTooltip(), juce::String::fromUTF8 ("Mapear o controlador MIDI: presets, pedais, amps e tap"));
    EXPECT_TRUE (e.botaoCanais.getTooltip().startsWith ("Canais da entrada da interface. \"Mono 1+2\" soma"));

    // The knobs: rotary, no text box, their parameters' ranges, back to
    // 0 dB on a double click.
    for (auto* knob : { &e.knobEntrada, &e.knobSaida })
    {
        EXPECT_EQ (knob->getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
        EXPECT_EQ (knob->getTextBoxPosition(), juce::Slider::NoTextBox);
        // Angles run clockwise from the top, so 1.2 pi to 2.8 pi is a sweep of 288 degrees whose
        // middle, 2 pi, points straight up.
        EXPECT_NEAR (knob->getRotaryParameters().startAngleRadians, 1.2f * juce::MathConstants<float>::pi, 1e-5f);
        EXPECT_NEAR (knob->getRotaryParameters().endAngleRadians, 2.8f * juce::MathConstants<float>::pi, 1e-5f);
        EXPECT_TRUE (knob->getRotaryParameters().stopAtEnd);
        EXPECT_TRUE (knob->isDoubleClickReturnEnabled());
        EXPECT_EQ (knob->getDoubleClickReturnValue(), 0.0);
        EXPECT_EQ (knob->getTextValueSuffix(), " dB");
    }
    EXPECT_EQ (e.knobEntrada.getMinimum(), -24.0);
    EXPECT_EQ (e.knobEntrada.getMaximum(), 24.0);
    EXPECT_EQ (e.knobSaida.getMinimum(), -36.0);
    EXPECT_EQ (e.knobSaida.getMaximum(), 12.0);

    // Turning a knob moves its parameter.
    e.knobSaida.setValue (-6.0, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (p.parametros.getRawParameterValue ("saida")->load(), -6.0f);
}

TEST (ZirvanoEditor, LayoutNosTamanhosPadraoMinimoEMaximo)
{
    ZirvanoProcessor p;
    ZirvanoEditor e (p);

    struct Caso
    {
        // The two meters are plain rectangles that the editor paints into, not child components,
        // which is why they are compared directly and not through getBounds.
        int W, H;
        R knobEntrada, knobSaida, medidorEntrada, medidorSaida, botaoCanais, botaoMidi, boardView, barraPresets;
    };
    // The controls on the right keep their distance from the right edge: the input knob sits at W
    // - 324, so 1280 gives 956 and 1060 gives 736. The preset bar stays at x 210 and gives up
    // width instead, 470 at the default size and 270 at the minimum, but does not grow past 470 at
    // 3200. The board takes the height left under 116.
    const Caso casos[] = {
        { 1280, 800, { 956, 6, 42, 42 }, { 1116, 6, 42, 42 }, { 1004, 28, 102, 8 }, { 1164, 28, 102, 8 },
          { 874, 11, 74, 32 }, { 806, 11, 58, 32 }, { 0, 116, 1280, 684 }, { 210, 6, 470, 42 } },
        { 1060, 660, { 736, 6, 42, 42 }, { 896, 6, 42, 42 }, { 784, 28, 102, 8 }, { 944, 28, 102, 8 },
          { 654, 11, 74, 32 }, { 586, 11, 58, 32 }, { 0, 116, 1060, 544 }, { 210, 6, 270, 42 } },
        { 3200, 2200, { 2876, 6, 42, 42 }, { 3036, 6, 42, 42 }, { 2924, 28, 102, 8 }, { 3084, 28, 102, 8 },
          { 2794, 11, 74, 32 }, { 2726, 11, 58, 32 }, { 0, 116, 3200, 2084 }, { 210, 6, 470, 42 } },
    };

    for (const auto& c : casos)
    {
        SCOPED_TRACE (juce::String (c.W) + " x " + juce::String (c.H));
        // One editor goes through all the sizes, so a layout that depended on the previous size,
        // and not just on the current one, would fail here.
        e.setSize (c.W, c.H);
        EXPECT_EQ (e.knobEntrada.getBounds(), c.knobEntrada);
        EXPECT_EQ (e.knobSaida.getBounds(), c.knobSaida);
        EXPECT_EQ (e.medidorEntrada, c.medidorEntrada);
        EXPECT_EQ (e.medidorSaida, c.medidorSaida);
        EXPECT_EQ (e.botaoCanais.getBounds(), c.botaoCanais);
        EXPECT_EQ (e.botaoMidi.getBounds(), c.botaoMidi);
        EXPECT_EQ (e.boardView.getBounds(), c.boardView);
        EXPECT_EQ (e.barraPresets.getBounds(), c.barraPresets);
        // The strip ends at 54 + 62 = 116, exactly where the board begins.
        EXPECT_EQ (e.cadeiaStrip.getBounds(), R (0, 54, c.W, 62));
    }
}

TEST (ZirvanoEditor, TamanhosForaDosLimitesNaoQuebramOLayout)
{
    // The host may give any size; nothing ends with a negative size.
    ZirvanoProcessor p;
    ZirvanoEditor e (p);
    for (auto tamanho : { R (0, 0, 0, 0), R (0, 0, 30, 20), R (0, 0, 300, 60), R (0, 0, 5000, 40) })
    {
        // A direct setSize does not go through the constrainer, so sizes below the 1060 x 660
        // minimum do reach the layout.
        e.setSize (tamanho.getWidth(), tamanho.getHeight());
        for (auto* c : e.getChildren())
        {
            EXPECT_GE (c->getWidth(), 0);
            EXPECT_GE (c->getHeight(), 0);
        }
        EXPECT_GE (e.medidorEntrada.getWidth(), 0);
        EXPECT_GE (e.boardView.getY(), 0);
        // If the board starts inside the editor, it must also end inside it. If its top lies below
        // the editor's bottom edge, jmax picks that top as the limit, so only a height of zero
        // passes.
        EXPECT_LE (e.boardView.getBottom(), juce::jmax (tamanho.getHeight(), e.boardView.getY()));
    }
}

//==============================================================================
TEST (ZirvanoEditor, Teclado)
{
    using K = juce::KeyPress;
    using M = juce::ModifierKeys;

    struct Caso
    {
        const char* nome;
        K tecla;
        bool aprendendo;        // a MIDI learn runs before the key
        // What keyPressed returns. False leaves the key for others to handle, so a key the editor
        // has no use for must not be swallowed.
        bool consumida;
        bool aprendeDepois;     // the learn still runs after it
    };
    // Outside macOS the framework treats Command and Control as the same flag, so there the two
    // Esc rows test the same key and Control+Command+F is plain Control+F. The full-screen keys
    // are consumed in a plug-in host too, and leave a running learn alone.
    const Caso casos[] = {
        { "Esc cancels a learn", K (K::escapeKey), true, true, false },
        { "Esc with Shift", K (K::escapeKey, M::shiftModifier, 0), true, false, true },
        { "Esc with Control", K (K::escapeKey, M::ctrlModifier, 0), true, false, true },
        { "Esc with Alt", K (K::escapeKey, M::altModifier, 0), true, false, true },
        { "Esc with Command", K (K::escapeKey, M::commandModifier, 0), true, false, true },
        { "Esc with nothing to do", K (K::escapeKey), false, false, false },
        { "F11", K (K::F11Key), true, true, true },
        { "F11 with Shift and Alt", K (K::F11Key, M::shiftModifier | M::altModifier, 0), false, true, false },
        { "Control+Command+F", K ('F', M::ctrlModifier | M::commandModifier, 0), true, true, true },
        { "Control+Command+f", K ('f', M::ctrlModifier | M::commandModifier, 0), false, true, false },
        { "Control+Command+Shift+F", K ('F', M::ctrlModifier | M::commandModifier | M::shiftModifier, 0), false, false, false },
        { "Alt+F", K ('F', M::altModifier, 0), false, false, false },
        { "F alone", K ('F'), false, false, false },
        { "Return", K (K::returnKey), true, false, true },
    };

    ZirvanoProcessor p;
    ZirvanoEditor e (p);
    const auto bounds = e.getBounds();

    for (const auto& c : casos)
    {
        SCOPED_TRACE (c.nome);
        // The empty target ends a learn left by the row before: the first F11 row leaves one
        // running, and the next row must start without it.
        p.aprenderMidi (c.aprendendo ? "bypass" : "");
        EXPECT_EQ (e.keyPressed (c.tecla), c.consumida);
        EXPECT_EQ (p.aprendendo.isNotEmpty(), c.aprendeDepois);

        // In a plug-in host the full-screen keys change nothing.
        EXPECT_EQ (e.getBounds(), bounds);
        EXPECT_EQ (juce::Desktop::getInstance().getKioskModeComponent(), nullptr);
    }
}

//==============================================================================
TEST (ZirvanoEditor, NivelDoMedidor)
{
    // The bar covers 66 dB, from -60 to +6, so the level is (dB + 60) / 66 held within 0 to 1. A
    // peak of 0.01 is -40 dB, which gives 20 / 66, about 0.30. NaN and negative peaks must give an
    // empty bar, and infinity a full one.
    struct Caso { float pico; float nivel; } casos[] = {
        { 0.0f, 0.0f },
        { -1.0f, 0.0f },
        { std::nanf (""), 0.0f },
        { 0.001f, 0.0f },                  // -60 dB
        { 0.0001f, 0.0f },                 // below -60 dB
        { 0.01f, 20.0f / 66.0f },          // -40 dB
        { 1.0f, 60.0f / 66.0f },           // 0 dB: 60/66 of the bar
        { 2.0f, 1.0f },                    // about +6 dB: full
        { 100.0f, 1.0f },
        { std::numeric_limits<float>::infinity(), 1.0f },
    };
    for (const auto& c : casos)
        EXPECT_NEAR (ZirvanoEditor::nivelDoPico (c.pico), c.nivel, 1e-5f) << c.pico;
}

TEST (ZirvanoEditor, MedidoresSobemNaHoraECaemAosPoucos)
{
    ZirvanoProcessor p;
    ZirvanoEditor e (p);
    ASSERT_TRUE (esperarTicks (e, 1));

    // The tick runs from the message loop, which is not running between these two lines, so a
    // single tick finds both peaks.
    p.picoEntrada = 1.0f;
    p.picoSaida = 2.0f;
    ASSERT_TRUE (teste::esperarAte ([&] { return e.nivelEntrada > 0.0f; }));
    EXPECT_NEAR (e.nivelEntrada, 60.0f / 66.0f, 1e-5f);
    EXPECT_NEAR (e.nivelSaida, 1.0f, 1e-5f);
    // The tick took each peak and started it again from zero.
    EXPECT_EQ (p.picoEntrada.load(), 0.0f);
    EXPECT_EQ (p.picoSaida.load(), 0.0f);

    // Then the level falls by 0.04 a tick.
    const float antes = e.nivelSaida;
    // The wait may let more than one tick pass, so the expected fall is worked out from the ticks
    // that really ran: from 1.0, one tick gives 0.96 and two give 0.92.
    const int tick = e.ticks;
    ASSERT_TRUE (esperarTicks (e, 1));
    EXPECT_NEAR (e.nivelSaida, antes - 0.04f * (float) (e.ticks - tick), 1e-5f);

    // A full-scale fall takes 25 ticks, and stops at zero.
    ASSERT_TRUE (esperarTicks (e, 26));
    // The fall from 1.0 lasts 25 ticks and the input's, from 60/66, lasts 23, so 26 more cover
    // both. The exact comparison holds only if the level is clamped at zero, with no rounding
    // remainder left.
    EXPECT_EQ (e.nivelSaida, 0.0f);
    EXPECT_EQ (e.nivelEntrada, 0.0f);
}

TEST (ZirvanoEditor, MedidorDesenhaONivel)
{
    ZirvanoProcessor p;
    ZirvanoEditor e (p);
    const auto m = e.medidorEntrada; // {1004, 28, 102, 8}
    const juce::Colour calha (0xff0b0b0b);
    const int y = m.getCentreY();

    // {level, x probed, bar or trough}
    struct Caso { float nivel; int x; bool barra; } casos[] = {
        { 0.0f, m.getX() + 3, false },
        { 60.0f / 66.0f, m.getX() + 3, true },
        { 60.0f / 66.0f, m.getX() + 1 + 89, true },   // the bar ends at 1 + 100 x 60/66 = 91.9
        { 60.0f / 66.0f, m.getX() + 1 + 94, false },
        { 1.0f, m.getX() + 1 + 98, true },
        { 1.0f, m.getRight() - 1, false },            // one pixel of trough stays at the end
    };
    for (const auto& c : casos)
    {
        SCOPED_TRACE (juce::String (c.nivel) + " at x " + juce::String (c.x));
        // Set directly and painted before the message loop can run again, so no tick lowers the
        // level between this line and the probe.
        e.nivelEntrada = c.nivel;
        // A software image keeps its pixels in ordinary memory, so the colours can be read back
        // the same way on any platform.
        juce::Image img (juce::Image::ARGB, e.getWidth(), e.getHeight(), true, juce::SoftwareImageType());
        {
            // The inner block ends the Graphics before the pixels are read, so the drawing is
            // complete by then.
            juce::Graphics g (img);
            e.paintEntireComponent (g, true);
        }
        // One check serves both kinds of row: the pixel must be near the trough colour exactly
        // when no bar is expected there.
        EXPECT_EQ (perto (pixel (img, c.x, y), calha, 6), ! c.barra) << pixel (img, c.x, y).toDisplayString (true);
    }

    // The bar runs green into red along its length.
    e.nivelEntrada = 1.0f;
    juce::Image img (juce::Image::ARGB, e.getWidth(), e.getHeight(), true, juce::SoftwareImageType());
    {
        juce::Graphics g (img);
        e.paintEntireComponent (g, true);
    }
    // A full bar runs from 1 to 101 pixels into the meter. The probes at 2 and 80 compare with a
    // green and an amber; the one at 99 only asks for strong red and little green, being close to
    // the end of the gradient but not on it.
    EXPECT_TRUE (perto (pixel (img, m.getX() + 2, y), juce::Colour (0xff3fbf6a), 16));
    EXPECT_TRUE (perto (pixel (img, m.getX() + 80, y), juce::Colour (0xffffc23c), 24));
    EXPECT_GT (pixel (img, m.getX() + 99, y).getRed(), 240);
    EXPECT_LT (pixel (img, m.getX() + 99, y).getGreen(), 110);
}

//==============================================================================
TEST (ZirvanoEditor, AssinaturaDosLigados)
{
    ZirvanoProcessor p;
    {
        const juce::ScopedLock sl (p.travaBoard);
        // All 64 slots start switched off, so later bits come only from what the test switches on.
        // There are 64 so that slots 62 and 63 exist and wrap round to the low bits.
        for (int i = 0; i < 64; ++i)
            p.cadeia.push_back (teste::slotSemPlugin ("p" + juce::String (i), {}, false));
    }
    const auto base = ZirvanoEditor::assinaturaDosLigados (p);
    // With everything off no bit is flipped, and the signature is just the number of slots.
    EXPECT_EQ (base, 64u);

    auto ligar = [&] (int i, bool on) { p.cadeia[(size_t) i]->ligado = on; };

    ligar (3, true);
    // Slot 3 flips bit 3: 64 ^ 8 = 72.
    EXPECT_EQ (ZirvanoEditor::assinaturaDosLigados (p), 64u ^ (1u << 3));
    ligar (3, false);

    // Slots i and i + 62 share a bit.
    ligar (0, true);
    // Slot 62 lands on bit 62 % 62 = 0, as slot 0 does, and the two flips cancel out. Slot 63 then
    // lands on bit 1, giving 64 ^ 2 = 66.
    ligar (62, true);
    EXPECT_EQ (ZirvanoEditor::assinaturaDosLigados (p), base);
    ligar (63, true);
    EXPECT_EQ (ZirvanoEditor::assinaturaDosLigados (p), base ^ 2u);

    // Amplifier position 0 on bit 63; position 1 is not counted.
    porAmp (p, 1, "amp1");
    EXPECT_EQ (ZirvanoEditor::assinaturaDosLigados (p), base ^ 2u);
    porAmp (p, 0, "amp0");
    EXPECT_EQ (ZirvanoEditor::assinaturaDosLigados (p), base ^ 2u ^ (juce::uint64 (1) << 63));
    // The slot stays in place but is off, and the bit goes: an amplifier switched off and an empty
    // position look the same to the signature.
    p.vagasAmp[0]->ligado = false;
    EXPECT_EQ (ZirvanoEditor::assinaturaDosLigados (p), base ^ 2u);
}

TEST (ZirvanoEditor, TickRepintaOBoardSoQuandoAlgoLigaOuDesliga)
{
    ZirvanoProcessor p;
    {
        const juce::ScopedLock sl (p.travaBoard);
        for (int i = 0; i < 64; ++i)
            p.cadeia.push_back (teste::slotSemPlugin ("p" + juce::String (i), {}, false));
        p.publicar();
    }
    porAmp (p, 0, "amp0");
    porAmp (p, 1, "amp1");

    ZirvanoEditor e (p);
    // The counter goes in only once the editor has ticked and the board's own timer has stopped;
    // repaints from opening would otherwise be counted in the first step.
    ASSERT_TRUE (teste::esperarAte ([&] { return e.ticks >= 2 && ! e.boardView.isTimerRunning(); }));
    auto& repinturas = contarRepinturas (e.boardView);

    // The steps build on each other, so their order matters. A repaint is expected only when the
    // signature differs between two ticks: slots 0 and 62 cancel on bit 0, the right amplifier has
    // no bit, and a pedal back in its old state leaves no trace.
    struct Passo { const char* nome; std::function<void()> mudar; int repinturas; } passos[] = {
        { "nothing changes", [] {}, 0 },
        { "a pedal switched on", [&] { p.cadeia[1]->ligado = true; }, 1 },
        { "slots 0 and 62 in one tick", [&] { p.cadeia[0]->ligado = true; p.cadeia[62]->ligado = true; }, 0 },
        { "the right amplifier", [&] { p.vagasAmp[1]->ligado = false; }, 0 },
        { "the left amplifier", [&] { p.vagasAmp[0]->ligado = false; }, 1 },
        { "a pedal switched off and on again in one tick", [&] { p.cadeia[5]->ligado = true; p.cadeia[5]->ligado = false; }, 0 },
    };
    for (auto& passo : passos)
    {
        SCOPED_TRACE (passo.nome);
        repinturas.vezes = 0;
        passo.mudar();
        // Four ticks rather than one show that a change repaints the board once, and not again on
        // each later tick.
        ASSERT_TRUE (esperarTicks (e, 4));
        EXPECT_EQ (repinturas.vezes, passo.repinturas);
    }
}

TEST (ZirvanoEditor, TextoDoBotaoDeCanaisSegueOParametro)
{
    ZirvanoProcessor p;
    ZirvanoEditor e (p);
    // Each row expects a different text from the row before, so a label left over from the
    // previous mode cannot pass the wait.
    struct Caso { float modo; const char* texto; } casos[] = {
        { 3.0f, "EST\xc3\x89REO" }, { 1.0f, "MONO 1" }, { 2.0f, "MONO 2" }, { 0.0f, "MONO 1+2" },
    };
    for (const auto& c : casos)
    {
        definir (p, "entrada_canais", c.modo);
        const auto esperado = juce::String::fromUTF8 (c.texto);
        EXPECT_TRUE (teste::esperarAte ([&] { return e.botaoCanais.getButtonText() == esperado; }, 1000)) << c.texto;
    }
}

//==============================================================================
TEST (ZirvanoEditor, NotificacoesChegamAoBoard)
{
    ZirvanoProcessor p;
    ZirvanoEditor e (p);
    EXPECT_TRUE (e.boardView.itens.empty());

    p.colocarNoBoard ("fuzz", 0);
    p.colocarNoBoard ("eco", 1);
    // Checked without running the message loop: the board must have been rebuilt by the time
    // colocarNoBoard returns.
    ASSERT_EQ (e.boardView.itens.size(), 2u);
    EXPECT_EQ (e.boardView.itens[0].slot, p.cadeia[0].get());
    EXPECT_EQ (e.boardView.itens[1].slot, p.cadeia[1].get());

    auto& repinturas = contarRepinturas (e.boardView);
    p.aprenderMidi ("pedal:eco"); // midiMudou repaints the board
    EXPECT_GE (repinturas.vezes, 1);

    p.guardarNaGaveta (0);
    ASSERT_EQ (e.boardView.itens.size(), 1u);
    // After slot 0 leaves, the remaining pedal moves to index 0 in the engine and in the view.
    // Comparing pointers catches an item still bound to the removed slot.
    EXPECT_EQ (e.boardView.itens[0].slot, p.cadeia[0].get());
}

TEST (ZirvanoEditor, AprendizadoMidiSobreviveAoEditor)
{
    ZirvanoProcessor p;
    {
        ZirvanoEditor e (p);
        p.aprenderMidi ("pedal:eco");
    }
    // The editor is gone; the learn runs on, and the engine has no
    // listener left to call.
    EXPECT_EQ (p.aprendendo, "pedal:eco");
    EXPECT_TRUE (p.ouvintes.isEmpty());
    // Runs whatever the closed editor may have left in the message queue, which must not reach
    // back into it.
    teste::bombear (50);

    // A new editor takes it up: Escape there cancels it.
    ZirvanoEditor outro (p);
    EXPECT_EQ (p.aprendendo, "pedal:eco");
    EXPECT_TRUE (outro.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_TRUE (p.aprendendo.isEmpty());
}

TEST (ZirvanoEditor, EstadoDoHostRestauradoAntesDeAbrirJaEstaNoBoard)
{
    ZirvanoProcessor p;
    juce::MemoryBlock blob;
    // Wraps the XML in the framework's binary form for host state. The parsed document is a
    // temporary that lives until the end of this statement, long enough for the copy.
    juce::AudioProcessor::copyXmlToBinary (*juce::parseXML (R"(<Zirvano versao="3" preset="Show">
        <Pedal id="fuzz" nome="Fuzz" ligado="1"/><Pedal id="eco" nome="Eco" ligado="0" caminho="1"/>
        </Zirvano>)"), blob);

    // The host restores its project on a thread of its own and opens the
    // editor before the message loop has run.
    std::thread host ([&] { p.setStateInformation (blob.getData(), (int) blob.getSize()); });
    host.join();
    // The other thread has finished, but the message loop has not run, so the restored state is
    // still waiting. Opening the editor has to bring it onto the board; the checks below pump no
    // messages.
    ASSERT_TRUE (p.cadeia.empty());

    auto* editor = dynamic_cast<ZirvanoEditor*> (p.createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);
    EXPECT_EQ (idsDoBoard (p), (juce::StringArray { "fuzz", "eco" }));
    ASSERT_EQ (editor->boardView.itens.size(), 2u);
    EXPECT_EQ (editor->boardView.itens[0].slot->id, "fuzz");
    EXPECT_EQ (editor->boardView.itens[1].slot->id, "eco");
    EXPECT_EQ (p.presetAtual, "Show");

    p.editorBeingDeleted (editor);
    delete editor;
}

TEST (ZirvanoEditor, BotaoAtualizarDaGavetaReprocura)
{
    const auto vst3 = teste::home().getChildFile (".vst3");
    // Starts from an empty plug-in folder, so a link left by an earlier run cannot make the pedal
    // look installed before the rescan.
    vst3.deleteRecursively();
    ASSERT_TRUE (vst3.createDirectory());

    ZirvanoProcessor p;
    // A pedal that is not installed still gets a slot, only without an instance. The rescan has to
    // fill that place on the board.
    p.colocarNoBoard ("estereo", 0);
    ZirvanoEditor e (p);
    ASSERT_EQ (e.boardView.itens.size(), 1u);
    auto* velho = e.boardView.itens[0].slot;
    EXPECT_EQ (velho->instancia, nullptr);
    EXPECT_TRUE (e.boardView.itensGaveta.empty());

    // The pedal is installed; the drawer's refresh button asks for a rescan.
    const auto bundle = teste::pastaPedais().getChildFile ("bons/Estereo.vst3");
    ASSERT_TRUE (bundle.createSymbolicLink (vst3.getChildFile (bundle.getFileName()), true));
    ASSERT_TRUE (e.boardView.reprocurar != nullptr);
    e.boardView.reprocurar();

    ASSERT_EQ (e.boardView.itens.size(), 1u);
    // The slot is fetched afresh after the rescan and velho is not used again, because the rescan
    // may put a new slot in the old one's place.
    EXPECT_EQ (e.boardView.itens[0].slot, p.cadeia[0].get());
    EXPECT_NE (e.boardView.itens[0].slot->instancia, nullptr);
    EXPECT_NE (p.catalogo.porId ("estereo"), nullptr);
}

//==============================================================================
TEST (FechamentoAdiado, SoFechaOQuePediu)
{
    struct Dono : juce::Component
    {
        std::unique_ptr<juce::Component> janela;
        int fechamentos = 0;
        void pedir (juce::Component& qual)
        {
            // The request carries a way to ask which window is open now, not just the one that
            // asked. The comparison is thus made when the loop gets to it, and by then the window
            // may have closed or changed.
            adiarFechamento (*this, qual, [this] { return janela.get(); },
                             [this] { ++fechamentos; janela.reset(); });
        }
    };

    // {what happens before the loop runs, closings expected, window left open}
    struct Caso
    {
        const char* nome;
        std::function<void (Dono&)> antes;
        int fechamentos;
        bool fechada;
    };
    // In the replacement row the new window is built while the old one still exists, so the two
    // cannot share an address and be mistaken for each other. In the last row the first request
    // closes the window and the second finds none, so one closing is counted.
    const Caso casos[] = {
        { "the request closes its window", [] (Dono&) {}, 1, true },
        { "already closed", [] (Dono& d) { d.janela.reset(); }, 0, true },
        { "another window took its place", [] (Dono& d) { d.janela = std::make_unique<juce::Component>(); }, 0, false },
        { "asked twice", [] (Dono& d) { d.pedir (*d.janela); }, 1, true },
    };
    for (const auto& c : casos)
    {
        SCOPED_TRACE (c.nome);
        Dono dono;
        dono.janela = std::make_unique<juce::Component>();
        dono.pedir (*dono.janela);
        c.antes (dono);
        // Nothing closes inside pedir itself; the pending requests are carried out here, after the
        // row's change has been made.
        teste::bombear (30);
        EXPECT_EQ (dono.fechamentos, c.fechamentos);
        EXPECT_EQ (dono.janela == nullptr, c.fechada);
    }

    // The editor itself is gone: nothing of it is touched.
    int chamadas = 0;
    juce::Component janela;
    {
        auto dono = std::make_unique<juce::Component>();
        // The owner dies at the end of this block with the request still pending, while the window
        // outlives it. Both callbacks count, because even asking which window is open would read
        // the dead owner in real use.
        adiarFechamento (*dono, janela, [&] { ++chamadas; return &janela; }, [&] { ++chamadas; });
    }
    teste::bombear (30);
    EXPECT_EQ (chamadas, 0);
}
