#include "MapaMidi.h"

#include "Gravacao.h"

#include "leitura/LeituraXml.h"

#include <climits>

namespace
{
// A map holds a few hundred bindings at most, about 100 bytes each; anything
// far larger is not a map this program wrote.
constexpr juce::int64 tamanhoMaximoArquivo = 4 * 1024 * 1024;

// Like atoi: leading blanks, an optional sign, the leading digits, 0 when
// there are none. Unlike atoi (and the framework's getIntValue, which wraps
// and ignores a '+'), too many digits saturate at the int range instead of
// being undefined.
int lerInteiro (const juce::String& texto)
{
    auto p = texto.getCharPointer();

    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\v' || *p == '\f' || *p == '\r')
        ++p;

    const bool negativo = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;

    juce::int64 valor = 0;
    for (; *p >= '0' && *p <= '9'; ++p)
        if (valor <= (juce::int64) INT_MAX + 1)
            valor = valor * 10 + (*p - '0');

    return (int) juce::jlimit ((juce::int64) INT_MIN, (juce::int64) INT_MAX, negativo ? -valor : valor);
}

int lerInteiro (const juce::XmlElement& e, const char* nome, int padrao)
{
    return e.hasAttribute (nome) ? lerInteiro (e.getStringAttribute (nome)) : padrao;
}
} // namespace

juce::File MapaMidi::arquivo()
{
    return juce::File::getSpecialLocation (juce::File::userMusicDirectory)
        .getChildFile ("Zirvano")
        .getChildFile ("midi.xml");
}

void MapaMidi::ler (const juce::File& f)
{
    mapeamentos.clear();
    pcTrocaPreset = true;
    canalPC = 0;

    const auto raiz = lerXml (f, tamanhoMaximoArquivo);
    if (raiz == nullptr || ! raiz->getTagName().equalsIgnoreCase ("MidiZirvano"))
        return;

    pcTrocaPreset = raiz->getBoolAttribute ("pcTrocaPreset", true);
    canalPC = lerInteiro (*raiz, "canalPC", 0);

    for (auto* e : raiz->getChildIterator())
    {
        if (! e->getTagName().equalsIgnoreCase ("Mapa"))
            continue;

        MapeamentoMidi m;
        m.acao = e->getStringAttribute ("acao");
        m.gatilho.tipo = lerInteiro (*e, "tipo", 0);
        m.gatilho.canal = juce::jlimit (1, 16, lerInteiro (*e, "canal", 1));
        m.gatilho.numero = juce::jlimit (0, 127, lerInteiro (*e, "numero", 0));
        m.seguir = e->getBoolAttribute ("seguir", false);

        if (m.acao.isNotEmpty() && m.gatilho.tipo != 0)
            mapeamentos.push_back (std::move (m));
    }
}

void MapaMidi::salvar (const juce::File& f) const
{
    juce::XmlElement raiz ("MidiZirvano");
    raiz.setAttribute ("pcTrocaPreset", pcTrocaPreset ? 1 : 0);
    raiz.setAttribute ("canalPC", canalPC);

    for (auto& m : mapeamentos)
    {
        auto* e = raiz.createNewChildElement ("Mapa");
        e->setAttribute ("acao", m.acao);
        e->setAttribute ("tipo", m.gatilho.tipo);
        e->setAttribute ("canal", m.gatilho.canal);
        e->setAttribute ("numero", m.gatilho.numero);
        e->setAttribute ("seguir", m.seguir ? 1 : 0);
    }

    // Failures are deliberately silent: the next successful save replaces
    // the file. The map is written whole or not at all, so a failed or
    // interrupted write never leaves a truncated map behind.
    f.getParentDirectory().createDirectory();
    gravacao::gravar (f, raiz);
}

void MapaMidi::remover (const juce::String& acao)
{
    mapeamentos.erase (std::remove_if (mapeamentos.begin(), mapeamentos.end(),
                                       [&] (const MapeamentoMidi& m) { return m.acao == acao; }),
                       mapeamentos.end());
}
