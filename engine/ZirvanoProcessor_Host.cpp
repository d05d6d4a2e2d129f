// What a VST3 host tells the plug-in about itself.

#include "ZirvanoProcessor.h"

#include <pluginterfaces/vst/ivsthostapplication.h>

void ZirvanoProcessor::setIHostApplication (Steinberg::FUnknown* contexto)
{
    // The VST3 wrapper calls this as it sets up its controller, right before
    // it builds its parameters there, the program parameter among them when
    // there are programs to choose: the next read of the current program is
    // that parameter's default (ZirvanoProcessor_Programas.cpp).
    if (getNumPrograms() > 1)
        leituraDoPadrao.store (true);

    // The framework tells Ardour apart by the name of the program that loaded
    // the plug-in (the constructor asks it); Ardour's Lua session tool runs
    // under another name, but it gives the same name as a VST3 host.
    if (contexto == nullptr)
        return;

    Steinberg::Vst::IHostApplication* host = nullptr;
    if (contexto->queryInterface (Steinberg::Vst::IHostApplication::iid, reinterpret_cast<void**> (&host))
            != Steinberg::kResultOk
        || host == nullptr)
        return;

    Steinberg::Vst::String128 nome {};
    if (host->getName (nome) == Steinberg::kResultOk)
    {
        nome[127] = 0;
        const auto texto = juce::String (juce::CharPointer_UTF16 (reinterpret_cast<const juce::CharPointer_UTF16::CharType*> (nome)));
        if (texto.containsIgnoreCase ("Ardour"))
            layoutFixo = true;
    }

    host->release();
}
