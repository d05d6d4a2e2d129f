// The probe module's VST3 factory: the framework's, presenting the class id
// and the name of the pedal bundle this copy of the binary was loaded from.
//
// Every pedal bundle carries a copy of the one probe binary, and the
// framework builds its factory from values fixed at compile time: one class
// id and the name "Sonda" for every copy. A DAW tells plug-ins apart by the
// class id (and restores a project's plug-in by it) and lists them by name,
// so each copy answers with a class id made from its own bundle and with the
// pedal's name. The framework's entry point is renamed when its wrapper is
// compiled for the probe (pedals/CMakeLists.txt); this one wraps it.

#include "ConfigSonda.h"

#include <pluginterfaces/base/ipluginbase.h>
#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivsteditcontroller.h>

#include <atomic>
#include <cstring>
#include <mutex>

extern "C" Steinberg::IPluginFactory* PLUGIN_API JuceGetPluginFactory();

namespace
{
using namespace Steinberg;

// 64-bit FNV-1a over the UTF-8 bytes: fixed by its definition, so a pedal's
// class id stays the same from build to build and machine to machine.
uint64 fnv1a (const juce::String& texto, uint64 h)
{
    for (auto* p = texto.toRawUTF8(); *p != 0; ++p)
    {
        h ^= (uint8) *p;
        h *= 0x100000001b3ull;
    }
    return h;
}

// The pedal's id as its sheet gives it, and the bundle's name, which the
// host also needs to find the binary (Contents/<machine>/<name>.so): two
// bundles with one pedal id (a broken copy) still differ.
void idDoBundle (const juce::String& nomeDoBundle, const juce::String& idDaFicha, TUID cid)
{
    const auto texto = "com.zirvano.pedal/" + nomeDoBundle + "/" + idDaFicha;
    const uint64 partes[] { fnv1a (texto, 0xcbf29ce484222325ull), fnv1a (texto, 0x84222325cbf29ce4ull) };
    for (int i = 0; i < 16; ++i)
        cid[i] = (char) (uint8) (partes[i / 8] >> (56 - 8 * (i % 8)));
}

// UTF-8 into a fixed field, cut only between characters.
void copiarUtf8 (char8* destino, size_t tamanho, const juce::String& texto)
{
    const auto* origem = texto.toRawUTF8();
    size_t n = std::strlen (origem);
    if (n > tamanho - 1)
    {
        n = tamanho - 1;
        while (n > 0 && (((uint8) origem[n]) & 0xc0) == 0x80)
            --n;
    }
    std::memcpy (destino, origem, n);
    destino[n] = 0;
}

void copiarUtf16 (char16* destino, size_t tamanho, const juce::String& texto)
{
    const auto utf16 = texto.toUTF16();
    size_t n = 0;
    for (auto p = utf16; n < tamanho - 1 && ! p.isEmpty(); ++p)
    {
        const auto c = *p;
        if (c > 0xffff && n + 2 > tamanho - 1)
            break; // a pair that no longer fits

        // CharPointer_UTF16 yields whole characters: write them as pairs.
        if (c > 0xffff)
        {
            destino[n++] = (char16) (0xd800 + ((c - 0x10000) >> 10));
            destino[n++] = (char16) (0xdc00 + ((c - 0x10000) & 0x3ff));
        }
        else
        {
            destino[n++] = (char16) c;
        }
    }
    destino[n] = 0;
}

bool mesmoId (const TUID a, const TUID b) { return std::memcmp (a, b, sizeof (TUID)) == 0; }

bool classeDoPedal (const char8* categoria)
{
    return std::strcmp (categoria, kVstAudioEffectClass) == 0 || std::strcmp (categoria, kVstComponentControllerClass) == 0;
}

class FabricaDoPedal final : public IPluginFactory3
{
public:
    explicit FabricaDoPedal (IPluginFactory* f) : base (f)
    {
        base->queryInterface (IPluginFactory2::iid, reinterpret_cast<void**> (&base2));
        base->queryInterface (IPluginFactory3::iid, reinterpret_cast<void**> (&base3));

        const auto bundle = ConfigSonda::pastaDoBundle();
        const auto cfg = ConfigSonda::doBundle();
        nome = cfg.nome;
        idDoBundle (bundle.getFileNameWithoutExtension(), cfg.id, idProprio);

        for (int32 i = 0; i < base->countClasses(); ++i)
        {
            PClassInfo info {};
            if (base->getClassInfo (i, &info) == kResultOk && std::strcmp (info.category, kVstAudioEffectClass) == 0)
                std::memcpy (idDaBase, info.cid, sizeof (TUID));
        }
    }

