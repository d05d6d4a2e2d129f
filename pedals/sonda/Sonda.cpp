/*
 * Processes audio by copying each block aside, delaying the copy by the configured latency,
 * writing the routed or processed result into the cleared buffer, applying the volume and adding a
 * DC level that rises with each MIDI message. The configuration given at construction decides the
 * buses, the parameters and the processing branch. prepareToPlay has to run first, since it sizes
 * the rings and sets up the filters. The MIDI count and the ring of recent messages pass from the
 * audio code to the state code, which saves them with the parameters' normalised values and puts
 * them back on restore.
 */
#include "Sonda.h"

#include "EditorSonda.h"

#include <pluginterfaces/vst/ivsthostapplication.h>

#include <cmath>
#include <random>

namespace
{
juce::String utf8 (const char* s) { return juce::String::fromUTF8 (s); }

// Any name other than "mono" gives stereo, so an unknown word in a layout name still yields a
// usable bus.
juce::AudioChannelSet conjunto (const juce::String& nome)
{
    return nome == "mono" ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
}

// Two 32-bit draws fill the upper and lower halves of one 64-bit number. Leading zeros are not
// written, so the text's length varies. A restored state replaces this value with the saved one.
juce::String novaSerie()
{
    std::random_device dispositivo;
    const auto alto = (juce::uint64) dispositivo();
    const auto baixo = (juce::uint64) dispositivo();
    return juce::String::toHexString ((juce::int64) ((alto << 32) | baixo));
}

juce::String textoDb (float v) { return juce::String (v, 1) + " dB"; }
} // namespace

Sonda::Sonda() : Sonda (ConfigSonda::doBundle()) {}

// The base class is built before cfg, so the buses are worked out from the argument, which is
// moved into cfg only afterwards. The body must therefore read cfg, never the emptied argument.
Sonda::Sonda (ConfigSonda config)
    : juce::AudioProcessor (barramentosPara (config)),
      cfg (std::move (config)),
      serie (novaSerie())
{
    // The plain value is the gain itself: 1 leaves the signal as it is and 2 doubles it.
    volume = novo (std::make_unique<ParametroSonda> (
        "volume", "Volume", juce::NormalisableRange<float> (0.0f, 2.0f), 1.0f, "x",
        [] (float v) { return juce::String (v, 2); }));

    if (cfg.tap)
    {
        tempo = novo (std::make_unique<ParametroSonda> ("tempo", "Tempo", juce::NormalisableRange<float> (1.0f, 10000.0f),
                                                        cfg.tempoPadrao, "ms"));
        divisao = novo (ParametroSonda::escolha ("divisao", utf8 ("Divis\xc3\xa3o"), cfg.divisoes, 0));
    }

    if (cfg.papel == ConfigSonda::Papel::divisor || cfg.papel == ConfigSonda::Papel::juncao)
        board = novo (ParametroSonda::chave ("board", "Board", false));

    // The order of these calls sets the order of the parameters in the host's list and in the
    // saved state. Restoring looks them up by id, so it does not depend on that order.
    switch (cfg.dsp)
    {
        case ConfigSonda::Dsp::nivel:
            nivel = novo (std::make_unique<ParametroSonda> (
                "nivel", utf8 ("N\xc3\xadvel"), juce::NormalisableRange<float> (-24.0f, 12.0f), 0.0f, "dB", textoDb));
            break;
        case ConfigSonda::Dsp::drive:
            drive = novo (std::make_unique<ParametroSonda> ("drive", "Drive", juce::NormalisableRange<float> (1.0f, 30.0f),
                                                            cfg.drivePadrao));
            break;
        case ConfigSonda::Dsp::eco:
            realimentacao = novo (std::make_unique<ParametroSonda> (
                "realimentacao", utf8 ("Realimenta\xc3\xa7\xc3\xa3o"), juce::NormalisableRange<float> (0.0f, 0.9f), 0.35f));
            mistura = novo (std::make_unique<ParametroSonda> ("mistura", "Mistura", juce::NormalisableRange<float> (0.0f, 1.0f),
                                                              0.4f));
            break;
        case ConfigSonda::Dsp::amp:
            // Same id, range and member as the drive case; only the name shown differs.
            drive = novo (std::make_unique<ParametroSonda> ("drive", "Ganho", juce::NormalisableRange<float> (1.0f, 30.0f),
                                                            cfg.drivePadrao));
            grave = novo (std::make_unique<ParametroSonda> ("grave", "Graves", juce::NormalisableRange<float> (-12.0f, 12.0f),
                                                            0.0f, "dB", textoDb));
            medio = novo (std::make_unique<ParametroSonda> ("medio", utf8 ("M\xc3\xa9" "dios"),
                                                            juce::NormalisableRange<float> (-12.0f, 12.0f), 0.0f, "dB", textoDb));
            agudo = novo (std::make_unique<ParametroSonda> ("agudo", "Agudos", juce::NormalisableRange<float> (-12.0f, 12.0f),
                                                            0.0f, "dB", textoDb));
            break;
        case ConfigSonda::Dsp::ganhos:
            break;
    }

    // Reported from the start, so a host reads it when it prepares the
    // instance instead of learning it later through a restart request.
    setLatencySamples (cfg.latencia);

    // The framework knows Ardour by the name of the program that loaded the
    // plug-in; Ardour's Lua session tool only by the name it gives as a host
    // (setIHostApplication).
    layoutFixo = juce::PluginHostType().isArdour();
}

