// Reading one pedal sheet into a record: keys, conversions, shapes, the
// picture and its average colour.

#include "BundleDeTeste.h"
#include "PedalCatalog.h"

#include <gtest/gtest.h>

#include <limits>

#include <sys/stat.h>

namespace
{
// Reads `ficha` as the sheet of a fresh bundle called "Pedal Teste.vst3".
PedalInfo lida (const juce::String& ficha)
{
    // The bundle always carries the same file name, so a sheet without "nome" would read back as
    // "Pedal Teste"; tests of other keys need not care.
    const auto bundle = teste::criarBundle (teste::pastaNova ("ficha"), "Pedal Teste.vst3", ficha);
    PedalInfo info;
    // EXPECT rather than ASSERT: googletest's ASSERT macros return void and cannot be used in a
    // function that returns a value. After a failed read the caller still gets the record, and the
    // sheet's text is in the message.
    EXPECT_TRUE (lerFicha (bundle, info)) << ficha;
    return info;
}

// Wraps raw JSON members into an object that already has an id. "\"ordem\": 12" becomes { "id":
// "p", "ordem": 12 }; an empty text gives { "id": "p" }, without the comma that would make the
// JSON invalid. Callers quote and escape their own values.
juce::String comId (const juce::String& resto)
{
    return "{ \"id\": \"p\"" + (resto.isEmpty() ? juce::String() : ", " + resto) + " }";
}

// Expected results for numbers too large for the field: conversions stop at the type's limit
// instead of wrapping around.
constexpr int intMax = std::numeric_limits<int>::max();
constexpr int intMin = std::numeric_limits<int>::min();
constexpr float floatMax = std::numeric_limits<float>::max();
} // namespace

TEST (PedalInfo, FichaVaziaDaOsPadroes)
{
    const auto bundle = teste::criarBundle (teste::pastaNova ("padroes"), "Meu Fuzz.vst3", "{}");

    PedalInfo info;
    // The record starts out dirty on purpose: reading must reset it, so that nothing from an
    // earlier pedal survives when the new sheet leaves those keys out.
    info.id = "sobra";
    info.ordem = 7;
    info.tap.fatores.add (2.0f);
    ASSERT_TRUE (lerFicha (bundle, info));

    // A missing id does not make the read fail; it is just left empty, and the caller has to deal
    // with it.
    EXPECT_EQ (info.id, "");
    // Without a "nome" key the name comes from the bundle's file name, minus the extension.
    EXPECT_EQ (info.nome, "Meu Fuzz");
    EXPECT_EQ (info.descricao, "");
    EXPECT_EQ (info.versao, "");
    EXPECT_EQ (info.ordem, 50);
    EXPECT_EQ (info.bundle, bundle);
    EXPECT_FALSE (info.foto.isValid());
    EXPECT_EQ (info.cor, 0xff3a3a3au);
    EXPECT_FALSE (info.amp);
    EXPECT_EQ (info.jack, juce::Point<float> (0.1f, 0.2f));
    EXPECT_EQ (info.lampada, juce::Point<float> (-1.0f, -1.0f));
    EXPECT_FALSE (info.estereo);
    EXPECT_FALSE (info.midi);
    EXPECT_EQ (info.roteamento, 0);
    EXPECT_EQ (info.tap.parametro, "");
    EXPECT_EQ (info.tap.divisao, "");
    EXPECT_TRUE (info.tap.fatores.isEmpty());
    EXPECT_EQ (info.tap.min, 1.0f);
    EXPECT_EQ (info.tap.max, 10000.0f);
}

TEST (PedalInfo, FichaCompleta)
{
    // The raw string leaves \n as two characters, so it is the JSON reader that turns it into a
    // line break. fromUTF8 is needed for the accented letters.
    const auto info = lida (juce::String::fromUTF8 (R"({
        "id": " Delay ",
        "nome": "  Eco Analógico ",
        "descricao": "Um eco\ncom repetições",
        "versao": "1.2.3",
        "ordem": 12,
        "tipo": "pedal",
        "estereo": true,
        "midi": true,
        "roteamento": "divisor",
        "tap": { "parametro": "tempo", "divisao": "sub", "fatores": [ 1, 0.75, 0.5 ], "min": 20, "max": 2000 },
        "jack": [ 0.5, 0.25 ],
        "lampada": [ 0.3, 0.9 ],
        "desconhecida": { "qualquer": [ 1, 2, 3 ] }
    })"));

    // The id is trimmed and lower-cased, " Delay " to "delay", while the name on the next line
    // keeps its outer spaces.
    EXPECT_EQ (info.id, "delay");
    EXPECT_EQ (info.nome, juce::String::fromUTF8 ("  Eco Analógico "));
    EXPECT_EQ (info.descricao, juce::String::fromUTF8 ("Um eco\ncom repetições"));
    EXPECT_EQ (info.versao, "1.2.3");
    EXPECT_EQ (info.ordem, 12);
    EXPECT_FALSE (info.amp);
    EXPECT_TRUE (info.estereo);
    EXPECT_TRUE (info.midi);
    EXPECT_EQ (info.roteamento, 1);
    EXPECT_EQ (info.tap.parametro, "tempo");
    EXPECT_EQ (info.tap.divisao, "sub");
    EXPECT_EQ (info.tap.fatores, juce::Array<float> ({ 1.0f, 0.75f, 0.5f }));
    EXPECT_EQ (info.tap.min, 20.0f);
    EXPECT_EQ (info.tap.max, 2000.0f);
    EXPECT_EQ (info.jack, juce::Point<float> (0.5f, 0.25f));
    EXPECT_EQ (info.lampada, juce::Point<float> (0.3f, 0.9f));
}

