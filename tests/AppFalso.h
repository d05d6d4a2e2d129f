#pragma once

// The stand-alone app's hooks pointed at a made-up device manager and mute
// value, for as long as this object lives.

#include "DispositivoFalso.h"
#include "ShellDoApp.h"
#include "ZirvanoProcessor.h"

namespace teste
{
struct AppFalso
{
    AppFalso()
    {
        atual = this;
        ZirvanoProcessor::gerenteDeAudioDoApp = [] { return atual->gerente.get(); };
        ShellDoApp::entradaMuda = [] { return &atual->muda; };
        ShellDoApp::abrirAjustes = [] { ++atual->ajustes; };
    }
    ~AppFalso()
    {
        ZirvanoProcessor::gerenteDeAudioDoApp = nullptr;
        ShellDoApp::entradaMuda = nullptr;
        ShellDoApp::abrirAjustes = nullptr;
        atual = nullptr;
    }

    static inline AppFalso* atual = nullptr;
    std::unique_ptr<juce::AudioDeviceManager> gerente = gerenteFalso();
    juce::Value muda { true };
    int ajustes = 0;
};
} // namespace teste