Sonda::~Sonda() = default;

// The raw pointer is taken before release() hands the object to the processor, which owns it from
// then on. The list and the caller's member only refer to it, and stay valid as long as the
// processor lives.
ParametroSonda* Sonda::novo (std::unique_ptr<ParametroSonda> p)
{
    auto* r = p.get();
    parametrosSonda.add (r);
    addParameter (p.release());
    return r;
}

// The first layout listed becomes the default one. It runs while the base class is being
// constructed, so it has to work from its argument alone.
juce::AudioProcessor::BusesProperties Sonda::barramentosPara (const ConfigSonda& c)
{
    const auto primeiro = c.barramentos.isEmpty() ? juce::String ("stereo-stereo") : c.barramentos[0];
    const auto estereo = juce::AudioChannelSet::stereo();
    BusesProperties b;

    if (c.temDoisBarramentosDeEntrada())
    {
        // B is declared even when the first layout does not use it, only disabled, so that the
        // host can enable it later.
        b = b.withInput ("A", estereo, true).withInput ("B", estereo, primeiro == "2x-stereo-in");
    }
    else
    {
        // The name splits at its first dash: "mono-stereo" gives a mono input here and a stereo
        // output below. A name starting with "2x" has no channel word before the dash, so its
        // single-bus side is set to stereo directly.
        const auto entrada = primeiro.upToFirstOccurrenceOf ("-", false, false);
        b = b.withInput ("Entrada", primeiro.startsWith ("2x") ? estereo : conjunto (entrada), true);
    }

    if (c.temDoisBarramentosDeSaida())
    {
        b = b.withOutput ("A", estereo, true).withOutput ("B", estereo, primeiro == "2x-stereo-out");
    }
    else
    {
        const auto saida = primeiro.fromFirstOccurrenceOf ("-", false, false);
        b = b.withOutput ("Saida", primeiro.startsWith ("2x") ? estereo : conjunto (saida), true);
    }

    return b;
}

// Goes the opposite way to barramentosPara, from a set of buses to the name the configuration
// uses. An empty result means that no name fits, which isBusesLayoutSupported treats as a refusal.
juce::String Sonda::nomeDoLayout (const BusesLayout& layout)
{
    auto ativos = [] (const juce::Array<juce::AudioChannelSet>& buses)
    {
        // Disabled buses are dropped before counting, so a two-output pedal with B switched off is
        // named "stereo-stereo", not "2x-stereo-out".
        juce::Array<juce::AudioChannelSet> r;
        for (auto& s : buses)
            if (! s.isDisabled())
                r.add (s);
        return r;
    };
    auto nome = [] (const juce::AudioChannelSet& s) -> juce::String
    {
        if (s == juce::AudioChannelSet::mono())
            return "mono";
        if (s == juce::AudioChannelSet::stereo())
            return "stereo";
        return {};
    };

    const auto ins = ativos (layout.inputBuses);
    const auto outs = ativos (layout.outputBuses);
    const auto estereo = juce::AudioChannelSet::stereo();

    if (ins.size() == 1 && outs.size() == 1)
    {
        const auto a = nome (ins[0]);
        const auto b = nome (outs[0]);
        return a.isEmpty() || b.isEmpty() ? juce::String() : a + "-" + b;
    }
    // The two-bus names exist only when all three buses are stereo; one mono bus among them falls
    // through to the empty name.
    if (ins.size() == 1 && outs.size() == 2 && ins[0] == estereo && outs[0] == estereo && outs[1] == estereo)
        return "2x-stereo-out";
    if (ins.size() == 2 && outs.size() == 1 && ins[0] == estereo && ins[1] == estereo && outs[0] == estereo)
        return "2x-stereo-in";
    return {};
}

