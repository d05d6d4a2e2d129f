// The editor's header with the preset bar (no preset, a preset, the unsaved
// mark, names that do not fit or run right to left) and the preset bar's
// dialogs drawn inside the editor.

#include "Imagens.h"

#include "ZirvanoEditor.h"

namespace
{
constexpr int alturaCabecalho = 54;

juce::Image cabecalho (ZirvanoEditor& e)
{
    return imagens::retrato (e).getClippedImage ({ 0, 0, e.getWidth(), alturaCabecalho });
}

// The preset bar alone, three times its size, over the header's colour.
juce::Image barraDePerto (ZirvanoEditor& e)
{
    auto imagem = imagens::retrato (e, 3.0f);
    const auto b = e.barraPresets.getBounds() * 3;
    return imagem.getClippedImage (b.expanded (12, 0).withY (0).withHeight (alturaCabecalho * 3));
}

void definir (ZirvanoProcessor& p, const char* id, float valor)
{
    auto* param = p.parametros.getParameter (id);
    param->setValueNotifyingHost (param->convertTo0to1 (valor));
}

// A preset current (without a file: only its name shows) with the board
// marked changed or not.
void comPreset (ZirvanoProcessor& p, ZirvanoEditor& e, const juce::String& nome, bool mudado)
{
    p.presetAtual = nome;
    p.assinaturaSalva = p.assinaturaAtual();
    p.modificado = mudado;
    e.barraPresets.verificar();
}

// An editor shown on the (virtual) screen, for the dialogs, which need a
// window: drawn with the dialog inside it.
juce::Image comDialogo (std::function<void (ZirvanoProcessor&, ZirvanoEditor&)> abrir)
{
    ZirvanoProcessor p;
    ZirvanoEditor e (p);
    e.addToDesktop (0);
    e.setVisible (true);
    abrir (p, e);
    auto imagem = imagens::retrato (e);
    e.removeFromDesktop();
    return imagem;
}
} // namespace

ZIRVANO_IMAGEM (CabecalhoSemPreset)
{
    ZirvanoProcessor p;
    ZirvanoEditor e (p);
    return cabecalho (e);
}

ZIRVANO_IMAGEM (CabecalhoComPreset)
{
    ZirvanoProcessor p;
    ZirvanoEditor e (p);
    definir (p, "entrada", -3.5f);
    definir (p, "saida", 6.0f);
    e.nivelEntrada = 0.55f;
    e.nivelSaida = 0.93f;
    comPreset (p, e, "Show de sexta", false);
    return cabecalho (e);
}

ZIRVANO_IMAGEM (CabecalhoPresetNaoSalvo)
{
    ZirvanoProcessor p;
    ZirvanoEditor e (p);
    comPreset (p, e, "Show de sexta", true);
    return cabecalho (e);
}

ZIRVANO_IMAGEM (BarraSemPresetDePerto)
{
    ZirvanoProcessor p;
    ZirvanoEditor e (p);
    return barraDePerto (e);
}

ZIRVANO_IMAGEM (BarraNaoSalvoDePerto)
{
    ZirvanoProcessor p;
    ZirvanoEditor e (p);
    comPreset (p, e, "Show de sexta", true);
    return barraDePerto (e);
}

ZIRVANO_IMAGEM (BarraNomeLongoNaoSalvoDePerto)
{
    ZirvanoProcessor p;
    ZirvanoEditor e (p);
    comPreset (p, e, "Ensaio de domingo com o baixo de cinco cordas e o pedal novo", true);
    return barraDePerto (e);
}

ZIRVANO_IMAGEM (BarraNomesDeOutrasLinguasDePerto)
{
    // Hebrew (right to left), then Japanese; each a preset name in turn.
    ZirvanoProcessor p;
    ZirvanoEditor e (p);
    comPreset (p, e, juce::String::fromUTF8 ("\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d \xd7\xa2\xd7\x95\xd7\x9c\xd7\x9d 2"), false);
    auto hebraico = barraDePerto (e);
    comPreset (p, e, juce::String::fromUTF8 ("Gra\xc3\xa7" "a \xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e \xc3\x9f\xc3\xb8"), false);
    auto outras = barraDePerto (e);

    juce::Image juntas (juce::Image::ARGB, hebraico.getWidth(), hebraico.getHeight() * 2, true);
    juce::Graphics g (juntas);
    g.drawImageAt (hebraico, 0, 0);
    g.drawImageAt (outras, 0, hebraico.getHeight());
    return juntas;
}

ZIRVANO_IMAGEM (CabecalhoTamanhoMinimo)
{
    ZirvanoProcessor p;
    ZirvanoEditor e (p);
    e.setSize (ZirvanoEditor::larguraMinima, ZirvanoEditor::alturaMinima);
    comPreset (p, e, "Show de sexta", true);
    return cabecalho (e);
}

ZIRVANO_IMAGEM_JANELA (DialogoSalvarComo)
{
    return comDialogo ([] (ZirvanoProcessor&, ZirvanoEditor& e) { e.barraPresets.pedirNome(); });
}

ZIRVANO_IMAGEM_JANELA (DialogoTrocarBoard)
{
    return comDialogo ([] (ZirvanoProcessor& p, ZirvanoEditor& e)
    {
        // A board that is in no preset: the guard asks before it goes.
        juce::ValueTree arvore ("Zirvano");
        arvore.appendChild (juce::ValueTree ("Pedal")
                                .setProperty ("id", "fuzz", nullptr)
                                .setProperty ("nome", "Fuzz", nullptr)
                                .setProperty ("estado", "1.A.", nullptr),
                            nullptr);
        p.aplicarEstado (arvore, true);
        e.barraPresets.seguro ([] {});
    });
}

ZIRVANO_IMAGEM_JANELA (DialogoSobrescrever)
{
    return comDialogo ([] (ZirvanoProcessor&, ZirvanoEditor& e)
    {
        e.barraPresets.confirmar ("Sobrescrever", juce::String::fromUTF8 ("J\xc3\xa1 existe um preset \"Show de sexta\". Sobrescrever?"),
                                  "Sobrescrever", {});
    });
}

ZIRVANO_IMAGEM_JANELA (DialogoExcluir)
{
    return comDialogo ([] (ZirvanoProcessor& p, ZirvanoEditor& e)
    {
        comPreset (p, e, "Show de sexta", false);
        e.barraPresets.excluir();
    });
}
