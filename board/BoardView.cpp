/*
 * Works out where everything on the board goes and moves the pedals there. The engine's chain and
 * catalogue become items and drawer entries, the view's size becomes areas, and the packing turns
 * photo ratios into target rectangles. Areas must be computed before the layout, since the
 * packing, jacks and amplifier parts are placed inside them. Each item has a current and a target
 * rectangle: the layout sets the target, and the timer closes the distance step by step. Live
 * plug-in views are brought into line after each of these changes.
 */
#include "BoardView.h"

#include <algorithm>
#include <cmath>

namespace
{
// Room under every pedal for its controls, and between rows.
constexpr float faixaControles = 34.0f;
// Added to the control strip, so a row starts h + 34 + 22 below the one before: 156 pixels at
// height 100.
constexpr float entreLinhas = 22.0f;
constexpr float alturaMinima = 30.0f;
constexpr float alturaMaxima = 320.0f;

float aspectoDe (const juce::Image& imagem)
{
    // The fallback ratio also avoids dividing by the zero height of a null image.
    return imagem.isValid() ? (float) imagem.getWidth() / (float) imagem.getHeight() : 0.8f;
}

// Rows of the packing at pedal height `h`: how many pedals each row holds.
// Appends to `linhas` when given; returns the number of rows.
int contarLinhas (const std::vector<float>& aspectos, float largura, float h,
                  std::vector<int>* linhas)
{
    // The gap grows with the pedals but stays at 34 up to height 170; at 200 it is 40.
    const float vao = std::max (0.2f * h, 34.0f);
    int n = 0;
    float s = 0.0f;
    for (float a : aspectos)
    {
        const float w = a * h;
        // `s` already includes the gap after the last pedal, so s + w is the row's true width.
        // With width 300, height 100 and three square pedals, the second ends at 234 and stays,
        // while the third would end at 368 and opens a new row. Requiring s > 0 lets an oversized
        // pedal stand alone without leaving an empty row before it.
        if (n == 0 || (s > 0.0f && s + w > largura))
        {
            ++n;
            s = 0.0f;
            if (linhas != nullptr)
                linhas->push_back (0);
        }
        if (linhas != nullptr)
            ++linhas->back();
        s += w + vao;
    }
    return n;
}

float alturaTotal (int linhas, float h)
{
    // The last row keeps its control strip too, but no gap follows it: two rows at height 100 take
    // 2 * 134 + 22 = 290.
    return (float) linhas * (h + faixaControles) + (float) (linhas - 1) * entreLinhas;
}

// Whether the rows at height `h` fit the area. A pedal wider than the area
// would sit alone in a row that sticks out on both sides: that height does
// not fit either, so a tall, narrow board lowers its pedals instead.
bool cabe (const std::vector<float>& aspectos, float maisLargo, juce::Rectangle<float> area, float h)
{
    if (maisLargo * h > area.getWidth())
        return false;
    // Pedals and gaps both widen with `h`, so a greater height never needs fewer rows. The
    // bisection in empacotar relies on this: once a height fails, all greater ones fail.
    const int n = contarLinhas (aspectos, area.getWidth(), h, nullptr);
    return area.getHeight() >= alturaTotal (n, h);
}
} // namespace

BoardView::BoardView (ZirvanoProcessor& processador)
    : proc (processador)
{
}

BoardView::~BoardView()
{
    // Every hosted editor goes before anything else of the view.
    for (auto& [slot, vivo] : vivos)
        removeChildComponent (vivo.get());
    vivos.clear();
    stopTimer();
}

