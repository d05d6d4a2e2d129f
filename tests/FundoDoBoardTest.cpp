// The board painted with its kept images (the background, the drawer, the
// pedals' shadows) and the cables' kept outlines, and without them gives the same pixels, to the last bit:
// over the board's screen states, and after every change that the images
// must follow (size, pixel scale, the drawer, the amplifiers, pedals added or
// sliding, the drawer scrolled, hovered or dragged over).

#include "ApoioPintura.h"

#include <cstring>

namespace
{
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
