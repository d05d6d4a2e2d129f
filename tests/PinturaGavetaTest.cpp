// The drawer: its entries laid out and remembered for the mouse, their
// photos, the amplifier tag, the hovered entry, the record in the hand left
// out, scrolling with its arrows, the count line, the closed drawer and the
// drop target.

#include "ApoioPintura.h"

using teste::cobertura;
using teste::pixel;

namespace
{
// Checks the painted drawer by comparing pixels and by reading back the fields of the board view.
// Each test fills the stage with encher, gives it a window size with montar and paints it with
// pintar, in that order. Painting also lays out the entries and settles the scroll offset, so the
// tests read those fields only after a paint. Hover, drag and scroll states are written straight
// into the view, and the next paint must show them.
struct PinturaGaveta : testing::Test
{
    teste::PalcoDePintura palco;

    // Pedals of three colours and an amplifier; `noBoard` of them on the board.
    void encher (int pedais, std::vector<juce::String> noBoard = {})
    {
        // Photo widths cycle through 60, 70 and 80 at a height of 90, so neighbouring entries
        // differ in width and a layout that assumed one fixed width would fail.
        for (int i = 0; i < pedais; ++i)
            palco.registrar ("p" + juce::String (i), teste::fotoLisa (60 + 10 * (i % 3), 90, cor (i)));
        palco.registrar ("amp", teste::fotoLisa (120, 80, juce::Colour (0xffd8c8a0)), true);
        palco.registrar ("semfoto", juce::Image());
        for (auto& id : noBoard)
            palco.pedal (id);
    }

    // Hue moves by a twelfth, so 0 to 11 are distinct and 12 would repeat 0. Neighbours differ by
    // about 71 of 255 in one channel (0.8 × 0.7 × 255 / 2), well beyond the margins of 20 and 30
    // used below.
    static juce::Colour cor (int i) { return juce::Colour::fromHSV ((float) i / 12.0f, 0.7f, 0.8f, 1.0f); }

    const BoardView::ItemGaveta& entrada (const juce::String& id) const
    {
        for (auto& e : palco.v.itensGaveta)
            if (e.info->id == id)
                return e;
        // ADD_FAILURE marks the test as failed but does not leave the function, so some entry must
        // still be returned. The list must not be empty here.
        ADD_FAILURE() << id;
        return palco.v.itensGaveta.front();
    }
};
} // namespace

TEST_F (PinturaGaveta, EntradasEmFileiraComSuasFotos)
{
    encher (4, { "p1" });
    palco.montar (1100, 720);
    const auto imagem = palco.pintar();
    auto& v = palco.v;

    const auto G = v.areaGaveta;
    // The expected photo height is the drawer's height less 60: a drawer 160 high gives 116 after
    // the clamp, then 100.
    const float iy = G.getY() + 38.0f, ih = std::max (G.getHeight() - 32.0f - 12.0f, 0.0f) - 16.0f;
    float x = G.getX() + 14.0f;
    ASSERT_EQ (v.itensGaveta.size(), 5u); // p0, p2, p3, sem foto, then the amplifier
    for (auto& e : v.itensGaveta)
    {
        SCOPED_TRACE (e.info->id);
        // A record without photo takes a width of 0.8 times its height.
        const float aspecto = e.info->foto.isValid() ? (float) e.info->foto.getWidth() / (float) e.info->foto.getHeight() : 0.8f;
        EXPECT_FLOAT_EQ (e.ret.getX(), x);
        EXPECT_FLOAT_EQ (e.ret.getY(), iy);
        EXPECT_NEAR (e.ret.getWidth(), aspecto * ih, 1e-3f);
        EXPECT_FLOAT_EQ (e.ret.getHeight(), ih);
        // Advancing by the measured width keeps the small tolerance on widths from adding up along
        // the row. With photos 90 high, p0 is 60 wide and the next entry starts 14 + 60 + 18 = 92
        // from the drawer's left edge.
        x += e.ret.getWidth() + 18.0f;
    }

    // Each photo in its place; the pedal on the board is in no entry.
    EXPECT_PERTO (pixel (imagem, entrada ("p0").ret.getCentre()), cor (0), 1);
    EXPECT_PERTO (pixel (imagem, entrada ("p3").ret.getCentre()), cor (3), 1);
    for (auto& e : v.itensGaveta)
        EXPECT_GT (teste::distancia (pixel (imagem, e.ret.getCentre()), cor (1)), 30) << e.info->id;

    // The amplifier's tag, on the amplifier only.
    const auto tag = [&] (const juce::String& id) { return pixel (imagem, entrada (id).ret.getTopLeft().translated (6.0f, 6.0f)); };
    EXPECT_PERTO (tag ("amp"), juce::Colour (0xffffb43c), 2);
    EXPECT_PERTO (tag ("p0"), cor (0), 1);

    // A record without photo: only its outline, shadow and name.
    const auto semFoto = entrada ("semfoto").ret;
    EXPECT_LT (pixel (imagem, semFoto.getCentre()).getBrightness(), 0.25f);
    EXPECT_GT (cobertura (imagem, [&] (juce::Graphics& g) {
                   g.setFont (fontes::padrao (10.5f));
                   g.drawText ("Nome de semfoto",
                               juce::Rectangle<int> (arredondar (semFoto.getX() - 10.0f), arredondar (iy + ih + 1.0f),
                                                     arredondar (semFoto.getWidth() + 20.0f), 14),
                               juce::Justification::centred, true); }, teste::clara),
               0.9f);
}