bool Sonda::isBusesLayoutSupported (const BusesLayout& layout) const
{
    const auto nome = nomeDoLayout (layout);

    // Ardour passes as many channels as the default layout has, also after
    // it agreed on another one, and the framework's wrapper then processes
    // silence: there only the default layout is taken.
    if (layoutFixo)
        return nome == (cfg.barramentos.isEmpty() ? juce::String ("stereo-stereo") : cfg.barramentos[0]);

    return nome.isNotEmpty() && cfg.barramentos.contains (nome);
}

// Can only turn layoutFixo on. A host that gives no name, or a different one, leaves the
// constructor's finding as it was.
void Sonda::setIHostApplication (Steinberg::FUnknown* contexto)
{
    Steinberg::Vst::IHostApplication* host = nullptr;
    if (contexto == nullptr
        || contexto->queryInterface (Steinberg::Vst::IHostApplication::iid, reinterpret_cast<void**> (&host)) != Steinberg::kResultOk
        || host == nullptr)
        return;

    Steinberg::Vst::String128 nome {};
    if (host->getName (nome) == Steinberg::kResultOk)
    {
        // The field holds 128 UTF-16 units. Zeroing the last one guarantees an end for the string
        // read below, even if the host filled the whole field.
        nome[127] = 0;
        if (juce::String (juce::CharPointer_UTF16 (reinterpret_cast<const juce::CharPointer_UTF16::CharType*> (nome)))
                .containsIgnoreCase ("Ardour"))
            layoutFixo = true;
    }
    // Gives back the reference that the successful queryInterface added.
    host->release();
}

void Sonda::prepareToPlay (double sampleRate, int blockSize)
{
    // A rate of zero or less would make the filter coefficients and the echo length meaningless,
    // so 48000 stands in for it.
    taxa = sampleRate > 0 ? sampleRate : 48000.0;
    const auto n = juce::jmax (1, blockSize);

    // Four channels hold two stereo input buses. Sizing here lets processBlock run without
    // allocating as long as the host keeps to the announced block size.
    copiaEntrada.setSize (juce::jmax (4, getTotalNumInputChannels()), n);
    // The ring is exactly as long as the latency, because atrasar gets its delay from one full
    // turn. The minimum of 1 keeps the buffer valid when the latency is zero.
    linha.setSize (juce::jmax (4, getTotalNumInputChannels()), juce::jmax (1, cfg.latencia));
    linha.clear();
    posLinha = 0;

    if (cfg.dsp == ConfigSonda::Dsp::eco)
    {
        // Ten seconds match the top of the tempo range, 10000 ms. The extra sample is needed
        // because the delay may be at most the size minus one: at 48000 Hz the ring has 480001
        // samples and the longest delay is 480000.
        eco.setSize (2, (int) (taxa * 10.0) + 1);
        eco.clear();
        posEco = 0;
    }

    // Clears what the filters remember of earlier audio. Slot 3 is a fixed low pass that depends
    // only on the rate, so it is set here; slots 0 to 2 follow the tone knobs and are set in
    // processarDsp.
    for (auto& canal : filtros)
    {
        for (auto& f : canal)
            f.reset();
        canal[3].setCoefficients (juce::IIRCoefficients::makeLowPass (taxa, 4500.0));
    }
    // Lies outside the knobs' -12 to 12 dB, so the next amplifier block sees a change and
    // recomputes the tone filters for the new rate.
    for (auto& t : tomAtual)
        t = -100.0f;

    setLatencySamples (cfg.latencia);
}

void Sonda::releaseResources() {}

