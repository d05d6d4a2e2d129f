// The processor's shell: parameters, buses, preparation and its locks.

#include "Ambiente.h"
#include "HostVst3Cru.h"
#include "ZirvanoProcessor.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>

namespace
{
using Layout = juce::AudioProcessor::BusesLayout;

// Builds a layout with exactly one bus each way. A disabled set still counts as a bus here, which
// is not the same as having no input bus, the case LayoutsDeBarramento builds by hand.
Layout layout (juce::AudioChannelSet in, juce::AudioChannelSet out)
{
    Layout l;
    l.inputBuses.add (in);
    l.outputBuses.add (out);
    return l;
}
} // namespace

TEST (ProcessadorShell, ParametrosComoTabelados)
{
    ZirvanoProcessor p;
    auto& params = p.getParameters();
    // The parameters are looked up by position below: 0 and 1 are the gains, 2 the bypass, 3 the
    // input choice. A reordered list fails this test even if each parameter is unchanged.
    ASSERT_EQ (params.size(), 4);

    struct Caso { const char* id; const char* nome; float min, max, intervalo, padrao; const char* rotulo; };
    const Caso ganhos[] = { { "entrada", "Entrada", -24.0f, 24.0f, 0.1f, 0.0f, "dB" },
                            { "saida", "Saida", -36.0f, 12.0f, 0.1f, 0.0f, "dB" } };
    for (int i = 0; i < 2; ++i)
    {
        auto* f = dynamic_cast<juce::AudioParameterFloat*> (params[i]);
        ASSERT_NE (f, nullptr) << ganhos[i].id;
        EXPECT_EQ (f->getParameterID(), ganhos[i].id);
        EXPECT_EQ (f->getName (100), ganhos[i].nome);
        EXPECT_EQ (f->getVersionHint(), 1);
        EXPECT_FLOAT_EQ (f->range.start, ganhos[i].min);
        EXPECT_FLOAT_EQ (f->range.end, ganhos[i].max);
        EXPECT_FLOAT_EQ (f->range.interval, ganhos[i].intervalo);
        // A skew of 1 keeps the host's 0 to 1 scale linear in dB: 0.5 is 0 dB on "entrada" (-24 to
        // 24) and -12 dB on "saida" (-36 to 12).
        EXPECT_FLOAT_EQ (f->range.skew, 1.0f);
        EXPECT_FLOAT_EQ (f->get(), ganhos[i].padrao);
        EXPECT_EQ (f->getLabel(), ganhos[i].rotulo);
    }

    auto* b = dynamic_cast<juce::AudioParameterBool*> (params[2]);
    ASSERT_NE (b, nullptr);
    EXPECT_EQ (b->getParameterID(), "bypass");
    EXPECT_EQ (b->getName (100), "Bypass");
    EXPECT_FALSE (b->get());
    EXPECT_EQ (b->getVersionHint(), 1);
    // Compares pointers: the bypass handed to the host must be the listed parameter itself, not a
    // second one with the same name.
    EXPECT_EQ (p.getBypassParameter(), b);

    auto* c = dynamic_cast<juce::AudioParameterChoice*> (params[3]);
    ASSERT_NE (c, nullptr);
    EXPECT_EQ (c->getParameterID(), "entrada_canais");
    EXPECT_EQ (c->getName (100), "Canais da entrada");
    EXPECT_EQ (c->getVersionHint(), 1);
    // The last name has a non-ASCII letter, written as its two UTF-8 bytes, so it goes through
    // fromUTF8; the plain juce::String constructor is meant for ASCII literals.
    const juce::StringArray escolhas { juce::String ("Mono (entradas 1 + 2)"), juce::String ("Mono (entrada 1)"),
                                      juce::String ("Mono (entrada 2)"), juce::String::fromUTF8 ("Est\xc3\xa9reo") };
    EXPECT_EQ (c->choices, escolhas);
    EXPECT_EQ (c->getIndex(), 0);

    EXPECT_EQ (p.parametros.state.getType().toString(), "PARAMS");
}

