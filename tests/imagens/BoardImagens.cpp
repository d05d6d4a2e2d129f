// The board view as a player sees it, with the sample pedals that scripts/run
// installs (and the test pedals where a state needs more of them).

#include "BoardView.h"
#include "Imagens.h"
#include "ZirvanoProcessor.h"

namespace
{
juce::File amostras() { return juce::File (ZIRVANO_AMOSTRAS_DIR); }
juce::File fixtures() { return juce::File (ZIRVANO_PEDAIS_DIR).getChildFile ("bons"); }

// A processor whose catalogue holds the given folders, a board built through
// the engine's own operations, and the view over it.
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

    // Every pedal in place, as after the slide.
    juce::Image retrato()
    {
        v.atualizar();
        v.layout (false);
        return imagens::retrato (v);
    }

    ZirvanoProcessor p;
    BoardView v { p };
};
} // namespace

ZIRVANO_IMAGEM (BoardVazio) { return Cena ({ amostras() }).retrato(); }

ZIRVANO_IMAGEM (BoardVazioNadaInstalado) { return Cena (std::initializer_list<juce::File> {}).retrato(); }

ZIRVANO_IMAGEM (BoardAmostrasUmaLinha)
{
    return Cena ({ amostras() }).pedais ({ "nivel", "drive", "eco" }).amp (0, "amp-limpo").retrato();
}

ZIRVANO_IMAGEM (BoardAmostrasVariasLinhas)
{
    Cena c ({ amostras(), fixtures() }, 1100, 760);
    c.pedais ({ "nivel", "drive", "eco", "estereo", "mono", "midi", "tap", "latencia64", "latencia300", "mono-estereo" });
    c.amp (0, "amp-saturado");
    return c.retrato();
}

ZIRVANO_IMAGEM (BoardCaminhosAB)
{
    Cena c ({ amostras() });
    c.pedais ({ "nivel", "divisor-ab", "drive", "eco", "juncao-ab" });
    c.p.definirCaminho (3, 1);
    c.amp (0, "amp-limpo");
    // The mouse over the pedal on path B lights its badge and outline.
    c.v.pedalSobMouse = 3;
    return c.retrato();
}

ZIRVANO_IMAGEM (BoardDoisAmps)
{
    Cena c ({ amostras() });
    c.pedais ({ "nivel", "drive", "eco" }).amp (0, "amp-limpo").amp (1, "amp-saturado");
    c.p.cadeia[1]->ligado = false;      // a switched-off pedal is dimmed
    c.p.vagasAmp[1]->ligado = false;    // and so is an amplifier
    return c.retrato();
}

ZIRVANO_IMAGEM (BoardSemAmp) { return Cena ({ amostras() }).pedais ({ "drive" }).retrato(); }

ZIRVANO_IMAGEM (BoardPedalFaltando)
{
    Cena c ({ amostras() });
    c.pedais ({ "nivel", "drive" }).amp (0, "amp-limpo").amp (1, "amp-saturado");
    // A board saved elsewhere names a pedal and an amplifier this computer
    // does not have.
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
    return c.retrato();
}

ZIRVANO_IMAGEM (BoardArrastando)
{
    Cena c ({ amostras() });
    c.pedais ({ "nivel", "drive", "eco" }).amp (0, "amp-limpo");
    c.v.atualizar();
    c.v.layout (false);

    // The first pedal taken by its middle and carried towards the end.
    const auto r = c.v.itens[0].retAtual;
    c.v.arrastado = 0;
    c.v.arrastando = true;
    c.v.aspectoArrastado = c.v.itens[0].aspecto;
    c.v.pontoPega = { r.getWidth() / 2, r.getHeight() / 3 };
    c.v.insercao = 2;
    c.v.layout (false);
    c.v.posMouse = c.v.jackSaida.getCentre().translated (-60.0f, 10.0f);
    return imagens::retrato (c.v);
}

ZIRVANO_IMAGEM (BoardArrastandoAmp)
{
    Cena c ({ amostras() });
    c.pedais ({ "nivel", "drive" });
    c.v.atualizar();
    c.v.layout (false);

    // An amplifier out of the drawer, over the empty amplifier slot.
    const auto* info = c.p.catalogo.porId ("amp-saturado");
    c.v.infoArrastada = info;
    c.v.imagemArrastada = info->foto;
    c.v.aspectoArrastado = (float) info->foto.getWidth() / (float) info->foto.getHeight();
    c.v.arrastando = true;
    c.v.ampAlvo = 0;
    c.v.pontoPega = { 40.0f, 40.0f };
    c.v.posMouse = c.v.retAmp[0].getCentre();
    return imagens::retrato (c.v);
}

ZIRVANO_IMAGEM (BoardGavetaCheia)
{
    Cena c ({ amostras(), fixtures() }, 1280, 800);
    c.pedais ({ "drive" }).amp (0, "amp-limpo");
    c.v.atualizar();
    c.v.layout (false);
    c.v.rolagemGaveta = 300.0f; // scrolled: arrows at both ends
    c.v.gavetaSobMouse = 3;
    return imagens::retrato (c.v);
}

ZIRVANO_IMAGEM (BoardGavetaFechada)
{
    Cena c ({ amostras() });
    c.pedais ({ "nivel", "drive", "eco", "divisor-ab", "juncao-ab" }).amp (0, "amp-limpo");
    c.v.gavetaAberta = false;
    c.v.calcularAreas();
    return c.retrato();
}

ZIRVANO_IMAGEM (BoardEscala2)
{
    Cena c ({ amostras() }, 900, 600);
    c.pedais ({ "nivel", "drive" }).amp (0, "amp-limpo");
    c.v.atualizar();
    c.v.layout (false);
    return imagens::retrato (c.v, 2.0f);
}
