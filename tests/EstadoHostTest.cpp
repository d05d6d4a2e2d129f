// The host state: its binary layout, the unsaved flag it carries, restoring
// from the message thread and from other threads, damaged blobs, saving
// while the board is being edited, and the stand-alone first start.

#include "Ambiente.h"
#include "ApoioBoard.h"
#include "PluginFalso.h"

#include <gtest/gtest.h>

#include <atomic>
#include <limits>
#include <thread>

using teste::bytes;
using teste::idsDoBoard;

namespace
{
// The framework's wrapper, written out by hand: magic, byte count, text,
// one zero byte.
constexpr int contagemCerta = std::numeric_limits<int>::min();

// The default count is a sentinel, the lowest int, which stands for the text's true byte length; 0
// and -5 can't serve, as the damaged cases below pass them as real wrong counts. The count leaves
// out the 8 header bytes and the closing zero, so a blob is 9 bytes longer than its text.
juce::MemoryBlock embrulhar (const juce::String& texto, juce::uint32 magico = 0x21324356, int contagem = contagemCerta)
{
    juce::MemoryOutputStream out;
    out.writeInt ((int) magico);
    out.writeInt (contagem != contagemCerta ? contagem : (int) texto.getNumBytesAsUTF8());
    out.write (texto.toRawUTF8(), texto.getNumBytesAsUTF8());
    out.writeByte (0);
    return out.getMemoryBlock();
}

juce::MemoryBlock estadoDe (ZirvanoProcessor& p)
{
    juce::MemoryBlock blob;
    p.getStateInformation (blob);
    return blob;
}

// Runs the restore on the calling thread, and that decides what the tests can check: from the
// message thread the board is in place on return, from another thread only the parameters are.
void restaurar (ZirvanoProcessor& p, const juce::MemoryBlock& blob)
{
    p.setStateInformation (blob.getData(), (int) blob.getSize());
}

float valorDe (ZirvanoProcessor& p, const char* id)
{
    return p.parametros.getRawParameterValue (id)->load();
}

void definir (ZirvanoProcessor& p, const char* id, float valor)
{
    auto* param = p.parametros.getParameter (id);
    // The host-facing setter takes a normalised 0 to 1 value, so the plain value, such as -3 for
    // "entrada", is converted first; valorDe reads the plain value back.
    param->setValueNotifyingHost (param->convertTo0to1 (valor));
}

// A saved board: two pedals, a right amplifier, a drawer entry, gains.
juce::String textoDeUmBoard (const char* raiz = "Zirvano", bool comParams = true, const char* preset = "Show")
{
    // The states are picked to be easy to recognise once decoded: "1.A." is the byte 1, "0." is an
    // empty block, "1.+C" is 255 and "1.G." is 7. Tests alter this text by replacing exact
    // substrings, so a change of spelling or attribute order here can quietly turn those
    // replacements into no-ops.
    juce::String t;
    t << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><" << raiz << " versao=\"3\" preset=\"" << preset << "\" modificado=\"1\">";
    if (comParams)
        t << "<PARAMS><PARAM id=\"bypass\" value=\"1.0\"/><PARAM id=\"entrada\" value=\"-3.0\"/>"
             "<PARAM id=\"entrada_canais\" value=\"3.0\"/><PARAM id=\"saida\" value=\"2.0\"/></PARAMS>";
    t << "<Pedal id=\"fuzz\" nome=\"Fuzz\" ligado=\"1\" estado=\"1.A.\"/>"
         "<Pedal id=\"eco\" nome=\"Eco\" ligado=\"0\" caminho=\"1\" estado=\"0.\"/>"
         "<Amp id=\"ampx\" nome=\"Amp X\" ligado=\"1\" estado=\"1.+C\" vaga=\"1\"/>"
         "<Gaveta id=\"wah\" estado=\"1.G.\"/>"
         "</" << raiz << ">";
    return t;
}

// Everything a damaged restore must leave alone, as one text.
juce::String retrato (ZirvanoProcessor& p)
{
    // The preset name and the raw modificado field are appended to the tree's text, so two
    // snapshots compare equal only if these match too.
    return p.montarArvore (true).createXml()->toString() + "|" + p.presetAtual + "|" + juce::String ((int) p.modificado);
}
} // namespace

