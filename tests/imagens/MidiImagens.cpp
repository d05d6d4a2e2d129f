// The MIDI panel, the learn banner, the tap button, the full-screen button
// and the stand-alone app's input warning, as a player sees them.

#include "Imagens.h"

#include "AvisoEntrada.h"
#include "BotaoTap.h"
#include "BotaoTelaCheia.h"
#include "VisualPedalBoard.h"
#include "ZirvanoEditor.h"

namespace
{
// Needed for literals with characters outside ASCII, which the plain juce::String constructor does
// not accept.
juce::String u (const char* t) { return juce::String::fromUTF8 (t); }

// A processor with the fixture pedals, a few of them on the board.
std::unique_ptr<ZirvanoProcessor> processador (bool app = false)
{
    // The processor's base constructor reads this type, so it has to be set before make_unique.
    if (app)
        juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Standalone);
    auto p = std::make_unique<ZirvanoProcessor>();
    // Put back at once, or processors created by later pictures could be taken for the stand-alone
    // app too.
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
    p->catalogo.procurarNasPastas ({ juce::File (ZIRVANO_PEDAIS_DIR).getChildFile ("bons") });
    p->prepareToPlay (48000.0, 512);
    p->colocarNoBoard ("mono", 0);
    p->colocarNoBoard ("tap", 1);
    p->escolherAmp (0, "amp-a");
    return p;
}

// Writes a preset file holding just an empty root element, which is enough to give the preset a
// name but no board. The folder is created first because writing the file does not create it.
void preset (ZirvanoProcessor& p, const juce::String& nome)
{
    auto arquivo = p.pastaPresets().getChildFile (nome + ".zirvano");
    arquivo.getParentDirectory().createDirectory();
    juce::XmlElement ("Zirvano").writeTo (arquivo);
}

// A row of components on the editor's background, with its look-and-feel.
struct Fileira : juce::Component
{
    // Unlike Vitrine, this does not delete its children: the pictures own them and declare them
    // after the row, so they are destroyed first and detach themselves.
    Fileira() { setLookAndFeel (&visual); }
    ~Fileira() override { setLookAndFeel (nullptr); }
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xff262523)); }
    VisualPedalBoard visual;
};
} // namespace

ZIRVANO_IMAGEM (MidiPainelComLigacoes)
{
    auto p = processador();
    preset (*p, "Ensaio");
    preset (*p, "Show de sexta");
    // Filled directly, without any MIDI arriving. The targets match what was set up above: pedal
    // "tap" and amplifier 0 come from processador, and "Show de sexta" has a preset file.
    auto& ms = p->mapaMidi.mapeamentos;
    ms.push_back ({ "preset:prox", { 1, 1, 64 }, false });
    ms.push_back ({ "preset:ant", { 1, 1, 65 }, false });
    ms.push_back ({ "tap", { 2, 1, 48 }, false });
    ms.push_back ({ "bypass", { 1, 2, 80 }, true });
    ms.push_back ({ "amp:0", { 1, 1, 81 }, false });
    ms.push_back ({ "pedal:tap", { 3, 1, 4 }, false });
    ms.push_back ({ u ("preset:=Show de sexta"), { 3, 10, 1 }, false });
    p->ultimoMidi = u ("CC 64 · canal 1  =  127");

    ZirvanoEditor e (*p);
    e.abrirMidi();
    // Learning starts with the panel already open, for a pedal that has no mapping in the list
    // above.
    p->aprenderMidi ("pedal:mono");
    return imagens::retrato (e);
}

ZIRVANO_IMAGEM (MidiAvisoDeAprendizado)
{
    auto p = processador();
    ZirvanoEditor e (*p);
    // The panel is not opened here, so the picture shows the editor itself while learning is
    // pending.
    p->aprenderMidi ("pedal:tap");
    return imagens::retrato (e);
}

ZIRVANO_IMAGEM (TapBotoes)
{
    // Dark, before a tempo; lit at 120 BPM; learning "tap".
    Fileira f;
    f.setSize (3 * 100 + 16, 52);
    // Declared before the buttons, which refer to these processors and so must be destroyed before
    // them.
    std::vector<std::unique_ptr<ZirvanoProcessor>> ps;
    std::vector<std::unique_ptr<BotaoTap>> botoes;
    for (int i = 0; i < 3; ++i)
    {
        // Tempo and learning belong to the processor, so three different states side by side need
        // three processors.
        ps.push_back (std::make_unique<ZirvanoProcessor>());
        botoes.push_back (std::make_unique<BotaoTap> (*ps.back()));
        f.addAndMakeVisible (*botoes.back());
        botoes.back()->setBounds (16 + 100 * i, 8, 84, 36);
    }
    // A beat of 500 ms is 60000 / 500 = 120 BPM; the 375 ms below is 160 BPM.
    ps[1]->tapMs = 500.0f;
    botoes[1]->aceso = true;
    ps[2]->tapMs = 375.0f;
    ps[2]->aprenderMidi ("tap");
    return imagens::retrato (f, 3.0f);
}

ZIRVANO_IMAGEM (TelaCheiaBotoes)
{
    Fileira f;
    f.setSize (2 * 50 + 14, 48);
    BotaoTelaCheia entrar ("tela cheia"), sair ("tela cheia");
    // Both buttons have the same name and differ just in this toggle state, set without notifying
    // anyone so that no listener reacts.
    sair.setToggleState (true, juce::dontSendNotification);
    for (auto* b : { &entrar, &sair })
        f.addAndMakeVisible (*b);
    entrar.setBounds (14, 8, 36, 32);
    sair.setBounds (64, 8, 36, 32);
    return imagens::retrato (f, 4.0f);
}

ZIRVANO_IMAGEM (EntradaAvisos)
{
    // The three things the check reports, one banner each.
    Fileira f;
    f.setSize (940, 3 * 60 + 12);
    AvisoEntrada semDispositivo, semCanal, muda;
    EstadoAudioApp e1;
    // Apart from the input names, e1 keeps the defaults of EstadoAudioApp, so changing those
    // defaults can change the first banner.
    e1.entradas = { "USB Audio CODEC", "HDA Intel PCH" };
    EstadoAudioApp e2 { true, "Scarlett 2i2 USB", false, false, { "Analogue 1", "Analogue 2" } };
    EstadoAudioApp e3 { true, "Scarlett 2i2 USB", true, true, {} };
    int y = 12;
    for (auto [aviso, estado] : { std::pair { &semDispositivo, e1 }, { &semCanal, e2 }, { &muda, e3 } })
    {
        f.addAndMakeVisible (*aviso);
        aviso->setBounds (20, y, 900, 48);
        // The banner's content comes from decidirEntrada, so the picture follows the app's real
        // decision instead of a text written here.
        aviso->aplicar (decidirEntrada (estado));
        y += 60;
    }
    return imagens::retrato (f, 1.5f);
}

ZIRVANO_IMAGEM (EntradaAvisoNoApp)
{
    auto p = processador (true);
    ZirvanoEditor e (*p);
    EstadoAudioApp estado { true, "Scarlett 2i2 USB", true, true, {} };
    // The state is handed straight to the editor's banner, so the picture does not depend on the
    // machine's audio devices.
    e.avisoEntrada.aplicar (decidirEntrada (estado));
    return imagens::retrato (e);
}
