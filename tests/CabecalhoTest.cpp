// The header's painting (background, gradient, title, version, the gain
// knobs' labels, values and meters) by pixel probes, and the input-channel
// menu's entries and its effect on the parameter.

#include "Ambiente.h"
#include "Cabecalho.h"
#include "Fontes.h"
#include "Pixels.h"

#include <gtest/gtest.h>

namespace
{
const juce::Colour fundo (0xff121214);
const juce::Colour ambar (0xffffb43c);
const juce::Colour creme (0xffe9e4da);
const juce::Colour apagado (0xff9a948a);
const juce::Colour calha (0xff0b0b0b);
const juce::Colour verde (0xff3fbf6a);
const juce::Colour ambarMedidor (0xffffc23c);
const juce::Colour vermelho (0xffff3b2e);

juce::String utf8 (const char* t) { return juce::String::fromUTF8 (t); }

juce::Image cabecalhoDe (int w, int h)
{
    return teste::pintar (w, h, juce::Colours::transparentBlack,
                          [&] (juce::Graphics& g) { cabecalho::pintar (g, w, h); });
}

int perto (const juce::Image& imagem, juce::Rectangle<int> r, juce::Colour cor, int tol = 30)
{
    return teste::contar (imagem, r, [&] (juce::Colour c) { return teste::distancia (c, cor) <= tol; });
}

// A knob as the editor has it: a rotary slider showing a parameter's value.
struct Knob
{
    explicit Knob (ZirvanoProcessor& p, const char* id) : anexo (p.parametros, id, knob) {}
    juce::Slider knob;
    juce::AudioProcessorValueTreeState::SliderAttachment anexo;
};

juce::Image blocoDe (juce::Rectangle<int> medidor, float nivel, const juce::String& rotulo, const juce::Slider& knob)
{
    return teste::pintar (200, 50, fundo, [&] (juce::Graphics& g) { cabecalho::pintarKnob (g, medidor, nivel, rotulo, knob); });
}

bool regiaoIgual (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> r)
{
    for (int y = r.getY(); y < r.getBottom(); ++y)
        for (int x = r.getX(); x < r.getRight(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;
    return true;
}

void definir (ZirvanoProcessor& p, const char* id, float valor)
{
    auto* param = p.parametros.getParameter (id);
    param->setValueNotifyingHost (param->convertTo0to1 (valor));
}
} // namespace

TEST (Cabecalho, FundoGradienteEBorda)
{
    const auto imagem = cabecalhoDe (1280, 800);

    EXPECT_COR (imagem, 5, 400, fundo, 0);
    EXPECT_COR (imagem, 1279, 799, fundo, 0);
    EXPECT_COR (imagem, 640, 54, fundo, 0);

    // The header's vertical gradient shows pure on the rows no hairline of
    // the texture (seed 7, 220 lines, two draws each) falls on; the others
    // are lighter, everywhere along the row.
    bool comLinha[54] = {};
    juce::Random aleatorio (7);
    for (int i = 0; i < 220; ++i)
    {
        aleatorio.nextFloat();
        comLinha[(int) (aleatorio.nextFloat() * 54.0f)] = true;
    }

    int livres = 0;
    for (int y = 0; y < 53; ++y)
    {
        const auto gradiente = juce::Colour (0xff302f2d).interpolatedWith (juce::Colour (0xff1a1918), ((float) y + 0.5f) / 54.0f);
        for (int x : { 5, 700, 1275 })
        {
            if (comLinha[y])
                EXPECT_GT (imagem.getPixelAt (x, y).getBrightness(), gradiente.getBrightness() + 0.004f) << x << ", " << y;
            else
                EXPECT_COR (imagem, x, y, gradiente, 3);
        }
        livres += comLinha[y] ? 0 : 1;
    }
    EXPECT_GT (livres, 0);

    // Its bottom edge.
    for (int x : { 0, 640, 1279 })
        EXPECT_COR (imagem, x, 53, 0xff000000, 0);

    // The texture is the same on every paint.
    const auto outra = cabecalhoDe (1280, 800);
    for (int y = 0; y < 54; ++y)
        EXPECT_EQ (imagem.getPixelAt (600, y), outra.getPixelAt (600, y)) << y;

}

TEST (Cabecalho, TituloEVersao)
{
    const auto imagem = cabecalhoDe (1280, 800);

    // "ZI" in amber from x 18, "RVANO" in cream from x 44, both centred on the band.
    EXPECT_GT (perto (imagem, { 18, 0, 26, 54 }, ambar), 20);
    EXPECT_EQ (perto (imagem, { 0, 0, 17, 54 }, ambar), 0);
    EXPECT_GT (perto (imagem, { 44, 0, 130, 54 }, creme), 80);
    EXPECT_EQ (perto (imagem, { 0, 0, 43, 54 }, creme), 0);
    EXPECT_EQ (perto (imagem, { 0, 0, 1280, 14 }, creme), 0);
    EXPECT_EQ (perto (imagem, { 0, 41, 1280, 13 }, creme), 0);

    // "v0.5.0" in grey, small, in its box from x 180 (centred on y 35).
    EXPECT_GT (perto (imagem, { 180, 28, 40, 14 }, apagado, 40), 8);
    EXPECT_EQ (perto (imagem, { 180, 0, 40, 26 }, apagado, 20), 0);
}

TEST (Cabecalho, EditorEstreitoOuBaixo)
{
    // Narrower than 62 px: the title's main piece has no room at all.
    for (int w : { 61, 30, 0 })
    {
        const auto imagem = cabecalhoDe (juce::jmax (w, 1), 100);
        EXPECT_EQ (perto (imagem, imagem.getBounds(), creme, 20), 0) << w;
    }

    // Lower than the header: the band is the whole height, its edge the last row.
    const auto baixo = cabecalhoDe (400, 20);
    EXPECT_COR (baixo, 5, 19, 0xff000000, 0);
    EXPECT_GT (teste::distancia (baixo.getPixelAt (5, 0), fundo), 20);

    // Nothing to paint, nothing breaks.
    cabecalhoDe (1, 1);
}

TEST (Cabecalho, MedidorDoKnob)
{
    ZirvanoProcessor p;
    Knob k (p, "entrada");
    const juce::Rectangle<int> m (60, 28, 102, 8);

    // Level 0: only the trough.
    auto imagem = blocoDe (m, 0.0f, "ENTRADA", k.knob);
    EXPECT_COR (imagem, 61, 32, calha, 2);
    EXPECT_COR (imagem, 110, 32, calha, 2);
    EXPECT_COR (imagem, 160, 32, calha, 2);
    EXPECT_EQ (perto (imagem, m, verde, 40), 0);

    // Level 1: the bar fills to 1 px inside the trough's right edge, green
    // to amber at 78 % to red.
    imagem = blocoDe (m, 1.0f, "ENTRADA", k.knob);
    EXPECT_COR (imagem, 62, 32, verde, 12);
    EXPECT_COR (imagem, 60 + 80, 32, ambarMedidor, 12); // 78 % of 102 from x
    EXPECT_COR (imagem, 160, 32, vermelho.interpolatedWith (ambarMedidor, 0.05f), 30);
    EXPECT_COR (imagem, 161, 32, calha, 2);
    EXPECT_COR (imagem, 110, 28, calha, 2); // the trough's top row stays
    EXPECT_COR (imagem, 110, 35, calha, 2);

    // Half: the bar ends at x 1 + 50.
    imagem = blocoDe (m, 0.5f, "ENTRADA", k.knob);
    EXPECT_GT (teste::distancia (imagem.getPixelAt (110, 32), calha), 60);
    EXPECT_COR (imagem, 112, 32, calha, 2);

    // A meter narrower than 2 px: a trough and no bar.
    imagem = blocoDe ({ 60, 28, 1, 8 }, 1.0f, "ENTRADA", k.knob);
    EXPECT_EQ (perto (imagem, imagem.getBounds(), verde, 60), 0);
    EXPECT_EQ (perto (imagem, imagem.getBounds(), vermelho, 60), 0);
}

TEST (Cabecalho, RotuloEValorSeguemOParametro)
{
    ZirvanoProcessor p;
    Knob k (p, "saida");
    const juce::Rectangle<int> m (60, 28, 102, 8);
    const juce::Rectangle<int> linha (60, 10, 102, 14);

    // What the block should show, drawn on its own.
    auto referencia = [&] (const juce::String& rotulo, const juce::String& valor)
    {
        return teste::pintar (200, 50, fundo, [&] (juce::Graphics& g)
        {
            g.setColour (apagado);
            g.setFont (fontes::negrito (10.5f));
            g.drawText (rotulo, linha, juce::Justification::centredLeft, true);
            g.setFont (fontes::padrao (10.5f));
            g.drawText (valor, linha, juce::Justification::centredRight, true);
        });
    };

    const auto rotulo = utf8 ("SA\xc3\x8d" "DA");
    for (float valor : { -36.0f, -3.5f, 0.0f, 7.3f, 12.0f })
    {
        definir (p, "saida", valor);
        EXPECT_FLOAT_EQ ((float) k.knob.getValue(), valor);
        const auto imagem = blocoDe (m, 0.0f, rotulo, k.knob);
        EXPECT_TRUE (regiaoIgual (imagem, referencia (rotulo, cabecalho::textoDoValor (valor)), linha)) << valor;
        EXPECT_GT (perto (imagem, linha, apagado, 60), 20);
    }

    // Different values look different.
    definir (p, "saida", -36.0f);
    const auto a = blocoDe (m, 0.0f, rotulo, k.knob);
    definir (p, "saida", 12.0f);
    const auto b = blocoDe (m, 0.0f, rotulo, k.knob);
    EXPECT_FALSE (regiaoIgual (a, b, linha));
    // ... on the right, where the value is; the label on the left is the same.
    EXPECT_TRUE (regiaoIgual (a, b, linha.withWidth (40)));
}

TEST (Cabecalho, TextoDoValor)
{
    struct Caso { double dB; const char* texto; };
    const Caso casos[] = {
        { -3.5, "-3.5 dB" }, { 0.0, "0.0 dB" }, { 12.0, "12.0 dB" }, { -24.0, "-24.0 dB" },
        { 24.0, "24.0 dB" }, { 1.26, "1.3 dB" }, { -0.96, "-1.0 dB" },
    };
    for (auto& c : casos)
        EXPECT_EQ (cabecalho::textoDoValor (c.dB), c.texto) << c.dB;
}

//==============================================================================
// The input-channel menu

TEST (MenuCanais, EntradasEMarca)
{
    const juce::StringArray textos (utf8 ("Mono \xc2\xb7 entradas 1 + 2 (o baixo pode estar em qualquer uma)"),
                                    utf8 ("Mono \xc2\xb7 s\xc3\xb3 a entrada 1"),
                                    utf8 ("Mono \xc2\xb7 s\xc3\xb3 a entrada 2"),
                                    utf8 ("Est\xc3\xa9reo \xc2\xb7 entradas 1 e 2"));

    for (int atual = 0; atual < 4; ++atual)
    {
        const auto menu = cabecalho::menuDosCanais (atual);
        juce::PopupMenu::MenuItemIterator i (menu);
        ASSERT_TRUE (i.next());
        EXPECT_TRUE (i.getItem().isSectionHeader);
        EXPECT_EQ (i.getItem().text, "Canais da entrada");

        for (int j = 0; j < 4; ++j)
        {
            ASSERT_TRUE (i.next());
            EXPECT_EQ (i.getItem().itemID, j + 1);
            EXPECT_EQ (i.getItem().text, textos[j]);
            EXPECT_TRUE (i.getItem().isEnabled);
            EXPECT_EQ (i.getItem().isTicked, j == atual) << atual << " " << j;
        }
        EXPECT_FALSE (i.next());
    }
}

namespace
{
struct Gestos : juce::AudioProcessorParameter::Listener
{
    void parameterValueChanged (int, float) override { ++valores; }
    void parameterGestureChanged (int, bool comecando) override { (comecando ? inicios : fins)++; }
    int valores = 0, inicios = 0, fins = 0;
};
} // namespace

TEST (MenuCanais, EscolhaMudaOParametroNumGesto)
{
    ZirvanoProcessor p;
    auto* canais = p.parametros.getParameter ("entrada_canais");
    auto indice = [&] { return (int) p.parametros.getRawParameterValue ("entrada_canais")->load(); };
    Gestos gestos;
    canais->addListener (&gestos);

    // Dismissed: nothing, not even a gesture.
    for (int r : { 0, -1 })
        EXPECT_FALSE (cabecalho::escolherCanal (p, r));
    EXPECT_EQ (indice(), 0);
    EXPECT_EQ (gestos.inicios, 0);

    for (int r : { 4, 2, 3, 1 })
    {
        EXPECT_TRUE (cabecalho::escolherCanal (p, r));
        EXPECT_EQ (indice(), r - 1);
    }
    EXPECT_EQ (gestos.inicios, 4);
    EXPECT_EQ (gestos.fins, 4);

    // The ticked item again: the same value, still inside a gesture.
    EXPECT_TRUE (cabecalho::escolherCanal (p, 1));
    EXPECT_EQ (indice(), 0);
    EXPECT_EQ (gestos.inicios, 5);
    EXPECT_EQ (gestos.fins, 5);

    canais->removeListener (&gestos);
}

TEST (MenuCanaisNaJanela, MostradoNoBotaoEDispensado)
{
    if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
        GTEST_SKIP() << "no display";

    ZirvanoProcessor p;
    definir (p, "entrada_canais", 2.0f);
    juce::Component janela;
    juce::TextButton botao ("MONO 2");
    janela.setSize (400, 200);
    botao.setBounds (100, 20, 74, 32);
    janela.addAndMakeVisible (botao);
    janela.addToDesktop (0);
    janela.setVisible (true);

    int repintado = 0;
    cabecalho::menuCanais (p, botao, [&] { ++repintado; });
    EXPECT_TRUE (juce::PopupMenu::dismissAllActiveMenus());
    teste::bombear (100);
    EXPECT_EQ (repintado, 0);
    EXPECT_EQ ((int) p.parametros.getRawParameterValue ("entrada_canais")->load(), 2);
    janela.removeFromDesktop();
}