TEST (ProcessadorShell, RespostasAoHost)
{
    ZirvanoProcessor p;
    EXPECT_EQ (p.getName(), "Zirvano");
    EXPECT_DOUBLE_EQ (p.getTailLengthSeconds(), 10.0);
    EXPECT_TRUE (p.acceptsMidi());
    EXPECT_FALSE (p.producesMidi());
    EXPECT_FALSE (p.isMidiEffect());
    EXPECT_TRUE (p.hasEditor());
    // No presets in this HOME: one program without a name, and none current
    // (the programs are the presets: ProgramasTest.cpp).
    EXPECT_EQ (p.getNumPrograms(), 1);
    EXPECT_EQ (p.getCurrentProgram(), -1);
    EXPECT_TRUE (p.getProgramName (0).isEmpty());

    // Asserted because getBus gives null for a bus that does not exist, and the lines below
    // dereference it.
    ASSERT_EQ (p.getBusCount (true), 1);
    ASSERT_EQ (p.getBusCount (false), 1);
    EXPECT_EQ (p.getBus (true, 0)->getName(), "Entrada");
    EXPECT_EQ (p.getBus (false, 0)->getName(), "Saida");
    EXPECT_EQ (p.getBus (true, 0)->getCurrentLayout(), juce::AudioChannelSet::stereo());
    EXPECT_EQ (p.getBus (false, 0)->getCurrentLayout(), juce::AudioChannelSet::stereo());
    // No prepareToPlay has run yet: 48000 and 512 are what the fields start with, and preparado is
    // still false.
    EXPECT_DOUBLE_EQ (p.sampleRate, 48000.0);
    EXPECT_EQ (p.blockSize, 512);
    EXPECT_FALSE (p.preparado);
}

TEST (ProcessadorShell, LayoutsDeBarramento)
{
    ZirvanoProcessor p;
    using S = juce::AudioChannelSet;
    // With no host application set, each pairing of mono and stereo is accepted. One unsupported
    // side is enough to refuse the pair, even when the other is stereo.
    struct Caso { Layout l; bool aceito; } casos[] = {
        { layout (S::stereo(), S::stereo()), true },
        { layout (S::mono(), S::stereo()), true },
        { layout (S::stereo(), S::mono()), true },
        { layout (S::mono(), S::mono()), true },
        { layout (S::disabled(), S::stereo()), false },
        { layout (S::stereo(), S::create5point1()), false },
        { layout (S::quadraphonic(), S::stereo()), false },
    };
    for (auto& c : casos)
        EXPECT_EQ (p.isBusesLayoutSupported (c.l), c.aceito)
            << c.l.getMainInputChannelSet().getDescription() << " -> "
            << c.l.getMainOutputChannelSet().getDescription();

    Layout semEntrada;
    semEntrada.outputBuses.add (S::stereo());
    EXPECT_FALSE (p.isBusesLayoutSupported (semEntrada));
}

// Ardour feeds the buses as declared (stereo each way), whatever layout it
// agreed on: there, and only there, mono is refused. Other hosts keep it.
TEST (ProcessadorShell, LayoutsNumHostQueIgnoraONegociado)
{
    using S = juce::AudioChannelSet;
    // The two spellings of Ardour show that the case of the first letter does not matter.
    struct Caso { const char* host; bool fixo; } hosts[] = { { "Ardour", true }, { "ardour", true }, { "Outro Host", false } };
    for (auto& h : hosts)
    {
        SCOPED_TRACE (h.host);
        // A new processor for each host, so that the answer for one cannot carry over to the next;
        // before it is told its host, the layout is not fixed.
        ZirvanoProcessor p;
        EXPECT_FALSE (p.hostComLayoutFixo());
        teste::ContextoHost contexto (h.host);
        p.setIHostApplication (static_cast<Steinberg::Vst::IHostApplication*> (&contexto));
        EXPECT_EQ (p.hostComLayoutFixo(), h.fixo);

        EXPECT_TRUE (p.isBusesLayoutSupported (layout (S::stereo(), S::stereo())));
        for (auto& l : { layout (S::mono(), S::stereo()), layout (S::stereo(), S::mono()), layout (S::mono(), S::mono()) })
            EXPECT_EQ (p.isBusesLayoutSupported (l), ! h.fixo)
                << l.getMainInputChannelSet().getDescription() << " -> " << l.getMainOutputChannelSet().getDescription();
    }

    // Nothing that is not a host changes it.
    ZirvanoProcessor p;
    p.setIHostApplication (nullptr);
    EXPECT_FALSE (p.hostComLayoutFixo());
}

TEST (ProcessadorShell, PreparoComBlocoMinimoESemRealocar)
{
    ZirvanoProcessor p;
    // A block of 8 is raised to the minimum of 16, and the work buffer is sized from the raised
    // value, not from what the host asked.
    p.prepareToPlay (44100.0, 8);
    EXPECT_TRUE (p.preparado);
    EXPECT_EQ (p.blockSize, 16);
    EXPECT_EQ (p.bufA.getNumSamples(), 16);
    EXPECT_EQ (p.bufB.getNumChannels(), 2);

    p.prepareToPlay (48000.0, 256);
    // Taken after the first call at 256, since growing from 16 samples may move the buffers. The
    // repeat with the same rate and size must then leave all three where they are.
    const float* antes[] = { p.bufA.getReadPointer (0), p.bufAmpR.getReadPointer (0), p.bufB.getReadPointer (0) };
    p.prepareToPlay (48000.0, 256);
    EXPECT_EQ (p.bufA.getReadPointer (0), antes[0]);
    EXPECT_EQ (p.bufAmpR.getReadPointer (0), antes[1]);
    EXPECT_EQ (p.bufB.getReadPointer (0), antes[2]);

    p.releaseResources();
    EXPECT_FALSE (p.preparado);
}

