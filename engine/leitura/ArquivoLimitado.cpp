#include "ArquivoLimitado.h"

#if JUCE_LINUX || JUCE_MAC || JUCE_BSD
 #include <sys/stat.h>
#endif

namespace
{
bool arquivoComum (const juce::File& arquivo)
{
   #if JUCE_LINUX || JUCE_MAC || JUCE_BSD
    // stat() follows symbolic links, which is what opening the file would do.
    struct stat info;
    return ::stat (arquivo.getFullPathName().toRawUTF8(), &info) == 0 && S_ISREG (info.st_mode);
   #else
    return arquivo.existsAsFile();
   #endif
}
} // namespace

bool lerArquivoLimitado (const juce::File& arquivo, size_t limite, juce::MemoryBlock& dados)
{
    dados.reset();

    if (! arquivoComum (arquivo))
        return false;

    juce::FileInputStream entrada (arquivo);
    if (! entrada.openedOk())
        return false;

    // The size the file system reports is only a hint (it can change, and
    // some special files report 0), so the reading itself is bounded too.
    const auto tamanho = entrada.getTotalLength();
    if (tamanho < 0 || (juce::uint64) tamanho > (juce::uint64) limite)
        return false;

    // Room for the whole file at once: growing the block as the reading goes
    // would copy a picture of a few megabytes several times over. One byte
    // more, or the stream grows the block when the last write fills it.
    dados.ensureSize ((size_t) tamanho + 1);

    bool cabe = true;
    {
        juce::MemoryOutputStream saida (dados, false);
        char bloco[16384];
        size_t total = 0;

        for (;;)
        {
            const auto lidos = entrada.read (bloco, (int) sizeof (bloco));
            if (lidos <= 0)
                break;

            total += (size_t) lidos;
            if (total > limite)
            {
                cabe = false;
                break;
            }

            saida.write (bloco, (size_t) lidos);
        }
    } // the stream trims the block to what was written

    if (! cabe)
        dados.reset();

    return cabe;
}

bool lerTextoLimitado (const juce::File& arquivo, size_t limite, juce::String& texto)
{
    texto.clear();

    juce::MemoryBlock dados;
    if (! lerArquivoLimitado (arquivo, limite, dados))
        return false;

    // The framework's decoder reads the byte after the data when the data is
    // nothing but a UTF-8 byte order mark; a zero there keeps that read
    // inside the block.
    const auto tamanho = dados.getSize();
    dados.ensureSize (tamanho + 1, true);

    texto = juce::String::createStringFromData (dados.getData(), (int) tamanho);
    return true;
}
