#include "CacheDeFotos.h"

#include "PedalInfo.h"
#include "leitura/ArquivoLimitado.h"
#include "leitura/FormatoFoto.h"

#include <map>
#include <mutex>

#if JUCE_LINUX || JUCE_MAC || JUCE_BSD
 #include <fcntl.h>
 #include <sys/stat.h>
 #include <unistd.h>
#endif

namespace
{
// What tells one version of a file from another without reading it. The
// status-change time and the file number catch a file rewritten with its
// old size and modification time put back (an installer that keeps the
// archive's times, a copy made with cp -p).
struct Identidade
{
    juce::int64 tamanho = -1;
    juce::int64 modificacao = 0;
    juce::int64 mudanca = 0;
    juce::uint64 numero = 0;
    juce::uint64 dispositivo = 0;

    bool operator== (const Identidade& o) const
    {
        return tamanho == o.tamanho && modificacao == o.modificacao && mudanca == o.mudanca
            && numero == o.numero && dispositivo == o.dispositivo;
    }
};

// The identity of a regular file that opens for reading now; false for
// anything else, so a file that became unreadable is never served from the
// cache.
bool identificar (const juce::File& arquivo, Identidade& id)
{
   #if JUCE_LINUX || JUCE_MAC || JUCE_BSD
    // Non-blocking, so a named pipe put in the picture's place cannot hold
    // the scan; regular files ignore the flag.
    const int fd = ::open (arquivo.getFullPathName().toRawUTF8(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;

    struct stat info;
    const bool comum = ::fstat (fd, &info) == 0 && S_ISREG (info.st_mode);
    ::close (fd);
    if (! comum)
        return false;

    const auto nanos = [] (const timespec& t) { return (juce::int64) t.tv_sec * 1000000000 + t.tv_nsec; };
   #if JUCE_MAC
    id = { (juce::int64) info.st_size, nanos (info.st_mtimespec), nanos (info.st_ctimespec),
           (juce::uint64) info.st_ino, (juce::uint64) info.st_dev };
   #else
    id = { (juce::int64) info.st_size, nanos (info.st_mtim), nanos (info.st_ctim),
           (juce::uint64) info.st_ino, (juce::uint64) info.st_dev };
   #endif
    return true;
   #else
    if (! arquivo.existsAsFile() || ! juce::FileInputStream (arquivo).openedOk())
        return false;

    id = { arquivo.getSize(), arquivo.getLastModificationTime().toMilliseconds(), 0, 0, 0 };
    return true;
   #endif
}

struct Guardada
{
    Identidade identidade;
    std::weak_ptr<const FotoDecodificada> foto;
    const FotoDecodificada* endereco = nullptr;
};

// Shared with every picture's deleter, so a picture released after the
// program's static objects are gone still finds the table.
struct Estado
{
    std::mutex trava;
    std::map<juce::String, Guardada> fotos; // by full path
};

std::shared_ptr<Estado> estado()
{
    static const auto e = std::make_shared<Estado>();
    return e;
}

// The picture recorded for this path and identity, if one is still held.
FotoCompartilhada procurar (Estado& e, const juce::String& caminho, const Identidade& id)
{
    const std::lock_guard<std::mutex> trava (e.trava);
    const auto achada = e.fotos.find (caminho);
    if (achada == e.fotos.end() || ! (achada->second.identidade == id))
        return nullptr;

    return achada->second.foto.lock();
}

// Records a freshly decoded picture, unless another thread recorded the same
// version meanwhile: then that one is used and ours is dropped, so there is
// never more than one decoded copy of a version in use.
FotoCompartilhada guardar (const std::shared_ptr<Estado>& e, const juce::String& caminho,
                           const Identidade& id, std::unique_ptr<FotoDecodificada> nova)
{
    FotoCompartilhada resultado;
    {
        const std::lock_guard<std::mutex> trava (e->trava);
        auto& guardada = e->fotos[caminho];

        if (guardada.identidade == id)
            resultado = guardada.foto.lock();

        if (resultado == nullptr)
        {
            // The entry goes with the last holder of the picture, unless a
            // newer version has taken its place by then.
            auto* endereco = nova.release();
            resultado = FotoCompartilhada (endereco, [e, caminho] (const FotoDecodificada* foto)
            {
                {
                    const std::lock_guard<std::mutex> t (e->trava);
                    const auto achada = e->fotos.find (caminho);
                    if (achada != e->fotos.end() && achada->second.endereco == foto)
                        e->fotos.erase (achada);
                }
                delete foto;
            });
            guardada = { id, resultado, endereco };
        }
    }
    // A held picture found by lock() above is released, if at all, only
    // out here: its deleter takes the lock.
    return resultado;
}

std::unique_ptr<FotoDecodificada> decodificar (const juce::MemoryBlock& dados)
{
    auto nova = std::make_unique<FotoDecodificada>();
    nova->foto = decodificarFoto (dados.getData(), dados.getSize());
    nova->cor = corMedia (nova->foto);
    return nova;
}
} // namespace

namespace CacheDeFotos
{
FotoCompartilhada obter (const juce::File& arquivo)
{
    const auto e = estado();
    const auto caminho = arquivo.getFullPathName();

    Identidade antes;
    if (! identificar (arquivo, antes))
        return std::make_shared<FotoDecodificada>();

    if (auto guardada = procurar (*e, caminho, antes))
        return guardada;

    juce::MemoryBlock dados;
    if (! lerArquivoLimitado (arquivo, (size_t) maiorFoto, dados))
        return std::make_shared<FotoDecodificada>();

    auto nova = decodificar (dados);

    // Changed while it was being read: what was read belongs to neither
    // identity, so it is used this once and not recorded.
    Identidade depois;
    if (! identificar (arquivo, depois) || ! (depois == antes))
        return FotoCompartilhada (std::move (nova));

    return guardar (e, caminho, antes, std::move (nova));
}

int quantas()
{
    const auto e = estado();
    const std::lock_guard<std::mutex> trava (e->trava);
    return (int) e->fotos.size();
}
} // namespace CacheDeFotos
