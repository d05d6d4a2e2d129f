// Tap tempo: the period from the taps, and what is written into the pedals.

#include "ApoioBoard.h"
#include "PluginFalso.h"

#include <gtest/gtest.h>

namespace
{
// One tap at the time ms, with the count and period expected right after it.
struct Toque { double ms; int numTaps; float tapMs; };

// A pedal sheet with a tap block, as the catalogue would read it.
PedalInfo fichaComTap (const juce::String& id, bool amp = false)
{
    // With three factors, the subdivision's 0 to 1 value is scaled by 2 and rounded to pick an
    // index, so 0 gives 1.0, 0.5 gives 0.75 and 1 gives 0.5.
    auto info = teste::registro (id, amp);
    info.tap.parametro = "tempo";
    info.tap.divisao = "divisao";
    info.tap.fatores = { 1.0f, 0.75f, 0.5f };
    return info;
}
} // namespace

TEST (Tap, PeriodoDosToques)
{
    struct Serie { const char* nome; std::vector<Toque> toques; };
    // The period is the span of the last four taps at most, divided by its gaps: (1020 - 0) / 2 =
    // 510. A gap above 3000 ms sets the count back to 1 but keeps the old period until the next
    // tap. Times running backwards give a negative period.
    const Serie series[] = {
        { "um toque", { { 1000.0, 1, 0.0f } } },
        { "tres toques", { { 0.0, 1, 0.0f }, { 500.0, 2, 500.0f }, { 1020.0, 3, 510.0f } } },
        { "cinco toques: a media dos quatro ultimos",
          { { 0.0, 1, 0.0f }, { 500.0, 2, 500.0f }, { 1000.0, 3, 500.0f }, { 1500.0, 4, 500.0f },
            { 2100.0, 5, (float) ((2100.0 - 500.0) / 3.0) } } },
        { "3000 ms ainda continua", { { 0.0, 1, 0.0f }, { 3000.0, 2, 3000.0f } } },
        { "3000.5 ms recomeca e guarda o periodo",
          { { 0.0, 1, 0.0f }, { 400.0, 2, 400.0f }, { 3400.5, 1, 400.0f }, { 3700.5, 2, 300.0f } } },
        { "toques fora de ordem", { { 1000.0, 1, 0.0f }, { 600.0, 2, -400.0f } } },
    };

    for (auto& serie : series)
    {
        // A new processor for each series, as the count and the period carry over from tap to tap.
        ZirvanoProcessor p;
        teste::OuvinteContador ouvinte (p);

        int n = 0;
        for (auto& t : serie.toques)
        {
            p.tap (t.ms);
            ++n;
            EXPECT_EQ (p.numTaps, t.numTaps) << serie.nome << ", toque " << n;
            EXPECT_FLOAT_EQ (p.tapMs, t.tapMs) << serie.nome << ", toque " << n;
            EXPECT_EQ (ouvinte.midi, n) << serie.nome; // every tap, even the first
        }
        // Tapping reports through the midi notice alone; a board notice would mean that the chain
        // had changed.
        EXPECT_EQ (ouvinte.board, 0) << serie.nome;
    }
}

TEST (Tap, ToqueSemHoraUsaORelogio)
{
    ZirvanoProcessor p;
    const auto antes = juce::Time::getMillisecondCounterHiRes();
    // A negative time asks for the current clock reading. The readings taken before and after
    // bracket the stored time, which avoids a tolerance.
    p.tap (-1.0);
    const auto depois = juce::Time::getMillisecondCounterHiRes();
    EXPECT_EQ (p.numTaps, 1);
    EXPECT_GE (p.temposTap[0], antes);
    EXPECT_LE (p.temposTap[0], depois);
}

