// The framework's base-64 text of plug-in state blobs: our reader against
// the framework's writer, and texts that must not be trusted.

#include "leitura/EstadoBase64.h"

#include <gtest/gtest.h>

namespace
{
juce::MemoryBlock blocoDe (const std::vector<int>& valores)
{
    juce::MemoryBlock b;
    for (auto v : valores)
    {
        const auto c = (juce::uint8) v;
        b.append (&c, 1);
    }
    return b;
}
} // namespace

TEST (EstadoBase64, IdaEVoltaComOEscritorDoFramework)
{
    std::vector<std::vector<int>> casos = {
        {},
        { 0 },
        { 255 },
        { 1, 2 },
        { 0x41, 0x42, 0x43 },
        { 0, 255, 0, 255, 128 },
    };

    // Every byte value, and a length of each remainder modulo 3.
    for (int n : { 254, 255, 256, 257 })
    {
        std::vector<int> todos;
        for (int i = 0; i < n; ++i)
            todos.push_back ((i * 37 + 11) & 0xff);
        casos.push_back (todos);
    }

    for (auto& c : casos)
    {
        const auto bloco = blocoDe (c);
        const auto texto = estadoParaTexto (bloco);
        EXPECT_EQ (texto, bloco.toBase64Encoding());
        EXPECT_TRUE (texto.startsWith (juce::String ((int) bloco.getSize()) + "."));

        EXPECT_EQ (estadoDoTexto (texto), bloco) << texto;

        juce::MemoryBlock doFramework;
        ASSERT_TRUE (doFramework.fromBase64Encoding (texto));
        EXPECT_EQ (doFramework, bloco);
    }
}

TEST (EstadoBase64, VetoresConhecidos)
{
    // Bits from the least significant end of the first byte, six at a time,
    // into ".ABC...Zabc...z0...9+"; the last group filled with zero bits.
    struct Caso { std::vector<int> bytes; const char* texto; };
    const Caso casos[] = {
        { {}, "0." },
        { { 0 }, "1..." },
        { { 1 }, "1.A." },
        { { 0x3f }, "1.+." },
        { { 0xff }, "1.+C" },
        { { 0x41, 0x42, 0x43 }, "3.AIzP" },
    };

    for (auto& c : casos)
    {
        const auto bloco = blocoDe (c.bytes);
        EXPECT_EQ (estadoParaTexto (bloco), c.texto);
        EXPECT_EQ (estadoDoTexto (c.texto), bloco) << c.texto;
    }
}

TEST (EstadoBase64, TextosMalformadosDaoBlocoVazio)
{
    const char* casos[] = {
        "",
        "12",              // no dot
        "-1.A",            // a sign before the count
        "+1.AA",
        "99999999999.",    // a count no payload can hold
        "99999999999999999999999999.AAAA",
        "3.AA",            // two characters hold one byte
        "abc.AAA",
        " 1.AA",
        "1 .AA",
        ".AAAA",           // no count at all
        "2.AA*A",          // a character outside the alphabet
        "2.AA A",
        "1.A\xc3\xa9",
    };

    for (auto* c : casos)
        EXPECT_EQ (estadoDoTexto (juce::String::fromUTF8 (c)).getSize(), 0u) << c;
}

TEST (EstadoBase64, ContagemMenorQueOsCaracteres)
{
    // A count below what the characters hold takes the leading bytes only,
    // and leading zeros in the count are still digits.
    EXPECT_EQ (estadoDoTexto ("1.AIzP"), blocoDe ({ 0x41 }));
    EXPECT_EQ (estadoDoTexto ("003.AIzP"), blocoDe ({ 0x41, 0x42, 0x43 }));
    EXPECT_EQ (estadoDoTexto ("0.AIzP").getSize(), 0u);
}
