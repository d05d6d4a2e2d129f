// The host's programs: the presets, by name, as the preset folder held them
// when the processor was created.
//
// A VST3 host has no Program Change message: it turns one into a change of
// the plug-in's program, and the framework's wrapper calls setCurrentProgram
// on whatever thread the host made the change on, the audio thread included.
// So setCurrentProgram only leaves the number behind, with one atomic store;
// the MIDI dispatcher takes it on the message thread and runs it as a
// Program Change from a controller: a bound trigger first, else the map's
// switch picks the preset.
//
// The list stays as it was read for the processor's life: the wrapper sizes
// its program parameter once, and a host numbers the programs by the names
// it read, so a list that grew or shrank would make a program pick another
// preset. A program picks its preset by the name the host shows.

#include "ZirvanoProcessor.h"

namespace
{
// From a restore until this long after the restored board is in place, the
// host's program changes are ignored: a host that sets its program while it
// reopens a project (or right after) must get the board the project saved.
constexpr double janelaDeRestauracaoMs = 1000.0;
} // namespace

int ZirvanoProcessor::getNumPrograms()
{
    return juce::jmax (1, programas.size());
}

// No program is ever reported as current. The wrapper drops a change to the
// program it is told is current, so reporting one would swallow the first
// request for it; and a board is not a program (it may have been edited
// since it was loaded, or come from no preset at all). -1 also passes the
// wrapper's own restore path unchanged, so that path never selects one.
//
// One read answers the first program instead: the one the VST3 wrapper makes
// when it builds its program parameter, whose default it takes from here
// (divided by the last program's number, so -1 would put it below the
// parameter's range). setIHostApplication marks that read.
int ZirvanoProcessor::getCurrentProgram()
{
    return leituraDoPadrao.exchange (false) ? 0 : -1;
}

void ZirvanoProcessor::setCurrentProgram (int indice)
{
    if (indice < 0 || indice >= getNumPrograms() || programasSuspensos())
        return;

    programaPedido.store (indice);
}

const juce::String ZirvanoProcessor::getProgramName (int indice)
{
    return programas[indice];
}

void ZirvanoProcessor::changeProgramName (int, const juce::String&) {}

void ZirvanoProcessor::comecarRestauracao() noexcept
{
    restauracaoPendente.store (true);
    programaPedido.store (-1); // a request older than the project gives way to it
}

void ZirvanoProcessor::terminarRestauracao (bool aplicada) noexcept
{
    if (aplicada)
        fimRestauracaoMs.store (juce::Time::getMillisecondCounterHiRes());
    restauracaoPendente.store (false);
}

bool ZirvanoProcessor::programasSuspensos() const noexcept
{
    return restauracaoPendente.load()
           || juce::Time::getMillisecondCounterHiRes() - fimRestauracaoMs.load() < janelaDeRestauracaoMs;
}

bool ZirvanoProcessor::tomarProgramaDoHost (EventoMidi& e)
{
    const int numero = programaPedido.exchange (-1);

    // Checked again here: the restore may have begun after the request.
    if (numero < 0 || programasSuspensos())
        return false;

    // A host's program change carries no MIDI channel; it arrives on the one
    // the map listens to, so the map's switch alone decides.
    e.tipo = 3;
    e.canal = mapaMidi.canalPC >= 1 && mapaMidi.canalPC <= 16 ? mapaMidi.canalPC : 1;
    e.numero = numero;
    e.valor = 127;
    e.tempoMs = juce::Time::getMillisecondCounterHiRes();
    return true;
}

void ZirvanoProcessor::carregarPrograma (int numero)
{
    if (numero < 0 || numero >= programas.size())
        return;

    for (auto& f : listaPresets())
        if (f.getFileNameWithoutExtension() == programas[numero])
        {
            carregarPreset (f);
            return;
        }
}
