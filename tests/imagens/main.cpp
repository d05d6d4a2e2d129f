// The picture program: writes every registered screen state to
// <folder>/<state>.png (the folder is the first argument, else "imagens"
// beside the program). Run with a name filter as second argument to write only
// the states whose names contain it. Fails when a state renders nothing.

#include "Imagens.h"

#include "../ErrosX.h"
#include "../FilhosPresos.h"
#include "../TelaLocal.h"

#include <cstdlib>
#include <cstdio>
#include <vector>

namespace
{
struct Estado
{
    juce::String nome;
    imagens::Desenho desenho;
    bool precisaJanela;
};

std::vector<Estado>& estados()
{
    static std::vector<Estado> todos;
    return todos;
}
} // namespace

namespace imagens
{
Registro::Registro (const char* nome, Desenho desenho, bool precisaJanela)
{
    estados().push_back ({ juce::String::fromUTF8 (nome), std::move (desenho), precisaJanela });
}

juce::Image retrato (juce::Component& c, float escala)
{
    juce::Image imagem (juce::Image::ARGB,
                        juce::roundToInt ((float) c.getWidth() * escala),
                        juce::roundToInt ((float) c.getHeight() * escala),
                        true, juce::SoftwareImageType());
    juce::Graphics g (imagem);
    g.addTransform (juce::AffineTransform::scale (escala));
    c.paintEntireComponent (g, true);
    return imagem;
}
} // namespace imagens

int main (int argc, char** argv)
{
    // Pictures never depend on the user's files: a fresh HOME.
    char modelo[] = "/tmp/zirvano-imagens-XXXXXX";
    if (mkdtemp (modelo) == nullptr)
        return 2;
    setenv ("HOME", modelo, 1);

    // Before any window exists: an X error must not end the program.
    teste::registrarErrosX();
    teste::telaSemConsultaDeNomes();

    int falhas = 0;
    {
        teste::VigiaDosFilhos vigiaDosFilhos;
        juce::ScopedJuceInitialiser_GUI juce;
        const auto pasta = argc > 1 ? juce::File::getCurrentWorkingDirectory().getChildFile (argv[1])
                                    : juce::File::getSpecialLocation (juce::File::currentExecutableFile)
                                          .getSiblingFile ("imagens");
        const juce::String filtro = argc > 2 ? argv[2] : "";
        pasta.createDirectory();
        const bool temTela = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr;

        for (auto& e : estados())
        {
            if (filtro.isNotEmpty() && ! e.nome.contains (filtro))
                continue;
            if (e.precisaJanela && ! temTela)
            {
                std::printf ("skipped (no display): %s\n", e.nome.toRawUTF8());
                continue;
            }
            const auto imagem = e.desenho();
            const auto arquivo = pasta.getChildFile (e.nome + ".png");
            juce::PNGImageFormat png;
            arquivo.deleteFile();
            juce::FileOutputStream saida (arquivo);
            if (! imagem.isValid() || ! saida.openedOk() || ! png.writeImageToStream (imagem, saida))
            {
                std::printf ("FAILED: %s\n", e.nome.toRawUTF8());
                ++falhas;
                continue;
            }
            std::printf ("%s\n", arquivo.getFullPathName().toRawUTF8());
        }
        std::printf ("%d pictures failed\n", falhas);
    }
    teste::encerrarFilhosPresos();
    juce::File (modelo).deleteRecursively();
    return falhas == 0 ? 0 : 1;
}
