/*
 * Shows and edits the processor's MIDI map as a scrolling list with one row per action. Rows keep
 * only their action id and label and look the binding up in proc.mapaMidi when they need it. A
 * control changes the map and then calls midiAlterado, or starts learning through aprenderMidi;
 * the refresh arrives at atualizar, which copies the map back into the controls. When the pedals
 * or presets have changed, atualizar also posts a rebuild by montarLista.
 */
#include "PainelMidi.h"

#include "Fontes.h"

#include "NomeAcaoMidi.h"

namespace
{
const juce::Colour creme (0xffe9e4da);
const juce::Colour ambar (0xffffb43c);
const juce::Colour apagado (0xff9a948a);

juce::String utf8 (const char* texto) { return juce::String::fromUTF8 (texto); }

// Margin of the panel's box: 20 px, or what centres an 860-px box.
int margem (int largura) { return juce::jmax ((largura - 860) / 2, 20); }

// Picks the actions that switch something on and off; their rows alone get the mode box, since a
// tap or a preset change has no state to follow.
bool ehChave (const juce::String& acao)
{
    return acao.startsWith ("pedal:") || acao.startsWith ("amp:") || acao == "bypass";
}

// "A", "A e B", "A, B e C".
juce::String juntarNomes (const juce::StringArray& nomes)
{
    if (nomes.size() == 1)
        return nomes[0];
    // Needs at least one name, which notaMidi ensures. For A, B, C the first two are joined as "A,
    // B" and " e C" follows; a single name has to return earlier or it would read " e A".
    juce::StringArray primeiros (nomes);
    primeiros.removeRange (nomes.size() - 1, 1);
    return primeiros.joinIntoString (", ") + " e " + nomes[nomes.size() - 1];
}
} // namespace

//==============================================================================
void PainelMidi::Cabecalho::paint (juce::Graphics& g)
{
    g.setColour (ambar);
    g.setFont (fontes::negrito (12.0f));
    g.drawText (rotulo, juce::Rectangle<int> (4, 0, juce::jmax (getWidth() - 4, 0), getHeight()),
                juce::Justification::bottomLeft, true);
    g.setColour (juce::Colour (0xff4a4744));
    g.fillRect (0, getHeight() - 1, getWidth(), 1);
}

//==============================================================================
PainelMidi::Linha::Linha (PainelMidi& p, const juce::String& a, const juce::String& r)
    : painel (p), acao (a), rotulo (r), botaoAprender ("Aprender"), botaoLimpar ("Limpar")
{
    // Every action below commits through the processor, whose midiMudou
    // refreshes the panel; the panel never deletes a row from inside that
    // refresh (see PainelMidi::atualizar), so this row outlives its click.
    botaoAprender.onClick = [this] {
        auto& proc = painel.proc;
        // A second click on the row being learned sends an empty action in place of its own, so
        // the button works as a toggle.
        proc.aprenderMidi (proc.aprendendo == acao ? juce::String() : acao);
    };
    botaoLimpar.onClick = [this] {
        painel.proc.mapaMidi.remover (acao);
        // Comes after the removal because the refresh it leads to reads the map again.
        painel.proc.midiAlterado();
    };
    addAndMakeVisible (botaoAprender);
    addAndMakeVisible (botaoLimpar);

    if (ehChave (acao))
    {
        // Id 2 stands for `seguir` true and id 1 for false, here, in the handler below and in
        // atualizar.
        seletorModo.addItem ("Alterna a cada aperto", 1);
        seletorModo.addItem (utf8 ("Segue o valor (≥ 64 liga)"), 2);
        // Every trigger of the action gets the same mode.
        seletorModo.onChange = [this] {
            const bool seguir = seletorModo.getSelectedId() == 2;
            for (auto& m : painel.proc.mapaMidi.mapeamentos)
                if (m.acao == acao)
                    m.seguir = seguir;
            painel.proc.midiAlterado();
        };
        addAndMakeVisible (seletorModo);
    }
}

// The result points into the processor's own list, so use it at once and don't keep it across a
// change to the map. An action with several triggers is represented by its first one.
const MapeamentoMidi* PainelMidi::Linha::primeiraLigacao() const
{
    for (auto& m : painel.proc.mapaMidi.mapeamentos)
        if (m.acao == acao)
            return &m;
    return nullptr;
}

