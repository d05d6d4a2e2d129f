// The message thread's side of the board's MIDI: the dispatcher that runs
// the bound actions, MIDI learn, and committing edits of the MIDI map.

#include "ZirvanoProcessor.h"

void ZirvanoProcessor::Despachante::timerCallback()
{
    processador.despachar();
}

void ZirvanoProcessor::despachar()
{
    const int prontos = filaMidi.getNumReady();
    EventoMidi programa;
    const bool doHost = tomarProgramaDoHost (programa);
    if (prontos == 0 && ! doHost)
        return;

    // The screens hear of the board once per batch, however many actions
    // ran: each notification rebuilds what they show (the preset bar
    // serialises every pedal's state), and a controller swept on the
    // footswitches fills a batch with hundreds of matches.
    bool agiu = false;
    std::vector<EventoMidi> lote;
    lote.reserve ((size_t) prontos + 1);
    filaMidi.read (prontos).forEach ([&] (int i) { lote.push_back (eventos[(size_t) i]); });
    if (doHost)
        lote.push_back (programa);

    for (auto& e : lote)
    {
        const auto gatilho = e.gatilho();
        ultimoMidi = gatilho.texto() + "  =  " + juce::String (e.valor);

        if (aprendendo.isNotEmpty())
        {
            if (e.valor <= 0)
                continue; // the release of the press being learned

            bool seguir = false;
            for (auto& m : mapaMidi.mapeamentos)
                if (m.acao == aprendendo)
                {
                    seguir = m.seguir;
                    break;
                }

            auto& ms = mapaMidi.mapeamentos;
            ms.erase (std::remove_if (ms.begin(), ms.end(),
                                      [&] (const MapeamentoMidi& m) { return m.acao == aprendendo || m.gatilho == gatilho; }),
                      ms.end());
            ms.push_back ({ aprendendo, gatilho, seguir });
            aprendendo.clear();
            mapaMidi.salvar();
            publicarGatilhos();
            continue;
        }

        bool casou = false;
        const auto copia = mapaMidi.mapeamentos; // an action may change the map
        for (auto& m : copia)
            if (m.gatilho == gatilho)
            {
                casou = true;
                agiu = executarAcao (m, e) || agiu;
            }

        if (! casou && e.tipo == 3 && mapaMidi.pcTrocaPreset
            && (mapaMidi.canalPC == 0 || mapaMidi.canalPC == e.canal))
        {
            if (doHost && &e == &lote.back())
            {
                carregarPrograma (e.numero); // the preset under the name the host shows
            }
            else
            {
                const auto lista = listaPresets();
                if (e.numero < lista.size())
                    carregarPreset (lista[e.numero]);
            }
        }
    }

    if (agiu)
        avisar();
    ouvintes.call ([] (Ouvinte& o) { o.midiMudou(); });
}

bool ZirvanoProcessor::executarAcao (const MapeamentoMidi& m, const EventoMidi& e)
{
    const bool ligar = e.valor >= 64;
    const auto& acao = m.acao;

    // A switch follows the value, or toggles on each press.
    auto alternar = [&] (Slot& s) {
        if (m.seguir)
            s.ligado = ligar;
        else if (ligar)
            s.ligado = ! s.ligado.load();
    };

    if (acao.startsWith ("pedal:"))
    {
        const auto id = acao.fromFirstOccurrenceOf (":", false, false);
        for (auto& s : cadeia)
            if (s->id == id)
                alternar (*s);
    }
    else if (acao.startsWith ("amp:"))
    {
        const int n = acao.getTrailingIntValue();
        if ((n == 0 || n == 1) && vagasAmp[(size_t) n] != nullptr)
            alternar (*vagasAmp[(size_t) n]);
    }
    else if (acao == "bypass")
    {
        auto* bypass = parametros.getParameter ("bypass");
        const bool atual = bypass->getValue() > 0.5f;
        const bool novo = m.seguir ? ligar : (ligar ? ! atual : atual);
        if (novo != atual)
            bypass->setValueNotifyingHost (novo ? 1.0f : 0.0f);
    }
    else if (! ligar)
    {
        return false; // the other actions fire on presses only, and a release announces nothing
    }
    else if (acao == "tap")
    {
        tap (e.tempoMs);
    }
    else if (acao == "preset:prox" || acao == "preset:ant")
    {
        passoPreset (acao == "preset:prox" ? 1 : -1);
    }
    else if (acao.startsWith ("preset:="))
    {
        // The name comes from the user's MIDI map: it is only ever matched
        // against the presets that exist, never joined into a path, so a
        // name like "../x" cannot open a file outside the preset folder.
        const auto nome = acao.fromFirstOccurrenceOf ("=", false, false);
        for (auto& f : listaPresets())
            if (f.getFileNameWithoutExtension() == nome)
            {
                carregarPreset (f);
                break;
            }
    }
    return true;
}

void ZirvanoProcessor::aprenderMidi (const juce::String& acao)
{
    aprendendo = acao;
    publicarGatilhos();
    ouvintes.call ([] (Ouvinte& o) { o.midiMudou(); });
}

void ZirvanoProcessor::midiAlterado()
{
    mapaMidi.salvar();
    publicarGatilhos();
    ouvintes.call ([] (Ouvinte& o) { o.midiMudou(); });
}
