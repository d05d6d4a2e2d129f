#include "ZirvanoEditor.h"

#include "Cabecalho.h"
#include "FechamentoAdiado.h"
#include "TelaCheia.h"
#include "VistaNativa.h"

#include <cmath>

namespace
{
constexpr int alturaCabecalho = cabecalho::altura;
constexpr int alturaFaixa = 62;

// A host state handed over on another thread and not applied yet is applied
// before anything of the editor is built, so every screen reads the restored
// board.
ZirvanoProcessor& comEstadoAplicado (ZirvanoProcessor& p)
{
    p.aplicarEstadoPendente();
    return p;
}

// Places a component of size (cw, ch) in the middle of a slot; halves round
// toward zero, so a slot narrower than the component is overhung equally.
void centrar (juce::Component& c, juce::Rectangle<int> vaga, int cw, int ch)
{
    c.setBounds (vaga.getX() + (vaga.getWidth() - cw) / 2, vaga.getY() + (vaga.getHeight() - ch) / 2, cw, ch);
}

// One knob area: the knob at its left, then the meter bar after a gap.
juce::Rectangle<int> colocarKnob (juce::Slider& knob, juce::Rectangle<int> area)
{
    knob.setBounds (area.removeFromLeft (42));
    area.removeFromLeft (6);
    return { area.getX(), 28, area.getWidth(), 8 };
}

} // namespace

ZirvanoEditor::ZirvanoEditor (ZirvanoProcessor& processador)
    : juce::AudioProcessorEditor (processador),
      proc (comEstadoAplicado (processador)),
      barraPresets (proc),
      botaoTap (processador),
      avisoMidi (processador),
      cadeiaStrip (processador),
      boardView (processador)
{
    setLookAndFeel (&visual);

    for (auto* knob : { &knobEntrada, &knobSaida })
    {
        knob->setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        knob->setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        knob->setRotaryParameters (1.2f * juce::MathConstants<float>::pi, 2.8f * juce::MathConstants<float>::pi, true);
        knob->setPopupDisplayEnabled (true, true, this, 2000);
        knob->setTextValueSuffix (" dB");
        addAndMakeVisible (*knob);
    }

    using Anexo = juce::AudioProcessorValueTreeState::SliderAttachment;
    anexoEntrada = std::make_unique<Anexo> (proc.parametros, "entrada", knobEntrada);
    anexoSaida = std::make_unique<Anexo> (proc.parametros, "saida", knobSaida);
    knobEntrada.setDoubleClickReturnValue (true, 0.0);
    knobSaida.setDoubleClickReturnValue (true, 0.0);
    // The value text beside each knob is the editor's own painting: it is
    // drawn again whenever the knob moves. A drag, a preset and the host's
    // automation all reach the knob through its attachment, on the message
    // thread, whatever thread changed the parameter.
    knobEntrada.onValueChange = [this] { repaint (cabecalho::linhaDoTexto (medidorEntrada)); };
    knobSaida.onValueChange = [this] { repaint (cabecalho::linhaDoTexto (medidorSaida)); };

    addAndMakeVisible (barraPresets);
    barraPresets.aoMudarDialogo = [this] { dialogoMudou(); };
    addAndMakeVisible (botaoTap);
    addAndMakeVisible (botaoMidi);
    botaoMidi.setComponentID ("midi");
    botaoMidi.setTooltip (juce::String::fromUTF8 ("Mapear o controlador MIDI: presets, pedais, amps e tap"));
    botaoMidi.onClick = [this] { abrirMidi(); };

    addChildComponent (avisoEntrada);

    addAndMakeVisible (botaoCanais);
    botaoCanais.setTooltip (juce::String::fromUTF8 (
        "Canais da entrada da interface. \"Mono 1+2\" soma as duas entradas e leva aos dois lados do board: "
        "o baixo funciona em qualquer uma."));
    botaoCanais.setButtonText ("MONO 1+2"); // the first tick sets the real text
    botaoCanais.onClick = [this] { menuCanais(); };

    if (proc.rodandoNoApp())
    {
        addAndMakeVisible (botaoTelaCheia);
        botaoTelaCheia.setTooltip (juce::String::fromUTF8 ("Tela cheia (⌃⌘F). Esc ou o mesmo botão saem."));
        botaoTelaCheia.onClick = [this] { alternarTelaCheia(); };
        pedirBotoesDaJanela();
    }

    boardView.atualizar();
    boardView.reprocurar = [this] { proc.reprocurar(); };
    addAndMakeVisible (cadeiaStrip);
    addAndMakeVisible (boardView);
    boardView.repintarTudo = [this] { repintarBoard(); };
    boardView.abrirPedal = [this] (Slot* s) { abrir (s); };
    cadeiaStrip.abrirPedal = [this] (Slot* s) { abrir (s); };
    cadeiaStrip.repintarTudo = [this] { repintarBoard(); };

    // Above everything present now.
    addChildComponent (avisoMidi);

    proc.ouvintes.add (this);

    setResizable (true, true);
    setResizeLimits (larguraMinima, alturaMinima, larguraMaxima, alturaMaxima);
    setSize (larguraPadrao, alturaPadrao);

    setWantsKeyboardFocus (true);
    startTimerHz (24);

    // A MIDI learn that was already running shows at once.
    midiMudou();
}

