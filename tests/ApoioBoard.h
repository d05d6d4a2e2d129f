#pragma once

// What the board tests share: a listener that counts the engine's
// notifications, the board's ids, and catalogue records made up on the spot.

#include "Ambiente.h"
#include "PilhasAoTravar.h"
#include "ZirvanoProcessor.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

namespace teste
{
// Counts notifications and remembers which slots were about to leave, in
// order.
struct OuvinteContador : ZirvanoProcessor::Ouvinte
{
    explicit OuvinteContador (ZirvanoProcessor& p) : processador (p) { processador.ouvintes.add (this); }
    ~OuvinteContador() override { processador.ouvintes.remove (this); }

    void boardMudou() override { ++board; }
    void slotVaiSair (Slot* s) override { saindo.push_back (s); idsSaindo.add (s->id); }
    void midiMudou() override { ++midi; }

    void zerar() { board = midi = 0; saindo.clear(); idsSaindo.clear(); }

    ZirvanoProcessor& processador;
    int board = 0;
    int midi = 0;
    std::vector<Slot*> saindo;
    juce::StringArray idsSaindo;
};

// Ends the test process with a failure when it outlives teste::prazo (ms):
// a deadlock between threads cannot be undone from inside, so the test that
// checks for one fails with a message instead of hanging.
class Vigia
{
public:
    Vigia (int ms, const char* oQue)
        : vigia ([this, ms, oQue] {
              std::unique_lock<std::mutex> l (m);
              if (! cv.wait_for (l, std::chrono::milliseconds (prazo (ms)), [this] { return fim; }))
              {
                  std::fprintf (stderr, "Travado: %s\n", oQue);
                  mostrarPilhas();
                  std::_Exit (1);
              }
          })
    {
    }

    ~Vigia()
    {
        {
            const std::lock_guard<std::mutex> l (m);
            fim = true;
        }
        cv.notify_all();
        vigia.join();
    }

private:
    std::mutex m;
    std::condition_variable cv;
    bool fim = false;
    std::thread vigia;
};

// The ids on the board, in chain order.
inline juce::StringArray idsDoBoard (const ZirvanoProcessor& p)
{
    juce::StringArray ids;
    for (auto& s : p.cadeia)
        ids.add (s->id);
    return ids;
}

// A catalogue record for tests that need the catalogue to know an id. The
// bundle does not exist, so slots made for it have no plug-in.
inline PedalInfo registro (const juce::String& id, bool amp = false, int roteamento = 0)
{
    PedalInfo info;
    info.id = id;
    info.nome = "Nome de " + id;
    info.amp = amp;
    info.roteamento = roteamento;
    info.bundle = juce::File ("/nao/existe/" + id + ".vst3");
    return info;
}
} // namespace teste
