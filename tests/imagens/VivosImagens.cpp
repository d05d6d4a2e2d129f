// The board with the sample pedals' own editors live over their places, the
// opened-pedal window and the MIDI panel over them: photographs of the
// virtual screen (the pedals' editors are windows of their own, which no
// component snapshot can see).
// The not-installed window needs no display.

#include "../JanelasX.h"
#include "Imagens.h"
#include "ZirvanoEditor.h"

namespace
{
void bombear (int ms) { juce::MessageManager::getInstance()->runDispatchLoopUntil (ms); }

bool esperar (std::function<bool()> pronto, int ms)
{
    const auto limite = juce::Time::getMillisecondCounterHiRes() + ms;
    while (! pronto())
    {
        if (juce::Time::getMillisecondCounterHiRes() > limite)
            return false;
        bombear (10);
    }
    return true;
}

bool assentado (ZirvanoEditor& e)
{
    if (e.boardView.isTimerRunning())
        return false;
    for (auto& [s, v] : e.boardView.vivos)
        if (v->editor != nullptr && (! v->colocado || ! v->querVisivel))
            return false;
    return true;
}

// The sample board of the default picture, in a window at the screen's top
// left; `depois` runs on it before the photograph.
juce::Image fotografar (std::function<void (ZirvanoEditor&, ZirvanoProcessor&)> depois)
{
    ZirvanoProcessor p;
    p.catalogo.procurarNasPastas ({ juce::File (ZIRVANO_AMOSTRAS_DIR) });
    p.prepareToPlay (48000.0, 512);
    p.colocarNoBoard ("drive", 0);
    p.colocarNoBoard ("divisor-ab", 1);
    p.colocarNoBoard ("eco", 2);
    p.colocarNoBoard ("nivel", 3);
    p.colocarNoBoard ("juncao-ab", 4);
    p.definirCaminho (3, 1);
    p.cadeia[2]->ligado = false;
    p.escolherAmp (0, "amp-limpo");

    juce::Image foto;
    {
        ZirvanoEditor editor (p);
        editor.setTopLeftPosition (0, 0);
        editor.addToDesktop (juce::ComponentPeer::windowIsTemporary);
        editor.setVisible (true);
        esperar ([&] { return editor.isShowing() && assentado (editor); }, 20000);
        depois (editor, p);
        // The pedals' editors draw themselves from the message loop.
        bombear (700);
        foto = teste::x11::capturar (teste::x11::janelaDe (editor));
        editor.setVisible (false);
        editor.removeFromDesktop();
        bombear (50);
    }
    p.releaseResources();
    return foto;
}
} // namespace

ZIRVANO_IMAGEM_JANELA (BoardComPedaisVivos)
{
    return fotografar ([] (ZirvanoEditor&, ZirvanoProcessor&) {});
}

ZIRVANO_IMAGEM_JANELA (PedalAbertoComEditor)
{
    return fotografar ([] (ZirvanoEditor& e, ZirvanoProcessor& p) { e.abrir (p.cadeia[2].get()); });
}

// No pedal's editor shows through the MIDI panel.
ZIRVANO_IMAGEM_JANELA (PainelMidiSobreOsVivos)
{
    return fotografar ([] (ZirvanoEditor& e, ZirvanoProcessor&) { e.abrirMidi(); });
}

// The save-as dialog over the sample board: the live views hide under it.
ZIRVANO_IMAGEM_JANELA (SalvarComoSobreOsVivos)
{
    return fotografar ([] (ZirvanoEditor& e, ZirvanoProcessor&) { e.barraPresets.pedirNome(); });
}

ZIRVANO_IMAGEM (PedalAbertoNaoInstalado)
{
    ZirvanoProcessor p;
    p.aplicarEstado (juce::ValueTree::fromXml (R"(<Zirvano versao="3"><Pedal id="fuzz-raro" nome="Fuzz Raro" ligado="0"/></Zirvano>)"),
                     false);
    ZirvanoEditor editor (p);
    editor.abrir (p.cadeia.empty() ? nullptr : p.cadeia[0].get());
    return imagens::retrato (editor);
}