ZirvanoEditor::~ZirvanoEditor()
{
    proc.ouvintes.remove (this);
    // A running learn outlives the editor: the panel goes without cancelling it.
    if (painelMidi != nullptr)
        removeChildComponent (painelMidi.get());
    painelMidi.reset();

    // The opened window's hosted editor goes with it; the board view's live
    // editors go with the board view.
    if (pedalAberto != nullptr)
    {
        removeChildComponent (pedalAberto.get());
        pedalAberto.reset();
    }
    setLookAndFeel (nullptr);
}

//==============================================================================
void ZirvanoEditor::paint (juce::Graphics& g)
{
    cabecalho::pintar (g, getWidth(), getHeight());
    cabecalho::pintarKnob (g, medidorEntrada, nivelEntrada, "ENTRADA", knobEntrada);
    cabecalho::pintarKnob (g, medidorSaida, nivelSaida, juce::String::fromUTF8 ("SA\xc3\x8d" "DA"), knobSaida);
}

void ZirvanoEditor::resized()
{
    manterLimites();

    const int W = getWidth();
    const int H = getHeight();
    const int hdr = juce::jlimit (0, alturaCabecalho, H);
    const int faixa = juce::jlimit (0, alturaFaixa, H - hdr);

    // Below the header the chain strip, then the board; the opened pedal's
    // window covers everything below the strip.
    cadeiaStrip.setBounds (0, hdr, W, faixa);
    boardView.setBounds (0, hdr + faixa, W, H - hdr - faixa);
    // The opened pedal's window and the MIDI panel cover everything below
    // the header's 116 px.
    if (pedalAberto != nullptr)
        pedalAberto->setBounds (0, 116, W, juce::jmax (H - 116, 0));
    if (painelMidi != nullptr)
        painelMidi->setBounds (0, 116, W, juce::jmax (H - 116, 0));

    // The banners lie over the chain strip.
    const int larguraAvisoMidi = juce::jmin (W, 720) - 40;
    avisoMidi.setBounds (W / 2 - larguraAvisoMidi / 2, 61, larguraAvisoMidi, 48);
    const int larguraAvisoEntrada = juce::jmin (W, 940) - 40;
    avisoEntrada.setBounds (W / 2 - larguraAvisoEntrada / 2, 61, larguraAvisoEntrada, 48);

    // The header row, cut from its right end; each cut takes at most what
    // is left.
    juce::Rectangle<int> r (14, 6, juce::jmax (W - 28, 0), juce::jmax (hdr - 12, 0));
    medidorSaida = colocarKnob (knobSaida, r.removeFromRight (150));
    r.removeFromRight (10);
    medidorEntrada = colocarKnob (knobEntrada, r.removeFromRight (150));
    r.removeFromRight (8);
    centrar (botaoCanais, r.removeFromRight (74), 74, 32);
    r.removeFromRight (10);
    centrar (botaoMidi, r.removeFromRight (58), 58, 32);
    r.removeFromRight (6);
    centrar (botaoTap, r.removeFromRight (84), 84, 36);
    if (botaoTelaCheia.isVisible())
    {
        r.removeFromRight (6);
        centrar (botaoTelaCheia, r.removeFromRight (36), 36, 32);
    }
    r.removeFromRight (16);

    // What remains: the title's 196 px at the left, then the preset bar.
    r.removeFromLeft (196);
    barraPresets.setBounds (r.removeFromLeft (470));
}