void PainelMidi::Linha::atualizar()
{
    const auto* b = primeiraLigacao();
    const bool aprendendo = painel.proc.aprendendo == acao;

    botaoAprender.setButtonText (aprendendo ? utf8 ("aguardando…") : juce::String ("Aprender"));
    botaoAprender.setColour (juce::TextButton::textColourOffId, aprendendo ? ambar : creme);
    botaoLimpar.setEnabled (b != nullptr);

    if (temSeletorModo())
    {
        // Without dontSendNotification this would run onChange, which writes the map and asks for
        // another refresh. An unbound action shows mode 1 in a disabled box.
        seletorModo.setSelectedId (b != nullptr && b->seguir ? 2 : 1, juce::dontSendNotification);
        seletorModo.setEnabled (b != nullptr);
    }
    repaint();
}

void PainelMidi::Linha::resized()
{
    // Laid out from the right. In an 800 px row with a mode box, Limpar takes 732 to 796, the box
    // 536 to 726 and Aprender 430 to 530.
    auto r = juce::Rectangle<int> (4, 4, juce::jmax (getWidth() - 8, 0), juce::jmax (getHeight() - 8, 0));
    botaoLimpar.setBounds (r.removeFromRight (64));
    r.removeFromRight (6);
    if (temSeletorModo())
        seletorModo.setBounds (r.removeFromRight (190));
    r.removeFromRight (6);
    botaoAprender.setBounds (r.removeFromRight (100));
}

void PainelMidi::Linha::paint (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    // The text columns start at 8 and end 10 px before Aprender in a row with a mode box. Rows
    // without one use the same width, so the triggers line up: at 788 px the label gets 240 and
    // the trigger 160.
    const int t = juce::jmax (w - 388, 0);
    const int nw = t * 6 / 10;

    g.setColour (creme);
    g.setFont (fontes::padrao (13.0f));
    g.drawFittedText (rotulo, 8, 0, nw, h, juce::Justification::centredLeft, 1);

    if (const auto* b = primeiraLigacao())
    {
        g.setColour (ambar);
        g.setFont (fontes::negrito (12.0f));
        g.drawFittedText (b->gatilho.texto(), 8 + nw, 0, t - nw, h, juce::Justification::centredLeft, 1);
    }
    else
    {
        g.setColour (apagado);
        g.setFont (fontes::padrao (12.0f));
        g.drawFittedText (utf8 ("—"), 8 + nw, 0, t - nw, h, juce::Justification::centredLeft, 1);
    }

    g.setColour (juce::Colour (0x0dffffff));
    g.fillRect (8, h - 1, w - 16, 1);
}

//==============================================================================
PainelMidi::PainelMidi (ZirvanoProcessor& p)
    : proc (p),
      botaoVoltar (utf8 ("◀  Voltar ao palco")),
      chavePC (utf8 ("Program Change escolhe o preset (PC 1 = 1º preset da lista)"))
{
    botaoVoltar.onClick = [this] {
        // The panel leaves closing to whoever set aoFechar; with none set, the button does
        // nothing.
        if (aoFechar)
            aoFechar();
    };
    addAndMakeVisible (botaoVoltar);

    chavePC.setColour (juce::ToggleButton::textColourId, creme);
    chavePC.setColour (juce::ToggleButton::tickColourId, ambar);
    chavePC.onClick = [this] {
        proc.mapaMidi.pcTrocaPreset = chavePC.getToggleState();
        proc.midiAlterado();
    };
    addAndMakeVisible (chavePC);

    // ComboBox keeps id 0 for "nothing selected", so ids run one above canalPC: 0 (any channel) is
    // id 1 and channel 10 is id 11.
    seletorCanal.addItem ("qualquer canal", 1);
    for (int c = 1; c <= 16; ++c)
        seletorCanal.addItem ("canal " + juce::String (c), c + 1);
    seletorCanal.onChange = [this] {
        proc.mapaMidi.canalPC = seletorCanal.getSelectedId() - 1;
        proc.midiAlterado();
    };
    addAndMakeVisible (seletorCanal);

    // The false keeps ownership of the list with the panel; the viewport must not delete a member.
    rolagem.setViewedComponent (&lista, false);
    rolagem.setScrollBarsShown (true, false);
    addAndMakeVisible (rolagem);

    // Building comes first because it fills nomesLista; otherwise atualizar would compare against
    // an empty record and post a needless rebuild.
    montarLista();
    atualizar();
}

PainelMidi::~PainelMidi()
{
    // Detaches the list while both components still exist.
    rolagem.setViewedComponent (nullptr, false);
}