TEST (EstadoHost, LayoutBinario)
{
    ZirvanoProcessor p;
    p.cadeia.push_back (teste::slotSemPlugin ("fuzz", bytes ({ 1 })));
    p.gaveta["wah"] = bytes ({ 7 });
    p.presetAtual = "Show";

    const auto blob = estadoDe (p);
    // Eight header bytes and the final zero make 9, so anything larger has some text, and the
    // fixed-offset reads below stay inside the block.
    ASSERT_GT (blob.getSize(), 9u);
    const auto* b = static_cast<const juce::uint8*> (blob.getData());

    EXPECT_EQ (juce::ByteOrder::littleEndianInt (b), 0x21324356u);
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (b + 4), (juce::uint32) blob.getSize() - 9);
    EXPECT_EQ (b[blob.getSize() - 1], 0);

    const auto texto = juce::String::fromUTF8 (reinterpret_cast<const char*> (b + 8), (int) blob.getSize() - 9);
    EXPECT_TRUE (texto.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")) << texto;
    EXPECT_FALSE (texto.containsAnyOf ("\r\n"));
    // The preset name was set without storing a signature for it, so the board counts as changed
    // and the flag is written as 1 although p.modificado was not touched.
    EXPECT_TRUE (texto.contains ("<Zirvano versao=\"3\" preset=\"Show\" modificado=\"1\"><PARAMS>")) << texto;
    // Byte 7 becomes "G.": its low six bits give 7, the letter G, and the two bits left over are
    // zero, a dot. The search string also fixes the order, pedals before drawer entries, with the
    // root closing right after them.
    EXPECT_TRUE (texto.contains ("<Pedal id=\"fuzz\" nome=\"fuzz\" ligado=\"1\" estado=\"1.A.\"/><Gaveta id=\"wah\" estado=\"1.G.\"/></Zirvano>"))
        << texto;
    // The space after PARAM keeps the search from matching the enclosing PARAMS tag, so this says
    // that bypass is the first parameter written.
    EXPECT_EQ (texto.indexOf ("<PARAM "), texto.indexOf ("<PARAM id=\"bypass\""));

    // And it comes back whole through our own restore.
    ZirvanoProcessor outro;
    restaurar (outro, blob);
    EXPECT_EQ (idsDoBoard (outro), juce::StringArray { "fuzz" });
    EXPECT_EQ (outro.cadeia[0]->estado, bytes ({ 1 }));
    EXPECT_EQ (outro.gaveta["wah"], bytes ({ 7 }));
    EXPECT_EQ (outro.presetAtual, "Show");
    EXPECT_TRUE (outro.modificado);
}

TEST (EstadoHost, BandeiraModificado)
{
    ZirvanoProcessor p;
    p.cadeia.push_back (teste::slotSemPlugin ("fuzz"));

    // Adding 8 skips the magic number and the count; the zero byte at the end of the blob is what
    // stops fromUTF8, which gets no length here.
    auto salvo = [&] { return (bool) juce::parseXML (juce::String::fromUTF8 (static_cast<const char*> (estadoDe (p).getData()) + 8))
                                          ->getBoolAttribute ("modificado"); };
    // getBoolAttribute gives false for a missing attribute as well, so this looks for the literal
    // text to show that the flag is written even when it is off.
    auto temAtributo = [&] { return juce::String::fromUTF8 (static_cast<const char*> (estadoDe (p).getData()) + 8).contains ("modificado=\"0\""); };

    // No preset: never modified, whatever was edited.
    p.cadeia[0]->ligado = false;
    EXPECT_FALSE (salvo());
    EXPECT_TRUE (temAtributo());

    // A preset, unchanged since it was taken.
    p.presetAtual = "Show";
    p.assinaturaSalva = p.assinaturaAtual();
    EXPECT_FALSE (salvo());

    // The signature was taken with the pedal off. Switching it on makes the two differ, and
    // switching it off again makes them match, so the flag follows the content and not the fact
    // that an edit took place.
    p.cadeia[0]->ligado = true;
    EXPECT_TRUE (salvo());
    p.cadeia[0]->ligado = false;
    EXPECT_FALSE (salvo());

    // The bypass is not part of a preset.
    definir (p, "bypass", 1.0f);
    EXPECT_FALSE (salvo());

    // The field alone is enough to set the flag, even with matching signatures. A board restored
    // with unsaved changes depends on this, because its signature is taken afresh at the restore.
    p.modificado = true;
    EXPECT_TRUE (salvo());
}