// A VST3 host's window may set the editor's size without asking for the
// limits first (the framework's wrapper then sets it as given). The editor
// lays itself out at that size and then takes the nearest size within its
// limits; from the message loop, so the wrapper hears of that change as of
// any other the editor makes and asks the host's window to follow.
void ZirvanoEditor::manterLimites()
{
    const auto dentro = [] (juce::Component& c)
    {
        return juce::Point<int> (juce::jlimit (larguraMinima, larguraMaxima, c.getWidth()),
                                 juce::jlimit (alturaMinima, alturaMaxima, c.getHeight()));
    };
    if (dentro (*this) == juce::Point<int> (getWidth(), getHeight()))
        return;

    juce::MessageManager::callAsync ([alvo = juce::Component::SafePointer<ZirvanoEditor> (this), dentro]
    {
        if (auto* e = alvo.getComponent())
        {
            const auto tamanho = dentro (*e);
            if (tamanho != juce::Point<int> (e->getWidth(), e->getHeight()))
                e->setSize (tamanho.x, tamanho.y);
        }
    });
}

void ZirvanoEditor::repintarBoard()
{
    boardView.repintarInteiro();
    cadeiaStrip.repaint();
    if (pedalAberto != nullptr)
        pedalAberto->repaint();
}

void ZirvanoEditor::menuCanais()
{
    cabecalho::menuCanais (proc, botaoCanais, [this] { repaint(); });
}

//==============================================================================
// The keys: the editor holds them, and answers them from any of its children
// (the opened-pedal window, the board, the header) that has them; an open
// dialog or a text field of ours being edited takes them while it shows, and
// the editor has them again when it closes; a hosted pedal's own window has
// them only while the player works in it (Teclado gives them back once the
// pointer has left it), and Escape, F11 and Control+F reach this function
// even then, taken for the editor's window from the window system.
bool ZirvanoEditor::keyPressed (const juce::KeyPress& tecla)
{
    using M = juce::ModifierKeys;
    const int considerados = M::shiftModifier | M::ctrlModifier | M::altModifier | M::commandModifier;
    const int mods = tecla.getModifiers().getRawFlags() & considerados;
    const int codigo = tecla.getKeyCode();

    // Full screen: F with exactly Control and Command (one key on Linux and
    // Windows, where Command is Control), or F11 with anything held. Only
    // the stand-alone shell has a screen to fill; in a plug-in host the keys
    // are taken and change nothing.
    const bool letraF = juce::CharacterFunctions::toUpperCase ((juce::juce_wchar) codigo) == 'F';
    if ((letraF && mods == (M::ctrlModifier | M::commandModifier)) || codigo == juce::KeyPress::F11Key)
    {
        alternarTelaCheia();
        return true;
    }

    // Escape with no modifier undoes the innermost thing: a running MIDI
    // learn, else the MIDI panel, else the opened pedal's window, else full
    // screen.
    if (codigo != juce::KeyPress::escapeKey || mods != 0)
        return false;

    if (proc.aprendendo.isNotEmpty())
        proc.aprenderMidi ({});
    else if (painelMidi != nullptr)
        fecharMidi();
    else if (pedalAberto != nullptr)
        fecharPedal();
    else if (telaCheia::ativa (*this))
        alternarTelaCheia();
    else
        return false;
    return true;
}