// A fingerprint of what the list depends on: a pedal or preset added, removed, renamed or moved
// changes it. The line break keeps id and name apart, so "ab" + "c" differs from "a" + "bc".
juce::StringArray PainelMidi::nomesDaLista() const
{
    juce::StringArray nomes;
    for (auto& info : proc.catalogo.pedais)
        nomes.add (info.id + "\n" + info.nome);
    for (auto& f : proc.listaPresets())
        nomes.add (f.getFileNameWithoutExtension());
    return nomes;
}

void PainelMidi::montarLista()
{
    // Goes first because its pointers refer to rows held by itensLista, which are about to go.
    linhas.clear();
    while (! itensLista.isEmpty())
        itensLista.removeLast();

    auto cabecalho = [this] (const juce::String& texto) { itensLista.add (new Cabecalho (texto)); };
    // Rows enter both arrays, itensLista for layout and linhas for refreshing; headings enter only
    // the first.
    auto linha = [this] (const juce::String& acao) {
        auto* l = new Linha (*this, acao, nomeAcaoMidi (proc, acao));
        l->atualizar();
        itensLista.add (l);
        linhas.add (l);
    };

    cabecalho ("BOARD");
    for (auto* acao : { "preset:prox", "preset:ant", "tap", "bypass" })
        linha (acao);

    cabecalho ("AMPLIFICADORES");
    linha ("amp:0");
    linha ("amp:1");

    cabecalho ("PEDAIS (vale em todos os presets; pedal fora do board ignora)");
    for (auto& info : proc.catalogo.pedais)
        linha ("pedal:" + info.id);

    cabecalho (utf8 ("PRESETS (um botão para cada preset)"));
    const auto presets = proc.listaPresets();
    // The id carries the preset's file name, so a binding follows the name and not the place in
    // the list.
    for (auto& f : presets)
        linha ("preset:=" + f.getFileNameWithoutExtension());

    numPresetsLista = presets.size();
    numPedaisLista = proc.catalogo.pedais.size();
    nomesLista = nomesDaLista();

    for (auto* c : itensLista)
        lista.addAndMakeVisible (c);

    // The panel's own size hasn't changed, so JUCE makes no call here by itself and the new rows
    // would stay without bounds.
    resized();
}

void PainelMidi::atualizar()
{
    // A stale list is rebuilt on a later turn of the message loop: this
    // refresh may run inside a row's own click (Limpar, Aprender, the mode
    // box all end in midiMudou), and that row must outlive its handler.
    if (! reconstrucaoPostada && nomesDaLista() != nomesLista)
    {
        // Further refreshes before the message loop turns find this set and post no second
        // rebuild.
        reconstrucaoPostada = true;
        juce::MessageManager::callAsync ([seguro = juce::Component::SafePointer<PainelMidi> (this)] {
            if (seguro == nullptr)
                return;
            seguro->reconstrucaoPostada = false;
            // Records the new names before the refresh below compares them, so that refresh
            // doesn't post again.
            seguro->montarLista();
            seguro->atualizar();
        });
    }

    chavePC.setToggleState (proc.mapaMidi.pcTrocaPreset, juce::dontSendNotification);
    seletorCanal.setSelectedId (proc.mapaMidi.canalPC + 1, juce::dontSendNotification);
    // The channel matters only while Program Change selects presets.
    seletorCanal.setEnabled (proc.mapaMidi.pcTrocaPreset);

    for (auto* l : linhas)
        l->atualizar();

    repaint();
}

juce::String PainelMidi::notaMidi() const
{
    juce::StringArray comMidi;
    for (auto& info : proc.catalogo.pedais)
        if (info.midi)
            comMidi.add (info.nome);
    // paint skips the note when this is empty.
    if (comMidi.isEmpty())
        return {};
    return juntarNomes (comMidi) + (comMidi.size() > 1 ? " recebem" : " recebe")
           + utf8 (" o MIDI que o board não usa: os CCs do pedal original e o Program Change no canal escolhido "
                   "no botão MIDI do próprio pedal (para não brigar com o board, ponha o PC do board num canal e "
                   "o do pedal em outro).");
}

juce::Rectangle<int> PainelMidi::areaPainel() const
{
    // The box that paint draws and mouseDown tests. A 1000 px panel gives margins of 70 and a box
    // of 860; a 500 px one gives 20 and 460.
    const int m = margem (getWidth());
    return { m, 16, juce::jmax (getWidth() - 2 * m, 0), juce::jmax (getHeight() - 32, 0) };
}