TEST (PedalInfo, OrdemViraInteiroSemEstourar)
{
    struct Caso { const char* valor; int ordem; };
    // Fractions are cut towards zero (12.9 gives 12, -12.9 gives -12), in numbers and in texts
    // alike. Values beyond int stop at its limits, even 1e400, which is too large for a double as
    // well. Texts that are not numbers, null, lists and objects give 0.
    const Caso casos[] = {
        { "12", 12 },
        { "\"12\"", 12 },
        { "\" 12 \"", 12 },
        { "12.9", 12 },
        { "-12.9", -12 },
        { "\"12.9\"", 12 },
        { "-7", -7 },
        { "1e30", intMax },
        { "-1e30", intMin },
        { "1e400", intMax },
        { "2147483647", intMax },
        { "2147483648", intMax },
        { "-2147483648", intMin },
        { "3000000000", intMax },
        { "-3000000000", intMin },
        { "\"99999999999999999999\"", intMax },
        { "\"-2147483648\"", intMin },
        { "\"-99999999999999999999\"", intMin },
        { "\"nan\"", 0 },
        { "\"abc\"", 0 },
        { "true", 1 },
        { "false", 0 },
        { "null", 0 },
        { "[ 3 ]", 0 },
        { "{ \"a\": 3 }", 0 },
    };

    for (auto& c : casos)
        EXPECT_EQ (lida (comId (juce::String ("\"ordem\": ") + c.valor)).ordem, c.ordem) << c.valor;

    // A missing key gives the default 50, whereas a null one gave 0 in the table: the default
    // depends on the key being absent, not on its value being unusable.
    EXPECT_EQ (lida (comId ({})).ordem, 50);
}

TEST (PedalInfo, TextosEBooleanosComoOVarConverte)
{
    // "nome" is taken as written; a non-text is converted to text.
    EXPECT_EQ (lida (comId (R"("nome": 12)")).nome, "12");
    // Present but null or empty, the name stays empty; the bundle's file name replaces only a
    // missing key.
    EXPECT_EQ (lida (comId (R"("nome": null)")).nome, "");
    EXPECT_EQ (lida (comId (R"("nome": "")")).nome, "");
    EXPECT_EQ (lida (comId (R"("versao": 2)")).versao, "2");

    struct Caso { const char* valor; bool resultado; };
    // Any number other than zero is true, 0.5 included. A text is true when it reads as a non-zero
    // integer or is "true" or "yes", ignoring case and outer spaces; "sim" is neither, so it is
    // false.
    const Caso casos[] = {
        { "true", true }, { "false", false }, { "1", true }, { "0", false }, { "0.5", true },
        { "\"true\"", true }, { "\" Yes \"", true }, { "\"2\"", true }, { "\"-2147483648\"", true },
        { "\"sim\"", false }, { "\"0\"", false }, { "\"\"", false }, { "null", false },
    };

    for (auto& c : casos)
    {
        const auto info = lida (comId (juce::String ("\"estereo\": ") + c.valor + ", \"midi\": " + c.valor));
        EXPECT_EQ (info.estereo, c.resultado) << c.valor;
        EXPECT_EQ (info.midi, c.resultado) << c.valor;
    }
}

TEST (PedalInfo, TipoAmp)
{
    struct Caso { const char* valor; bool amp; };
    // Outer white space, tabs included, and case are ignored, but the rest must match in full: "a
    // mp" and "amplificador" are not amps.
    const Caso casos[] = {
        { "\"amp\"", true }, { "\"AMP\"", true }, { "\"  Amp \\t\"", true },
        { "\"amplificador\"", false }, { "\"pedal\"", false }, { "\"a mp\"", false },
        { "\"\"", false }, { "1", false }, { "null", false },
    };

    for (auto& c : casos)
        EXPECT_EQ (lida (comId (juce::String ("\"tipo\": ") + c.valor)).amp, c.amp) << c.valor;

    EXPECT_FALSE (lida (comId ({})).amp);
}