    tresult PLUGIN_API queryInterface (const TUID iid, void** obj) override
    {
        QUERY_INTERFACE (iid, obj, FUnknown::iid, IPluginFactory3)
        QUERY_INTERFACE (iid, obj, IPluginFactory::iid, IPluginFactory3)
        if (base2 != nullptr)
        {
            QUERY_INTERFACE (iid, obj, IPluginFactory2::iid, IPluginFactory3)
        }
        if (base3 != nullptr)
        {
            QUERY_INTERFACE (iid, obj, IPluginFactory3::iid, IPluginFactory3)
        }
        *obj = nullptr;
        return kNoInterface;
    }

    uint32 PLUGIN_API addRef() override { return (uint32) ++referencias; }

    uint32 PLUGIN_API release() override;

    tresult PLUGIN_API getFactoryInfo (PFactoryInfo* info) override { return base->getFactoryInfo (info); }
    int32 PLUGIN_API countClasses() override { return base->countClasses(); }

    tresult PLUGIN_API getClassInfo (int32 indice, PClassInfo* info) override
    {
        const auto r = base->getClassInfo (indice, info);
        if (r == kResultOk && info != nullptr)
            ajustar (info->cid, info->category, [&] { copiarUtf8 (info->name, PClassInfo::kNameSize, nome); });
        return r;
    }

    tresult PLUGIN_API getClassInfo2 (int32 indice, PClassInfo2* info) override
    {
        if (base2 == nullptr)
            return kNotImplemented;
        const auto r = base2->getClassInfo2 (indice, info);
        if (r == kResultOk && info != nullptr)
            ajustar (info->cid, info->category, [&] { copiarUtf8 (info->name, PClassInfo::kNameSize, nome); });
        return r;
    }

    tresult PLUGIN_API getClassInfoUnicode (int32 indice, PClassInfoW* info) override
    {
        if (base3 == nullptr)
            return kNotImplemented;
        const auto r = base3->getClassInfoUnicode (indice, info);
        if (r == kResultOk && info != nullptr)
            ajustar (info->cid, info->category, [&] { copiarUtf16 (info->name, PClassInfo::kNameSize, nome); });
        return r;
    }

    tresult PLUGIN_API createInstance (FIDString cid, FIDString iid, void** obj) override
    {
        if (cid != nullptr && mesmoId (reinterpret_cast<const char*> (cid), idProprio))
            return base->createInstance (idDaBase, iid, obj);
        return base->createInstance (cid, iid, obj);
    }

    tresult PLUGIN_API setHostContext (FUnknown* contexto) override
    {
        return base3 != nullptr ? base3->setHostContext (contexto) : kNotImplemented;
    }

private:
    ~FabricaDoPedal()
    {
        if (base3 != nullptr)
            base3->release();
        if (base2 != nullptr)
            base2->release();
        base->release();
    }

    template <typename Nomear>
    void ajustar (TUID cid, const char8* categoria, Nomear&& nomear) const
    {
        if (mesmoId (cid, idDaBase))
            std::memcpy (cid, idProprio, sizeof (TUID));
        if (classeDoPedal (categoria))
            nomear();
    }

    IPluginFactory* base;
    IPluginFactory2* base2 = nullptr;
    IPluginFactory3* base3 = nullptr;
    std::atomic<int> referencias { 1 };
    juce::String nome;
    TUID idProprio {};
    TUID idDaBase {};
};

std::mutex travaFabrica;
FabricaDoPedal* fabrica = nullptr;

uint32 PLUGIN_API FabricaDoPedal::release()
{
    const auto r = --referencias;
    if (r == 0)
    {
        {
            const std::lock_guard<std::mutex> trava (travaFabrica);
            if (fabrica == this)
                fabrica = nullptr;
        }
        delete this;
    }
    return (uint32) r;
}
} // namespace

// The host's one entry point into the module: the same factory object for
// every call while one is alive, as the framework's own does.
extern "C" SMTG_EXPORT_SYMBOL IPluginFactory* PLUGIN_API GetPluginFactory()
{
    const std::lock_guard<std::mutex> trava (travaFabrica);

    if (fabrica != nullptr)
    {
        fabrica->addRef();
        return fabrica;
    }

    auto* base = JuceGetPluginFactory();
    if (base == nullptr)
        return nullptr;

    fabrica = new FabricaDoPedal (base);
    return fabrica;
}