//==============================================================================
void BoardView::atualizar()
{
    auto& catalogo = proc.catalogo;

    std::vector<Item> novos;
    novos.reserve (proc.cadeia.size());
    for (auto& s : proc.cadeia)
    {
        Item item;
        item.slot = s.get();
        for (auto& velho : itens)
        {
            // The old pointer is only compared, never followed, so its slot may already be gone. A
            // match keeps the drawn position, from which the pedal slides on, and the scaled
            // photo.
            if (velho.slot == item.slot)
            {
                item.imagem = velho.imagem;
                item.retAtual = velho.retAtual;
                item.retAlvo = velho.retAlvo;
                item.imagemCache = velho.imagemCache;
                break;
            }
        }
        // A pedal whose record vanished in a rescan keeps the photo it had.
        if (auto* info = catalogo.porId (s->id))
            item.imagem = info->foto;
        item.aspecto = aspectoDe (item.imagem);
        novos.push_back (std::move (item));
    }
    itens = std::move (novos);

    itensGaveta.clear();
    for (auto& info : catalogo.pedais)
    {
        const bool noBoard = std::any_of (proc.cadeia.begin(), proc.cadeia.end(),
                                          [&] (const auto& s) { return s->id == info.id; });
        // A pedal already in the chain is not offered again, while amplifiers are listed even when
        // in use.
        if (! noBoard)
            itensGaveta.push_back ({ &info, {} });
    }
    for (auto& info : catalogo.amps)
        itensGaveta.push_back ({ &info, {} });

    // Comes after the drawer list is rebuilt, because an empty drawer is lower than a filled one.
    calcularAreas();
    // The chain may have been renumbered, and layout leaves out the item at index `arrastado`, so
    // the press is matched up again first.
    reencontrarPressionado();
    layout (true);
    sincronizarVivos();
    repintarInteiro();
}

//==============================================================================
void BoardView::calcularAreas()
{
    const float W = (float) getWidth();
    const float H = (float) getHeight();

    // Open, the drawer is 138 high, or 46 when it has nothing to show; closed, it is 30. It never
    // exceeds the view itself.
    const float gH = std::min (H, gavetaAberta ? (itensGaveta.empty() ? 46.0f : 138.0f) : 30.0f);
    areaBoard = { 0.0f, 0.0f, W, H - gH };
    areaGaveta = { 0.0f, H - gH, W, gH };
    botaoGaveta = { W - 132.0f, H - gH + 4.0f, 120.0f, 22.0f };
    botaoAtualizar = { W - 260.0f, H - gH + 4.0f, 120.0f, 22.0f };

    const float e = std::max (W - 40.0f, 0.0f);
    // At a view width of 1060, e is 1020 and m is 193.8. A single amplifier takes all of m beside
    // a 46-pixel place for a second one; with two, each gets 0.9 of m.
    const float m = juce::jlimit (170.0f, 290.0f, 0.19f * e);
    const bool ampDireito = proc.vagasAmp[1] != nullptr;
    const float mL = ampDireito ? 0.9f * m : m;
    const float w2 = ampDireito ? 0.9f * m : 46.0f;

    const float wA = std::min (mL + 12.0f + w2, e);
    const float hA = std::max (H - gH - 28.0f, 0.0f);
    areaAmps = { 20.0f + e - wA, 14.0f, wA, hA };

    // The height follows the width up to 86 % of the room available. Both amplifiers are measured
    // up from the same bottom line, so they stand level even at different heights.
    const float a = std::min (1.55f * mL, 0.86f * hA);
    const float wL = std::min (wA, mL);
    retAmp[0] = { areaAmps.getX(), 14.0f + hA - a, wL, std::max (a, 0.0f) };

    // On a narrow view the left amplifier takes its width first, then the gap, and the right one
    // gets what is left, down to zero but not below.
    const float resto = wA - wL;
    const float vao = std::min (resto, 12.0f);
    const float a2 = ampDireito ? a : 0.62f * a;
    retAmp[1] = { areaAmps.getX() + wL + vao, 14.0f + hA - a2, resto - vao, std::max (a2, 0.0f) };

    const float y = 14.0f + std::min (0.07f * hA, 40.0f);
    const float livre = e - wA;
    // With one amplifier at width 1060, 768.2 pixels are free and 734.2 remain after the 34-pixel
    // margin.
    areaPedais = { 20.0f, y, livre - std::min (livre, 34.0f), std::max (hA + 14.0f - y, 0.0f) };
}