TEST (PedalInfo, Roteamento)
{
    // The value is a juce::String here, not a plain pointer as in the other tables, because one
    // case has to be built from UTF-8 bytes.
    struct Caso { juce::String valor; int papel; };
    // Only the unaccented spelling is recognised: "juncao" gives 2, while the same word with its
    // accents falls back to 0 like any unknown text.
    const Caso casos[] = {
        { "\"divisor\"", 1 }, { "\" DIVISOR \"", 1 }, { "\"juncao\"", 2 }, { "\"Juncao\\n\"", 2 },
        { juce::String::fromUTF8 ("\"jun\xc3\xa7\xc3\xa3o\""), 0 }, { "\"normal\"", 0 }, { "\"\"", 0 },
        { "1", 0 }, { "null", 0 },
    };

    for (auto& c : casos)
        EXPECT_EQ (lida (comId ("\"roteamento\": " + c.valor)).roteamento, c.papel) << c.valor;
}

TEST (PedalInfo, JackELampadaSoComDoisElementos)
{
    using P = juce::Point<float>;
    const P jackPadrao (0.1f, 0.2f), lampadaPadrao (-1.0f, -1.0f);

    struct Caso { const char* valor; P jack; P lampada; };
    // With exactly two elements each is converted on its own: true gives 1, null and "nan" give 0,
    // 1e300 stops at the largest float. Nothing confines them to 0 to 1, so [ 1, 2 ] is kept. Any
    // other length or shape gives the whole default point, never half of one.
    const Caso casos[] = {
        { "[ 0.5, 0.75 ]", { 0.5f, 0.75f }, { 0.5f, 0.75f } },
        { "[ 1, 2 ]", { 1.0f, 2.0f }, { 1.0f, 2.0f } },
        { "[ \"0.25\", \"0.5\" ]", { 0.25f, 0.5f }, { 0.25f, 0.5f } },
        { "[ true, null ]", { 1.0f, 0.0f }, { 1.0f, 0.0f } },
        { "[ \"nan\", 1e300 ]", { 0.0f, floatMax }, { 0.0f, floatMax } },
        { "[ 0.5 ]", jackPadrao, lampadaPadrao },
        { "[ 0.5, 0.5, 0.5 ]", jackPadrao, lampadaPadrao },
        { "[]", jackPadrao, lampadaPadrao },
        { "\"0.5, 0.5\"", jackPadrao, lampadaPadrao },
        { "{ \"x\": 0.5, \"y\": 0.5 }", jackPadrao, lampadaPadrao },
        { "0.5", jackPadrao, lampadaPadrao },
        { "null", jackPadrao, lampadaPadrao },
    };

    for (auto& c : casos)
    {
        // Both keys get the same value in one sheet, so the cases differ only in which default
        // each point falls back to.
        const auto info = lida (comId (juce::String ("\"jack\": ") + c.valor + ", \"lampada\": " + c.valor));
        EXPECT_EQ (info.jack, c.jack) << c.valor;
        EXPECT_EQ (info.lampada, c.lampada) << c.valor;
    }
}

TEST (PedalInfo, TapSoComoObjeto)
{
    // Anything but an object counts as no tap at all, even a text or list holding what could be a
    // parameter name.
    for (auto valor : { "\"tempo\"", "[ \"tempo\" ]", "12", "null", "true" })
    {
        const auto info = lida (comId (juce::String ("\"tap\": ") + valor));
        EXPECT_EQ (info.tap.parametro, "") << valor;
        EXPECT_EQ (info.tap.divisao, "") << valor;
        EXPECT_TRUE (info.tap.fatores.isEmpty()) << valor;
        EXPECT_EQ (info.tap.min, 1.0f) << valor;
        EXPECT_EQ (info.tap.max, 10000.0f) << valor;
    }

    // Inside the object every key is optional and converted like the others.
    const auto parcial = lida (comId (R"("tap": { "parametro": "t", "max": "500" })"));
    EXPECT_EQ (parcial.tap.parametro, "t");
    EXPECT_EQ (parcial.tap.divisao, "");
    EXPECT_EQ (parcial.tap.min, 1.0f);
    EXPECT_EQ (parcial.tap.max, 500.0f);

    const auto extremos = lida (comId (R"("tap": { "min": -1e300, "max": 1e300 })"));
    EXPECT_EQ (extremos.tap.min, -floatMax);
    EXPECT_EQ (extremos.tap.max, floatMax);
}

