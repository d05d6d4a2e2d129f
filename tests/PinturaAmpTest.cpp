// The amplifier positions, state by state: the photo with its lamp, dimmed
// inside its own outline when off, the stereo labels, the dashed amplifier
// (none chosen, none installed, chosen but missing, installed with a photo
// that could not be read), the "+ AMP R" box and
// the highlight; and the fault of a copy kept by size alone.

#include "ApoioPintura.h"
#include "Hospedagem.h"

using teste::cobertura;
using teste::pixel;

namespace
{
const juce::Colour creme (0xffd8c8a0), grafite (0xff2a2a2a), azul (0xff3366aa);

struct PinturaAmp : testing::Test
{
    teste::PalcoDePintura palco;

    juce::Rectangle<float> foto (int i) const { return palco.v.retFotoAmp[(size_t) i]; }
    juce::Rectangle<float> vaga (int i) const { return palco.v.retAmp[(size_t) i]; }

    // A text drawn as the amplifier slot draws it, found in `imagem`.
    float texto (const juce::Image& imagem, const juce::String& t, juce::Font fonte, juce::Rectangle<int> caixa,
                 juce::Justification j, std::function<bool (juce::Colour)> tinta, int linhas = 0)
    {
        return cobertura (imagem, [&] (juce::Graphics& g) {
            g.setFont (fonte);
            if (linhas > 0)
                g.drawFittedText (t, caixa, j, linhas);
            else
                g.drawText (t, caixa, j, true); }, tinta);
    }

    // The two lines of a dashed amplifier.
    float linha (const juce::Image& imagem, int i, int qual, const juce::String& t)
    {
        const auto r = vaga (i);
        const float meio = r.getY() + 0.36f * r.getHeight() + 0.32f * r.getHeight();
        const juce::Rectangle<int> caixa (arredondar (r.getX()), arredondar (meio + (qual == 0 ? 0.0f : 18.0f)), arredondar (r.getWidth()),
                                          qual == 0 ? 18 : 16);
        return texto (imagem, t, qual == 0 ? fontes::padrao (12.5f) : fontes::italico (11.0f), caixa, juce::Justification::centred,
                      [] (juce::Colour c) { return c.getBrightness() > 0.3f; }, 1);
    }

    // "L" or "R" above the amplifier.
    float rotulo (const juce::Image& imagem, int i, const char* letra)
    {
        const auto ref = foto (i).isEmpty() ? vaga (i) : foto (i);
        return texto (imagem, letra, fontes::negrito (13.0f),
                      { arredondar (ref.getCentreX() - 20.0f), arredondar (ref.getY() - 21.0f), 40, 18 }, juce::Justification::centred,
                      teste::ambar);
    }
};
} // namespace

TEST_F (PinturaAmp, FotoComLampadaAcesa)
{
    palco.registrar ("amp", teste::fotoLisa (120, 160, creme), true);
    palco.amp (0, "amp");
    palco.montar();
    const auto P = foto (0);
    ASSERT_FALSE (P.isEmpty());

    const auto imagem = palco.pintar();
    EXPECT_PERTO (pixel (imagem, { P.getCentreX(), P.getY() + 0.75f * P.getHeight() }), creme, 1);
    // The lamp at the record's point (0.5, 0.3): its bright core.
    const juce::Point<float> L { P.getX() + 0.5f * P.getWidth(), P.getY() + 0.3f * P.getHeight() };
    EXPECT_PERTO (pixel (imagem, L), juce::Colour (0xffff7a5c), 3);
    // A mono board: no "L".
    EXPECT_LT (rotulo (imagem, 0, "L"), 0.2f);
    // The footswitch under it, its lamp lit.
    const auto S = palco.v.retChaveAmp[0];
    const juce::Point<float> lamp { S.getCentreX() + 6.0f - 9.5f - 9.0f + 1.5f, S.getCentreY() + 1.5f };
    EXPECT_PERTO (pixel (imagem, lamp), juce::Colour (0xffff3b2e), 2);
}

TEST_F (PinturaAmp, DesligadoEscureceSoOAmplificador)
{
    // A photo with a transparent margin: the floor there must stay as it is.
    juce::Image comMargem (juce::Image::ARGB, 120, 160, true, juce::SoftwareImageType());
    comMargem.clear ({ 20, 0, 80, 160 }, creme);
    palco.registrar ("amp", comMargem, true);
    auto& s = palco.amp (0, "amp");
    palco.montar();
    const auto P = foto (0);
    const juce::Point<float> corpo { P.getCentreX(), P.getY() + 0.75f * P.getHeight() };
    const juce::Point<float> margem { P.getX() + 0.08f * P.getWidth(), P.getY() + 0.75f * P.getHeight() };
    const juce::Point<float> L { P.getX() + 0.5f * P.getWidth(), P.getY() + 0.3f * P.getHeight() };

    const auto ligado = palco.pintar();
    s.ligado = false;
    const auto desligado = palco.pintar();

    EXPECT_PERTO (pixel (desligado, corpo), teste::velada (creme, 0x52), 2);
    EXPECT_PERTO (pixel (desligado, margem), pixel (ligado, margem), 0);
    // No lamp: the photo there is only dimmed.
    EXPECT_PERTO (pixel (desligado, L), teste::velada (creme, 0x52), 2);
    const auto S = palco.v.retChaveAmp[0];
    EXPECT_PERTO (pixel (desligado, { S.getCentreX() + 6.0f - 9.5f - 9.0f + 1.5f, S.getCentreY() + 1.5f }), juce::Colour (0xff4a1612), 2);
}