//==============================================================================
void ZirvanoEditor::boardMudou()
{
    barraPresets.verificar();
    barraPresets.repaint();
    boardView.atualizar();
    cadeiaStrip.calcular();
    cadeiaStrip.repaint();

    // A rescan replaces the catalogue's records: the window finds its own
    // again.
    if (pedalAberto != nullptr)
    {
        pedalAberto->info = proc.catalogo.porId (pedalAberto->slot.id);
        pedalAberto->repaint();
    }
    repaint();
}

void ZirvanoEditor::slotVaiSair (Slot* s)
{
    // Every editor of the slot's plug-in goes now, before the plug-in. The
    // live view is released first, so the relayout of the window's closing
    // makes no new one for the leaving slot (the board's items still hold it
    // until the boardMudou that follows).
    boardView.soltarVivo (s);
    cadeiaStrip.slotVaiSair (s);
    if (pedalAberto != nullptr && &pedalAberto->slot == s)
        fecharJanela (false);
}

void ZirvanoEditor::instanciaVaiSair (Slot* s)
{
    // The slot stays on the board without its plug-in: the window closes and
    // the board drops the live view of a slot without plug-in.
    if (pedalAberto != nullptr && &pedalAberto->slot == s)
        fecharPedal();
    boardView.sincronizarVivos();
}

void ZirvanoEditor::midiMudou()
{
    botaoTap.repaint();

    if (painelMidi != nullptr)
        painelMidi->atualizar();

    // The panel shows the learn itself; elsewhere the banner does.
    if (proc.aprendendo.isNotEmpty() || avisoMidi.isVisible())
    {
        avisoMidi.setVisible (proc.aprendendo.isNotEmpty() && painelMidi == nullptr);
        avisoMidi.toFront (false);
        avisoMidi.repaint();
    }

    repintarBoard();
}

//==============================================================================
void ZirvanoEditor::abrirMidi()
{
    if (painelMidi != nullptr)
    {
        fecharMidi();
        return;
    }

    fecharPedal();
    esconderVivos();

    painelMidi = std::make_unique<PainelMidi> (proc);
    auto& painel = *painelMidi;
    painel.aoFechar = [this, &painel] {
        adiarFechamento (*this, painel, [this] { return painelMidi.get(); }, [this] { fecharMidi(); });
    };
    addAndMakeVisible (painel);

    avisoMidi.setVisible (false);
    resized();
}

void ZirvanoEditor::fecharMidi()
{
    if (painelMidi == nullptr)
        return;

    proc.aprenderMidi ({});
    removeChildComponent (painelMidi.get());
    painelMidi.reset();
    repintarBoard();
}

//==============================================================================
void ZirvanoEditor::alternarTelaCheia()
{
    if (! proc.rodandoNoApp())
        return;

    telaCheia::alternar (*this);
    botaoTelaCheia.setToggleState (telaCheia::ativa (*this), juce::dontSendNotification);
    grabKeyboardFocus();
}

void ZirvanoEditor::pedirBotoesDaJanela()
{
    // The app's window exists only once the editor is inside it.
    juce::MessageManager::callAsync ([seguro = juce::Component::SafePointer<ZirvanoEditor> (this)] {
        if (seguro == nullptr)
            return;
        if (auto* janela = seguro->findParentComponentOfClass<juce::DocumentWindow>())
            janela->setTitleBarButtonsRequired (juce::DocumentWindow::allButtons, false);
    });
}

