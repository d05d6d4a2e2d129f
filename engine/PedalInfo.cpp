#include "PedalInfo.h"

#include "leitura/ArquivoLimitado.h"
#include "leitura/ConversaoVar.h"
#include "leitura/FormatoFoto.h"

#include <cmath>

namespace
{
// A sheet is a few hundred bytes; anything far beyond that is not a
// pedal's and is treated as unreadable (pictures: maiorFoto).
constexpr size_t maiorFicha = 4 * 1024 * 1024;

// JUCE's JSON reader recurses once per nesting level and accumulates an
// integer's digits in a 64-bit int before it looks for a '.' or an 'e', so
// a text nested thousands deep would overflow the stack and a bare run of
// more than 18 digits would overflow the int. Such texts are refused before
// the reader sees them; a real sheet nests three levels deep.
constexpr int maiorAninhamento = 128;
constexpr int maisDigitos = 18;

bool jsonSeguro (const juce::String& texto)
{
    int nivel = 0, digitos = 0;
    juce::juce_wchar aspas = 0, anterior = 0, antesDoAnterior = 0;
    bool parteInteira = false;

    for (auto p = texto.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();

        if (aspas != 0)
        {
            if (c == '\\')
            {
                if (p.isEmpty())
                    break;
                p.getAndAdvance();
            }
            else if (c == aspas)
            {
                aspas = 0;
            }
            anterior = 0;
            continue;
        }

        if (c >= '0' && c <= '9')
        {
            if (digitos == 0)
            {
                // Digits after a '.' or in an exponent go to the double
                // reader, which copes with any number of them.
                const bool expoente = anterior == 'e' || anterior == 'E'
                                   || ((anterior == '+' || anterior == '-')
                                       && (antesDoAnterior == 'e' || antesDoAnterior == 'E'));
                parteInteira = anterior != '.' && ! expoente;
            }

            if (++digitos > maisDigitos && parteInteira)
                return false;
        }
        else
        {
            digitos = 0;

            if (c == '"' || c == '\'')
                aspas = c;
            else if (c == '[' || c == '{')
            {
                if (++nivel > maiorAninhamento)
                    return false;
            }
            else if (c == ']' || c == '}')
                --nivel;
        }

        antesDoAnterior = anterior;
        anterior = c;
    }

    return true;
}

// Reads `chave` when the object has it (a key present with null counts as
// present and converts like any other value).
template <typename Funcao>
void seHouver (const juce::DynamicObject& objeto, const char* chave, Funcao&& ler)
{
    const juce::Identifier nome (chave);
    if (objeto.hasProperty (nome))
        ler (objeto.getProperty (nome));
}

void lerPonto (const juce::var& valor, juce::Point<float>& ponto)
{
    if (const auto* lista = valor.getArray(); lista != nullptr && lista->size() == 2)
        ponto = { varParaFloat (lista->getReference (0)), varParaFloat (lista->getReference (1)) };
}

void lerTap (const juce::var& valor, TapInfo& tap)
{
    const auto* objeto = valor.getDynamicObject();
    if (objeto == nullptr || valor.isArray())
        return;

    seHouver (*objeto, "parametro", [&] (const juce::var& v) { tap.parametro = v.toString(); });
    seHouver (*objeto, "divisao", [&] (const juce::var& v) { tap.divisao = v.toString(); });
    seHouver (*objeto, "fatores", [&] (const juce::var& v)
    {
        if (const auto* lista = v.getArray())
        {
            tap.fatores.clearQuick();
            for (const auto& fator : *lista)
                tap.fatores.add (varParaFloat (fator));
        }
    });
    seHouver (*objeto, "min", [&] (const juce::var& v) { tap.min = varParaFloat (v); });
    seHouver (*objeto, "max", [&] (const juce::var& v) { tap.max = varParaFloat (v); });
}

// The picture's name comes from the sheet, so it must name a file inside
// the sheet's own folder and nothing else. Any "..", even a harmless one
// inside a name, is refused: simpler to trust than to parse.
bool nomeDeFotoSeguro (const juce::String& nome)
{
    return nome.isNotEmpty()
        && ! nome.containsChar ('/')
        && ! nome.containsChar ('\\')
        && ! nome.contains ("..")
        && ! nome.startsWithChar ('~')
        && ! juce::File::isAbsolutePath (nome);
}
} // namespace

juce::File pastaDaFicha (const juce::File& bundle)
{
    return bundle.getChildFile ("Contents").getChildFile ("Resources").getChildFile ("pedalboard");
}

