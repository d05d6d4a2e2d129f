// Editing the board as the player sees it: a pedal carried out of the drawer
// by the mouse, the pedal and amplifier menus open over the editor, and the
// chain strip with its paths and amplifiers.

#include "Imagens.h"

#include "../EventosDeMouse.h"
#include "../JanelasX.h"
#include "ZirvanoEditor.h"

namespace
{
using P = juce::Point<float>;

void amostras (ZirvanoProcessor& p)
{
    p.catalogo.procurarNasPastas ({ juce::File (ZIRVANO_AMOSTRAS_DIR) });
}

// A board with a splitter and a merger, one pedal on path B, one switched
// off, and the given amplifiers.
void boardComCaminhos (ZirvanoProcessor& p, bool doisAmps)
{
    for (auto* id : { "nivel", "divisor-ab", "drive", "eco", "juncao-ab" })
        p.colocarNoBoard (id, (int) p.cadeia.size());
    p.definirCaminho (3, 1);
    p.cadeia[2]->ligado = false;
    p.escolherAmp (0, "amp-limpo");
    if (doisAmps)
        p.escolherAmp (1, "amp-saturado");
}

void assentar (BoardView& v)
{
    for (int i = 0; i < 500 && v.isTimerRunning(); ++i)
        v.timerCallback();
}

void pintarGaveta (BoardView& v)
{
    juce::Image rascunho (juce::Image::ARGB, v.getWidth(), v.getHeight(), true, juce::SoftwareImageType());
    juce::Graphics g (rascunho);
    v.paintEntireComponent (g, true);
}

void bombear (int ms) { juce::MessageManager::getInstance()->runDispatchLoopUntil (ms); }

// Every pedal at its place and every live pedal view placed and shown.
bool assentado (ZirvanoEditor& e)
{
    if (! e.isShowing() || e.boardView.isTimerRunning())
        return false;
    for (auto& [s, vivo] : e.boardView.vivos)
        if (vivo->editor != nullptr && (! vivo->colocado || ! vivo->querVisivel))
            return false;
    return true;
}

// The editor in a window at the screen's top left with the sample board,
// changed by `preparar`, and a menu opened by `abrir`: a photograph of the
// window (the pedals' own editors are windows of their own, which no
// component snapshot can see) with the menu's window drawn where it lies.
juce::Image comMenu (const std::function<void (ZirvanoProcessor&, ZirvanoEditor&)>& preparar,
                     const std::function<void (ZirvanoEditor&)>& abrir)
{
    ZirvanoProcessor p;
    amostras (p);
    p.prepareToPlay (48000.0, 512);
    boardComCaminhos (p, true);

    juce::Image imagem;
    {
        // The pointer out of the way, over the header, until the click.
        juce::Desktop::setMousePosition ({ 700, 20 });
        ZirvanoEditor e (p);
        e.setTopLeftPosition (0, 0);
        e.addToDesktop (juce::ComponentPeer::windowIsTemporary);
        e.setVisible (true);
        preparar (p, e);
        for (int i = 0; i < 2000 && ! assentado (e); ++i)
            bombear (10);
        // The pedals' editors draw themselves from the message loop.
        bombear (700);

        // The menu's window exists as soon as it is asked for; taken at
        // once, before a window taking the focus could dismiss it.
        abrir (e);
        if (auto* menu = juce::Component::getCurrentlyModalComponent())
        {
            const auto foto = menu->createComponentSnapshot (menu->getLocalBounds());
            const auto onde = menu->getScreenPosition() - e.getScreenPosition();
            imagem = teste::x11::capturar (teste::x11::janelaDe (e));
            if (imagem.isValid())
            {
                juce::Graphics g (imagem);
                g.drawImageAt (foto, onde.x, onde.y);
            }
        }

        juce::PopupMenu::dismissAllActiveMenus();
        bombear (50);
        e.setVisible (false);
        e.removeFromDesktop();
        bombear (50);
    }
    p.releaseResources();
    return imagem;
}

// A right click at a point of a component, with the mouse put there first:
// the menu opens at the mouse.
void cliqueDireito (juce::Component& c, P ponto)
{
    juce::Desktop::setMousePosition (c.localPointToGlobal (ponto).roundToInt());
    teste::MaoDeMouse (c).clicar (ponto, true);
}
} // namespace