//==============================================================================
void ZirvanoEditor::timerCallback()
{
    medirPicos();
    botaoTap.atualizarLampada (juce::Time::getMillisecondCounterHiRes());
    atualizarTextoCanais();

    botaoTelaCheia.setToggleState (telaCheia::ativa (*this), juce::dontSendNotification);

    // `ticks` paces the checks that run every 12th and every 24th tick:
    // once a second, in the app, whether the bass reaches it; twice a
    // second, whether the board still matches its preset (the check
    // serialises every pedal's state, so never on every tick).
    if (ticks % 24 == 0 && proc.rodandoNoApp())
    {
        avisoEntrada.verificar();
        if (avisoMidi.isVisible())
            avisoMidi.toFront (false); // a running learn stays on top
    }

    ligarVivos();
    teclado.vigiar();

    if (ticks % 12 == 0)
        barraPresets.verificar();
    ++ticks;

    conferirLigados();
}

float ZirvanoEditor::nivelDoPico (float pico)
{
    if (! (pico > 0.0f)) // silence, and anything that is not a number
        return 0.0f;

    const float dB = juce::jmax (20.0f * std::log10 (pico), -60.0f);
    return (juce::jmin (dB, 6.0f) + 60.0f) / 66.0f;
}

void ZirvanoEditor::medirPicos()
{
    // One exchange per peak: the audio thread raises it, the tick takes it
    // and starts it again from zero. The level rises at once and falls by
    // 0.04 a tick.
    auto seguir = [] (float& nivel, std::atomic<float>& pico)
    {
        const float alvo = nivelDoPico (pico.exchange (0.0f));
        nivel = alvo > nivel ? alvo : juce::jmax (0.0f, nivel - 0.04f);
    };
    const float entradaAntes = nivelEntrada, saidaAntes = nivelSaida;
    seguir (nivelEntrada, proc.picoEntrada);
    seguir (nivelSaida, proc.picoSaida);

    // Only a meter that moved is painted again, each on its own: the output
    // knob lies between the two bars, and a meter standing still (silence,
    // a steady level) shows what it showed.
    if (nivelEntrada != entradaAntes && ! medidorEntrada.isEmpty())
        repaint (medidorEntrada.expanded (2));
    if (nivelSaida != saidaAntes && ! medidorSaida.isEmpty())
        repaint (medidorSaida.expanded (2));
}

void ZirvanoEditor::atualizarTextoCanais()
{
    const auto* valor = proc.parametros.getRawParameterValue ("entrada_canais");
    const int modo = valor != nullptr ? (int) valor->load() : 0;

    const juce::String texto = modo == 0 ? "MONO 1+2"
                             : modo == 1 ? "MONO 1"
                             : modo == 2 ? "MONO 2"
                                         : juce::String::fromUTF8 ("EST\xc3\x89REO");
    if (botaoCanais.getButtonText() != texto)
        botaoCanais.setButtonText (texto);
}

juce::uint64 ZirvanoEditor::assinaturaDosLigados (const ZirvanoProcessor& p)
{
    auto assinatura = (juce::uint64) p.cadeia.size();
    for (size_t i = 0; i < p.cadeia.size(); ++i)
        if (p.cadeia[i]->ligado.load())
            assinatura ^= (juce::uint64) 1 << (i % 62);
    if (p.vagasAmp[0] != nullptr && p.vagasAmp[0]->ligado.load())
        assinatura ^= (juce::uint64) 1 << 63;
    return assinatura;
}

void ZirvanoEditor::ligarVivos()
{
    // A hosted editor's native view lies above everything the editor draws:
    // the live views hide while the opened window or a dialog covers the
    // board.
    const bool querLigados = pedalAberto == nullptr && painelMidi == nullptr && barraPresets.dialogoAberto == nullptr;
    if (boardView.vivosLigados != querLigados)
    {
        boardView.vivosLigados = querLigados;
        boardView.sincronizarVivos();
        boardView.repintarInteiro();
    }
    boardView.sincronizarVivos();

    // The opened window's editor too is kept where its component lies, and
    // safe to delete, from the moment its native view is made; its native
    // view, above everything drawn here, hides under a dialog.
    if (pedalAberto != nullptr && pedalAberto->editorPedal != nullptr)
    {
        auto& editorPedal = *pedalAberto->editorPedal;
        vistanativa::acompanhar (editorPedal);
        const bool mostrar = barraPresets.dialogoAberto == nullptr;
        auto* moldura = vistanativa::acharMoldura (editorPedal);
        auto* peer = getPeer();
        if (moldura != nullptr && peer != nullptr && moldura->isVisible() != mostrar)
        {
            const auto area = peer->getComponent().getLocalArea (&editorPedal, editorPedal.getLocalBounds());
            vistanativa::ajustar (editorPedal, area, area.getWidth(), area.getHeight(), 1.0f, mostrar);
        }
    }
}

