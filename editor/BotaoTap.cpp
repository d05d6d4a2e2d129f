#include "BotaoTap.h"

#include "Fontes.h"

#include <cmath>

BotaoTap::BotaoTap (ZirvanoProcessor& p) : proc (p)
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

double BotaoTap::horaDoToque (juce::Time quando)
{
    // Events carry wall-clock times; the engine times taps on the
    // high-resolution counter. The offset between the two clocks is kept as
    // long as it holds within a few milliseconds, so two taps are exactly as
    // far apart as their events, however late the message loop handles them.
    static double desvio = 0.0;
    static bool conhecido = false;
    const double agora = juce::Time::getMillisecondCounterHiRes() - (double) juce::Time::currentTimeMillis();
    if (! conhecido || std::abs (agora - desvio) > 5.0)
    {
        desvio = agora;
        conhecido = true;
    }
    // An event stamped far from now (made up without a real time) is a tap
    // now: a stray time would spoil the whole series.
    const double hora = (double) quando.toMilliseconds() + desvio;
    const double relogio = juce::Time::getMillisecondCounterHiRes();
    return std::abs (hora - relogio) <= 1000.0 ? hora : relogio;
}

void BotaoTap::mouseDown (const juce::MouseEvent& e)
{
    // Right button, or Control held (on every system, not only where the
    // framework counts it as a pop-up click).
    if (e.mods.isPopupMenu() || e.mods.isCtrlDown())
    {
        montarMenu().showMenuAsync (juce::PopupMenu::Options().withTargetComponent (this),
                                    [seguro = juce::Component::SafePointer<BotaoTap> (this)] (int item) {
                                        if (seguro != nullptr)
                                            seguro->escolher (item);
                                    });
        return;
    }

    proc.tap (horaDoToque (e.eventTime));
    repaint();
}

juce::PopupMenu BotaoTap::montarMenu() const
{
    juce::PopupMenu menu;
    menu.addItem (1, "MIDI: aprender o tap");
    for (auto& m : proc.mapaMidi.mapeamentos)
        if (m.acao == "tap")
        {
            menu.addItem (2, "MIDI: esquecer (" + m.gatilho.texto() + ")");
            break;
        }
    return menu;
}

void BotaoTap::escolher (int item)
{
    if (item == 1)
        proc.aprenderMidi ("tap");
    else if (item == 2)
    {
        proc.mapaMidi.remover ("tap");
        proc.midiAlterado();
    }
}

juce::String BotaoTap::textoTempo() const
{
    if (proc.tapMs > 0.0f)
        return juce::String (60000.0 / (double) proc.tapMs, 1) + " BPM";
    return "toque 2x";
}

bool BotaoTap::lampadaAcesa (double agoraMs) const
{
    if (! (proc.tapMs > 0.0f))
        return false;
    double ultimo = proc.temposTap[0];
    for (auto t : proc.temposTap)
        ultimo = std::max (ultimo, t);
    const double fase = std::fmod (agoraMs - ultimo, (double) proc.tapMs);
    return fase >= 0.0 && fase < 90.0;
}

void BotaoTap::atualizarLampada (double agoraMs)
{
    const bool lit = lampadaAcesa (agoraMs);
    if (lit != aceso)
    {
        aceso = lit;
        repaint();
    }
}

void BotaoTap::paint (juce::Graphics& g)
{
    const auto r = getLocalBounds().toFloat().reduced (1.0f);
    const float cy = r.getCentreY();
    const bool apertado = isMouseButtonDown();

    g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (apertado ? 0xff1a1918 : 0xff3a3936), r.getY(),
                                                       juce::Colour (0xff1f1e1d), r.getBottom()));
    g.fillRoundedRectangle (r, 5.0f);

    if (proc.aprendendo == "tap")
    {
        g.setColour (juce::Colour (0xffffb43c));
        g.drawRoundedRectangle (r, 5.0f, 2.0f);
    }
    else
    {
        g.setColour (juce::Colour (isMouseOver() ? 0xb2ffb43c : 0xff4f4c48));
        g.drawRoundedRectangle (r, 5.0f, 1.0f);
    }

    if (aceso)
    {
        g.setColour (juce::Colour (0x59ff3b2e));
        g.fillEllipse (5.0f, cy - 8.0f, 16.0f, 16.0f);
    }
    g.setColour (juce::Colour (aceso ? 0xffff3b2e : 0xff4a1612));
    g.fillEllipse (9.0f, cy - 4.0f, 8.0f, 8.0f);

    auto rotulo = r.withTrimmedLeft (22.0f);
    const auto cima = rotulo.removeFromTop (r.getHeight() * 0.55f);

    g.setColour (juce::Colour (0xffe9e4da));
    g.setFont (fontes::negrito (13.0f));
    g.drawText ("TAP", cima.toNearestInt(), juce::Justification::centredBottom, true);

    g.setColour (juce::Colour (0xff9a948a));
    g.setFont (fontes::padrao (10.0f));
    g.drawText (textoTempo(), rotulo.toNearestInt(), juce::Justification::centredTop, true);
}