//==============================================================================
void BoardView::layout (bool animar)
{
    std::vector<float> aspectos;
    std::vector<int> indices;
    aspectos.reserve (itens.size() + 1);
    indices.reserve (itens.size() + 1);
    for (int i = 0; i < (int) itens.size(); ++i)
    {
        if (i == arrastado)
            continue;
        aspectos.push_back (itens[(size_t) i].aspecto);
        indices.push_back (i);
    }

    // A pedal on its way in opens a gap where it would land.
    const bool arrastandoPedal = arrastado >= 0 || (infoArrastada != nullptr && ! infoArrastada->amp);
    if (arrastandoPedal && insercao >= 0 && ! sobreGaveta)
    {
        // The position may lie past the end, since the dragged pedal was left out above, so it is
        // clamped. The -1 keeps both lists in step and marks a gap that belongs to no item.
        const auto pos = (std::ptrdiff_t) std::min ((size_t) insercao, aspectos.size());
        aspectos.insert (aspectos.begin() + pos, aspectoArrastado);
        indices.insert (indices.begin() + pos, -1);
    }

    const auto rets = empacotar (aspectos, areaDoEmpacotamento(), alturaPedal);

    for (size_t k = 0; k < rets.size(); ++k)
    {
        if (indices[k] < 0)
            continue;
        auto& item = itens[(size_t) indices[k]];
        item.retAlvo = rets[k];
        // A pedal new on the board appears in place while the others slide.
        if (! animar || item.retAtual.getWidth() <= 0.0f || item.retAtual.getHeight() <= 0.0f)
            item.retAtual = rets[k];
    }

    // Used when nothing is packed. Otherwise the sockets sit 30 % down the first and last pedals,
    // following the rows they belong to.
    float yEntrada = areaPedais.getBottom() - 70.0f;
    float ySaida = yEntrada;
    if (! rets.empty())
    {
        yEntrada = rets.front().getY() + 0.3f * rets.front().getHeight();
        ySaida = rets.back().getY() + 0.3f * rets.back().getHeight();
    }
    jackEntrada = { areaPedais.getX() + 4.0f, yEntrada - 16.0f, 20.0f, 32.0f };
    jackSaida = { areaPedais.getRight() - 24.0f, ySaida - 16.0f, 20.0f, 32.0f };

    colocarPartesDoAmp (0);
    colocarPartesDoAmp (1);

    // Restarting a running timer would postpone its next step: during a drag,
    // relayouts come faster than the steps and nothing would move.
    if (animar && ! isTimerRunning())
        startTimerHz (60);
}

juce::Rectangle<float> BoardView::areaDoEmpacotamento() const
{
    // The sockets end 24 pixels in from each side, so the 54 taken off here leave 30 between a
    // socket and the widest possible row.
    return { areaPedais.getX() + 54.0f, areaPedais.getY() + 20.0f, std::max (areaPedais.getWidth() - 108.0f, 0.0f),
             std::max (areaPedais.getHeight() - 40.0f, 0.0f) };
}

void BoardView::colocarPartesDoAmp (int p)
{
    // Cleared first, so a removed amplifier leaves no stale photo or switch area. The plug needs
    // no clearing because each branch below sets it.
    retFotoAmp[(size_t) p] = {};
    retChaveAmp[(size_t) p] = {};

    const auto R = retAmp[(size_t) p];
    const float cx = R.getCentreX();
    Slot* s = proc.vagasAmp[(size_t) p].get();

    const PedalInfo* info = (s != nullptr && s->instancia != nullptr) ? proc.catalogo.porId (s->id) : nullptr;
    if (info != nullptr && info->foto.isValid())
    {
        const float r = aspectoDe (info->foto);
        // The switch starts 28 pixels above the bottom, so reserving 38 leaves 10 between it and
        // the photo.
        const float disponivel = std::max (R.getHeight() - 38.0f, 0.0f);
        float w = R.getWidth(), h = R.getWidth() / r;
        // Fits the photo by width, or by height if that is too tall. In a 200 by 300 slot a square
        // photo stays 200 wide and starts 62 down, resting on the 262 line.
        if (R.getWidth() / r > disponivel)
        {
            w = disponivel * r;
            h = disponivel;
        }
        const juce::Rectangle<float> foto { cx - w / 2.0f, R.getY() + disponivel - h, w, h };
        retFotoAmp[(size_t) p] = foto;
        // The jack position is a fraction of the photo, so the plug stays on it at any drawn size.
        retPlugueAmp[(size_t) p] = { foto.getX() + info->jack.x * foto.getWidth() - 5.0f,
                                     foto.getY() + info->jack.y * foto.getHeight() - 5.0f, 10.0f, 10.0f };
    }
    else if (p == 1 && s == nullptr)
    {
        retPlugueAmp[1] = { cx - 5.0f, R.getY() + 21.0f, 10.0f, 10.0f };
    }
    else
    {
        // For an empty first position, or an amplifier without a loaded plug-in or photo. At a
        // slot height of 300 the band is 96, which puts the plug's centre 54 below the top.
        const float faixa = std::max (std::max (0.36f * R.getHeight(), 0.0f) - 12.0f, 0.0f);
        retPlugueAmp[(size_t) p] = { R.getX() + 0.03f * R.getWidth() + 14.0f,
                                     R.getY() + 6.0f + faixa / 2.0f - 5.0f, 10.0f, 10.0f };
    }

    if (s != nullptr)
        retChaveAmp[(size_t) p] = { cx - 18.0f, R.getBottom() - 28.0f, 40.0f, 26.0f };
}

