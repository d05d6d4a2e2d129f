#include "LeituraXml.h"

#include "ArquivoLimitado.h"

namespace
{
using Ponteiro = juce::String::CharPointerType;

bool comecaCom (Ponteiro p, const char* prefixo)
{
    return p.compareUpTo (juce::CharPointer_ASCII (prefixo), (int) std::strlen (prefixo)) == 0;
}

// Moves p past the next occurrence of fim; false when there is none.
bool pularAte (Ponteiro& p, const char* fim)
{
    const auto pos = p.indexOf (juce::CharPointer_ASCII (fim));
    if (pos < 0)
        return false;
    p += pos + (int) std::strlen (fim);
    return true;
}

bool branco (juce::juce_wchar c)
{
    return juce::CharacterFunctions::isWhitespace (c);
}

// The parser's own test for a character of a tag or attribute name.
bool caractereDeNome (juce::juce_wchar c)
{
    return juce::CharacterFunctions::isLetterOrDigit (c) || c == '_' || c == '-' || c == ':' || c == '.';
}

// Blanks, comments and processing instructions, which the parser skips
// wherever it skips blanks; false when one of them never ends. Each search
// for the end starts past the opening mark, as the parser's does ("<!-->"
// does not end itself).
bool pularBrancos (Ponteiro& p)
{
    for (;;)
    {
        while (branco (*p))
            ++p;

        if (comecaCom (p, "<!--"))
        {
            p += 4;
            if (! pularAte (p, "-->"))
                return false;
        }
        else if (comecaCom (p, "<?"))
        {
            p += 2;
            if (! pularAte (p, "?>"))
                return false;
        }
        else
        {
            return true;
        }
    }
}

// An entity reference, p at its '&': the five predefined ones (in any case,
// as the parser takes them) and character references to a valid code point.
// Any other is refused: the parser looks a named one up as far as the next
// ';', across quotes and tags, and reads odd character references past their
// end or into invalid characters.
bool pularEntidade (Ponteiro& p)
{
    ++p;

    for (auto* nome : { "amp;", "quot;", "apos;", "lt;", "gt;" })
    {
        const auto n = (int) std::strlen (nome);
        if (p.compareIgnoreCaseUpTo (juce::CharPointer_ASCII (nome), n) == 0)
        {
            p += n;
            return true;
        }
    }

    if (*p != '#')
        return false;
    ++p;

    const bool hexa = *p == 'x' || *p == 'X';
    if (hexa)
        ++p;

    juce::int64 codigo = 0;
    int digitos = 0;
    for (; *p != ';'; ++p)
    {
        const auto c = *p;
        const int valor = hexa ? juce::CharacterFunctions::getHexDigitValue (c)
                               : (c >= '0' && c <= '9' ? (int) (c - '0') : -1);
        if (valor < 0 || ++digitos > 7)
            return false;
        codigo = codigo * (hexa ? 16 : 10) + valor;
    }
    ++p;

    return codigo > 0 && codigo <= 0x10ffff && (codigo < 0xd800 || codigo > 0xdfff);
}

// Walks the document the way the framework's parser will, over a strict
// subset of XML: what passes is parsed with exactly the structure seen here,
// so the depth limit holds and the parser cannot get stuck. Refused besides
// deep nesting: any "<!" markup but comments and CDATA sections (document
// type declarations, whose entities expand into themselves); markup inside a
// tag; attribute values that are unquoted or hold '<'; entity references
// other than the predefined ones and character references; a "<" that
// starts nothing; a processing instruction inside an element followed by
// anything but a tag (the parser reads text from where the blanks before it
// began and stops at its '<', for ever); and a document that ends inside an
// element or a comment. What follows the root element is never read by the
// parser, and not here either.
bool podeAnalisar (const juce::String& texto)
{
    auto p = texto.getCharPointer();

    if (! pularBrancos (p) || *p != '<' || ! caractereDeNome (p[1]))
        return false;

    int profundidade = 0;

    for (;;)
    {
        // A start tag: its name, then its attributes.
        ++p;
        while (caractereDeNome (*p))
            ++p;

        bool vazio = false;
        for (;;)
        {
            while (branco (*p))
                ++p;

            if (*p == '/' && p[1] == '>')
            {
                p += 2;
                vazio = true;
                break;
            }

            if (*p == '>')
            {
                ++p;
                break;
            }

            if (! caractereDeNome (*p))
                return false;
            while (caractereDeNome (*p))
                ++p;
            while (branco (*p))
                ++p;
            if (*p != '=')
                return false;
            ++p;
            while (branco (*p))
                ++p;

            const auto aspas = *p;
            if (aspas != '"' && aspas != '\'')
                return false;
            ++p;

            while (*p != aspas)
            {
                if (p.isEmpty() || *p == '<')
                    return false;
                if (*p == '&')
                {
                    if (! pularEntidade (p))
                        return false;
                }
                else
                {
                    ++p;
                }
            }
            ++p;
        }

        if (! vazio && ++profundidade > profundidadeMaximaXml)
            return false;

        // Content, up to the next start tag.
        for (;;)
        {
            if (profundidade == 0)
                return true;

            if (p.isEmpty())
                return false;

            if (*p == '&')
            {
                if (! pularEntidade (p))
                    return false;
            }
            else if (*p != '<')
            {
                ++p;
            }
            else if (comecaCom (p, "<!--"))
            {
                p += 4;
                if (! pularAte (p, "-->"))
                    return false;
            }
            else if (comecaCom (p, "<![CDATA["))
            {
                p += 9;
                if (! pularAte (p, "]]>"))
                    return false;
            }
            else if (comecaCom (p, "<?"))
            {
                p += 2;
                if (! pularAte (p, "?>"))
                    return false;

                auto depois = p;
                if (! pularBrancos (depois) || (! depois.isEmpty() && *depois != '<'))
                    return false;
            }
            else if (p[1] == '/')
            {
                // The parser takes any end tag as the current element's.
                if (! pularAte (p, ">"))
                    return false;
                --profundidade;
            }
            else if (caractereDeNome (p[1]))
            {
                break;
            }
            else
            {
                return false;
            }
        }
    }
}
} // namespace

std::unique_ptr<juce::XmlElement> lerXml (const juce::String& texto)
{
    // A String made from unchecked bytes may hold broken UTF-8, which every
    // walk over it (this one and the parser's) would follow past its end.
    if (! juce::CharPointer_UTF8::isValidString (texto.toRawUTF8(), (int) texto.getNumBytesAsUTF8()))
        return {};

    if (! podeAnalisar (texto))
        return {};

    return juce::XmlDocument::parse (texto);
}

std::unique_ptr<juce::XmlElement> lerXml (const juce::File& arquivo, juce::int64 limiteBytes)
{
    // The framework's text decoding: UTF-16 when a byte order mark says so,
    // else UTF-8 (mark optional), read as Windows-1252 when it is not valid.
    juce::String texto;
    if (limiteBytes < 0 || ! lerTextoLimitado (arquivo, (size_t) limiteBytes, texto))
        return {};

    return lerXml (texto);
}