TEST_F (PinturaGaveta, EntradaSobOMouseENaMao)
{
    encher (3);
    palco.montar (1100, 720);
    auto& v = palco.v;
    palco.pintar();
    // A copy, not a reference: it is compared with the entry's rectangle after a later paint.
    const auto r = entrada ("p1").ret;
    const juce::Point<float> borda { r.getX() + 0.5f, r.getCentreY() };

    // An index into the drawer's entries, not the board's; with nothing on the board, entry 1 is
    // p1. -1 means no entry is hovered.
    v.gavetaSobMouse = 1;
    auto imagem = palco.pintar();
    EXPECT_TRUE (teste::ambar (pixel (imagem, borda)));
    EXPECT_FALSE (teste::ambar (pixel (imagem, entrada ("p0").ret.getTopLeft().translated (0.5f, 20.0f))));

    // Taken out by the mouse: its place stays empty, the others stay put.
    v.gavetaSobMouse = -1;
    v.arrastando = true;
    v.infoArrastada = entrada ("p1").info;
    v.imagemArrastada = v.infoArrastada->foto;
    v.aspectoArrastado = 60.0f / 90.0f;
    v.posMouse = v.areaPedais.getCentre();
    // The grip is measured from the photo's top left at board size. Taken three quarters of the
    // way down, the photo has its plain lower face under the mouse.
    v.pontoPega = { 30.0f, 0.75f * v.alturaPedal };
    imagem = palco.pintar();
    EXPECT_GT (teste::distancia (pixel (imagem, r.getCentre()), cor (1)), 30);
    // The dragged record keeps its entry in the list; only its photo is not painted.
    EXPECT_EQ (entrada ("p1").ret, r);
    EXPECT_PERTO (pixel (imagem, entrada ("p2").ret.getCentre()), cor (2), 1);
    // The record under the mouse, full size photo, no hint for a pedal.
    EXPECT_PERTO (pixel (imagem, v.posMouse), cor (1), 2);
}

TEST_F (PinturaGaveta, RolagemComSetas)
{
    encher (12);
    palco.montar (700, 720);
    auto& v = palco.v;
    const auto seta = [&] (const juce::Image& imagem, bool esquerda)
    {
        const auto G = v.areaGaveta;
        const float ix = G.getX() + 14.0f, iy = G.getY() + 38.0f, iw = G.getWidth() - 28.0f;
        const float ih = std::max (G.getHeight() - 32.0f - 12.0f, 0.0f) - 16.0f;
        // Each arrow's box is 28 wide and centred on an end of the row. As the row is inset by 14,
        // the boxes end flush with the drawer's edges.
        const juce::Rectangle<float> caixa { esquerda ? ix - 14.0f : ix + iw - 14.0f, iy, 28.0f, ih };
        return cobertura (imagem, [&] (juce::Graphics& g) {
            g.setFont (fontes::negrito (16.0f));
            g.drawText (juce::String::fromUTF8 (esquerda ? "\xe2\x80\xb9" : "\xe2\x80\xba"), arredondar (caixa),
                        juce::Justification::centred, true); }, teste::ambar);
    };

    auto imagem = palco.pintar();
    EXPECT_GT (v.rolagemMax, 0.0f);
    EXPECT_EQ (v.rolagemGaveta, 0.0f);
    EXPECT_LT (seta (imagem, true), 0.3f);
    EXPECT_GT (seta (imagem, false), 0.9f);

    // Scrolled past the end: held at the end, only the left arrow.
    v.rolagemGaveta = 1.0e6f;
    imagem = palco.pintar();
    // The paint writes the clamped offset back into the field, so an excessive value does not
    // linger.
    EXPECT_FLOAT_EQ (v.rolagemGaveta, v.rolagemMax);
    EXPECT_GT (seta (imagem, true), 0.9f);
    EXPECT_LT (seta (imagem, false), 0.3f);
    // The offset is subtracted from the row's start: with a maximum of 300 the first entry would
    // sit at 14 - 300 = -286 from the drawer's left edge.
    EXPECT_FLOAT_EQ (v.itensGaveta.front().ret.getX(), v.areaGaveta.getX() + 14.0f - v.rolagemMax);

    // A negative offset goes back to the start; a wide window has no arrows.
    v.rolagemGaveta = -50.0f;
    palco.pintar();
    EXPECT_EQ (v.rolagemGaveta, 0.0f);
    palco.montar (3000, 720);
    v.rolagemGaveta = 40.0f;
    imagem = palco.pintar();
    // When the whole row fits the maximum is zero, which also forces the offset of 40 back to
    // zero.
    EXPECT_EQ (v.rolagemMax, 0.0f);
    EXPECT_EQ (v.rolagemGaveta, 0.0f);
}

