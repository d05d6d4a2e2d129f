// The editor window at its default size, with the sample pedals on the board.

#include "Imagens.h"
#include "ZirvanoEditor.h"

namespace
{
// The sample pedals' catalogue, as scripts/run installs them.
void catalogoDasAmostras (ZirvanoProcessor& p)
{
    p.catalogo.procurarNasPastas ({ juce::File (ZIRVANO_AMOSTRAS_DIR) });
}
} // namespace

ZIRVANO_IMAGEM (EditorPadraoComAmostras)
{
    ZirvanoProcessor p;
    catalogoDasAmostras (p);
    p.prepareToPlay (48000.0, 512);

    p.colocarNoBoard ("drive", 0);
    p.colocarNoBoard ("divisor-ab", 1);
    p.colocarNoBoard ("eco", 2);
    p.colocarNoBoard ("nivel", 3);
    p.colocarNoBoard ("juncao-ab", 4);
    p.definirCaminho (3, 1);
    p.cadeia[2]->ligado = false;
    p.escolherAmp (0, "amp-limpo");

    // Some signal on the meters: the input near full scale, the output
    // at -12 dB.
    ZirvanoEditor editor (p);
    editor.nivelEntrada = ZirvanoEditor::nivelDoPico (0.9f);
    editor.nivelSaida = ZirvanoEditor::nivelDoPico (0.25f);
    auto imagem = imagens::retrato (editor);
    p.releaseResources();
    return imagem;
}

ZIRVANO_IMAGEM (EditorMinimo)
{
    ZirvanoProcessor p;
    ZirvanoEditor editor (p);
    editor.setSize (ZirvanoEditor::larguraMinima, ZirvanoEditor::alturaMinima);
    return imagens::retrato (editor);
}