double Sonda::getTailLengthSeconds() const
{
    return cfg.dsp == ConfigSonda::Dsp::eco ? 10.0 : 0.0;
}

// Reads the delayed copy, because processBlock has already cleared the host's buffer. A channel
// beyond the bus's last gives the last one, so a mono input feeds both sides of a stereo output.
// Null means that the bus is absent, disabled or without channels, and callers must test for it.
const float* Sonda::entrada (int bus, int canal) const
{
    auto* b = getBus (true, bus);
    if (b == nullptr || ! b->isEnabled() || b->getNumberOfChannels() == 0)
        return nullptr;
    const auto indice = getChannelIndexInProcessBlockBuffer (true, bus, juce::jmin (canal, b->getNumberOfChannels() - 1));
    return copiaEntrada.getReadPointer (indice);
}

// Unlike entrada, this does not fall back to another channel: asking a mono bus for channel 1
// gives null. Otherwise the same samples would be processed twice.
float* Sonda::saida (juce::AudioBuffer<float>& buffer, int bus, int canal) const
{
    auto* b = getBus (false, bus);
    if (b == nullptr || ! b->isEnabled() || canal >= b->getNumberOfChannels())
        return nullptr;
    const auto indice = getChannelIndexInProcessBlockBuffer (false, bus, canal);
    return indice < buffer.getNumChannels() ? buffer.getWritePointer (indice) : nullptr;
}

// Delays the copied input in place, for any block size. With a latency of 3 and an empty ring, the
// block 1 2 3 4 5 becomes 0 0 0 1 2; the ring then holds 4 5 3 and the position is 2, where the
// oldest sample, 3, waits.
void Sonda::atrasar (int nIn, int n)
{
    const auto l = cfg.latencia;
    if (l <= 0)
        return;

    for (int c = 0; c < nIn; ++c)
    {
        auto* x = copiaEntrada.getWritePointer (c);
        auto* anel = linha.getWritePointer (c);
        // Every channel starts from the same position, so the shared one moves only once, after
        // the loop.
        auto p = posLinha;
        for (int i = 0; i < n; ++i)
        {
            std::swap (x[i], anel[p]);
            if (++p == l)
                p = 0;
        }
    }
    posLinha = (posLinha + n) % l;
}

// The second bus counts only when the pedal's role uses it and the host has enabled it. Otherwise
// the pedal just applies its first pair of gains from input A to output A.
void Sonda::rotearGanhos (juce::AudioBuffer<float>& buffer, int n)
{
    auto* busB = getBus (false, 1);
    const bool doisOut = cfg.papel == ConfigSonda::Papel::divisor && busB != nullptr && busB->isEnabled();
    auto* busEntradaB = getBus (true, 1);
    const bool doisIn = cfg.papel == ConfigSonda::Papel::juncao && busEntradaB != nullptr && busEntradaB->isEnabled();

    for (int c = 0; c < 2; ++c)
    {
        const auto* a = entrada (0, c);
        if (auto* o = saida (buffer, 0, c))
        {
            if (doisIn)
            {
                const auto* b = entrada (1, c);
                // The "only" modes silence the other input by zeroing its gain; in any other mode
                // both inputs are summed, each with its own gain per channel.
                const auto ga = cfg.modoJuncao == ConfigSonda::ModoJuncao::soB ? 0.0f : cfg.ganhos[c];
                const auto gb = cfg.modoJuncao == ConfigSonda::ModoJuncao::soA ? 0.0f : cfg.ganhosB[c];
                for (int i = 0; i < n; ++i)
                    o[i] = (a != nullptr ? a[i] * ga : 0.0f) + (b != nullptr ? b[i] * gb : 0.0f);
            }
            else if (a != nullptr)
            {
                for (int i = 0; i < n; ++i)
                    o[i] = a[i] * cfg.ganhos[c];
            }
        }

        // Output B takes the same input with the second pair of gains. With gains of 0.5 and 0.25,
        // a sample of 0.8 leaves as 0.4 on A and 0.2 on B.
        if (doisOut && a != nullptr)
            if (auto* o = saida (buffer, 1, c))
                for (int i = 0; i < n; ++i)
                    o[i] = a[i] * cfg.ganhosB[c];
    }
}