TEST (PedalInfo, FatoresDeQualquerTipo)
{
    struct Caso { const char* valor; juce::Array<float> fatores; };
    // A list gives one factor per element, in order; unusable elements become 0 instead of being
    // dropped, so positions hold. 3000000000 comes through as 3.0e9, not cut to int's range.
    // Anything but a list gives no factors.
    const Caso casos[] = {
        { "[ 1, 0.5, 0.25 ]", { 1.0f, 0.5f, 0.25f } },
        { "[ \"0.75\", true, false, null, \"abc\" ]", { 0.75f, 1.0f, 0.0f, 0.0f, 0.0f } },
        { "[ [ 2 ], { \"a\": 2 } ]", { 0.0f, 0.0f } },
        { "[ 3000000000, 1e300, -1e300, \"nan\" ]", { 3.0e9f, floatMax, -floatMax, 0.0f } },
        { "[]", {} },
        { "\"1, 2\"", {} },
        { "2", {} },
        { "{ \"0\": 1 }", {} },
    };

    for (auto& c : casos)
        EXPECT_EQ (lida (comId (juce::String ("\"tap\": { \"fatores\": ") + c.valor + " }")).tap.fatores, c.fatores) << c.valor;
}

TEST (PedalInfo, FichaQueNaoSeLe)
{
    const auto pasta = teste::pastaNova ("fichaQueNaoSeLe");
    PedalInfo info;

    // No sheet at all.
    const auto semFicha = pasta.getChildFile ("Sem.vst3");
    semFicha.getChildFile ("Contents").createDirectory();
    EXPECT_FALSE (lerFicha (semFicha, info));
    // The bundle is recorded even when the read fails.
    EXPECT_EQ (info.bundle, semFicha);

    // A named pipe must not block the scan: it is not a regular file.
    const auto fifo = teste::criarBundle (pasta, "Fifo.vst3", "{}");
    const auto arquivoFicha = pastaDaFicha (fifo).getChildFile ("ficha.json");
    arquivoFicha.deleteFile();
    // ASSERT, because without the pipe there would be no sheet at all and the next check would
    // pass for the wrong reason. Opening a pipe for reading normally waits for a writer, which
    // would hang the test.
    ASSERT_EQ (mkfifo (arquivoFicha.getFullPathName().toRawUTF8(), 0600), 0);
    EXPECT_FALSE (lerFicha (fifo, info));

    PedalCatalog catalogo;
    // The scan must come before the bundles below are made: so far the folder holds just the two
    // unreadable ones, while "Mediana.vst3" has a good sheet and would be listed.
    catalogo.procurarNasPastas ({ pasta });
    EXPECT_TRUE (catalogo.pedais.isEmpty());

    // A sheet far larger than any real one is not read.
    const auto grande = teste::criarBundle (pasta, "Grande.vst3",
                                            comId ("\"descricao\": \"" + juce::String::repeatedString ("x", 5 * 1024 * 1024) + "\""));
    EXPECT_FALSE (lerFicha (grande, info));

    // The counterpart to the 5 MB sheet: 100 KB is still read, and in full, so the size limit lies
    // somewhere between the two.
    const auto mediana = teste::criarBundle (pasta, "Mediana.vst3",
                                             comId ("\"descricao\": \"" + juce::String::repeatedString ("x", 100 * 1024) + "\""));
    EXPECT_TRUE (lerFicha (mediana, info));
    EXPECT_EQ (info.descricao.length(), 100 * 1024);
}

TEST (PedalInfo, NumerosLongosNaoBarramTextosNemFracoes)
{
    // Long digit runs are refused only where the JSON reader would pile
    // them into an integer: not in texts, fractions or exponents.
    const auto info = lida (comId (R"("descricao": "123456789012345678901234567890",
                                      "tap": { "fatores": [ 0.123456789012345678901234567890, 1e-000000000000000000001 ] },
                                      "ordem": 1.999999999999999999999999)"));
    EXPECT_EQ (info.descricao, "123456789012345678901234567890");
    ASSERT_EQ (info.tap.fatores.size(), 2);
    EXPECT_FLOAT_EQ (info.tap.fatores[0], 0.12345679f);
    // The exponent is 1 with leading zeros, so the value is 1e-1; its digit count must not get it
    // refused.
    EXPECT_FLOAT_EQ (info.tap.fatores[1], 0.1f);
    EXPECT_EQ (info.ordem, 2); // the double reader rounds the text to 2.0

    // Brackets inside texts do not count as nesting.
    const auto colchetes = lida (comId ("\"nome\": \"" + juce::String::repeatedString ("[{", 1000) + "\""));
    // 1000 copies of two characters. Counted as nesting, they would be 2000 levels opened and
    // never closed.
    EXPECT_EQ (colchetes.nome.length(), 2000);
}
