#pragma once

// What the screen tests share: clicks and mouse events, MIDI through the
// engine's road, preset files, processors made as the stand-alone app makes
// them, and whether there is a display.

#include "Ambiente.h"
#include "ZirvanoProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace teste
{
// Clicks a button the way the framework does (posted, then handled on the
// message loop).
inline void clicar (juce::Button& b)
{
    b.triggerClick();
    bombear (20);
}

// A mouse press on `c` at `onde`, stamped with its own time.
inline juce::MouseEvent eventoMouse (juce::Component& c, juce::Point<float> onde, juce::ModifierKeys mods,
                                     juce::Time quando)
{
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), onde, mods,
                             juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f,
                             &c, &c, quando, onde, quando, 1, false);
}

// One block with these messages through the audio callback, then one tick
// of the dispatcher: the road a controller's press takes.
inline void tocarMidi (ZirvanoProcessor& p, std::initializer_list<juce::MidiMessage> mensagens)
{
    juce::MidiBuffer midi;
    int pos = 0;
    for (auto& m : mensagens)
        midi.addEvent (m, pos++);
    juce::AudioBuffer<float> b (2, 512);
    b.clear();
    p.processBlock (b, midi);
    p.despachante.timerCallback();
}

// A preset file holding an empty board.
inline juce::File escreverPreset (const ZirvanoProcessor& p, const juce::String& nome)
{
    auto arquivo = p.pastaPresets().getChildFile (nome + ".zirvano");
    arquivo.getParentDirectory().createDirectory();
    juce::XmlElement raiz ("Zirvano");
    raiz.writeTo (arquivo);
    return arquivo;
}

// A processor made as the stand-alone app makes it (its wrapper type set
// before construction), so the screens take their stand-alone roads.
inline std::unique_ptr<ZirvanoProcessor> processadorDoApp()
{
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Standalone);
    auto p = std::make_unique<ZirvanoProcessor>();
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
    return p;
}

inline bool temTela()
{
    return juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr;
}

// Calls a function on every midiMudou, as the editor does for its panels.
struct AoMudarMidi : ZirvanoProcessor::Ouvinte
{
    AoMudarMidi (ZirvanoProcessor& p, std::function<void()> f) : processador (p), fazer (std::move (f))
    {
        processador.ouvintes.add (this);
    }
    ~AoMudarMidi() override { processador.ouvintes.remove (this); }
    void boardMudou() override {}
    void slotVaiSair (Slot*) override {}
    void midiMudou() override { fazer(); }

    ZirvanoProcessor& processador;
    std::function<void()> fazer;
};

// Whether any pixel of `area` is within `tolerancia` of `cor` on each channel.
inline bool temCor (const juce::Image& img, juce::Rectangle<int> area, juce::Colour cor, int tolerancia = 24)
{
    area = area.getIntersection (img.getBounds());
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto c = img.getPixelAt (x, y);
            if (std::abs (c.getRed() - cor.getRed()) <= tolerancia && std::abs (c.getGreen() - cor.getGreen()) <= tolerancia
                && std::abs (c.getBlue() - cor.getBlue()) <= tolerancia && c.getAlpha() > 200)
                return true;
        }
    return false;
}

inline juce::Image retratar (juce::Component& c)
{
    juce::Image img (juce::Image::ARGB, juce::jmax (1, c.getWidth()), juce::jmax (1, c.getHeight()), true,
                     juce::SoftwareImageType());
    juce::Graphics g (img);
    c.paintEntireComponent (g, true);
    return img;
}
} // namespace teste