//==============================================================================
std::vector<juce::Rectangle<float>> BoardView::empacotar (const std::vector<float>& aspectos,
                                                          juce::Rectangle<float> area,
                                                          float& altura) const
{
    if (aspectos.empty())
        return {};

    // The widest ratio is found once here, as it is the same for each height tried.
    const float maisLargo = *std::max_element (aspectos.begin(), aspectos.end());
    float lo = alturaMinima;
    // In a very low area this falls below `lo`: a height of 50 gives 16. The midpoints then drop
    // under the minimum too, which is why the result is clamped after the loop.
    float hi = std::min (area.getHeight() - faixaControles, alturaMaxima);
    // The range is at most 290 pixels, so 26 halvings leave an error far below a pixel. `lo` only
    // moves to heights that fit.
    for (int i = 0; i < 26; ++i)
    {
        const float meio = (lo + hi) / 2.0f;
        if (cabe (aspectos, maisLargo, area, meio))
            lo = meio;
        else
            hi = meio;
    }

    // Never below 30, even when nothing fits: the rows then run past the area.
    const float h = std::max (lo, alturaMinima);
    altura = h;

    std::vector<int> linhas;
    contarLinhas (aspectos, area.getWidth(), h, &linhas);
    // Must stay the same formula as in contarLinhas, or rows would be drawn wider than they were
    // counted.
    const float vao = std::max (0.2f * h, 34.0f);

    std::vector<juce::Rectangle<float>> rets;
    rets.reserve (aspectos.size());
    // Centres the rows. When they are too tall the offset turns negative and they run over equally
    // at top and bottom.
    float y = area.getY() + (area.getHeight() - alturaTotal ((int) linhas.size(), h)) / 2.0f;
    size_t k = 0;
    for (int n : linhas)
    {
        float largura = (float) (n - 1) * vao;
        for (int j = 0; j < n; ++j)
            largura += aspectos[k + (size_t) j] * h;

        float x = area.getX() + (area.getWidth() - largura) / 2.0f;
        // `k` runs on across the rows, so rectangle k belongs to ratio k; layout pairs them with
        // its items by that index.
        for (int j = 0; j < n; ++j, ++k)
        {
            const float w = aspectos[k] * h;
            rets.push_back ({ x, y, w, h });
            x += w + vao;
        }
        y += h + faixaControles + entreLinhas;
    }
    return rets;
}

//==============================================================================
void BoardView::parentHierarchyChanged()
{
    sincronizarVivos();
}

void BoardView::resized()
{
    calcularAreas();
    layout (false);
    sincronizarVivos();
}

void BoardView::timerCallback()
{
    bool todosChegaram = true;
    for (auto& item : itens)
    {
        const auto& a = item.retAtual;
        const auto& b = item.retAlvo;
        const float dx = b.getX() - a.getX(), dy = b.getY() - a.getY();
        const float dw = b.getWidth() - a.getWidth(), dh = b.getHeight() - a.getHeight();
        // Moving by a fraction would never quite arrive, so the last 0.6 pixel is jumped. A pedal
        // 100 pixels away has 72 left after one step and about 0.52 after sixteen, and lands on
        // the seventeenth.
        if (std::abs (dx) + std::abs (dy) + std::abs (dw) + std::abs (dh) < 0.6f)
        {
            item.retAtual = b;
        }
        else
        {
            item.retAtual = { a.getX() + 0.28f * dx, a.getY() + 0.28f * dy,
                              a.getWidth() + 0.28f * dw, a.getHeight() + 0.28f * dh };
            todosChegaram = false;
        }
    }
    if (todosChegaram)
        stopTimer();
    // Runs on the final step as well, so the live editors end up exactly where their pedals do.
    sincronizarVivos();
    repintarMudancas();
}