TEST (EstadoHost, RestaurarNaThreadDeMensagensAplicaAntesDeVoltar)
{
    ZirvanoProcessor p;
    teste::OuvinteContador ouvinte (p);

    restaurar (p, embrulhar (textoDeUmBoard()));

    EXPECT_EQ (idsDoBoard (p), (juce::StringArray { "fuzz", "eco" }));
    EXPECT_EQ (p.cadeia[0]->nome, "Fuzz");
    EXPECT_EQ (p.cadeia[0]->estado, bytes ({ 1 }));
    EXPECT_FALSE (p.cadeia[1]->ligado.load());
    EXPECT_EQ (p.cadeia[1]->caminho.load(), 1);
    // The text gives this amplifier vaga 1, the right-hand place; the left one stays null as no
    // Amp element names it.
    ASSERT_NE (p.vagasAmp[1], nullptr);
    EXPECT_EQ (p.vagasAmp[1]->nome, "Amp X");
    EXPECT_EQ (p.vagasAmp[0], nullptr);
    EXPECT_EQ (p.gaveta.size(), 1u);
    EXPECT_EQ (p.gaveta["wah"], bytes ({ 7 }));
    EXPECT_EQ (p.presetAtual, "Show");
    EXPECT_TRUE (p.modificado); // saved with unsaved changes
    // The stored signature is that of the restored board itself, so the knowledge that it had
    // unsaved changes survives only in modificado.
    EXPECT_EQ (p.assinaturaSalva, p.assinaturaAtual());
    EXPECT_FLOAT_EQ (valorDe (p, "entrada"), -3.0f);
    EXPECT_FLOAT_EQ (valorDe (p, "saida"), 2.0f);
    EXPECT_FLOAT_EQ (valorDe (p, "bypass"), 1.0f);
    EXPECT_FLOAT_EQ (valorDe (p, "entrada_canais"), 3.0f);
    // One full restore raises the board count by 2, so 2 here and in the tests below means a
    // single rebuild.
    EXPECT_EQ (ouvinte.board, 2);
    EXPECT_TRUE (p.primeiraRestauracaoFeita);

    // Nothing is applied a second time later.
    auto* primeiro = p.cadeia[0].get();
    teste::bombear (100);
    EXPECT_EQ (ouvinte.board, 2);
    EXPECT_EQ (p.cadeia[0].get(), primeiro);
}

TEST (EstadoHost, RestaurarDeOutraThreadAplicaNaThreadDeMensagens)
{
    ZirvanoProcessor p;
    p.cadeia.push_back (teste::slotSemPlugin ("antigo"));
    p.gaveta["some"] = bytes ({ 1 });
    teste::OuvinteContador ouvinte (p);

    // The second text differs in three ways: a root in capitals, which the restore must accept
    // too, an "entrada" of -9 and another preset name.
    auto segundo = textoDeUmBoard ("ZIRVANO").replace ("-3.0", "-9.0").replace ("preset=\"Show\"", "preset=\"Outro\"");
    float entradaDepoisDoPrimeiro = 0.0f, entradaDepoisDoSegundo = 0.0f;

    std::thread host ([&] {
        // The first board has a pedal found nowhere else, so it would leave a trace if this
        // superseded board were ever built.
        restaurar (p, embrulhar (textoDeUmBoard().replace ("<Pedal id=\"eco\"", "<Pedal id=\"so-no-primeiro\"")));
        entradaDepoisDoPrimeiro = valorDe (p, "entrada");
        restaurar (p, embrulhar (segundo));
        entradaDepoisDoSegundo = valorDe (p, "entrada");
    });
    // The join holds the message thread, so no queued message can run before the checks below; it
    // also makes the two plain floats written by the host thread readable here.
    host.join();

    // The parameters followed each restore at once; the board waits for
    // the message thread.
    EXPECT_FLOAT_EQ (entradaDepoisDoPrimeiro, -3.0f);
    EXPECT_FLOAT_EQ (entradaDepoisDoSegundo, -9.0f);
    EXPECT_EQ (idsDoBoard (p), juce::StringArray { "antigo" });
    EXPECT_EQ (ouvinte.board, 0);

    ASSERT_TRUE (teste::esperarAte ([&] { return ouvinte.board >= 2; }));
    // The wait ends as soon as the count reaches 2. Pumping a little longer gives a wrongly queued
    // second rebuild the time to show up as a higher count.
    teste::bombear (50);

    // Rebuilt once, from the second.
    EXPECT_EQ (ouvinte.board, 2);
    EXPECT_EQ (idsDoBoard (p), (juce::StringArray { "fuzz", "eco" }));
    EXPECT_EQ (p.presetAtual, "Outro");
    // Only the original pedal has left. Had the first restore been built as well, its own pedals
    // would be listed here when the second replaced them.
    EXPECT_EQ (ouvinte.idsSaindo, juce::StringArray { "antigo" });
    EXPECT_EQ (p.gaveta.count ("some"), 0u); // the host state's drawer replaces ours
    EXPECT_TRUE (p.primeiraRestauracaoFeita);
}

