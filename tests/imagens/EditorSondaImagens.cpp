// The sample pedals' own editors (what a player turns on the board), at the
// size their sonda.json asks for and at a pedal's size on the board.

#include "EditorSonda.h"
#include "Imagens.h"

namespace
{
juce::Image editorDe (const char* nome, int largura = 0, int altura = 0, float escala = 1.0f)
{
    const auto pasta = juce::File (ZIRVANO_AMOSTRAS_DIR).getChildFile (juce::String (nome) + ".vst3")
                           .getChildFile ("Contents/Resources/pedalboard");
    Sonda sonda (ConfigSonda::ler (pasta.getChildFile ("sonda.json"), pasta.getChildFile ("ficha.json")));
    EditorSonda editor (sonda);
    if (largura > 0)
        editor.setSize (largura, altura);
    return imagens::retrato (editor, escala);
}
} // namespace

ZIRVANO_IMAGEM (EditorSondaNivel) { return editorDe ("Nivel"); }
ZIRVANO_IMAGEM (EditorSondaEco) { return editorDe ("Eco"); }
ZIRVANO_IMAGEM (EditorSondaDivisor) { return editorDe ("Divisor"); }
ZIRVANO_IMAGEM (EditorSondaAmpLimpo) { return editorDe ("AmpLimpo"); }
ZIRVANO_IMAGEM (EditorSondaAmpSaturadoGrande) { return editorDe ("AmpSaturado", 480, 268); }
ZIRVANO_IMAGEM (EditorSondaDrivePequeno) { return editorDe ("Drive", 66, 99); }
ZIRVANO_IMAGEM (EditorSondaEcoEscala2) { return editorDe ("Eco", 0, 0, 2.0f); }
