// A host state handed over from a host thread waits for the message loop;
// whoever is about to read the board (the editor, when it is built) applies
// it at once.

#include "Ambiente.h"
#include "ApoioBoard.h"

#include <gtest/gtest.h>

#include <thread>

using teste::idsDoBoard;

namespace
{
juce::MemoryBlock blobDe (const juce::String& xml)
{
    juce::MemoryBlock blob;
    juce::AudioProcessor::copyXmlToBinary (*juce::parseXML (xml), blob);
    return blob;
}
} // namespace

TEST (EstadoPendente, AplicadoQuandoPedidoSemEsperarOLaco)
{
    ZirvanoProcessor p;
    teste::OuvinteContador ouvinte (p);
    const auto blob = blobDe (R"(<Zirvano versao="3" preset="Show">
        <Pedal id="fuzz" nome="Fuzz" ligado="1"/><Pedal id="eco" nome="Eco" ligado="0"/></Zirvano>)");

    std::thread host ([&] { p.setStateInformation (blob.getData(), (int) blob.getSize()); });
    host.join();
    EXPECT_TRUE (idsDoBoard (p).isEmpty());

    p.aplicarEstadoPendente();

    EXPECT_EQ (idsDoBoard (p), (juce::StringArray { "fuzz", "eco" }));
    EXPECT_EQ (p.presetAtual, "Show");
    EXPECT_GT (ouvinte.board, 0);
    EXPECT_TRUE (p.primeiraRestauracaoFeita);

    // Nothing is left for the message loop to apply again.
    const int avisos = ouvinte.board;
    teste::bombear (50);
    EXPECT_EQ (ouvinte.board, avisos);

    // With nothing pending it does nothing.
    p.aplicarEstadoPendente();
    EXPECT_EQ (ouvinte.board, avisos);
}