TEST_F (PinturaAmp, EstereoComRotulos)
{
    palco.registrar ("esq", teste::fotoLisa (120, 160, creme), true);
    palco.registrar ("dir", teste::fotoLisa (120, 160, grafite), true);
    palco.amp (0, "esq");
    palco.amp (1, "dir");
    palco.montar();
    const auto imagem = palco.pintar();

    EXPECT_PERTO (pixel (imagem, { foto (0).getCentreX(), foto (0).getY() + 0.75f * foto (0).getHeight() }), creme, 1);
    EXPECT_PERTO (pixel (imagem, { foto (1).getCentreX(), foto (1).getY() + 0.75f * foto (1).getHeight() }), grafite, 1);
    EXPECT_GT (rotulo (imagem, 0, "L"), 0.9f);
    EXPECT_GT (rotulo (imagem, 1, "R"), 0.9f);
}

TEST_F (PinturaAmp, VagasVaziasTracejadas)
{
    // Amplifiers installed, none chosen: "sem amplificador" / "clique para
    // escolher" and the narrow box that offers a right amplifier.
    palco.registrar ("amp", teste::fotoLisa (120, 160, creme), true);
    palco.montar();
    auto imagem = palco.pintar();

    const auto r = vaga (0);
    const juce::Rectangle<float> C { r.getX(), r.getY() + 0.36f * r.getHeight(), r.getWidth(), 0.64f * r.getHeight() };
    EXPECT_GT (texto (imagem, "AMPLIFICADOR", fontes::negrito (std::min (0.095f * r.getWidth(), 20.0f)),
                      { arredondar (r.getX()), arredondar (C.getY()), arredondar (r.getWidth()), arredondar (0.48f * C.getHeight()) },
                      juce::Justification::centredBottom, teste::ambar),
               0.9f);
    EXPECT_GT (linha (imagem, 0, 0, "sem amplificador"), 0.9f);
    EXPECT_GT (linha (imagem, 0, 1, "clique para escolher"), 0.9f);

    // The dashed outline: amber dashes somewhere along the cabinet's left edge.
    int ambarNaBorda = 0;
    for (float y = C.getY() + 12.0f; y < C.getBottom() - 12.0f; y += 1.0f)
        ambarNaBorda += teste::ambar (pixel (imagem, { C.getX() - 0.5f, y })) || teste::ambar (pixel (imagem, { C.getX() + 0.5f, y })) ? 1 : 0;
    EXPECT_GT (ambarNaBorda, 10);

    // Both sockets where the cables end.
    for (int i : { 0, 1 })
        EXPECT_PERTO (pixel (imagem, palco.v.retPlugueAmp[(size_t) i].getCentre().translated (5.0f, 0.0f)), juce::Colour (0xff0b0b0b), 2);

    // "+ AMP R" lights up while a drawer amplifier is carried over it.
    const juce::Point<float> dentro { vaga (1).getX() + 4.0f, vaga (1).getBottom() - 30.0f };
    const auto antes = pixel (imagem, dentro);
    palco.v.ampAlvo = 1;
    EXPECT_GT (pixel (palco.pintar(), dentro).getBrightness(), antes.getBrightness());
}

TEST_F (PinturaAmp, NenhumInstalado)
{
    palco.montar();
    const auto imagem = palco.pintar();
    EXPECT_GT (linha (imagem, 0, 0, "nenhum instalado"), 0.9f);
    EXPECT_LT (linha (imagem, 0, 1, "clique para escolher"), 0.2f);
}

TEST_F (PinturaAmp, EscolhidoMasNaoInstalado)
{
    palco.registrar ("amp", teste::fotoLisa (120, 160, creme), true);
    palco.amp (0, "amp");
    palco.amp (1, "vintage", true, false);
    palco.montar();
    EXPECT_TRUE (foto (1).isEmpty());
    const auto imagem = palco.pintar();

    EXPECT_GT (linha (imagem, 1, 0, "Nome de vintage"), 0.9f);
    EXPECT_GT (linha (imagem, 1, 1, juce::String::fromUTF8 ("n\xc3\xa3o instalado neste computador")), 0.9f);
    EXPECT_GT (rotulo (imagem, 1, "R"), 0.9f);
    const auto S = palco.v.retChaveAmp[1];
    EXPECT_PERTO (pixel (imagem, { S.getCentreX() + 6.0f - 9.5f - 9.0f + 1.5f, S.getCentreY() + 1.5f }), juce::Colour (0xffff3b2e), 2);
}

