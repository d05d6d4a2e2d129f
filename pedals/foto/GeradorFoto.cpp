// Draws the picture of a fixture or sample pedal at build time, from its
// sheet (name, kind, jack and lamp points) and its sonda.json (colour,
// optional "tamanhoFoto": [w, h]). With --fotografia it makes instead a
// picture that compresses like a photograph, for measuring the catalogue
// with pictures of a real maker's size.
//
//     zirvano_gerar_foto <ficha.json> <sonda.json> <saida.png>
//     zirvano_gerar_foto --fotografia <largura> <altura> <semente> <saida.png>

#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>

namespace
{
juce::Point<float> ponto (const juce::var& v, juce::Point<float> padrao)
{
    if (auto* a = v.getArray(); a != nullptr && a->size() == 2)
        return { (float) (double) a->getReference (0), (float) (double) a->getReference (1) };
    return padrao;
}

void desenharPedal (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour cor, const juce::String& nome,
                    juce::Point<float> lampada)
{
    const auto corpo = r.reduced (r.getWidth() * 0.04f);
    g.setGradientFill (juce::ColourGradient (cor.brighter (0.35f), corpo.getTopLeft(), cor.darker (0.45f),
                                             corpo.getBottomRight(), false));
    g.fillRoundedRectangle (corpo, r.getWidth() * 0.07f);
    g.setColour (cor.darker (0.8f));
    g.drawRoundedRectangle (corpo, r.getWidth() * 0.07f, 2.0f);

    // Two knobs, the name plate and the footswitch.
    const auto raio = r.getWidth() * 0.11f;
    for (auto x : { 0.3f, 0.7f })
    {
        const juce::Point<float> c { r.getWidth() * x, r.getHeight() * 0.2f };
        g.setColour (juce::Colour (0xff202020));
        g.fillEllipse (juce::Rectangle<float> (2 * raio, 2 * raio).withCentre (c));
        g.setColour (juce::Colours::white.withAlpha (0.8f));
        g.drawLine ({ c, c.translated (0, -raio * 0.8f) }, 2.0f);
    }

    g.setColour (cor.contrasting (0.85f));
    g.setFont (juce::Font (r.getWidth() * 0.16f, juce::Font::bold));
    g.drawFittedText (nome, r.withHeight (r.getHeight() * 0.2f).withY (r.getHeight() * 0.42f).reduced (r.getWidth() * 0.08f, 0).toNearestInt(),
                      juce::Justification::centred, 2);

    const auto pe = juce::Rectangle<float> (r.getWidth() * 0.3f, r.getWidth() * 0.3f)
                        .withCentre ({ r.getCentreX(), r.getHeight() * 0.8f });
    g.setColour (juce::Colour (0xffb0b0b0));
    g.fillEllipse (pe);
    g.setColour (juce::Colour (0xff505050));
    g.drawEllipse (pe, 2.0f);

    if (lampada.x >= 0 && lampada.y >= 0)
    {
        g.setColour (juce::Colour (0xff601010));
        g.fillEllipse (juce::Rectangle<float> (r.getWidth() * 0.07f, r.getWidth() * 0.07f)
                           .withCentre ({ r.getWidth() * lampada.x, r.getHeight() * lampada.y }));
    }
}

void desenharAmp (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour cor, const juce::String& nome)
{
    g.setColour (juce::Colour (0xff1c1c1c));
    g.fillRoundedRectangle (r.reduced (2.0f), 8.0f);

    auto painel = r.reduced (10.0f).removeFromTop (r.getHeight() * 0.38f);
    g.setGradientFill (juce::ColourGradient (cor.brighter (0.3f), painel.getTopLeft(), cor.darker (0.3f),
                                             painel.getBottomLeft(), false));
    g.fillRoundedRectangle (painel, 4.0f);

    const auto raio = painel.getHeight() * 0.22f;
    for (int i = 0; i < 5; ++i)
    {
        const juce::Point<float> c { painel.getX() + painel.getWidth() * (0.45f + 0.11f * (float) i), painel.getCentreY() };
        g.setColour (juce::Colour (0xff101010));
        g.fillEllipse (juce::Rectangle<float> (2 * raio, 2 * raio).withCentre (c));
    }
    g.setColour (cor.contrasting (0.85f));
    g.setFont (juce::Font (painel.getHeight() * 0.4f, juce::Font::bold));
    g.drawFittedText (nome, painel.withWidth (painel.getWidth() * 0.38f).reduced (6.0f, 0).toNearestInt(),
                      juce::Justification::centredLeft, 1);

    // Speaker grille.
    auto grade = r.reduced (10.0f).withTrimmedTop (r.getHeight() * 0.42f);
    g.setColour (juce::Colour (0xff3a3630));
    g.fillRoundedRectangle (grade, 4.0f);
    g.setColour (juce::Colour (0xff4a453d));
    for (auto y = grade.getY() + 3.0f; y < grade.getBottom(); y += 5.0f)
        g.drawHorizontalLine ((int) y, grade.getX(), grade.getRight());
}

// Soft shapes under strong grain: like a photograph, it leaves the PNG
// encoder little to squeeze (800 x 1200 comes to about 2.7 MB).
int gerarFotografia (char** argv)
{
    const int largura = juce::jlimit (1, 4000, std::atoi (argv[2]));
    const int altura = juce::jlimit (1, 4000, std::atoi (argv[3]));
    juce::Random aleatorio (std::atoi (argv[4]));
    const auto saida = juce::File (juce::String (juce::CharPointer_UTF8 (argv[5])));

    juce::Image foto (juce::Image::RGB, largura, altura, false);
    {
        juce::Graphics g (foto);
        const auto r = foto.getBounds().toFloat();
        const auto cor = [&] { return juce::Colour ((juce::uint8) aleatorio.nextInt (256), (juce::uint8) aleatorio.nextInt (256),
                                                    (juce::uint8) aleatorio.nextInt (256)); };
        g.setGradientFill (juce::ColourGradient (cor(), r.getTopLeft(), cor(), r.getBottomRight(), false));
        g.fillAll();
        for (int i = 0; i < 12; ++i)
        {
            const auto raio = r.getWidth() * (0.2f + 0.5f * aleatorio.nextFloat());
            const juce::Point<float> c { r.getWidth() * aleatorio.nextFloat(), r.getHeight() * aleatorio.nextFloat() };
            g.setGradientFill (juce::ColourGradient (cor().withAlpha (0.7f), c, cor().withAlpha (0.0f), c.translated (raio, 0), true));
            g.fillEllipse (juce::Rectangle<float> (2 * raio, 2 * raio).withCentre (c));
        }
    }
    {
        juce::Image::BitmapData pixels (foto, juce::Image::BitmapData::readWrite);
        for (int y = 0; y < altura; ++y)
            for (int x = 0; x < largura; ++x)
                for (int c = 0; c < 3; ++c)
                {
                    auto& v = pixels.getPixelPointer (x, y)[c];
                    v = (juce::uint8) juce::jlimit (0, 255, v + aleatorio.nextInt (97) - 48);
                }
    }

    juce::MemoryOutputStream png;
    juce::TemporaryFile temporario (saida);
    return juce::PNGImageFormat().writeImageToStream (foto, png)
        && temporario.getFile().replaceWithData (png.getData(), png.getDataSize())
        && temporario.overwriteTargetFileWithTemporary() ? 0 : 1;
}
} // namespace