TEST (EstadoHost, EstadoSemParamsDeixaOsParametros)
{
    ZirvanoProcessor p;
    definir (p, "entrada", 4.0f);
    definir (p, "bypass", 1.0f);

    // Both parameters hold values set beforehand, so a restore that fell back to defaults when
    // PARAMS is absent would show, while the pedals must still come in.
    restaurar (p, embrulhar (textoDeUmBoard ("Zirvano", false)));
    EXPECT_EQ (idsDoBoard (p), (juce::StringArray { "fuzz", "eco" }));
    EXPECT_FLOAT_EQ (valorDe (p, "entrada"), 4.0f);
    EXPECT_FLOAT_EQ (valorDe (p, "bypass"), 1.0f);
}

TEST (EstadoHost, ParametroQueNaoENumeroFicaComoEstava)
{
    ZirvanoProcessor p;
    definir (p, "entrada", 4.0f);
    definir (p, "saida", 1.0f);

    // One value is not a number and is skipped, leaving 4. The other is a number far beyond the
    // range and ends at the upper limit, 12. Neither stops the other parameters or the board from
    // being restored.
    restaurar (p, embrulhar (textoDeUmBoard().replace ("value=\"-3.0\"", "value=\"nan\"")
                                           .replace ("value=\"2.0\"", "value=\"1e300\"")));
    EXPECT_FLOAT_EQ (valorDe (p, "entrada"), 4.0f);
    EXPECT_FLOAT_EQ (valorDe (p, "saida"), 12.0f); // limited to the range
    EXPECT_FLOAT_EQ (valorDe (p, "bypass"), 1.0f);
    EXPECT_EQ (idsDoBoard (p), (juce::StringArray { "fuzz", "eco" }));
}

