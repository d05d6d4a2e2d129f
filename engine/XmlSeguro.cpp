/*
 * Walks XML text in one flat loop, with counters in place of recursion, and hands it to
 * juce::parseXML only if the walk reaches the end. A file passes a size check first, then takes
 * the same route as text already in memory. A refusal at any stage comes back as a null element,
 * and no state outlives a call.
 */
#include "XmlSeguro.h"

#include <cstring>

namespace
{
bool ehEspaco (char c) noexcept
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Plain ASCII names only: whatever the framework's parser accepts beyond
// them is refused here rather than guessed at.
bool comecaNome (char c) noexcept
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':';
}

bool continuaNome (char c) noexcept
{
    return comecaNome (c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// Past the end of `marca` found at or after `s`; null when it is missing.
const char* depoisDe (const char* s, const char* marca) noexcept
{
    const char* achado = std::strstr (s, marca);
    return achado != nullptr ? achado + std::strlen (marca) : nullptr;
}

const char* pularEspacos (const char* s) noexcept
{
    // The terminating zero is not a space, so this stops at the end of the text.
    while (ehEspaco (*s))
        ++s;
    return s;
}
} // namespace

namespace xmlseguro
{
bool dentroDosLimites (const juce::String& texto)
{
    const char* s = texto.toRawUTF8();
    int profundidade = 0;
    int nos = 0;

    while (*s != 0)
    {
        if (*s != '<')
        {
            ++s;
            continue;
        }

        if (std::strncmp (s, "<!--", 4) == 0)
            s = depoisDe (s + 4, "-->");
        else if (std::strncmp (s, "<?", 2) == 0)
            s = depoisDe (s + 2, "?>");
        else if (std::strncmp (s, "<![CDATA[", 9) == 0)
            s = profundidade > 0 ? depoisDe (s + 9, "]]>") : nullptr;
        else if (s[1] == '!')
            return false;
        else if (s[1] == '/')
        {
            // Refusing a stray end tag keeps the depth from going negative, which would let later
            // nesting exceed the limit. Only depth is tracked: the tag's name is not compared with
            // the one it closes.
            if (profundidade == 0)
                return false;
            --profundidade;
            s = depoisDe (s + 2, ">");
        }
        else
        {
            // A start tag: its name, then quoted attributes, then ">" or "/>".
            ++s;
            if (! comecaNome (*s))
                return false;
            while (continuaNome (*s))
                ++s;

            // Elements and attributes share one count: <a b="1" c="2"/> adds 3.
            if (++nos > nosMaximos)
                return false;

            for (;;)
            {
                s = pularEspacos (s);

                if (s[0] == '/' && s[1] == '>')
                {
                    // A self-closed element holds nothing, so it leaves the depth unchanged.
                    s += 2;
                    break;
                }

                if (s[0] == '>')
                {
                    // The 64th open level passes and the 65th is refused.
                    if (++profundidade > profundidadeMaxima)
                        return false;
                    ++s;
                    break;
                }

                if (! comecaNome (*s))
                    return false;
                while (continuaNome (*s))
                    ++s;

                if (++nos > nosMaximos)
                    return false;

                s = pularEspacos (s);
                if (*s != '=')
                    return false;
                s = pularEspacos (s + 1);

                const char aspas = *s;
                if (aspas != '"' && aspas != '\'')
                    return false;

                // The search ends at the terminating zero, so an unclosed quote gives null. The
                // second test looks for '<' only between the quotes.
                const char* fim = std::strchr (s + 1, aspas);
                if (fim == nullptr || std::memchr (s + 1, '<', (size_t) (fim - (s + 1))) != nullptr)
                    return false;
                s = fim + 1;
            }
        }

        // A missing end marker leaves s null, which must be caught before the loop condition reads
        // through it.
        if (s == nullptr)
            return false;
    }

    return true;
}

std::unique_ptr<juce::XmlElement> ler (const juce::String& texto)
{
    if (! dentroDosLimites (texto))
        return nullptr;

    return juce::parseXML (texto);
}

std::unique_ptr<juce::XmlElement> lerArquivo (const juce::File& arquivo, juce::int64 bytesMaximos)
{
    // The size is checked before loading, so an oversized file is never read into memory.
    if (! arquivo.existsAsFile() || arquivo.getSize() > bytesMaximos)
        return nullptr;

    return ler (arquivo.loadFileAsString());
}
} // namespace xmlseguro