int main (int argc, char** argv)
{
    if (argc == 6 && juce::String (argv[1]) == "--fotografia")
    {
        juce::ScopedJuceInitialiser_GUI juce;
        return gerarFotografia (argv);
    }

    if (argc != 4)
    {
        std::cerr << "uso: zirvano_gerar_foto <ficha.json> <sonda.json> <saida.png>\n";
        return 2;
    }

    juce::ScopedJuceInitialiser_GUI juce;

    const auto ficha = juce::JSON::parse (juce::File (juce::String (juce::CharPointer_UTF8 (argv[1]))).loadFileAsString());
    const auto sonda = juce::JSON::parse (juce::File (juce::String (juce::CharPointer_UTF8 (argv[2]))).loadFileAsString());
    const auto saida = juce::File (juce::String (juce::CharPointer_UTF8 (argv[3])));

    const auto amp = ficha["tipo"].toString().trim().equalsIgnoreCase ("amp");
    const auto nome = ficha.hasProperty ("nome") ? ficha["nome"].toString() : juce::String ("?");
    const auto cor = sonda.hasProperty ("cor") ? juce::Colour::fromString (sonda["cor"].toString()) : juce::Colour (0xff4a6a8a);

    int largura = amp ? 320 : 150, altura = amp ? 160 : 225;
    if (auto* t = sonda["tamanhoFoto"].getArray(); t != nullptr && t->size() == 2)
    {
        largura = juce::jlimit (1, 2000, (int) t->getReference (0));
        altura = juce::jlimit (1, 2000, (int) t->getReference (1));
    }

    juce::Image foto (juce::Image::ARGB, largura, altura, true);
    {
        juce::Graphics g (foto);
        const auto r = foto.getBounds().toFloat();
        if (amp)
            desenharAmp (g, r, cor, nome);
        else
            desenharPedal (g, r, cor, nome, ponto (ficha["lampada"], { -1.0f, -1.0f }));
    }

    juce::MemoryOutputStream png;
    if (! juce::PNGImageFormat().writeImageToStream (foto, png))
        return 1;

    // Written whole and then moved, so a build never sees half a picture.
    juce::TemporaryFile temporario (saida);
    if (! temporario.getFile().replaceWithData (png.getData(), png.getDataSize()) || ! temporario.overwriteTargetFileWithTemporary())
        return 1;
    return 0;
}