TEST (EstadoHost, BlobsDanificadosNaoMudamNada)
{
    const auto bom = textoDeUmBoard();
    const auto bomBinario = embrulhar (bom);

    // The 200,000 elements are opened and not closed, so a parser that recurses per level without
    // a limit could exhaust the stack.
    const auto profundo = "<Zirvano>" + juce::String::repeatedString ("<a>", 200000);

    struct Caso { const char* nome; juce::MemoryBlock blob; };
    // Each entry breaks one thing. The XML declaration is 38 bytes long, so the short count of 40
    // leaves a text ending in "<Z"; the half blob promises more bytes than it holds; "Zirvano2"
    // catches a root compared by prefix only.
    std::vector<Caso> casos = {
        { "vazio", {} },
        { "so o cabecalho", juce::MemoryBlock (bomBinario.getData(), 8) },
        { "numero magico errado", embrulhar (bom, 0x21324357) },
        { "contagem zero", embrulhar (bom, 0x21324356, 0) },
        { "contagem negativa", embrulhar (bom, 0x21324356, -5) },
        { "cortado ao meio", juce::MemoryBlock (bomBinario.getData(), bomBinario.getSize() / 2) },
        { "contagem curta", embrulhar (bom, 0x21324356, 40) },
        { "lixo", embrulhar ("\x01\x02 nada disso e XML <<<>>>") },
        { "raiz estranha", embrulhar (textoDeUmBoard ("Outro")) },
        { "raiz parecida", embrulhar (textoDeUmBoard ("Zirvano2")) },
        { "aninhado fundo demais", embrulhar (profundo) },
        { "entidades", embrulhar ("<!DOCTYPE z [<!ENTITY a \"aaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]><Zirvano>&b;</Zirvano>") },
    };

    // Bytes that are not UTF-8, in the middle and at the very end of the
    // text: a lead byte claims continuation bytes that are not there.
    for (auto* cauda : { "\xff\xfe\"/></Zirvano>", "\"/></Zirvano>\xf4" })
    {
        // The text is assembled as raw bytes because embrulhar takes a juce::String, which is
        // meant to hold valid UTF-8.
        juce::MemoryOutputStream texto;
        texto << "<Zirvano versao=\"3\"><Pedal id=\"z\" nome=\"";
        texto.write (cauda, std::strlen (cauda));
        juce::MemoryOutputStream b;
        b.writeInt (0x21324356);
        b.writeInt ((int) texto.getDataSize());
        // No zero byte follows the text here, so in the second case the lone lead byte is the very
        // last byte of the block and a decoder that trusted it would read past the end.
        b << texto.getMemoryBlock();
        casos.push_back ({ "UTF-8 quebrado", b.getMemoryBlock() });
    }

    // A count above 2^31 reads as negative: the framework's reader ignores it.
    {
        auto b = embrulhar (bom);
        // The count sits in bytes 4 to 7, lowest first, so byte 7 holds the sign bit.
        static_cast<juce::uint8*> (b.getData())[7] = 0xff;
        casos.push_back ({ "contagem acima de 2^31", b });
    }

    for (auto& c : casos)
    {
        ZirvanoProcessor p;
        p.cadeia.push_back (teste::slotSemPlugin ("meu", bytes ({ 5 })));
        p.gaveta["guardado"] = bytes ({ 6 });
        p.presetAtual = "Meu";
        definir (p, "entrada", 7.0f);
        const auto antes = retrato (p);
        teste::OuvinteContador ouvinte (p);

        restaurar (p, c.blob);
        // A restore that had been put off to the message loop instead of rejected would take
        // effect during this pump and fail the checks.
        teste::bombear (20);

        EXPECT_EQ (retrato (p), antes) << c.nome;
        EXPECT_EQ (ouvinte.board, 0) << c.nome;
        EXPECT_FLOAT_EQ (valorDe (p, "entrada"), 7.0f) << c.nome;
    }

    ZirvanoProcessor p;
    const auto antes = retrato (p);
    // A null pointer with a positive size and good data with a negative size must both be ignored.
    p.setStateInformation (nullptr, 100);
    p.setStateInformation (bomBinario.getData(), -1);
    EXPECT_EQ (retrato (p), antes);
}

TEST (EstadoHost, EstadoRuimDentroDeUmaArvoreBoa)
{
    ZirvanoProcessor p;
    // An unreadable state costs only that state: the fuzz and the amplifier keep their places with
    // an empty block, and the rest of the tree is restored.
    restaurar (p, embrulhar (textoDeUmBoard().replace ("estado=\"1.A.\"", "estado=\"99999999999.\"")
                                           .replace ("estado=\"1.+C\"", "estado=\"-1.A\"")));
    ASSERT_EQ (idsDoBoard (p), (juce::StringArray { "fuzz", "eco" }));
    EXPECT_TRUE (p.cadeia[0]->estado.isEmpty());
    ASSERT_NE (p.vagasAmp[1], nullptr);
    EXPECT_TRUE (p.vagasAmp[1]->estado.isEmpty());
}