ZIRVANO_IMAGEM (BoardArrastandoDaGaveta)
{
    ZirvanoProcessor p;
    amostras (p);
    for (auto* id : { "nivel", "drive", "juncao-ab" })
        p.colocarNoBoard (id, (int) p.cadeia.size());
    p.escolherAmp (0, "amp-limpo");

    BoardView v (p);
    v.setSize (1280, 684);
    v.atualizar();
    assentar (v);
    pintarGaveta (v);

    // "Eco" taken from the drawer and carried, by real mouse events, to
    // between the first two pedals: they open a gap for it.
    P de;
    for (auto& e : v.itensGaveta)
        if (e.info->id == "eco")
            de = e.ret.getCentre();
    const auto& a = v.itens[0].retAtual;
    const auto& b = v.itens[1].retAtual;
    const P ate { (a.getRight() + b.getX()) / 2.0f, a.getCentreY() + 10.0f };

    teste::MaoDeMouse mao (v);
    mao.pressionar (de);
    for (int i = 1; i <= 12; ++i)
        mao.arrastar (de + (ate - de) * ((float) i / 12.0f));
    assentar (v);
    return imagens::retrato (v);
}

ZIRVANO_IMAGEM_JANELA (MenuDoPedalAberto)
{
    // The pedal on path B: its menu shows both paths, B ticked.
    return comMenu ([] (ZirvanoProcessor&, ZirvanoEditor&) {},
                    [] (ZirvanoEditor& e) { cliqueDireito (e.boardView, e.boardView.itens[3].retAtual.getCentre()); });
}

ZIRVANO_IMAGEM_JANELA (MenuDoAmpAberto)
{
    return comMenu ([] (ZirvanoProcessor&, ZirvanoEditor&) {},
                    [] (ZirvanoEditor& e)
                    {
                        auto& v = e.boardView;
                        cliqueDireito (v, (v.retFotoAmp[1].isEmpty() ? v.retAmp[1] : v.retFotoAmp[1]).getCentre());
                    });
}

ZIRVANO_IMAGEM_JANELA (MenuDoAmpDaFaixa)
{
    // Mono again, then a right click on the strip's amplifier.
    return comMenu ([] (ZirvanoProcessor& p, ZirvanoEditor&) { p.escolherAmp (1, {}); },
                    [] (ZirvanoEditor& e) { cliqueDireito (e.cadeiaStrip, e.cadeiaStrip.posicaoDoAmp (0).getCentre()); });
}

//==============================================================================
namespace
{
// The strip as the editor lays it out, twice its size so its small texts
// can be read.
juce::Image faixa (ZirvanoProcessor& p, const std::function<void (CadeiaStrip&)>& preparar = {}, int largura = 1280)
{
    CadeiaStrip s (p);
    s.setSize (largura, 62);
    if (preparar)
        preparar (s);
    return imagens::retrato (s, 2.0f);
}
} // namespace

ZIRVANO_IMAGEM (FaixaCaminhosEDoisAmps)
{
    ZirvanoProcessor p;
    amostras (p);
    boardComCaminhos (p, true);
    p.vagasAmp[1]->ligado = false;
    return faixa (p, [] (CadeiaStrip& s) { s.sobMouse = 1; });
}

ZIRVANO_IMAGEM (FaixaUmAmpENaoInstalado)
{
    ZirvanoProcessor p;
    amostras (p);
    boardComCaminhos (p, false);
    auto arvore = p.montarArvore (false);
    arvore.appendChild (juce::ValueTree ("Pedal").setProperty ("id", "fuzz-raro", nullptr)
                                                  .setProperty ("nome", "Fuzz Raro", nullptr)
                                                  .setProperty ("ligado", true, nullptr), nullptr);
    p.aplicarEstado (arvore, false);
    return faixa (p, [] (CadeiaStrip& s) { s.sobMouse = -2; });
}

ZIRVANO_IMAGEM (FaixaVaziaSemAmp)
{
    ZirvanoProcessor p;
    amostras (p);
    return faixa (p);
}

ZIRVANO_IMAGEM (FaixaNadaInstalado)
{
    ZirvanoProcessor p;
    return faixa (p);
}

ZIRVANO_IMAGEM (FaixaArrastando)
{
    ZirvanoProcessor p;
    amostras (p);
    boardComCaminhos (p, true);
    return faixa (p, [] (CadeiaStrip& s)
    {
        // The first box carried to past the third.
        teste::MaoDeMouse mao (s);
        mao.pressionar (s.caixas[0].getCentre());
        mao.arrastar (s.caixas[2].getCentre() + P (20.0f, 0.0f));
    });
}

ZIRVANO_IMAGEM (FaixaMuitosPedais)
{
    ZirvanoProcessor p;
    amostras (p);
    p.catalogo.procurarNasPastas ({ juce::File (ZIRVANO_AMOSTRAS_DIR), juce::File (ZIRVANO_PEDAIS_DIR).getChildFile ("bons") });
    for (auto& info : p.catalogo.pedais)
        p.colocarNoBoard (info.id, (int) p.cadeia.size());
    p.escolherAmp (0, "amp-limpo");
    return faixa (p, {}, 1060);
}