void Sonda::processarDsp (juce::AudioBuffer<float>& buffer, int n)
{
    // The input is copied to the output first, and each branch below then works on the output in
    // place. A configuration that matches none of them passes the signal through.
    for (int c = 0; c < 2; ++c)
        if (auto* o = saida (buffer, 0, c))
            if (const auto* a = entrada (0, c))
                juce::FloatVectorOperations::copy (o, a, n);

    if (cfg.dsp == ConfigSonda::Dsp::nivel)
    {
        // The parameter is in decibels and the multiplication needs a linear factor: -6 dB is
        // about 0.5 and 0 dB is 1.
        const auto g = juce::Decibels::decibelsToGain (nivel->get());
        for (int c = 0; c < 2; ++c)
            if (auto* o = saida (buffer, 0, c))
                juce::FloatVectorOperations::multiply (o, g, n);
    }
    else if (cfg.dsp == ConfigSonda::Dsp::drive)
    {
        // Soft clipping, levelled so that the knob changes colour more than loudness.
        const auto d = drive->get();
        // tanh(d) is what an input of 1 becomes, so dividing by it brings full scale to the same
        // level at any drive, 0.5 after the last factor. The range starts at 1, so the divisor is
        // never zero.
        const auto nivelSaida = 1.0f / std::tanh (d);
        for (int c = 0; c < 2; ++c)
            if (auto* o = saida (buffer, 0, c))
                for (int i = 0; i < n; ++i)
                    o[i] = std::tanh (d * o[i]) * nivelSaida * 0.5f;
    }
    else if (cfg.dsp == ConfigSonda::Dsp::eco && eco.getNumSamples() > 1)
    {
        const auto tamanho = eco.getNumSamples();
        // Milliseconds to samples: 500 ms at 48000 Hz is 24000. A delay of 0 would read the cell
        // about to be overwritten, which is a whole turn old, hence the lower limit of 1.
        const auto atraso = juce::jlimit (1, tamanho - 1, juce::roundToInt (tempo->get() * taxa / 1000.0));
        const auto fb = realimentacao->get();
        const auto mix = mistura->get();
        for (int c = 0; c < 2; ++c)
        {
            auto* o = saida (buffer, 0, c);
            if (o == nullptr)
                continue;
            auto* anel = eco.getWritePointer (c);
            auto p = posEco;
            for (int i = 0; i < n; ++i)
            {
                auto leitura = p - atraso;
                if (leitura < 0)
                    leitura += tamanho;
                // The old sample has to be read before the ring is written and the output changed,
                // since both lines below use it and the ring must receive the dry input. With a
                // feedback of 0.35, a single click returns at 1, 0.35 and 0.1225 times the mix;
                // the range ends at 0.9, so repeats die away.
                const auto atrasado = anel[leitura];
                anel[p] = o[i] + fb * atrasado;
                o[i] += mix * atrasado;
                if (++p == tamanho)
                    p = 0;
            }
        }
        // Moved once for both channels, each of which started from posEco and walked its own copy.
        posEco = (posEco + n) % tamanho;
    }
    else if (cfg.dsp == ConfigSonda::Dsp::amp)
    {
        const float tom[3] { grave->get(), medio->get(), agudo->get() };
        // Computing coefficients is costly, so it happens only when a knob has moved since the
        // last block or prepareToPlay has reset the remembered values.
        if (tom[0] != tomAtual[0] || tom[1] != tomAtual[1] || tom[2] != tomAtual[2])
        {
            for (auto& canal : filtros)
            {
                canal[0].setCoefficients (juce::IIRCoefficients::makeLowShelf (taxa, 120.0, 0.7, juce::Decibels::decibelsToGain (tom[0])));
                canal[1].setCoefficients (juce::IIRCoefficients::makePeakFilter (taxa, 600.0, 0.8, juce::Decibels::decibelsToGain (tom[1])));
                canal[2].setCoefficients (juce::IIRCoefficients::makeHighShelf (taxa, 2500.0, 0.7, juce::Decibels::decibelsToGain (tom[2])));
            }
            std::copy (tom, tom + 3, tomAtual);
        }

        const auto d = drive->get();
        // Same levelling as in the drive branch, with the factor of 0.5 included.
        const auto nivelSaida = 0.5f / std::tanh (d);
        for (int c = 0; c < 2; ++c)
        {
            auto* o = saida (buffer, 0, c);
            if (o == nullptr)
                continue;
            for (int i = 0; i < n; ++i)
                o[i] = std::tanh (d * o[i]) * nivelSaida;
            // The filters come after the clipping, so the tone knobs shape the distorted sound and
            // their boosts are not clipped again. The fixed low pass in slot 3 runs last of the
            // four.
            for (auto& f : filtros[c])
                f.processSamples (o, n);
        }
    }
}

