/*
 * Decides when a stored picture can replace painting the background, and which rows it can't
 * replace. The calls go in order: serveEscala(), then serve(), and on a mismatch refazer(), the
 * painting itself and acharTranslucidas(). The key is recorded before any pixel is painted, so
 * serve() already answers true while the image is still blank, and the row list stays empty until
 * the last step.
 */
#include "FundoDoBoard.h"

#include <atomic>
#include <cmath>

namespace
{
// Shared by every instance. Relaxed order is enough because no other data depends on it.
std::atomic<bool> ligado { true };
} // namespace

bool FundoDoBoard::Chave::Amp::operator== (const Amp& o) const noexcept
{
    // Slots and infos compare by address and the photo by its pixel data's identity, so a change
    // made in place behind them is noticed only through the values copied into the key.
    return slot == o.slot && info == o.info && foto == o.foto && nome == o.nome && lampada == o.lampada && ligado == o.ligado
           && destacado == o.destacado && instanciado == o.instanciado && ret == o.ret && retFoto == o.retFoto
           && retChave == o.retChave && retPlugue == o.retPlugue;
}

bool FundoDoBoard::Chave::operator== (const Chave& o) const noexcept
{
    return largura == o.largura && altura == o.altura && escala == o.escala && areaBoard == o.areaBoard
           && areaPedais == o.areaPedais && areaAmps == o.areaAmps && jackEntrada == o.jackEntrada && jackSaida == o.jackSaida
           && amps == o.amps && semAmpsNoCatalogo == o.semAmpsNoCatalogo;
}

bool FundoDoBoard::serveEscala (float escala) noexcept
{
#if JUCE_LINUX
    // 2.0 passes and 1.5 does not. The lower bound also rejects scales close to 0, which would
    // pass as whole.
    return ligado.load (std::memory_order_relaxed) && escala >= 1.0f && std::abs (escala - std::round (escala)) < 1.0e-4f;
#else
    juce::ignoreUnused (escala);
    return false;
#endif
}

juce::Image& FundoDoBoard::refazer (const Chave& chave)
{
    const int w = std::max (1, juce::roundToInt ((float) chave.largura * chave.escala));
    const int h = std::max (1, juce::roundToInt ((float) chave.altura * chave.escala));
    // Images share their pixels by reference, so clearing one that is also held elsewhere would
    // wipe that holder's picture too.
    if (imagem.isValid() && imagem.getWidth() == w && imagem.getHeight() == h && imagem.getReferenceCount() == 1)
        imagem.clear (imagem.getBounds());
    else
        imagem = juce::Image (juce::Image::ARGB, w, h, true, juce::SoftwareImageType());
    guardada = chave;
    linhas.clear();
    return imagem;
}

void FundoDoBoard::acharTranslucidas()
{
    linhas.clear();
    if (! imagem.isValid() || guardada.escala <= 0.0f)
        return;

    // A pixel left fully clear lets what is under it through unchanged
    // either way; only a partial alpha rounds differently.
    const juce::Image::BitmapData d (imagem, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < d.height; ++y)
    {
        bool parcial = false;
        const auto* linha = reinterpret_cast<const juce::PixelARGB*> (d.getLinePointer (y));
        for (int x = 0; x < d.width && ! parcial; ++x)
        {
            const auto a = linha[x].getAlpha();
            parcial = a != 0 && a != 255;
        }
        if (parcial)
        {
            // At scale 2, pixel row 5 covers points 2.5 to 3 and widens to the whole row 2. Pixel
            // row 4 gives the same row, which the list holds without overlap.
            const int topo = (int) std::floor ((float) y / guardada.escala);
            const int base = (int) std::ceil ((float) (y + 1) / guardada.escala);
            linhas.add ({ 0, topo, guardada.largura, std::max (base - topo, 1) });
        }
    }
}

void FundoDoBoard::limpar()
{
    imagem = {};
    guardada = {};
    linhas.clear();
}

// Only serveEscala() consults the switch, so turning it off frees no image.
void FundoDoBoard::usarCache (bool sim) noexcept { ligado.store (sim, std::memory_order_relaxed); }

bool FundoDoBoard::cacheLigado() noexcept { return ligado.load (std::memory_order_relaxed); }
