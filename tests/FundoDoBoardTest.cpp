// The board painted with its kept images (the background, the drawer, the
// pedals' shadows) and the cables' kept outlines, and without them gives the same pixels, to the last bit:
// over the board's screen states, and after every change that the images
// must follow (size, pixel scale, the drawer, the amplifiers, pedals added or
// sliding, the drawer scrolled, hovered or dragged over). And the view
// painted only where it asks to be repainted, over what its last paint left,
// shows what a whole paint shows after every hover, drag step and frame of
// the slide.

#include "Ambiente.h"
#include "ApoioPintura.h"
#include "EventosDeMouse.h"
#include "RepinturasAnotadas.h"
#include "SeguidorDoBoard.h"

#include <cstring>

namespace
{
// These comparisons paint on the message thread alone: under the thread
// checker they took minutes and check nothing the debug and address-checked
// builds miss.
constexpr const char* soUmaThread = "one thread's pixels: left to the debug and address-checked builds";

juce::File amostras() { return juce::File (ZIRVANO_AMOSTRAS_DIR); }
juce::File fixtures() { return juce::File (ZIRVANO_PEDAIS_DIR).getChildFile ("bons"); }

// A board built through the engine's own operations from the sample pedals.
struct Cena
{
    explicit Cena (std::initializer_list<juce::File> pastas, int largura = 1280, int altura = 800)
    {
        p.catalogo.procurarNasPastas (juce::Array<juce::File> (pastas));
        v.setSize (largura, altura);
    }

    Cena& pedais (std::initializer_list<const char*> ids)
    {
        for (auto* id : ids)
            p.colocarNoBoard (id, (int) p.cadeia.size());
        return *this;
    }

    Cena& amp (int posicao, const char* id)
    {
        p.escolherAmp (posicao, id);
        return *this;
    }

    Cena& noLugar()
    {
        v.atualizar();
        v.layout (false);
        v.stopTimer();
        return *this;
    }