TEST_F (PinturaGaveta, LinhaDeContagem)
{
    PinturaBoard p;
    // A total of zero must be handled before "none outside the board", since both have a first
    // count of zero.
    EXPECT_EQ (p.textoContagem (0, 0), "nenhum pedal instalado neste computador");
    EXPECT_EQ (p.textoContagem (2, 9),
               juce::String::fromUTF8 ("2 de 9 instalados fora do board  \xe2\x80\xa2  arraste para o board ou d\xc3\xaa dois cliques"));
    EXPECT_EQ (p.textoContagem (0, 5), juce::String::fromUTF8 ("todos os seus 5 itens instalados j\xc3\xa1 est\xc3\xa3o no board"));
    // The first 17 characters reach just past both numbers, showing that large counts are neither
    // cut nor grouped.
    EXPECT_EQ (p.textoContagem (12345, 100000).substring (0, 17), "12345 de 100000 i");

    // On the screen, after the title.
    encher (2);
    palco.montar (1100, 720);
    const auto imagem = palco.pintar();
    const auto G = palco.v.areaGaveta;
    const int x = arredondar (G.getX() + 110.0f);
    EXPECT_GT (cobertura (imagem, [&] (juce::Graphics& g) {
                   g.setFont (fontes::padrao (11.5f));
                   // Two pedals, the amplifier and the record without photo make four, none of
                   // them on the board: hence 4 of 4.
                   g.drawText (p.textoContagem (4, 4), juce::Rectangle<int> (x, arredondar (G.getY()),
                                                                             arredondar (palco.v.botaoAtualizar.getX() - 8.0f) - x, 30),
                               juce::Justification::centredLeft, true); }, [] (juce::Colour c) { return c.getBrightness() > 0.35f; }),
               0.9f);
}

TEST_F (PinturaGaveta, FechadaSoOCabecalho)
{
    encher (3);
    palco.montar (1100, 720);
    palco.pintar();
    const auto antes = palco.v.itensGaveta.front().ret;

    palco.v.gavetaAberta = false;
    // The areas are worked out again after the flag changes, and before the layout and paint that
    // use them.
    palco.v.calcularAreas();
    palco.v.layout (false);
    const auto imagem = palco.pintar();
    EXPECT_EQ (palco.v.areaGaveta.getHeight(), 30.0f);
    EXPECT_EQ (palco.v.itensGaveta.front().ret, antes); // kept from the last open paint
    // The kept rectangles must not lead to painted photos, so a row near the window's bottom is
    // searched for the pedals' colours.
    for (int x = 0; x < palco.v.getWidth(); x += 3)
        for (int i = 0; i < 3; ++i)
            EXPECT_GT (teste::distancia (imagem.getPixelAt (x, palco.v.getHeight() - 3), cor (i)), 20);
    EXPECT_GT (cobertura (imagem, [&] (juce::Graphics& g) {
                   g.setFont (fontes::padrao (11.5f));
                   g.drawText (juce::String::fromUTF8 ("abrir biblioteca \xe2\x96\xb4"), arredondar (palco.v.botaoGaveta),
                               juce::Justification::centred, true); }, teste::clara),
               0.9f);
}

TEST_F (PinturaGaveta, AlvoDeUmPedalDoBoard)
{
    encher (3, { "p0" });
    palco.montar (1100, 720);
    auto& v = palco.v;
    // Only 20 below the drawer's top, while entries start at 38, so no photo covers this point in
    // either paint.
    const juce::Point<float> banda { v.areaGaveta.getX() + 40.0f, v.areaGaveta.getY() + 20.0f };
    const auto antes = pixel (palco.pintar(), banda);

    v.arrastado = 0;
    v.arrastando = true;
    v.sobreGaveta = true;
    // The mouse is held well above the drawer: the highlight must follow sobreGaveta, and the
    // floating pedal stays off the probed points.
    v.posMouse = { v.areaGaveta.getRight() - 100.0f, v.areaGaveta.getY() - 200.0f };
    const auto imagem = palco.pintar();
    const auto depois = pixel (imagem, banda);
    // The channels are promoted to int before subtracting, so a darker result gives a negative
    // number and fails instead of wrapping round.
    EXPECT_GT (depois.getRed() - antes.getRed(), 8);
    EXPECT_TRUE (teste::ambar (pixel (imagem, { v.areaGaveta.getX() + 0.5f, v.areaGaveta.getCentreY() })));
}