TEST (Tap, TextoEscritoNoPedal)
{
    struct Caso { float tapMs; float divisao; const char* texto; };
    // The text is period x factor with one decimal, held between 1 and 10000 ms: 500 x 0.75 gives
    // 375.0, 12000 is cut to 10000.0 and 0.4 is raised to 1.0.
    const Caso casos[] = {
        { 500.0f, 0.0f, "500.0" },
        { 500.0f, 0.5f, "375.0" },  // factor 0.75
        { 500.0f, 1.0f, "250.0" },  // factor 0.5
        { 500.0f, 0.25f, "500.0" }, // 0.25 x 2 = 0.5 rounds to even: factor 1
        { 500.0f, 0.75f, "250.0" }, // 1.5 rounds to even: factor 0.5
        { 1234.56f, 0.0f, "1234.6" },
        { 12000.0f, 0.0f, "10000.0" },
        { 0.4f, 0.0f, "1.0" },
    };

    for (auto& c : casos)
    {
        ZirvanoProcessor p;
        // The sheet and the slot share the id "eco", which is how the tap settings are found for
        // the slot.
        p.catalogo.pedais.add (fichaComTap ("eco"));
        teste::PluginFalso* plugin = nullptr;
        p.cadeia.push_back (teste::slotFalso ("eco", {}, &plugin));
        auto& tempo = plugin->novoParametro ("tempo");
        auto& divisao = plugin->novoParametro ("divisao");
        divisao.setValueNotifyingHost (c.divisao);

        // Sets the period directly, so that aplicarTap is tested apart from the tap arithmetic.
        p.tapMs = c.tapMs;
        p.aplicarTap();

        ASSERT_EQ (tempo.textos.size(), 1) << c.tapMs << " / " << c.divisao;
        EXPECT_EQ (tempo.textos[0], c.texto) << c.tapMs << " / " << c.divisao;
        EXPECT_FLOAT_EQ (tempo.get(), juce::String (c.texto).getFloatValue());
        // Exactly one gesture is opened and closed around the write, so a host sees one complete
        // edit.
        EXPECT_EQ (tempo.gestosAbertos, 1);
        EXPECT_EQ (tempo.gestosFechados, 1);
        // The subdivision is read to choose the factor and is not written.
        EXPECT_TRUE (divisao.textos.isEmpty());
    }
}