    ZirvanoProcessor p;
    BoardView v { p };
    teste::SoltadorDeVivos soltador { p, v };
};

// The view painted as the framework paints it, over a clear image or, as in
// the editor, over what its parent painted first.
juce::Image pintar (BoardView& v, bool comImagem, float escala, juce::Colour sob = {})
{
    FundoDoBoard::usarCache (comImagem);
    juce::Image imagem (juce::Image::ARGB, juce::roundToInt ((float) v.getWidth() * escala),
                        juce::roundToInt ((float) v.getHeight() * escala), true, juce::SoftwareImageType());
    {
        juce::Graphics g (imagem);
        g.fillAll (sob);
        g.addTransform (juce::AffineTransform::scale (escala));
        v.paintEntireComponent (g, true);
    }
    FundoDoBoard::usarCache (true);
    return imagem;
}

// The number of pixels whose four channels differ, and the first of them.
int diferentes (const juce::Image& a, const juce::Image& b, juce::Point<int>& primeiro)
{
    if (a.getBounds() != b.getBounds())
        return a.getWidth() * a.getHeight() + 1;
    const juce::Image::BitmapData da (a, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData db (b, juce::Image::BitmapData::readOnly);
    int n = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (std::memcmp (da.getPixelPointer (x, y), db.getPixelPointer (x, y), (size_t) da.pixelStride) != 0)
                if (n++ == 0)
                    primeiro = { x, y };
    return n;
}

// Painted without the image, then with it twice: as it is made and from it
// once made; over a clear image and over an opaque one.
void mesmosPixels (BoardView& v, float escala, const char* estado)
{
    SCOPED_TRACE (estado);
    for (const auto sob : { juce::Colour(), juce::Colour (0xff121110) })
    for (const char* vez : { "cold", "warm" })
    {
        if (juce::String (vez) == "cold")
            v.fundo.limpar();
        const auto semImagem = pintar (v, false, escala, sob);
        juce::Point<int> primeiro;
        const auto comImagem = pintar (v, true, escala, sob);
#if JUCE_LINUX
        EXPECT_TRUE (v.fundo.copia().isValid()) << "the image was not used";
        EXPECT_TRUE (v.gaveta.copia().isValid()) << "the drawer's image was not used";
        if (! v.itens.empty())
        {
            EXPECT_GT (v.pintura.sombras.tamanho(), 0u) << "the pedals' shadows were not drawn from images";
            EXPECT_GT (v.pintura.cabos.tamanho(), 0u) << "the cables' outlines were not kept";
        }
#endif
        EXPECT_EQ (diferentes (semImagem, comImagem, primeiro), 0)
            << vez << " over " << teste::hex (sob) << ", first at " << primeiro.x << "," << primeiro.y << ": " << teste::hex (comImagem.getPixelAt (primeiro.x, primeiro.y))
            << " instead of " << teste::hex (semImagem.getPixelAt (primeiro.x, primeiro.y));
    }
}
} // namespace

TEST (FundoDoBoard, MesmosPixelsEmCadaEstadoDoBoard)
{
    SO_FORA_DO_VERIFICADOR_DE_THREADS (soUmaThread);
    {
        Cena c ({ amostras() });
        mesmosPixels (c.noLugar().v, 1.0f, "empty board");
    }
    {
        Cena c (std::initializer_list<juce::File> {});
        mesmosPixels (c.noLugar().v, 1.0f, "nothing installed");
    }
    {
        Cena c ({ amostras(), fixtures() }, 1100, 760);
        c.pedais ({ "nivel", "drive", "eco", "estereo", "mono", "midi", "tap", "latencia64", "latencia300", "mono-estereo" });
        c.amp (0, "amp-saturado");
        mesmosPixels (c.noLugar().v, 1.0f, "several rows");
    }
    {
        Cena c ({ amostras() });
        c.pedais ({ "nivel", "divisor-ab", "drive", "eco", "juncao-ab" }).amp (0, "amp-limpo");
        c.p.definirCaminho (3, 1);
        c.noLugar().v.pedalSobMouse = 3;
        mesmosPixels (c.v, 1.0f, "paths A and B, a pedal under the mouse");
    }
    {
        Cena c ({ amostras() });
        c.pedais ({ "nivel", "drive", "eco" }).amp (0, "amp-limpo").amp (1, "amp-saturado");
        c.p.cadeia[1]->ligado = false;
        c.p.vagasAmp[1]->ligado = false;
        mesmosPixels (c.noLugar().v, 1.0f, "two amplifiers, one switched off");
    }
    {
        Cena c ({ amostras() });
        mesmosPixels (c.pedais ({ "drive" }).noLugar().v, 1.0f, "no amplifier");
    }
    {
        // A board saved elsewhere names a pedal and an amplifier this
        // computer does not have.
        Cena c ({ amostras() });
        c.pedais ({ "nivel", "drive" }).amp (0, "amp-limpo").amp (1, "amp-saturado");
        auto arvore = c.p.montarArvore (false);
        juce::ValueTree faltando ("Pedal");
        faltando.setProperty ("id", "fuzz-raro", nullptr);
        faltando.setProperty ("nome", "Fuzz Raro", nullptr);
        faltando.setProperty ("ligado", true, nullptr);
        arvore.addChild (faltando, arvore.indexOf (arvore.getChildWithProperty ("id", "drive")), nullptr);
        auto direito = arvore.getChildWithProperty ("id", "amp-saturado");
        direito.setProperty ("id", "amp-vintage", nullptr);
        direito.setProperty ("nome", "Amp Vintage", nullptr);
        c.p.aplicarEstado (arvore, false);
        mesmosPixels (c.noLugar().v, 1.0f, "a pedal and an amplifier missing");
    }
    {
        Cena c ({ amostras() });
        c.pedais ({ "nivel", "drive", "eco" }).amp (0, "amp-limpo").noLugar();
        const auto r = c.v.itens[0].retAtual;
        c.v.arrastado = 0;
        c.v.arrastando = true;
        c.v.aspectoArrastado = c.v.itens[0].aspecto;
        c.v.pontoPega = { r.getWidth() / 2, r.getHeight() / 3 };
        c.v.insercao = 2;
        c.v.layout (false);
        c.v.posMouse = c.v.jackSaida.getCentre().translated (-60.0f, 10.0f);
        mesmosPixels (c.v, 1.0f, "a pedal dragged");
    }
    {
        Cena c ({ amostras() });
        c.pedais ({ "nivel", "drive" }).noLugar();
        const auto* info = c.p.catalogo.porId ("amp-saturado");
        c.v.infoArrastada = info;
        c.v.imagemArrastada = info->foto;
        c.v.aspectoArrastado = (float) info->foto.getWidth() / (float) info->foto.getHeight();
        c.v.arrastando = true;
        c.v.ampAlvo = 0;
        c.v.pontoPega = { 40.0f, 40.0f };
        c.v.posMouse = c.v.retAmp[0].getCentre();
        mesmosPixels (c.v, 1.0f, "an amplifier dragged over its slot");
    }
    {
        Cena c ({ amostras(), fixtures() });
        c.pedais ({ "drive" }).amp (0, "amp-limpo").noLugar();
        c.v.rolagemGaveta = 300.0f;
        c.v.gavetaSobMouse = 3;
        mesmosPixels (c.v, 1.0f, "a full drawer, scrolled");
    }
    {
        Cena c ({ amostras() });
        c.pedais ({ "nivel", "drive", "eco", "divisor-ab", "juncao-ab" }).amp (0, "amp-limpo");
        c.v.gavetaAberta = false;
        c.noLugar();
        mesmosPixels (c.v, 1.0f, "the drawer closed");
    }
    {
        Cena c ({ amostras() }, 900, 600);
        c.pedais ({ "nivel", "drive" }).amp (0, "amp-limpo").noLugar();
        mesmosPixels (c.v, 2.0f, "two device pixels a point");
    }
}

// One view, its image kept from each paint to the next while the board
// changes under it, painted over the dark of the editor behind it: every
// change it shows must make it anew.
TEST (FundoDoBoard, SegueCadaMudanca)
{
    SO_FORA_DO_VERIFICADOR_DE_THREADS (soUmaThread);
    Cena c ({ amostras() });
    c.pedais ({ "nivel", "drive", "eco" }).amp (0, "amp-limpo").noLugar();
    auto& v = c.v;
    pintar (v, true, 1.0f);

    const std::vector<std::pair<const char*, std::function<float()>>> passos {
        { "resized", [&] { v.setSize (1100, 700); v.stopTimer(); return 1.0f; } },
        { "two device pixels a point", [&] { return 2.0f; } },
        { "back to one", [&] { return 1.0f; } },
        { "drawer closed", [&] { v.gavetaAberta = false; v.calcularAreas(); v.layout (false); return 1.0f; } },
        { "drawer opened", [&] { v.gavetaAberta = true; v.calcularAreas(); v.layout (false); return 1.0f; } },
        { "mouse over the amplifier", [&] { v.ampSobMouse = 0; return 1.0f; } },
        { "mouse off it", [&] { v.ampSobMouse = -1; return 1.0f; } },
        { "amplifier switched off", [&] { c.p.vagasAmp[0]->ligado = false; return 1.0f; } },
        { "a right amplifier", [&] { c.amp (1, "amp-saturado").noLugar(); return 1.0f; } },
        { "the left one changed", [&] { c.amp (0, "amp-saturado").noLugar(); return 1.0f; } },
        { "a pedal added, sliding in", [&] { c.pedais ({ "divisor-ab" }); v.atualizar(); v.timerCallback(); v.stopTimer(); return 1.0f; } },
        { "a pedal moved", [&] { c.p.mover (0, 2); v.atualizar(); v.layout (false); v.stopTimer(); return 1.0f; } },
    };
    for (auto& [nome, passo] : passos)
    {
        const float escala = passo();
        SCOPED_TRACE (nome);
        juce::Point<int> primeiro;
        const auto comImagem = pintar (v, true, escala, juce::Colour (0xff121110));
        const auto semImagem = pintar (v, false, escala, juce::Colour (0xff121110));
        EXPECT_EQ (diferentes (semImagem, comImagem, primeiro), 0) << "first at " << primeiro.x << "," << primeiro.y;
    }
}

// The drawer's image kept from each paint to the next while what the drawer
// shows changes, and the pedals' shadows while the pedals change size.
TEST (FundoDoBoard, GavetaSegueCadaMudanca)
{
    SO_FORA_DO_VERIFICADOR_DE_THREADS (soUmaThread);
    Cena c ({ amostras(), fixtures() });
    c.pedais ({ "nivel", "drive", "eco" }).amp (0, "amp-limpo").noLugar();
    auto& v = c.v;
    pintar (v, true, 1.0f);

    const auto arrastar = [&v] (int indice)
    {
        v.arrastado = indice;
        v.arrastando = indice >= 0;
        v.aspectoArrastado = indice >= 0 ? v.itens[(size_t) indice].aspecto : 0.8f;
        v.pontoPega = { 20.0f, 20.0f };
        v.posMouse = v.areaGaveta.getCentre();
    };
    const std::vector<std::pair<const char*, std::function<void()>>> passos {
        { "scrolled", [&] { v.rolagemGaveta = 200.0f; } },
        { "scrolled to the end", [&] { v.rolagemGaveta = 1.0e6f; } },
        { "back to the start", [&] { v.rolagemGaveta = 0.0f; } },
        { "mouse over an entry", [&] { v.gavetaSobMouse = 1; } },
        { "mouse over another", [&] { v.gavetaSobMouse = 2; } },
        { "mouse off", [&] { v.gavetaSobMouse = -1; } },
        { "a pedal carried over the drawer", [&] { arrastar (1); v.sobreGaveta = true; } },
        { "carried off it", [&] { v.sobreGaveta = false; } },
        { "let go", [&] { arrastar (-1); v.layout (false); } },
        { "an entry picked up", [&]
          {
              v.infoArrastada = v.itensGaveta[0].info;
              v.imagemArrastada = v.infoArrastada->foto;
              arrastar (-1);
              v.arrastando = true;
              v.posMouse = v.areaPedais.getCentre();
          } },
        { "put back", [&] { v.infoArrastada = nullptr; v.imagemArrastada = {}; v.arrastando = false; } },
        { "a pedal put in the drawer", [&] { c.p.guardarNaGaveta (1); v.atualizar(); v.layout (false); v.stopTimer(); } },
        { "a pedal taken from it", [&] { c.pedais ({ "estereo" }); v.atualizar(); v.layout (false); v.stopTimer(); } },
        { "the pedals grown", [&] { v.setSize (1500, 900); v.stopTimer(); } },
    };
    for (auto& [nome, passo] : passos)
    {
        passo();
        SCOPED_TRACE (nome);
        juce::Point<int> primeiro;
        const auto comImagem = pintar (v, true, 1.0f, juce::Colour (0xff121110));
        const auto semImagem = pintar (v, false, 1.0f, juce::Colour (0xff121110));
        EXPECT_EQ (diferentes (semImagem, comImagem, primeiro), 0) << "first at " << primeiro.x << "," << primeiro.y;
    }
}

namespace
{
// A board worked with the mouse, painted after each event as its window
// paints it: only the areas it asked to repaint, over the last paint's
// pixels. After every event the picture must be the whole paint's, and the
// events marked `parcial` (a hover, a drag step that moves only the pedal in
// the hand, a frame of the slide) must not have asked for the whole view.
// `curto` leaves out the drawer's part and shortens the slides.
void seguirRepinturas (float escala, int largura, int altura, bool curto)
{
    Cena c ({ amostras(), fixtures() }, largura, altura);
    c.pedais ({ "nivel", "drive", "eco", "divisor-ab", "estereo", "juncao-ab", "mono" });
    c.amp (0, "amp-limpo").amp (1, "amp-saturado").noLugar();
    c.p.cadeia[3]->ligado = false;
    auto& v = c.v;
    auto& anotadas = teste::RepinturasAnotadas::em (v);
    const juce::Colour sob (0xff121110);
    auto tela = pintar (v, true, escala, sob);
    v.areaMudada();
    anotadas.tirar();

    enum Espera { parcial, inteira, qualquer };
    const auto conferir = [&] (const juce::String& passo, Espera espera)
    {
        SCOPED_TRACE (passo.toStdString());
        const auto areas = anotadas.tirar();
        {
            juce::Graphics g (tela);
            juce::RectangleList<int> pixels;
            for (auto& a : areas)
                pixels.add ((a.toFloat() * escala).getSmallestIntegerContainer());
            if (g.reduceClipRegion (pixels))
            {
                g.fillAll (sob);
                g.addTransform (juce::AffineTransform::scale (escala));
                v.paintEntireComponent (g, true);
            }
        }
        const bool tudo = areas.containsRectangle (v.getLocalBounds());
        if (espera == parcial)
        {
            EXPECT_FALSE (tudo) << "the whole view was repainted";
        }
        if (espera == inteira)
        {
            EXPECT_TRUE (tudo) << "only " << areas.getBounds().toString() << " was repainted";
        }
        juce::Point<int> primeiro;
        const auto certa = pintar (v, true, escala, sob);
        EXPECT_EQ (diferentes (certa, tela, primeiro), 0)
            << "first at " << primeiro.x << "," << primeiro.y << ": " << teste::hex (tela.getPixelAt (primeiro.x, primeiro.y))
            << " instead of " << teste::hex (certa.getPixelAt (primeiro.x, primeiro.y));
    };
    // The slide's frames, then the rest at once.
    const auto deslizar = [&] (const juce::String& passo)
    {
        for (int quadro = 1; v.isTimerRunning() && quadro <= (curto ? 3 : 8); ++quadro)
        {
            v.timerCallback();
            conferir (passo + ", frame " + juce::String (quadro), qualquer);
        }
        while (v.isTimerRunning())
            v.timerCallback();
        conferir (passo + ", the rest", qualquer);
    };
    const auto r = [&v] (int i) { return v.itens[(size_t) i].retAtual; };

    teste::MaoDeMouse mao (v);
    mao.mover (r (2).getCentre());
    conferir ("over a pedal", parcial);
    mao.mover ({ r (2).getX() + 15.0f, r (2).getBottom() + 17.0f });
    conferir ("over its handle", parcial);
    mao.mover ({ r (2).getCentreX(), r (2).getBottom() + 18.0f });
    conferir ("over its switch", parcial);
    mao.mover ({ r (2).getRight() - 15.0f, r (2).getBottom() + 17.0f });
    conferir ("over its menu button", parcial);
    mao.mover ({ r (2).getRight() - 14.0f, r (2).getY() + 14.0f });
    conferir ("over its cross", parcial);
    mao.mover (r (3).getCentre());
    conferir ("over a pedal switched off", parcial);
    if (! curto)
    {
        mao.mover (v.itensGaveta[0].ret.getCentre());
        conferir ("over a drawer entry", parcial);
    }
    mao.sair ({ 0.0f, 0.0f });
    conferir ("out of the view", parcial);

    // A pedal by its handle: a few pixels at a time where it was, where
    // only it moves, then across the board, over the drawer and back.
    const juce::Point<float> pega { r (1).getX() + 15.0f, r (1).getBottom() + 17.0f };
    mao.pressionar (pega);
    mao.arrastar (pega.translated (10.0f, 0.0f));
    conferir ("the drag starts", inteira);
    deslizar ("the gap where it was");
    for (int passo = 1; passo <= 3; ++passo)
    {
        mao.arrastar (pega.translated (10.0f + 3.0f * (float) passo, -2.0f * (float) passo));
        conferir ("a small drag step " + juce::String (passo), parcial);
    }
    const auto destino = r (5).getCentre();
    for (int passo = 1; passo <= 3; ++passo)
    {
        mao.arrastar (pega + (destino - pega) * ((float) passo / 3.0f));
        conferir ("drag step " + juce::String (passo), qualquer);
        v.timerCallback();
        conferir ("slide under drag step " + juce::String (passo), qualquer);
    }
    deslizar ("the gap opening");
    mao.arrastar (destino.translated (3.0f, 2.0f));
    conferir ("a small step over the gap", parcial);
    if (! curto)
    {
        mao.arrastar (v.areaGaveta.getCentre());
        conferir ("over the drawer", qualquer);
        mao.arrastar (r (4).getCentre());
        conferir ("back over the board", qualquer);
        deslizar ("another gap opening");
    }
    mao.soltar (destino);
    v.atualizar();
    conferir ("dropped", inteira);
    deslizar ("into place");
    if (curto)
        return;

    // An entry out of the drawer onto the board.
    const auto entrada = v.itensGaveta[1].ret.getCentre();
    mao.pressionar (entrada);
    mao.arrastar (entrada.translated (0.0f, -20.0f));
    conferir ("picked up", qualquer);
    mao.arrastar (v.areaPedais.getCentre());
    conferir ("carried over the board", qualquer);
    deslizar ("its gap opening");
    mao.soltar (v.areaPedais.getCentre());
    v.atualizar();
    conferir ("put on the board", inteira);
    deslizar ("it slides in");

    mao.rodar (v.areaGaveta.getCentre(), 0.0f, -0.3f);
    conferir ("the drawer scrolled", parcial);
    mao.mover (v.retFotoAmp[0].getCentre());
    conferir ("over an amplifier", qualquer);
    mao.clicar ({ r (0).getCentreX(), r (0).getBottom() + 18.0f });
    conferir ("a pedal switched off", qualquer);
}
} // namespace

TEST (FundoDoBoard, RepintarSoOQueMudouDaOMesmoQuadro)
{
    SO_FORA_DO_VERIFICADOR_DE_THREADS (soUmaThread);
    seguirRepinturas (1.0f, 1024, 700, false);
    seguirRepinturas (2.0f, 900, 600, true);
}
