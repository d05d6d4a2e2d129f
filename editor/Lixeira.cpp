#include "Lixeira.h"

#include "Gravacao.h"

#if ! JUCE_MAC
 #include <cerrno>
 #include <cstdio>
 #include <cstdlib>
 #include <cstring>
 #include <fcntl.h>
 #include <sys/stat.h>
 #include <unistd.h>
#endif

namespace lixeira
{
juce::String caminhoCodificado (const juce::String& caminho)
{
    static const char* const hex = "0123456789ABCDEF";
    juce::String texto;

    for (auto* c = caminho.toRawUTF8(); *c != 0; ++c)
    {
        const auto b = (unsigned char) *c;
        const bool livre = (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9')
                        || b == '-' || b == '.' || b == '_' || b == '~' || b == '/';
        if (livre)
            texto << (char) b;
        else
            texto << '%' << hex[b >> 4] << hex[b & 15];
    }
    return texto;
}

juce::File pasta()
{
    if (const char* dados = std::getenv ("XDG_DATA_HOME"); dados != nullptr && dados[0] == '/')
        return juce::File (juce::String::fromUTF8 (dados)).getChildFile ("Trash");

    return juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (".local/share/Trash");
}

bool mover (const juce::File& arquivo)
{
   #if JUCE_MAC
    // The framework's call is the system's own: the file manager's
    // trashItemAtURL, which also records where the file came from.
    return arquivo.moveToTrash();
   #else
    return moverPara (arquivo, pasta(), juce::Time::getCurrentTime());
   #endif
}

#if ! JUCE_MAC
namespace
{
// Longest file name the file systems we meet accept, in bytes.
constexpr size_t nomeMaximo = 255;
const char* const sufixoInfo = ".trashinfo";

// Creates a missing folder (and its missing parents) for the owner only.
bool garantirPasta (const juce::File& pasta)
{
    struct stat st {};
    if (::stat (pasta.getFullPathName().toRawUTF8(), &st) == 0)
        return S_ISDIR (st.st_mode);

    if (! pasta.getParentDirectory().isRoot() && ! garantirPasta (pasta.getParentDirectory()))
        return false;

    if (::mkdir (pasta.getFullPathName().toRawUTF8(), 0700) != 0 && errno != EEXIST)
        return false;

    return ::stat (pasta.getFullPathName().toRawUTF8(), &st) == 0 && S_ISDIR (st.st_mode);
}

// The name of the n-th try: the file's own name, then "name.2.ext" and so
// on, shortened so that the information file's name stays within the limit.
juce::String nomeNaLixeira (const juce::File& arquivo, int n)
{
    auto base = arquivo.getFileNameWithoutExtension();
    const auto extensao = arquivo.getFileExtension();
    const auto numero = n > 1 ? "." + juce::String (n) : juce::String();
    const auto limite = nomeMaximo - std::strlen (sufixoInfo);

    auto montar = [&] { return base + numero + extensao; };
    while (montar().getNumBytesAsUTF8() > limite && base.isNotEmpty())
        base = base.dropLastCharacters (1);

    auto nome = montar();
    while (nome.getNumBytesAsUTF8() > limite)
        nome = nome.substring (1);
    return nome;
}

// Claims a name in info/ by creating its information file exclusively, as the
// layout requires, trying from the n-th name on; returns the claimed name (and
// its number in n), or empty when none could be had.
juce::String reservarNome (const juce::File& arquivo, const juce::File& info, const juce::String& conteudo, int& n)
{
    for (; n < 10000; ++n)
    {
        const auto nome = nomeNaLixeira (arquivo, n);
        const auto caminhoInfo = info.getChildFile (nome + sufixoInfo).getFullPathName();
        const int fd = ::open (caminhoInfo.toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0)
        {
            if (errno == EEXIST)
                continue;
            return {};
        }

        const bool ok = gravacao::escreverTudo (fd, conteudo.toRawUTF8(), conteudo.getNumBytesAsUTF8());
        const bool fechado = ::close (fd) == 0;
        if (ok && fechado)
            return nome;

        ::unlink (caminhoInfo.toRawUTF8());
        return {};
    }
    return {};
}

// Renames without ever replacing a file already in files/.
int renomearSemSubstituir (const char* de, const char* para)
{
   #ifdef RENAME_NOREPLACE
    if (::renameat2 (AT_FDCWD, de, AT_FDCWD, para, RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return -1;
   #endif
    struct stat st {};
    if (::lstat (para, &st) == 0)
    {
        errno = EEXIST;
        return -1;
    }
    return ::rename (de, para);
}

bool mesmoConteudo (const char* a, const char* b)
{
    juce::MemoryBlock ma, mb;
    return juce::File (juce::String::fromUTF8 (a)).loadFileAsData (ma)
        && juce::File (juce::String::fromUTF8 (b)).loadFileAsData (mb)
        && ma == mb;
}

// Another file system: copy the file into files/, read both back, and only
// when they agree remove the original. Regular files only.
bool copiarEApagar (const char* de, const char* para)
{
    struct stat st {};
    if (::lstat (de, &st) != 0 || ! S_ISREG (st.st_mode))
        return false;

    const int origem = ::open (de, O_RDONLY | O_CLOEXEC);
    if (origem < 0)
        return false;

    const int destino = ::open (para, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, st.st_mode & 0777);
    if (destino < 0)
    {
        ::close (origem);
        return false;
    }

    bool ok = true;
    char bloco[65536];
    for (;;)
    {
        const auto lido = ::read (origem, bloco, sizeof (bloco));
        if (lido < 0 && errno == EINTR)
            continue;
        if (lido <= 0)
        {
            ok = lido == 0;
            break;
        }
        if (! gravacao::escreverTudo (destino, bloco, (size_t) lido))
        {
            ok = false;
            break;
        }
    }

    ok = ::fsync (destino) == 0 && ok;
    ok = ::close (destino) == 0 && ok;
    ::close (origem);

    if (ok && mesmoConteudo (de, para) && ::unlink (de) == 0)
        return true;

    ::unlink (para);
    return false;
}
} // namespace

bool moverPara (const juce::File& arquivo, const juce::File& lixo, juce::Time quando)
{
    const auto caminho = arquivo.getFullPathName();
    struct stat st {};
    if (caminho.isEmpty() || ::lstat (caminho.toRawUTF8(), &st) != 0)
        return false;

    const auto files = lixo.getChildFile ("files");
    const auto info = lixo.getChildFile ("info");
    if (! garantirPasta (lixo) || ! garantirPasta (files) || ! garantirPasta (info))
        return false;

    const auto conteudo = juce::String ("[Trash Info]\n")
                        + "Path=" + caminhoCodificado (caminho) + "\n"
                        + "DeletionDate=" + quando.formatted ("%Y-%m-%dT%H:%M:%S") + "\n";

    for (int n = 1;; ++n)
    {
        const auto nome = reservarNome (arquivo, info, conteudo, n);
        if (nome.isEmpty())
            return false;

        const auto destino = files.getChildFile (nome).getFullPathName();
        const auto caminhoInfo = info.getChildFile (nome + sufixoInfo).getFullPathName();

        if (renomearSemSubstituir (caminho.toRawUTF8(), destino.toRawUTF8()) == 0)
            return true;

        int erro = errno;
        struct stat ocupado {};
        if (erro == EXDEV && ::lstat (destino.toRawUTF8(), &ocupado) == 0)
            erro = EEXIST;
        else if (erro == EXDEV && copiarEApagar (caminho.toRawUTF8(), destino.toRawUTF8()))
            return true;

        // Could not trash it under this name: nothing of ours stays behind.
        ::unlink (caminhoInfo.toRawUTF8());

        // files/ already holds a file of that name without information:
        // try the next name. Anything else: the file stays where it was.
        if (erro != EEXIST)
            return false;
    }
}
#else
bool moverPara (const juce::File& arquivo, const juce::File&, juce::Time)
{
    return arquivo.moveToTrash();
}
#endif
} // namespace lixeira