void ZirvanoEditor::dialogoMudou()
{
    ligarVivos();
    if (barraPresets.dialogoAberto != nullptr)
    {
        // Its text field, when it has one, is what the player came to type in.
        auto& dialogo = *barraPresets.dialogoAberto;
        juce::Component* campo = nullptr;
        for (auto* filho : dialogo.getChildren())
            if (campo == nullptr && dynamic_cast<juce::TextEditor*> (filho) != nullptr)
                campo = filho;
        teclado.segurar (&dialogo, campo);
        teclado.tomar();
        return;
    }
    teclado.segurar (nullptr);

    // The editor first (the framework takes the window's focus for it), then,
    // inside a host that had the keys, they go back to the host.
    if (isShowing())
    {
        if (pedalAberto != nullptr)
            pedalAberto->grabKeyboardFocus();
        else
            grabKeyboardFocus();
    }
    teclado.devolver();
}

void ZirvanoEditor::esconderVivos()
{
    if (boardView.vivosLigados)
    {
        boardView.vivosLigados = false;
        boardView.sincronizarVivos();
        boardView.repintarInteiro();
    }
}

void ZirvanoEditor::conferirLigados()
{
    // Switches made elsewhere (MIDI, another screen) between notifications.
    const auto assinatura = assinaturaDosLigados (proc);
    if (assinatura != assinaturaLigados)
    {
        assinaturaLigados = assinatura;
        repintarBoard();
    }
}

//==============================================================================
void ZirvanoEditor::abrir (Slot* s)
{
    if (s == nullptr)
        return;

    // The slot's own window opened again keeps its live view away between
    // the two windows.
    fecharJanela (pedalAberto == nullptr || &pedalAberto->slot != s);
    fecharMidi();

    // The plug-in's one editor moves from the board to the window.
    boardView.soltarVivo (s);
    esconderVivos();

    pedalAberto = std::make_unique<PedalAberto> (*s, proc.catalogo.porId (s->id));
    auto& janela = *pedalAberto;
    janela.aoFechar = [this, &janela] {
        adiarFechamento (*this, janela, [this] { return pedalAberto.get(); }, [this] { fecharPedal(); });
    };
    janela.aoMudar = [this] { repintarBoard(); };
    addAndMakeVisible (janela);

    // Grow the editor when the window does not fit, and only then.
    boundsAntes = getBounds();
    const auto precisa = janela.tamanhoNecessario();
    if (getWidth() >= precisa.x && getHeight() >= precisa.y)
        boundsAntes = {};
    else
        setSize (juce::jmax (getWidth(), precisa.x), juce::jmax (getHeight(), precisa.y));

    resized();
    if (janela.isShowing())
        janela.grabKeyboardFocus();
}

void ZirvanoEditor::fecharPedal()
{
    fecharJanela (true);
}

void ZirvanoEditor::fecharJanela (bool devolverVivo)
{
    if (pedalAberto == nullptr)
        return;

    Slot* s = &pedalAberto->slot;
    removeChildComponent (pedalAberto.get());
    pedalAberto.reset();

    if (devolverVivo)
    {
        boardView.soltos.erase (s);
        boardView.sincronizarVivos();
        boardView.repintarInteiro();
    }

    if (boundsAntes.getWidth() > 0 && boundsAntes.getHeight() > 0)
    {
        setSize (boundsAntes.getWidth(), boundsAntes.getHeight());
        boundsAntes = {};
    }
    repintarBoard();
}