TEST (Tap, QuemEscritoEQuemNao)
{
    ZirvanoProcessor p;
    p.catalogo.pedais.add (fichaComTap ("eco"));
    p.catalogo.amps.add (fichaComTap ("amp", true));

    auto semDivisao = fichaComTap ("delay");
    semDivisao.tap.divisao = {};
    p.catalogo.pedais.add (semDivisao);

    auto semFatores = fichaComTap ("chorus");
    semFatores.tap.fatores.clear();
    p.catalogo.pedais.add (semFatores);

    auto semTap = fichaComTap ("fuzz");
    semTap.tap.parametro = {};
    p.catalogo.pedais.add (semTap);

    // The parameter found by the hash text of its id, as a JUCE-built VST3
    // reports it.
    auto hashado = fichaComTap ("trem");
    hashado.tap.parametro = "velocidade";
    p.catalogo.pedais.add (hashado);

    // Borrowed pointers: the parameters belong to the plug-ins in p.cadeia, so they are valid
    // while those slots stay there.
    std::map<juce::String, teste::ParametroGravador*> tempos;
    auto colocar = [&] (const juce::String& id, const juce::String& idDoParametro, float divisao)
    {
        teste::PluginFalso* plugin = nullptr;
        p.cadeia.push_back (teste::slotFalso (id, {}, &plugin));
        tempos[id] = &plugin->novoParametro (idDoParametro);
        plugin->novoParametro ("divisao").setValueNotifyingHost (divisao);
    };

    colocar ("eco", "tempo", 1.0f);
    colocar ("delay", "tempo", 1.0f);          // no subdivision: factor 1
    colocar ("chorus", "tempo", 1.0f);         // no factors: factor 1
    colocar ("fuzz", "tempo", 1.0f);           // no tap parameter in its sheet
    colocar ("semficha", "tempo", 1.0f);       // not in the catalogue
    // Registered under the hash text while the sheet says "velocidade", so a match by plain id
    // alone would miss it.
    colocar ("trem", textoHashId ("velocidade"), 1.0f);
    colocar ("errado", "outro", 1.0f);
    p.catalogo.pedais.add (fichaComTap ("errado")); // its plug-in has no "tempo"

    teste::PluginFalso* doAmp = nullptr;
    p.vagasAmp[0] = teste::slotFalso ("amp", {}, &doAmp);
    // The amp has a tap sheet and a "tempo" parameter, yet it must stay unwritten: taps reach the
    // board's pedals, not the amp slots.
    auto& tempoDoAmp = doAmp->novoParametro ("tempo");

    p.cadeia.push_back (teste::slotSemPlugin ("eco2"));
    p.catalogo.pedais.add (fichaComTap ("eco2")); // not installed: skipped

    teste::OuvinteContador ouvinte (p);
    p.tap (0.0);
    EXPECT_TRUE (tempos["eco"]->textos.isEmpty()); // one tap writes nothing
    p.tap (400.0);

    // The taps are 400 ms apart and the subdivision at 1.0 picks the factor 0.5, hence 200.0.
    // Pedals without a subdivision or factors get the plain 400.0.
    EXPECT_EQ (tempos["eco"]->textos, juce::StringArray { "200.0" });
    EXPECT_EQ (tempos["delay"]->textos, juce::StringArray { "400.0" });
    EXPECT_EQ (tempos["chorus"]->textos, juce::StringArray { "400.0" });
    EXPECT_TRUE (tempos["fuzz"]->textos.isEmpty());
    EXPECT_TRUE (tempos["semficha"]->textos.isEmpty());
    EXPECT_EQ (tempos["trem"]->textos, juce::StringArray { "200.0" });
    EXPECT_TRUE (tempos["errado"]->textos.isEmpty());
    EXPECT_TRUE (tempoDoAmp.textos.isEmpty());
    EXPECT_EQ (ouvinte.midi, 2);
    EXPECT_EQ (ouvinte.board, 0);

    // A period of zero or less is kept but written nowhere.
    p.tap (400.0);
    // The third tap repeats the time 400, so the mean is (400 - 0) / 2 = 200.
    EXPECT_FLOAT_EQ (p.tapMs, 200.0f);
    p.tapMs = 0.0f;
    p.aplicarTap();
    p.tapMs = -5.0f;
    p.aplicarTap();
    // One text came from the second tap and one from the third; the periods 0 and -5 added none.
    EXPECT_EQ (tempos["delay"]->textos.size(), 2);
}

TEST (Tap, ContagemLongaNaoTransborda)
{
    ZirvanoProcessor p;
    // Two below the largest int, so a count that simply grew by one would overflow on the third
    // tap below.
    p.numTaps = std::numeric_limits<int>::max() - 2;
    p.temposTap = { 0.0, 100.0, 200.0, 300.0 };
    // Times sit in a ring of four, with the latest at (numTaps - 1) % 4. Putting 1000 there makes
    // the tap at 1100 a continuation and not a restart.
    const int indiceAnterior = (p.numTaps - 1) % 4;
    p.temposTap[(size_t) indiceAnterior] = 1000.0;

    p.tap (1100.0);
    EXPECT_GT (p.numTaps, 4);
    EXPECT_TRUE (std::isfinite (p.tapMs));
    p.tap (1200.0);
    p.tap (1300.0);
    p.tap (1400.0);
    // Four taps have replaced all the seeded times, leaving (1400 - 1100) / 3 = 100. A count that
    // lost its place in the ring while passing the limit would mix up the times and miss this
    // value.
    EXPECT_FLOAT_EQ (p.tapMs, 100.0f);
}