TEST (ProcessadorShell, GanhosComecamNoValorDosParametros)
{
    ZirvanoProcessor p;
    auto* entrada = p.parametros.getParameter ("entrada");
    auto* saida = p.parametros.getParameter ("saida");
    // setValueNotifyingHost takes the normalised value, hence the conversion: 6 dB in -24 to 24 is
    // 30/48 = 0.625, and -12 dB in -36 to 12 is 24/48 = 0.5.
    entrada->setValueNotifyingHost (entrada->convertTo0to1 (6.0f));
    saida->setValueNotifyingHost (saida->convertTo0to1 (-12.0f));

    p.prepareToPlay (48000.0, 512);
    // The gains must already be at their targets after preparing; a ramp still under way would
    // make the first block fade from another level.
    EXPECT_FALSE (p.ganhoEntrada.isSmoothing());
    // Decibels become a factor by 10^(dB/20): 6 dB gives 10^0.3, about 1.995, and -12 dB gives
    // 10^-0.6, about 0.251.
    EXPECT_NEAR (p.ganhoEntrada.getCurrentValue(), std::pow (10.0f, 0.3f), 1e-5);
    EXPECT_NEAR (p.ganhoSaida.getCurrentValue(), std::pow (10.0f, -0.6f), 1e-5);

    EXPECT_FLOAT_EQ (ZirvanoProcessor::linear (0.0f), 1.0f);
    // -100 dB is the floor, where the factor is exactly zero; -99 dB still gives a tiny positive
    // one. Neither gain parameter gets that low: "saida" stops at -36.
    EXPECT_FLOAT_EQ (ZirvanoProcessor::linear (-100.0f), 0.0f);
    EXPECT_GT (ZirvanoProcessor::linear (-99.0f), 0.0f);
}

TEST (ProcessadorShell, TimerDeMidiSoNoApp)
{
    {
        ZirvanoProcessor p;
        EXPECT_EQ (p.ligaMidiDoApp, nullptr);
        EXPECT_TRUE (p.despachante.isTimerRunning());
    }

    // The AudioProcessor constructor picks up this type, so it must be set before `app` is made.
    // It is put back right after, ahead of the assertion, so that an early return cannot leave
    // later processors marked as standalone.
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Standalone);
    ZirvanoProcessor app;
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
    ASSERT_NE (app.ligaMidiDoApp, nullptr);
    EXPECT_TRUE (app.ligaMidiDoApp->isTimerRunning());
    EXPECT_EQ (app.ligaMidiDoApp->getTimerInterval(), 1000);
}

TEST (ProcessadorShell, PrimeiraAtualizacaoMarcaARestauracao)
{
    ZirvanoProcessor p;
    // Still false when the constructor returns; the flag turns true later, during the wait below.
    EXPECT_FALSE (p.primeiraRestauracaoFeita);
    EXPECT_TRUE (teste::esperarAte ([&] { return p.primeiraRestauracaoFeita; }));
}

// The host may prepare from its own thread while the message thread is busy
// with the board: neither may block the other.
TEST (ProcessadorShell, PreparoForaDaThreadDeMensagens)
{
    ZirvanoProcessor p;
    // Atomic because the host thread writes it while this thread polls it.
    std::atomic<bool> pronto { false };
    std::thread host ([&] {
        p.prepareToPlay (48000.0, 128);
        p.releaseResources();
        p.prepareToPlay (48000.0, 64);
        pronto = true;
    });

    // Meanwhile the message thread keeps taking the board lock, as edits do.
    const bool terminou = teste::esperarAte ([&] {
        // Held just while the condition is evaluated and taken again at each poll, so the two
        // threads get repeated chances to collide.
        const juce::ScopedLock sl (p.travaBoard);
        return pronto.load();
    }, 60000);

    if (! terminou)
    {
        // Leave the loop running so the host thread can finish, then fail.
        teste::esperarAte ([&] { return pronto.load(); }, 60000);
    }
    // Joined before the assertion, which returns on failure: destroying a std::thread that is
    // still joinable ends the whole program. The join also makes the fields below safe to read
    // without a lock, as the other thread has finished writing.
    host.join();
    ASSERT_TRUE (terminou);
    // The last of the two prepares counts: 64, not 128.
    EXPECT_EQ (p.blockSize, 64);
    EXPECT_TRUE (p.preparado);
}