juce::Image carregarFoto (const juce::File& arquivo)
{
    juce::MemoryBlock dados;
    if (! lerArquivoLimitado (arquivo, (size_t) maiorFoto, dados))
        return {};

    return decodificarFoto (dados.getData(), dados.getSize());
}

juce::uint32 corMedia (const juce::Image& foto)
{
    if (! foto.isValid())
        return 0xff3a3a3a;

    const int largura = foto.getWidth(), altura = foto.getHeight();
    const int passo = juce::jmax (1, largura / 40);

    double vermelho = 0.0, verde = 0.0, azul = 0.0;
    long long amostras = 0;

    const juce::Image::BitmapData pixels (foto, juce::Image::BitmapData::readOnly);

    for (int y = 0; y < altura; y += passo)
    {
        for (int x = 0; x < largura; x += passo)
        {
            const auto c = pixels.getPixelColour (x, y);
            vermelho += c.getRed() / 255.0;
            verde += c.getGreen() / 255.0;
            azul += c.getBlue() / 255.0;
            ++amostras;
        }
    }

    const auto canal = [amostras] (double soma) -> juce::uint32
    {
        const auto media = soma / (double) amostras;
        if (media <= 0.0)
            return 0;
        if (media >= 1.0)
            return 255;
        // Halves go to the even neighbour, the rounding used for colours throughout.
        return (juce::uint32) std::nearbyint (media * 255.0);
    };

    return 0xff000000u | (canal (vermelho) << 16) | (canal (verde) << 8) | canal (azul);
}

bool lerFichaSemFoto (const juce::File& bundle, PedalInfo& info, juce::File& arquivoDaFoto)
{
    arquivoDaFoto = juce::File();
    info = PedalInfo();
    info.bundle = bundle;
    info.nome = bundle.getFileNameWithoutExtension();

    const auto pasta = pastaDaFicha (bundle);

    juce::String texto;
    if (! lerTextoLimitado (pasta.getChildFile ("ficha.json"), maiorFicha, texto) || ! jsonSeguro (texto))
        return false;

    juce::var ficha;
    if (juce::JSON::parse (texto, ficha).failed())
        return false;

    const auto* objeto = ficha.getDynamicObject();
    if (objeto == nullptr || ficha.isArray())
        return false;

    juce::String nomeDaFoto ("foto.png");
    juce::String tipo ("pedal");

    seHouver (*objeto, "id", [&] (const juce::var& v) { info.id = v.toString().trim().toLowerCase(); });
    seHouver (*objeto, "nome", [&] (const juce::var& v) { info.nome = v.toString(); });
    seHouver (*objeto, "descricao", [&] (const juce::var& v) { info.descricao = v.toString(); });
    seHouver (*objeto, "versao", [&] (const juce::var& v) { info.versao = v.toString(); });
    seHouver (*objeto, "ordem", [&] (const juce::var& v) { info.ordem = varParaInt (v); });
    seHouver (*objeto, "foto", [&] (const juce::var& v) { nomeDaFoto = v.toString(); });

    if (nomeDeFotoSeguro (nomeDaFoto))
    {
        const auto arquivo = pasta.getChildFile (nomeDaFoto);
        if (arquivo.isAChildOf (pasta))
            arquivoDaFoto = arquivo;
    }

    seHouver (*objeto, "tipo", [&] (const juce::var& v) { tipo = v.toString().trim(); });
    info.amp = tipo.equalsIgnoreCase ("amp");

    seHouver (*objeto, "estereo", [&] (const juce::var& v) { info.estereo = varParaBool (v); });
    seHouver (*objeto, "midi", [&] (const juce::var& v) { info.midi = varParaBool (v); });

    seHouver (*objeto, "roteamento", [&] (const juce::var& v)
    {
        const auto papel = v.toString().trim().toLowerCase();
        info.roteamento = papel == "divisor" ? 1 : (papel == "juncao" ? 2 : 0);
    });

    seHouver (*objeto, "tap", [&] (const juce::var& v) { lerTap (v, info.tap); });
    seHouver (*objeto, "jack", [&] (const juce::var& v) { lerPonto (v, info.jack); });
    seHouver (*objeto, "lampada", [&] (const juce::var& v) { lerPonto (v, info.lampada); });

    return true;
}

bool lerFicha (const juce::File& bundle, PedalInfo& info)
{
    juce::File arquivoDaFoto;
    if (! lerFichaSemFoto (bundle, info, arquivoDaFoto))
        return false;

    if (arquivoDaFoto != juce::File())
        info.foto = carregarFoto (arquivoDaFoto);
    info.cor = corMedia (info.foto);
    return true;
}
