// Live pedal views: every pedal on the board whose plug-in is loaded shows
// its own editor, live, over its place, so the player turns the pedal's real
// knobs on the board. A plug-in has one active editor at a time: a released
// slot (its opened window shows the editor instead) has none here.
//
// The view's Items may still hold a slot that the engine has just destroyed
// (between slotVaiSair and the boardMudou that follows): a released slot is
// never read, only compared.

#include "Arredondar.h"
#include "BoardView.h"
#include "EditorHospedado.h"
#include "VistaNativa.h"

#include <algorithm>
#include <vector>

namespace
{
bool temItem (const std::vector<BoardView::Item>& itens, const Slot* s)
{
    return std::any_of (itens.begin(), itens.end(), [s] (const BoardView::Item& i) { return i.slot == s; });
}

// A host may build the editor, or lay it out, on a thread of its own while
// it holds the framework's message lock (JUCE's Linux VST3 wrapper runs the
// plug-in's messages on a thread of its own until the host's run loop is
// attached). The live views hold hosted plug-ins' editors, whose views VST3
// wants made, placed and removed on the one thread of the user interface,
// and whose own framework takes its own lock while making one. So they are
// made and placed on the message thread only: from another thread nothing
// is done, and the editor's next tick does it.
bool naThreadDeMensagens()
{
    return juce::MessageManager::getInstance()->isThisTheMessageThread();
}

// Whether the board view and everything it lies in are visible, up to its
// window. Unlike isShowing(), the window system is not asked whether the
// window is minimised (a question to the X server at every tick): the views
// of a minimised window are not seen anyway, as the window holds them.
bool visivelAteAJanela (const juce::Component& c)
{
    for (auto* p = &c; p != nullptr; p = p->getParentComponent())
        if (! p->isVisible())
            return false;
    return true;
}
} // namespace

void BoardView::sincronizarVivos()
{
    if (! naThreadDeMensagens())
        return;

    std::vector<char> ativosAntes;
    ativosAntes.reserve (itens.size());
    for (auto& item : itens)
        ativosAntes.push_back (vivoAtivo (item.slot) ? 1 : 0);

    for (auto it = soltos.begin(); it != soltos.end();)
        it = temItem (itens, *it) ? std::next (it) : soltos.erase (it);

    for (auto it = vivos.begin(); it != vivos.end();)
    {
        Slot* s = it->first;
        if (temItem (itens, s) && soltos.count (s) == 0 && s->instancia != nullptr)
        {
            ++it;
            continue;
        }
        auto vivo = std::move (it->second);
        removeChildComponent (vivo.get());
        it = vivos.erase (it);
        vivo.reset();
    }

    juce::Point<int> origem;
    auto* peer = getPeer();
    if (peer != nullptr)
        origem = peer->getAreaCoveredBy (*this).getPosition();
    const bool naTela = peer != nullptr && visivelAteAJanela (*this);

    for (int i = 0; i < (int) itens.size(); ++i)
    {
        Slot* s = itens[(size_t) i].slot;
        if (s == nullptr || soltos.count (s) > 0 || s->instancia == nullptr)
            continue;

        auto& vivo = vivos[s];
        if (vivo == nullptr)
        {
            vivo = std::make_unique<PedalVivo> (*s, criarEditorSeLivre (*s->instancia));
            addAndMakeVisible (*vivo);
        }
        // A plug-in without an editor: the board draws its photo.
        if (vivo->editor == nullptr)
            continue;

        const juce::Point<int> tamanho { vivo->editor->getWidth(), vivo->editor->getHeight() };
        vivo->colocar (colocacaoDoVivo (i, tamanho, origem, naTela));
    }

    for (size_t i = 0; i < itens.size(); ++i)
    {
        if (vivoAtivo (itens[i].slot) != (ativosAntes[i] != 0))
        {
            repintarInteiro();
            break;
        }
    }
}

PedalVivo::Colocacao BoardView::colocacaoDoVivo (int indice, juce::Point<int> editor, juce::Point<int> origem,
                                                 bool naTela) const
{
    const auto& item = itens[(size_t) indice];
    const bool ehArrastado = arrastando && indice == arrastado;

    // The pedal being dragged follows the mouse, a little larger than packed.
    juce::Rectangle<float> r = item.retAtual;
    if (ehArrastado)
    {
        const float h = alturaPedal * 1.04f;
        const auto canto = posMouse - pontoPega * (h / std::max (alturaPedal, 1.0f));
        r = { canto.x, canto.y, aspectoArrastado * h, h };
    }

    PedalVivo::Colocacao c;

    // The editor's height beyond what the photo's ratio gives for its width,
    // at most a quarter of it, is left out.
    if (item.imagem.isValid())
    {
        const int eW = editor.x, eH = editor.y;
        const int excesso = eH - juce::roundToInt ((double) eW * item.imagem.getHeight() / item.imagem.getWidth());
        c.recorte = excesso < 0 ? 0 : std::min (excesso, eH / 4);
    }

    // A pedal that reaches into the drawer hides its editor, unless it is
    // the one being dragged.
    c.visivel = naTela && vivosLigados && r.getWidth() > 0.0f && r.getHeight() > 0.0f
                && (ehArrastado || r.getBottom() <= areaGaveta.getY() + 1.0f);

    c.alfa = item.slot->ligado.load() ? 1.0f : 0.5f;
    // Whole pixels from the rounded edges: a width rounded on its own could
    // make the view a pixel wider than the pedal it covers.
    const auto lugar = juce::Rectangle<int>::leftTopRightBottom (arredondar (r.getX()), arredondar (r.getY()),
                                                                 arredondar (r.getRight()), arredondar (r.getBottom()));
    c.area = lugar + origem;
    return c;
}

void BoardView::soltarVivo (Slot* slot)
{
    soltos.insert (slot);
    if (auto it = vivos.find (slot); it != vivos.end())
    {
        auto vivo = std::move (it->second);
        removeChildComponent (vivo.get());
        vivos.erase (it);
        vivo.reset();
    }
    repintarInteiro();
}

bool BoardView::vivoAtivo (Slot* slot) const
{
    const auto it = vivos.find (slot);
    return it != vivos.end() && it->second->colocado && it->second->querVisivel;
}
