#include "LeituraXml.h"

namespace
{
using Ponteiro = juce::String::CharPointerType;

bool comecaCom (Ponteiro p, const char* prefixo)
{
    return p.compareUpTo (juce::CharPointer_ASCII (prefixo), (int) std::strlen (prefixo)) == 0;
}

// Moves p past the next occurrence of fim, or to the end of the text.
void pularAte (Ponteiro& p, const char* fim)
{
    const auto pos = p.indexOf (juce::CharPointer_ASCII (fim));
    if (pos < 0)
        p = p.findTerminatingNull();
    else
        p += pos + (int) std::strlen (fim);
}

// A linear scan that follows the markup the way the framework's parser does
// (comments, CDATA, processing instructions, quoted attribute values) and
// counts open elements. Unbalanced closing tags never buy extra depth.
bool podeAnalisar (const juce::String& texto)
{
    auto p = texto.getCharPointer();
    int profundidade = 0;

    while (! p.isEmpty())
    {
        if (p.getAndAdvance() != '<')
            continue;

        if (comecaCom (p, "!--"))            { pularAte (p, "-->"); continue; }
        if (comecaCom (p, "![CDATA["))       { pularAte (p, "]]>"); continue; }
        if (comecaCom (p, "?"))              { pularAte (p, "?>"); continue; }
        if (comecaCom (p, "!"))              return false; // DOCTYPE, ENTITY and the like
        if (comecaCom (p, "/"))
        {
            profundidade = juce::jmax (0, profundidade - 1);
            pularAte (p, ">");
            continue;
        }

        juce::juce_wchar aspas = 0, anterior = 0;
        bool fechou = false;

        while (! p.isEmpty())
        {
            const auto c = p.getAndAdvance();

            if (aspas != 0)
            {
                if (c == aspas)
                    aspas = 0;
            }
            else if (c == '"' || c == '\'')
            {
                aspas = c;
            }
            else if (c == '>')
            {
                fechou = true;
                break;
            }

            if (! juce::CharacterFunctions::isWhitespace (c))
                anterior = c;
        }

        if (fechou && anterior != '/' && ++profundidade > profundidadeMaximaXml)
            return false;
    }

    return true;
}
} // namespace

std::unique_ptr<juce::XmlElement> lerXml (const juce::String& texto)
{
    if (! podeAnalisar (texto))
        return {};

    return juce::XmlDocument::parse (texto);
}

std::unique_ptr<juce::XmlElement> lerXml (const juce::File& arquivo, juce::int64 limiteBytes)
{
    if (! arquivo.existsAsFile() || arquivo.getSize() > limiteBytes)
        return {};

    juce::FileInputStream entrada (arquivo);
    if (! entrada.openedOk())
        return {};

    // The size may have changed since it was asked; read one byte past the
    // limit to tell.
    juce::MemoryBlock dados;
    entrada.readIntoMemoryBlock (dados, (ssize_t) limiteBytes + 1);
    if ((juce::int64) dados.getSize() > limiteBytes)
        return {};

    // The framework's text decoding: UTF-16 when a byte order mark says so,
    // else UTF-8 (mark optional), read as Windows-1252 when it is not valid.
    return lerXml (juce::String::createStringFromData (dados.getData(), (int) dados.getSize()));
}