// Makes received MIDI visible in the audio as a DC level of degrauMidi times the message count.
// With a step of 0.001, a count of 2 and a message at sample 100 of 256, samples 0 to 99 gain
// 0.002 and samples 100 to 255 gain 0.003.
void Sonda::marcarMidi (juce::AudioBuffer<float>& buffer, const juce::MidiBuffer& midi, int n)
{
    const auto nOut = juce::jmin (buffer.getNumChannels(), getTotalNumOutputChannels());
    auto contagem = contagemMidi.load();
    // Captures the count by reference, so each stretch uses the value reached so far. The level
    // stops rising at 1024 messages, while the count itself goes on.
    auto nivelDc = [this, &contagem] { return cfg.degrauMidi * (float) juce::jmin (contagem, 1024); };
    auto somar = [&] (int de, int ate)
    {
        const auto v = nivelDc();
        if (v != 0.0f && ate > de)
            for (int c = 0; c < nOut; ++c)
                juce::FloatVectorOperations::add (buffer.getWritePointer (c) + de, v, ate - de);
    };

    int inicio = 0;
    for (const auto meta : midi)
    {
        // Positions outside the block are pulled to its edges, so no stretch reaches past the
        // buffer. The stretch before the message is filled before the count goes up.
        const auto pos = juce::jlimit (0, n, meta.samplePosition);
        somar (inicio, pos);
        inicio = pos;

        // Longer messages (system exclusive) keep only their first three bytes.
        const auto numBytes = juce::jlimit (0, 3, meta.numBytes);
        juce::uint32 bytes = 0;
        // Packs the message into one word, its length in the top byte and missing bytes as zero:
        // 90 3c 64 becomes 0x03903c64, and the two-byte c0 05 becomes 0x02c00500. The length is
        // what tells a missing byte from a real zero.
        for (int i = 0; i < 3; ++i)
            bytes = (bytes << 8) | (i < numBytes ? meta.data[i] : 0);
        ultimas[(size_t) (contagem % (int) ultimas.size())].store (((juce::uint32) numBytes << 24) | bytes);
        ++contagem;
    }
    // Covers the rest of the block, or all of it when no message came, so the level holds from
    // block to block.
    somar (inicio, n);
    // Stored after the ring's slots, so a reader that sees the new count finds its messages
    // already written.
    contagemMidi.store (contagem);
}

void Sonda::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    juce::ScopedNoDenormals semDenormais;
    const auto n = buffer.getNumSamples();
    const auto nIn = juce::jmin (buffer.getNumChannels(), getTotalNumInputChannels());

    // Only when the host breaks its promise about the block size.
    if (copiaEntrada.getNumSamples() < n || copiaEntrada.getNumChannels() < juce::jmax (4, nIn))
        copiaEntrada.setSize (juce::jmax (4, nIn), n, false, false, true);
    if (linha.getNumChannels() < nIn)
        linha.setSize (nIn, juce::jmax (1, cfg.latencia));

    // Input and output share the host's buffer, so the input must be saved before the buffer is
    // cleared. Clearing also leaves silence in outputs that no branch writes.
    for (int c = 0; c < nIn; ++c)
        copiaEntrada.copyFrom (c, 0, buffer, c, 0, n);
    atrasar (nIn, n);
    buffer.clear();

    if (cfg.dsp == ConfigSonda::Dsp::ganhos)
        rotearGanhos (buffer, n);
    else
        processarDsp (buffer, n);

    const auto vol = volume->get();
    // At exactly 1 the samples are left untouched, bit for bit.
    if (vol != 1.0f)
        for (int c = 0; c < juce::jmin (buffer.getNumChannels(), getTotalNumOutputChannels()); ++c)
            buffer.applyGain (c, 0, n, vol);

    // Comes after the volume, so the knob does not change the height of the steps, and before the
    // clear, which empties the messages it reads and keeps them from going out as MIDI output.
    marcarMidi (buffer, midi, n);
    midi.clear();
}