// A host may save from its own thread while the message thread is editing
// the board: neither may block the other, and each save sees a whole board.
TEST (EstadoHost, SalvarDeOutraThreadDuranteEdicoes)
{
    ZirvanoProcessor p;
    p.cadeia.push_back (teste::slotFalso ("eco", bytes ({ 1, 2, 3 })));
    p.cadeia.push_back (teste::slotSemPlugin ("fuzz", bytes ({ 4 })));
    p.publicar();

    const teste::Vigia vigia (150000, "salvar de outra thread durante edicoes");
    std::atomic<bool> pronto { false };
    std::atomic<int> salvos { 0 };
    std::atomic<int> inteiros { 0 };

    // The thread only counts, and the checks come after the join, when the counters are final.
    std::thread host ([&] {
        for (int i = 0; i < 40; ++i)
        {
            juce::MemoryBlock blob;
            p.getStateInformation (blob);
            ++salvos;

            // One pedal goes and comes back on the message thread: a save
            // sees it either on the board or in the drawer, never lost.
            const auto xml = juce::String::fromUTF8 (static_cast<const char*> (blob.getData()) + 8);
            if (xml.contains ("id=\"eco\"") && xml.contains ("id=\"fuzz\""))
                ++inteiros;
        }
        pronto = true;
    });

    int edicoes = 0;
    // The edits sit inside the wait's condition, so they go on for as long as the host thread is
    // saving. Even passes put the first pedal in the drawer; odd passes bring back to position 0
    // the one the drawer holds.
    const bool terminou = teste::esperarAte ([&] {
        if (edicoes++ % 2 == 0)
            p.guardarNaGaveta (0);
        else
            p.colocarNoBoard (p.gaveta.count ("eco") > 0 ? "eco" : "fuzz", 0);
        return pronto.load();
    }, 60000);

    if (! terminou)
        teste::esperarAte ([&] { return pronto.load(); }, 60000); // let the host thread finish, then fail
    // The join must come before ASSERT_TRUE, which returns from the test on failure: destroying a
    // std::thread that is still joinable ends the process, and the thread uses locals of this
    // function.
    host.join();

    ASSERT_TRUE (terminou);
    EXPECT_EQ (salvos.load(), 40);
    EXPECT_EQ (inteiros.load(), 40);
    // At least two passes are needed for a pedal to have gone out and been brought back while the
    // saves ran.
    EXPECT_GT (edicoes, 1);
}

TEST (EstadoHost, PrimeiraRestauracaoNoAppVaiParaAGaveta)
{
    // The type is read when the next processor is constructed, so it is set just before and reset
    // just after; otherwise processors made later would also believe they run in the app.
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Standalone);
    ZirvanoProcessor app;
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
    ASSERT_TRUE (app.rodandoNoApp());
    teste::OuvinteContador ouvinte (app);

    // A pedal and a drawer entry with the same id: the later child wins; an
    // empty id is dropped; the left amplifier goes under its own id.
    const auto texto = textoDeUmBoard()
                           .replace ("<Gaveta id=\"wah\" estado=\"1.G.\"/>",
                                     "<Gaveta id=\"wah\" estado=\"1.G.\"/><Gaveta id=\"fuzz\" estado=\"1.B.\"/>"
                                     "<Pedal id=\"\" estado=\"1.C.\"/><Amp id=\"ampy\" estado=\"1.D.\"/>");
    restaurar (app, embrulhar (texto));

    EXPECT_TRUE (app.cadeia.empty());
    EXPECT_EQ (app.vagasAmp[0], nullptr);
    EXPECT_EQ (app.vagasAmp[1], nullptr);
    EXPECT_TRUE (app.presetAtual.isEmpty());
    EXPECT_FALSE (app.modificado);
    EXPECT_FLOAT_EQ (valorDe (app, "entrada"), -3.0f); // the parameters are restored

    // The fuzz pedal's byte 1 gives way to the drawer's "1.B.", which is 2. The eco has no state
    // but still gets an entry, and the right amplifier is filed as "ampx#2", apart from what a
    // left one with the same id would use.
    std::map<juce::String, juce::MemoryBlock, OrdemBytes> esperado {
        { "fuzz", bytes ({ 2 }) }, { "eco", {} }, { "ampx#2", bytes ({ 255 }) }, { "wah", bytes ({ 7 }) }, { "ampy", bytes ({ 4 }) },
    };
    EXPECT_EQ (app.gaveta, esperado);
    EXPECT_EQ (ouvinte.board, 2);

    // A second restore in the same run is applied as it is.
    restaurar (app, embrulhar (textoDeUmBoard()));
    EXPECT_EQ (idsDoBoard (app), (juce::StringArray { "fuzz", "eco" }));
    EXPECT_EQ (app.presetAtual, "Show");
}

TEST (EstadoHost, NoAppDepoisDaPrimeiraAtualizacaoRestauraNormalmente)
{
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Standalone);
    ZirvanoProcessor app;
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);

    // No restore has been made yet: the flag turns true just from letting messages run. From then
    // on a restore goes to the board, where the test above saw the first one go to the drawer.
    ASSERT_TRUE (teste::esperarAte ([&] { return app.primeiraRestauracaoFeita; }));
    restaurar (app, embrulhar (textoDeUmBoard()));
    EXPECT_EQ (idsDoBoard (app), (juce::StringArray { "fuzz", "eco" }));
}