void PainelMidi::resized()
{
    const int w = getWidth(), h = getHeight();
    const int m = margem (w);

    botaoVoltar.setBounds (m + 10, 25, 160, 30);

    // The inner width, with 16 px of padding on each side; raising to 32 before subtracting keeps
    // it from going negative.
    const int d = juce::jmax (w - 2 * m, 32) - 32;
    const int x0 = m + 16;

    // `r` is the height still free between y = 108 and the box's bottom edge; each strip takes its
    // share, so a short panel shrinks strips to 0. At h = 600 it goes 476, 446, 412, and the list
    // gets 372 after 40 are left for the footer text.
    int r = juce::jmax (h - 124, 0);
    const int f = juce::jmin (r, 30);
    r -= f;

    const int cw = juce::jmin (d, 150);
    seletorCanal.setBounds (x0 + d - cw, 110, cw, juce::jmax (f, 4) - 4);
    chavePC.setBounds (x0, 108, d - cw, f);

    const int a = juce::jmin (r, 34);
    areaNota = { x0, 108 + f, d, a };
    r -= a;

    rolagem.setBounds (x0, 108 + f + a, d, juce::jmax (r, 40) - 40);

    // Leaves room for the scroll bar, which would otherwise cover the rows' right end.
    const int lw = juce::jmax (rolagem.getWidth() - rolagem.getScrollBarThickness(), 0);
    int y = 0;
    for (auto* c : itensLista)
    {
        const int altura = dynamic_cast<Linha*> (c) != nullptr ? 38 : 34;
        c->setBounds (0, y, lw, altura);
        y += altura;
    }
    // A heading and two rows add up to 110, so the list is 118 high, with 8 px spare below the
    // last row.
    lista.setSize (lw, y + 8);
}

void PainelMidi::paint (juce::Graphics& g)
{
    const auto painel = areaPainel();
    const int m = painel.getX(), pw = painel.getWidth(), ph = painel.getHeight();

    g.fillAll (juce::Colour (0xb8000000));
    juce::DropShadow (juce::Colours::black, 40, { 0, 14 }).drawForRectangle (g, painel);

    // Gradient positions are in panel coordinates, so it starts at the box's top, 16, and not at
    // 0.
    g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (0xff2c2b29), 16.0f,
                                                       juce::Colour (0xff181817), (float) (16 + ph)));
    g.fillRoundedRectangle (painel.toFloat(), 10.0f);
    g.setColour (juce::Colour (0xff4a4744));
    g.drawRoundedRectangle (painel.toFloat(), 10.0f, 1.0f);

    g.setColour (creme);
    g.setFont (fontes::negrito (19.0f));
    g.drawText ("MIDI", juce::Rectangle<int> (m, 16, pw, 48), juce::Justification::centred, false);

    g.setColour (apagado);
    g.setFont (fontes::padrao (12.0f));
    g.drawText (utf8 ("Última mensagem recebida:  ")
                    + (proc.ultimoMidi.isNotEmpty() ? proc.ultimoMidi : juce::String ("nenhuma ainda")),
                juce::Rectangle<int> (m + 16, 68, juce::jmax (pw - 32, 0), 20),
                juce::Justification::centredLeft, true);

    const auto nota = notaMidi();
    if (nota.isNotEmpty())
    {
        g.setFont (fontes::padrao (11.5f));
        g.drawFittedText (nota, areaNota.reduced (2), juce::Justification::centredLeft, 2);
    }

    g.setFont (fontes::padrao (11.0f));
    // Ends at the box's bottom edge; its 38 px fit in the 40 that resized keeps free below the
    // list.
    g.drawFittedText (utf8 ("No aplicativo: escolha a entrada MIDI em Options > Audio/MIDI Settings.  Na DAW: "
                            "mande o MIDI do controlador para a trilha do Zirvano (no Logic ele fica em "
                            "\"Efeitos controlados por MIDI\").  O mapa vale para todas as sessões."),
                      juce::Rectangle<int> (m + 16, 16 + ph - 38, juce::jmax (pw - 32, 0), 38),
                      juce::Justification::centredLeft, 2);
}

void PainelMidi::mouseDown (const juce::MouseEvent& e)
{
    // A click that began on a child component doesn't count as one on the backdrop.
    if (e.originalComponent != this)
        return;
    if (! areaPainel().contains (e.getPosition()) && aoFechar)
        aoFechar();
}