juce::AudioProcessorEditor* Sonda::createEditor() { return new EditorSonda (*this); }

// Lists the remembered messages from oldest to newest. If the ring had 4 slots and the count were
// 6, it would visit messages 2 to 5, in slots 2, 3, 0 and 1.
juce::String Sonda::textoUltimas() const
{
    const auto contagem = contagemMidi.load();
    const auto tamanho = (int) ultimas.size();
    juce::StringArray textos;
    for (int k = juce::jmax (0, contagem - tamanho); k < contagem; ++k)
    {
        const auto v = ultimas[(size_t) (k % tamanho)].load();
        const auto numBytes = juce::jmin (3, (int) (v >> 24));
        juce::String t;
        // Undoes the packing of marcarMidi, highest byte first. Padding gives every byte two
        // digits, which the restore relies on to split the text again: 90 3c 05 is written as
        // 903c05.
        for (int i = 0; i < numBytes; ++i)
            t << juce::String::toHexString ((int) ((v >> (8 * (2 - i))) & 0xff)).paddedLeft ('0', 2);
        textos.add (t);
    }
    return textos.joinIntoString (" ");
}

void Sonda::getStateInformation (juce::MemoryBlock& destino)
{
    juce::XmlElement x ("SONDA");
    x.setAttribute ("serie", serie);
    x.setAttribute ("midi", contagemMidi.load());
    x.setAttribute ("ultimas", textoUltimas());
    for (auto* p : parametrosSonda)
    {
        auto* e = x.createNewChildElement ("PARAM");
        e->setAttribute ("id", p->getParameterID());
        // Nine significant digits bring a float back bit for bit.
        e->setAttribute ("valor", juce::String::formatted ("%.9g", (double) p->getValue()));
    }
    copyXmlToBinary (x, destino);
}

void Sonda::setStateInformation (const void* dados, int tamanho)
{
    const auto x = getXmlFromBinary (dados, tamanho);
    // Data that is not this XML leaves the instance as it was.
    if (x == nullptr || ! x->hasTagName ("SONDA"))
        return;

    serie = x->getStringAttribute ("serie", serie);

    const auto contagem = juce::jmax (0, x->getIntAttribute ("midi"));
    auto textos = juce::StringArray::fromTokens (x->getStringAttribute ("ultimas"), " ", "");
    textos.removeEmptyStrings();
    const auto tamanhoAnel = (int) ultimas.size();
    // Drops the oldest texts first, until no more remain than the count or the ring allows. This
    // also keeps the first message number below from going negative.
    while (textos.size() > juce::jmin (contagem, tamanhoAnel))
        textos.remove (0);
    for (auto& u : ultimas)
        u.store (0);
    // Each text returns to the slot its message number had, so later messages continue the ring in
    // order. A count of 10 with 4 texts restores messages 6 to 9.
    const auto primeiro = contagem - textos.size();
    for (int j = 0; j < textos.size(); ++j)
    {
        const auto& t = textos[j];
        // Two hex digits make one byte, and a leftover single digit is ignored.
        const auto numBytes = juce::jmin (3, t.length() / 2);
        juce::uint32 bytes = 0;
        for (int i = 0; i < 3; ++i)
            bytes = (bytes << 8) | (juce::uint32) (i < numBytes ? t.substring (2 * i, 2 * i + 2).getHexValue32() & 0xff : 0);
        ultimas[(size_t) ((primeiro + j) % tamanhoAnel)].store (((juce::uint32) numBytes << 24) | bytes);
    }
    contagemMidi.store (contagem);

    // The saved values are already normalised, so they are passed on without conversion. Ids this
    // configuration lacks are skipped, parameters absent from the state keep their values, and the
    // host is told of each one that is set.
    for (auto* e : x->getChildWithTagNameIterator ("PARAM"))
        for (auto* p : parametrosSonda)
            if (p->getParameterID() == e->getStringAttribute ("id"))
                p->setValueNotifyingHost ((float) e->getDoubleAttribute ("valor", p->getValue()));
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new Sonda();
}
