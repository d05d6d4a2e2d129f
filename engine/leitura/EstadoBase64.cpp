/*
 * Writes a memory block as text and reads it back. Writing is left to the framework. Reading finds
 * the dot, checks every character after it, bounds the declared count by what those characters can
 * hold, and only then allocates and unpacks the bits.
 */
#include "EstadoBase64.h"

#include <cstring>

namespace
{
// The 6-bit value of an alphabet character, or -1.
int valorDoCaractere (unsigned char c) noexcept
{
    if (c == '.') return 0;
    if (c >= 'A' && c <= 'Z') return 1 + (c - 'A');
    if (c >= 'a' && c <= 'z') return 27 + (c - 'a');
    if (c >= '0' && c <= '9') return 53 + (c - '0');
    if (c == '+') return 63;
    return -1;
}
} // namespace

juce::String estadoParaTexto (const juce::MemoryBlock& bloco)
{
    return bloco.toBase64Encoding();
}

juce::MemoryBlock estadoDoTexto (const juce::String& texto)
{
    const char* const inicio = texto.toRawUTF8();
    const char* const ponto = std::strchr (inicio, '.');
    if (ponto == nullptr || ponto == inicio)
        return {};

    const auto* const dados = reinterpret_cast<const unsigned char*> (ponto + 1);
    const size_t numCaracteres = std::strlen (ponto + 1);

    for (size_t i = 0; i < numCaracteres; ++i)
        if (valorDoCaractere (dados[i]) < 0)
            return {};

    // The encoder writes ceil(8n / 6) characters for n bytes, so the
    // characters present can hold at most floor(6c / 8) bytes.
    const juce::uint64 capacidade = (juce::uint64) numCaracteres * 6 / 8;

    juce::uint64 tamanho = 0;
    for (const char* d = inicio; d != ponto; ++d)
    {
        if (*d < '0' || *d > '9')
            return {};

        tamanho = tamanho * 10 + (juce::uint64) (*d - '0');
        // Tested at each digit, so a very long count is refused early instead of growing until it
        // wraps. Four characters hold 3 bytes, so a count of 4 fails.
        if (tamanho > capacidade)
            return {};
    }

    juce::MemoryBlock bloco ((size_t) tamanho, true);
    auto* saida = static_cast<juce::uint8*> (bloco.getData());

    juce::uint32 acumulado = 0;
    int bits = 0;
    size_t escritos = 0;

    for (size_t i = 0; i < numCaracteres && escritos < (size_t) tamanho; ++i)
    {
        // Each character enters above the bits still waiting. For "1.AB" the values 1 and 2 give 1
        // | (2 << 6) = 129, which is the byte written.
        acumulado |= (juce::uint32) valorDoCaractere (dados[i]) << bits;
        bits += 6;

        while (bits >= 8 && escritos < (size_t) tamanho)
        {
            saida[escritos++] = (juce::uint8) (acumulado & 0xff);
            acumulado >>= 8;
            bits -= 8;
        }
    }

    return bloco;
}
