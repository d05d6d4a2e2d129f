// What the board's background shows, gathered into the key of its image: the
// view's size and pixel scale, the areas it is drawn over, and for each
// amplifier position everything its slot drawing reads.

#include "BoardView.h"

FundoDoBoard::Chave BoardView::chaveDoFundo (float escala) const
{
    FundoDoBoard::Chave c;
    c.largura = getWidth();
    c.altura = getHeight();
    c.escala = escala;
    c.areaBoard = areaBoard;
    c.areaPedais = areaPedais;
    c.areaAmps = areaAmps;
    c.jackEntrada = jackEntrada;
    c.jackSaida = jackSaida;
    c.semAmpsNoCatalogo = proc.catalogo.amps.isEmpty();

    for (size_t i = 0; i < 2; ++i)
    {
        auto& a = c.amps[i];
        const Slot* s = proc.vagasAmp[i].get();
        a.slot = s;
        if (s != nullptr)
        {
            a.info = proc.catalogo.porId (s->id);
            a.nome = s->nome;
            a.ligado = s->ligado.load();
            a.instanciado = s->instancia != nullptr;
        }
        if (a.info != nullptr)
        {
            a.foto = a.info->foto;
            a.lampada = a.info->lampada;
        }
        a.destacado = ampSobMouse == (int) i || ampAlvo == (int) i;
        a.ret = retAmp[i];
        a.retFoto = retFotoAmp[i];
        a.retChave = retChaveAmp[i];
        a.retPlugue = retPlugueAmp[i];
    }
    return c;
}
