/*
 * Turns XML into bytes in memory and hands them to the byte version of gravar, which does the disk
 * work. On Linux, macOS and BSD that version checks the name's length, then writes, syncs, closes
 * and renames a temporary file, and syncs the folder last. Elsewhere the framework's
 * replaceWithData does the whole job. No state is kept between calls.
 */
#include "Gravacao.h"

#if JUCE_LINUX || JUCE_MAC || JUCE_BSD
 #include <cerrno>
 #include <fcntl.h>
 #include <sys/stat.h>
 #include <unistd.h>
#endif

namespace gravacao
{
Resultado gravar (const juce::File& destino, const juce::XmlElement& xml)
{
    juce::MemoryOutputStream texto;
    xml.writeTo (texto, juce::XmlElement::TextFormat());
    return gravar (destino, texto.getData(), texto.getDataSize());
}

#if JUCE_LINUX || JUCE_MAC || JUCE_BSD
namespace
{
// The longest file name the folder's file system holds, in bytes.
size_t nomeMaximo (const juce::File& pasta)
{
    const long n = ::pathconf (pasta.getFullPathName().toRawUTF8(), _PC_NAME_MAX);
    // pathconf gives -1 both on error and when there is no fixed limit; 255 stands in for either.
    return n > 0 ? (size_t) n : 255;
}

Resultado peloErro (int erro)
{
    return erro == ENAMETOOLONG ? Resultado::nomeLongo : Resultado::falhou;
}

// Creates a new temporary file in `pasta`, its path in `caminho`; the open
// descriptor, or -1 with errno set.
int criarTemporario (const juce::File& pasta, juce::String& caminho)
{
    for (int tentativa = 0; tentativa < 64; ++tentativa)
    {
        // Padding to 16 digits keeps the name at 26 bytes whatever the number drawn.
        const auto sufixo = juce::String::toHexString (juce::Random::getSystemRandom().nextInt64()).paddedLeft ('0', 16);
        caminho = pasta.getChildFile (".gravando-" + sufixo).getFullPathName();

        // The mode the target gets as any new file would (the umask applies).
        const int fd = ::open (caminho.toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Only a name already taken is worth another draw; any other error would just repeat.
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

// The rename itself reaches the disk only with its folder.
void sincronizarPasta (const juce::File& pasta)
{
    const int fd = ::open (pasta.getFullPathName().toRawUTF8(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The rename is already done by now, so a failure here does not change the result.
    if (fd < 0)
        return;
    ::fsync (fd);
    ::close (fd);
}
} // namespace

bool escreverTudo (int fd, const char* dados, size_t tamanho)
{
    while (tamanho > 0)
    {
        const auto escrito = ::write (fd, dados, tamanho);
        if (escrito < 0 && errno == EINTR)
            continue;
        // Zero counts as failure too, or the loop might never end.
        if (escrito <= 0)
            return false;
        // After a short write of 4096 out of 10000 bytes, the next pass starts at byte 4096 with
        // 5904 left.
        dados += escrito;
        tamanho -= (size_t) escrito;
    }
    return true;
}

Resultado gravar (const juce::File& destino, const void* dados, size_t tamanho)
{
    const auto pasta = destino.getParentDirectory();
    const auto nome = destino.getFileName();
    if (nome.isEmpty())
        return Resultado::falhou;

    // Counted in bytes, not characters: an accented letter takes two or more in UTF-8.
    if (nome.getNumBytesAsUTF8() > nomeMaximo (pasta))
        return Resultado::nomeLongo;

    juce::String temporario;
    const int fd = criarTemporario (pasta, temporario);
    if (fd < 0)
        return Resultado::falhou;

    bool ok = escreverTudo (fd, static_cast<const char*> (dados), tamanho);
    // The call stands before "&& ok" so that it runs even after a failed write; likewise close,
    // which must always release the descriptor.
    ok = ::fsync (fd) == 0 && ok;
    ok = ::close (fd) == 0 && ok;

    if (ok && ::rename (temporario.toRawUTF8(), destino.getFullPathName().toRawUTF8()) == 0)
    {
        sincronizarPasta (pasta);
        return Resultado::gravado;
    }

    // Saved before unlink, which may overwrite errno.
    const int erro = errno;
    ::unlink (temporario.toRawUTF8());
    return ok ? peloErro (erro) : Resultado::falhou;
}
#else
Resultado gravar (const juce::File& destino, const void* dados, size_t tamanho)
{
    // nomeLongo is never reported here; a name that is too long comes back as falhou.
    return destino.replaceWithData (dados, tamanho) ? Resultado::gravado : Resultado::falhou;
}
#endif
} // namespace gravacao
