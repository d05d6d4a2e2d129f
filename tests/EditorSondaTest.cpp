// The probe's own editor, built from the probe's sources: the board shows it
// at the size of the pedal's place, so every size must keep each knob and
// its label inside the window, apart from the others and off the name plate.

#include "ApoioVivos.h"
#include "EditorSonda.h"
#include "Hospedagem.h"
#include "ZirvanoEditor.h"

#include <gtest/gtest.h>

namespace
{
ConfigSonda configDe (const char* amostra)
{
    const auto pasta = teste::pastaAmostras().getChildFile (juce::String (amostra) + ".vst3")
                           .getChildFile ("Contents/Resources/pedalboard");
    return ConfigSonda::ler (pasta.getChildFile ("sonda.json"), pasta.getChildFile ("ficha.json"));
}

std::vector<EditorSonda::Botao*> botoesDe (EditorSonda& e)
{
    std::vector<EditorSonda::Botao*> r;
    for (auto* c : e.getChildren())
        if (auto* b = dynamic_cast<EditorSonda::Botao*> (c))
            r.push_back (b);
    return r;
}
} // namespace

TEST (EditorSonda, UmBotaoPorParametroDoJogador)
{
    struct Caso { const char* amostra; juce::StringArray nomes; };
    const Caso casos[] = {
        { "Nivel", { "Volume", juce::String::fromUTF8 ("N\xc3\xadvel") } },
        { "Divisor", { "Volume" } }, // "board" belongs to the host
        { "AmpLimpo", { "Volume", "Ganho", "Graves", juce::String::fromUTF8 ("M\xc3\xa9" "dios"), "Agudos" } },
    };
    for (auto& c : casos)
    {
        SCOPED_TRACE (c.amostra);
        Sonda sonda (configDe (c.amostra));
        EditorSonda editor (sonda);
        const auto botoes = botoesDe (editor);
        ASSERT_EQ ((int) botoes.size(), c.nomes.size());
        for (size_t i = 0; i < botoes.size(); ++i)
        {
            EXPECT_EQ (botoes[i]->rotulo.getText(), c.nomes[(int) i]);
            EXPECT_EQ (botoes[i]->getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
        }
        EXPECT_EQ (editor.getWidth(), sonda.cfg.largura);
        EXPECT_EQ (editor.getHeight(), sonda.cfg.altura);
        EXPECT_TRUE (editor.isResizable());
    }
}

TEST (EditorSonda, QualquerTamanhoCabe)
{
    const std::pair<int, int> tamanhos[] = { { 40, 40 }, { 66, 99 }, { 150, 225 }, { 190, 225 }, { 240, 134 },
                                            { 480, 268 }, { 900, 120 }, { 120, 900 }, { 1500, 2250 } };
    for (auto* amostra : { "Nivel", "Eco", "AmpSaturado" })
    {
        Sonda sonda (configDe (amostra));
        EditorSonda editor (sonda);
        for (auto [w, h] : tamanhos)
        {
            SCOPED_TRACE (juce::String (amostra) + " " + juce::String (w) + "x" + juce::String (h));
            editor.setSize (w, h);
            const auto botoes = botoesDe (editor);
            for (size_t i = 0; i < botoes.size(); ++i)
            {
                const auto b = botoes[i]->getBounds(), r = botoes[i]->rotulo.getBounds();
                EXPECT_TRUE (editor.getLocalBounds().contains (b));
                EXPECT_TRUE (editor.getLocalBounds().contains (r));
                EXPECT_EQ (b.getWidth(), b.getHeight()); // round knobs stay round
                EXPECT_GT (b.getWidth(), juce::jmin (w, h) / 12);
                EXPECT_FALSE (b.intersects (r));
                for (size_t j = 0; j < i; ++j)
                {
                    EXPECT_FALSE (b.intersects (botoes[j]->getBounds()));
                    EXPECT_FALSE (r.intersects (botoes[j]->rotulo.getBounds()));
                }
            }
        }
    }
}

TEST (EditorSonda, CorDaConfigEEscalaLimpa)
{
    // Drawn at twice its size (a host's content scale), the face keeps the
    // pedal's colour near its corners and the knobs stay where they were.
    auto cfg = configDe ("Drive");
    Sonda sonda (cfg);
    EditorSonda editor (sonda);
    editor.setSize (150, 225);

    for (float escala : { 1.0f, 2.0f })
    {
        juce::Image imagem (juce::Image::ARGB, juce::roundToInt (150 * escala), juce::roundToInt (225 * escala), true,
                            juce::SoftwareImageType());
        {
            juce::Graphics g (imagem);
            g.addTransform (juce::AffineTransform::scale (escala));
            editor.paintEntireComponent (g, true);
        }
        // The face is a gradient around the pedal's colour, a little lighter
        // at the top left and darker at the bottom right.
        const auto perto = [&] (float x, float y) { return imagem.getPixelAt (juce::roundToInt (x * escala), juce::roundToInt (y * escala)); };
        const auto meio = perto (20, 120);
        EXPECT_NEAR (meio.getHue(), cfg.cor.getHue(), 0.03f) << escala;
        EXPECT_GT (meio.getSaturation(), 0.5f);

        // Each knob: dark at its centre, a near-white pointer inside it.
        for (auto* b : botoesDe (editor))
        {
            const auto r = b->getBounds().toFloat();
            EXPECT_LT (perto (r.getCentreX(), r.getCentreY()).getBrightness(), 0.4f) << escala;
            bool ponteiro = false;
            for (float y = r.getY(); y < r.getBottom(); y += 0.5f)
                for (float x = r.getX(); x < r.getRight(); x += 0.5f)
                    ponteiro = ponteiro || (perto (x, y).getBrightness() > 0.85f && perto (x, y).getSaturation() < 0.15f);
            EXPECT_TRUE (ponteiro) << escala;
        }
    }
}

// The opened pedal's window shows a pedal's editor at its natural size: that
// is at least as large as the pedal's largest place on the board at the
// editor's first size (alone on the board), so the big window never shows it
// smaller than the board does.
TEST (EditorSonda, TamanhoNaturalCobreOMaiorLugarNoBoard)
{
    for (auto [amostra, id] : { std::pair { "Drive", "drive" }, std::pair { "Nivel", "nivel" }, std::pair { "Eco", "eco" },
                                std::pair { "Divisor", "divisor-ab" }, std::pair { "Juncao", "juncao-ab" } })
    {
        SCOPED_TRACE (amostra);
        ZirvanoProcessor p;
        p.catalogo.procurarNasPastas ({ teste::pastaAmostras() });
        ASSERT_NE (p.catalogo.porId (id), nullptr);
        teste::porNoBoard (p, id, nullptr);
        ZirvanoEditor editor (p);
        ASSERT_EQ (editor.getWidth(), ZirvanoEditor::larguraPadrao);
        ASSERT_EQ (editor.getHeight(), ZirvanoEditor::alturaPadrao);
        ASSERT_EQ (editor.boardView.itens.size(), 1u);
        const auto lugar = editor.boardView.itens[0].retAlvo;

        const auto natural = configDe (amostra);
        EXPECT_GE ((float) natural.largura, lugar.getWidth()) << lugar.toString();
        EXPECT_GE ((float) natural.altura, lugar.getHeight()) << lugar.toString();
        // Of the photo's shape, so that the board shows all of it.
        const auto& foto = p.catalogo.porId (id)->foto;
        EXPECT_NEAR (natural.largura * (double) foto.getHeight() / foto.getWidth(), natural.altura, 1.0);
    }
}