// An amplifier that is installed and plays, but whose photo could not be
// read: the placeholder carries its name and no claim that it is missing.
TEST_F (PinturaAmp, InstaladoComFotoEstragadaSoComONome)
{
    palco.registrar ("amp", juce::Image(), true);
    palco.amp (0, "amp");
    palco.montar();
    ASSERT_TRUE (foto (0).isEmpty());
    ASSERT_NE (palco.p.vagasAmp[0]->instancia, nullptr);
    const auto imagem = palco.pintar();

    EXPECT_GT (linha (imagem, 0, 0, "Nome de amp"), 0.9f);
    EXPECT_LT (linha (imagem, 0, 1, juce::String::fromUTF8 ("n\xc3\xa3o instalado neste computador")), 0.2f);
    const auto S = palco.v.retChaveAmp[0];
    EXPECT_PERTO (pixel (imagem, { S.getCentreX() + 6.0f - 9.5f - 9.0f + 1.5f, S.getCentreY() + 1.5f }), juce::Colour (0xffff3b2e), 2);
}

TEST_F (PinturaAmp, DestaqueSobOMouse)
{
    palco.registrar ("amp", teste::fotoLisa (120, 160, creme), true);
    palco.amp (0, "amp");
    palco.montar();
    const auto P = foto (0);
    const juce::Point<float> contorno { P.getX() - 3.0f, P.getCentreY() };

    EXPECT_FALSE (teste::ambar (pixel (palco.pintar(), contorno)));
    palco.v.ampSobMouse = 0;
    EXPECT_TRUE (teste::ambar (pixel (palco.pintar(), contorno)));
}

// The fault: the copy of an amplifier's photo was kept by its size alone, so
// a new amplifier whose photo has the same proportions was drawn with the
// old one's photo. Real fixture amplifiers, changed through the engine.
TEST (PinturaAmpReal, TrocarPorOutroDeMesmaProporcaoDesenhaOOutro)
{
    ZirvanoProcessor p;
    p.catalogo.procurarNasPastas ({ teste::pastaPedais().getChildFile ("bons") });
    const auto* a = p.catalogo.porId ("amp-a");
    const auto* b = p.catalogo.porId ("amp-b");
    ASSERT_NE (a, nullptr);
    ASSERT_NE (b, nullptr);
    ASSERT_EQ (a->foto.getBounds(), b->foto.getBounds());

    BoardView v (p);
    v.setSize (1100, 720);
    p.escolherAmp (0, "amp-a");
    v.atualizar();
    v.layout (false);
    ASSERT_NE (p.vagasAmp[0]->instancia, nullptr);
    teste::pintarVista (v);
    EXPECT_TRUE (v.imagemAmpCache[0].origem() == a->foto);

    p.escolherAmp (0, "amp-b");
    v.atualizar();
    v.layout (false);
    const auto imagem = teste::pintarVista (v);

    const auto P = v.retFotoAmp[0];
    const auto& copia = v.imagemAmpCache[0].copia();
    EXPECT_TRUE (v.imagemAmpCache[0].origem() == b->foto);
    ASSERT_EQ (copia.getWidth(), arredondar (P.getWidth()));

    // Where the two pictures differ, the screen shows amp B's (right of the
    // input jack, where the cable's plug lies over the photo).
    const auto deA = a->foto.rescaled (copia.getWidth(), copia.getHeight(), juce::Graphics::highResamplingQuality);
    const auto deB = b->foto.rescaled (copia.getWidth(), copia.getHeight(), juce::Graphics::highResamplingQuality);
    int diferentes = 0, comoB = 0, comoA = 0;
    for (int y = 2; y < copia.getHeight() - 2; y += 2)
        for (int x = copia.getWidth() / 4; x < copia.getWidth() - 2; x += 2)
        {
            const auto pa = deA.getPixelAt (x, y), pb = deB.getPixelAt (x, y);
            if (pa.getAlpha() < 255 || pb.getAlpha() < 255 || teste::distancia (pa, pb) < 30)
                continue;
            const auto na = imagem.getPixelAt (arredondar (P.getX()) + x, arredondar (P.getY()) + y);
            ++diferentes;
            comoB += teste::distancia (na, deB.getPixelAt (x, y)) <= 3 ? 1 : 0;
            comoA += teste::distancia (na, deA.getPixelAt (x, y)) <= 3 ? 1 : 0;
        }
    EXPECT_GT (diferentes, 100);
    EXPECT_EQ (comoB, diferentes);
    EXPECT_EQ (comoA, 0);
}
