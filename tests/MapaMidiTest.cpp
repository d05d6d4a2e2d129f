// MIDI triggers' display text and the MIDI map file: reading what a player or
// a damaged disk may leave there, writing it the framework's way, replacing
// it by rename.

#include "Ambiente.h"
#include "GravacaoInterrompida.h"
#include "MapaMidi.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
// The map as lines, so a failed comparison shows what differs.
std::vector<std::string> linhas (const MapaMidi& m)
{
    // The two settings share the first line and each mapping follows on its own, in map order, so
    // a comparison also catches a changed order. The second mapping of mapaDeExemplo reads "amp:0
    // 2/16/0 seguir".
    std::vector<std::string> r { "pcTrocaPreset=" + std::to_string (m.pcTrocaPreset)
                                 + " canalPC=" + std::to_string (m.canalPC) };
    for (auto& b : m.mapeamentos)
        r.push_back (b.acao.toStdString() + " " + std::to_string (b.gatilho.tipo) + "/"
                     + std::to_string (b.gatilho.canal) + "/" + std::to_string (b.gatilho.numero)
                     + (b.seguir ? " seguir" : ""));
    return r;
}

MapeamentoMidi mapeamento (const char* acao, int tipo, int canal, int numero, bool seguir = false)
{
    // The action goes through fromUTF8 because juce::String's plain char constructor is meant for
    // ASCII only, and test actions hold accents.
    MapeamentoMidi m;
    m.acao = juce::String::fromUTF8 (acao);
    m.gatilho = { tipo, canal, numero };
    m.seguir = seguir;
    return m;
}

MapaMidi mapaDeExemplo()
{
    // Both settings differ from a new map's (1 and 0), so a value that was not saved or not read
    // shows up. The channel -3 and the type 7 are there because both must survive unchanged,
    // without being forced into a range.
    MapaMidi m;
    m.pcTrocaPreset = false;
    m.canalPC = -3;
    m.mapeamentos = { mapeamento ("pedal:fuzz", 1, 1, 64),
                      mapeamento ("amp:0", 2, 16, 0, true),
                      // Non-ASCII, markup characters and a length that makes the writer wrap.
                      mapeamento ("preset:=A\xc3\xa7\xc3\xa3o \"limpa\" & <suja> com um nome bem comprido", 3, 10, 127),
                      mapeamento ("tap", 7, 5, 5, true) };
    return m;
}

juce::File arquivoDeTeste (const juce::String& nome)
{
    // The tests share this folder, and a name used twice is the same file, overwritten by the next
    // case.
    auto pasta = teste::home().getChildFile ("mapas");
    pasta.createDirectory();
    return pasta.getChildFile (nome);
}

juce::MemoryBlock bytesDoJuce (const juce::XmlElement& e)
{
    juce::MemoryOutputStream s;
    // Default options give the XML header, wrapping at 60 columns and CR LF line ends, the format
    // the saved file is compared with.
    e.writeTo (s, {});
    return s.getMemoryBlock();
}

// The element a map is expected to become, built here from the file format
// rather than through the code under test.
juce::XmlElement elementoEsperado (const MapaMidi& m)
{
    juce::XmlElement raiz ("MidiZirvano");
    // Attributes are written in the order they are set, so the order here is part of the expected
    // bytes.
    raiz.setAttribute ("pcTrocaPreset", m.pcTrocaPreset ? "1" : "0");
    raiz.setAttribute ("canalPC", juce::String (m.canalPC));
    for (auto& b : m.mapeamentos)
    {
        // The root owns the new child; the pointer only serves to fill it in.
        auto* e = raiz.createNewChildElement ("Mapa");
        e->setAttribute ("acao", b.acao);
        e->setAttribute ("tipo", juce::String (b.gatilho.tipo));
        e->setAttribute ("canal", juce::String (b.gatilho.canal));
        e->setAttribute ("numero", juce::String (b.gatilho.numero));
        e->setAttribute ("seguir", b.seguir ? "1" : "0");
    }
    return raiz;
}

juce::StringArray conteudoDaPasta (const juce::File& pasta)
{
    // Hidden files included: that is where temporary files would hide.
    juce::StringArray nomes;
    for (auto& f : pasta.findChildFiles (juce::File::findFilesAndDirectories, false))
        nomes.add (f.getFileName());
    // The order in which a folder lists its entries is not defined, so the names are sorted before
    // they are compared with a fixed list.
    nomes.sort (false);
    return nomes;
}
} // namespace

TEST (GatilhoMidi, TextoDeExibicao)
{
    struct Caso { GatilhoMidi g; const char* texto; };
    // Fields are type, channel, number. Type 1 shows as CC, 2 as a note, 3 as PC, and the other
    // types tried here as a lone dash. Channels and CC numbers print as they are, even negative.
    // PC shows one more than the stored number, so 0 reads "PC 1" and INT_MAX reads 2147483648, a
    // sum that does not fit in an int.
    const Caso casos[] = {
        { { 2, 1, 60 }, "Nota C3 \xc2\xb7 canal 1" },
        { { 3, 10, 0 }, "PC 1 \xc2\xb7 canal 10" },
        { { 1, 16, 7 }, "CC 7 \xc2\xb7 canal 16" },
        { { 0, 1, 0 }, "\xe2\x80\x94" },
        { { 4, 1, 0 }, "\xe2\x80\x94" },
        { { -1, 3, 9 }, "\xe2\x80\x94" },
        { { 1, -2, -5 }, "CC -5 \xc2\xb7 canal -2" },
        { { 3, 1, 127 }, "PC 128 \xc2\xb7 canal 1" },
        { { 3, 1, -1 }, "PC 0 \xc2\xb7 canal 1" },
        { { 3, 1, INT_MAX }, "PC 2147483648 \xc2\xb7 canal 1" },
    };
    for (auto& c : casos)
        EXPECT_EQ (c.g.texto().toStdString(), c.texto) << c.g.tipo << "/" << c.g.canal << "/" << c.g.numero;

    // One character each, not the bytes of a misread source file.
    EXPECT_EQ (GatilhoMidi {}.texto().length(), 1);
    EXPECT_EQ (GatilhoMidi {}.texto()[0], (juce::juce_wchar) 0x2014);
    // In "CC 1 · canal 1" the dot is the sixth character, index 5.
    EXPECT_EQ ((GatilhoMidi { 1, 1, 1 }.texto()[5]), (juce::juce_wchar) 0x00b7);
}

TEST (GatilhoMidi, NomesDeNotas)
{
    struct Caso { int numero; const char* nome; };
    // The octave is the number divided by 12, less 2: 60 gives 5 - 2, so C3, and 127 is 10 * 12 +
    // 7, so G8. Outside 0 to 127 the name is empty, which leaves two spaces in a row in the
    // expected text.
    const Caso casos[] = { { 0, "C-2" }, { 11, "B-2" }, { 12, "C-1" }, { 59, "B2" }, { 60, "C3" },
                           { 61, "C#3" }, { 70, "A#3" }, { 127, "G8" }, { 128, "" }, { -1, "" },
                           { INT_MIN, "" } };
    for (auto& c : casos)
        EXPECT_EQ ((GatilhoMidi { 2, 4, c.numero }.texto().toStdString()),
                   std::string ("Nota ") + c.nome + " \xc2\xb7 canal 4") << c.numero;
}

TEST (MapaMidi, Leitura)
{
    struct Caso { const char* nome; const char* xml; std::vector<std::string> esperado; };
    // What a new map holds. A case that expects only this line is one where the file was refused
    // as a whole.
    const std::string padrao = "pcTrocaPreset=1 canalPC=0";
    // Two outcomes are kept apart here. A faulty mapping is dropped (no action, or a type that
    // reads as 0) or brought into range: channel 99 becomes 16, number 300 becomes 127, and
    // missing ones become 1 and 0. A faulty document gives the defaults for everything; several of
    // those cases set canalPC to 2 on the root, so a partial read would show. An action of one
    // space counts as an action, hence the two spaces in "  2/1/0".
    const std::vector<Caso> casos = {
        { "raiz sem distinguir caixa",
          "<midizirvano pcTrocaPreset=\"0\" canalPC=\"2\"><Mapa acao=\"tap\" tipo=\"1\" canal=\"3\" numero=\"4\" seguir=\"1\"/></midizirvano>",
          { "pcTrocaPreset=0 canalPC=2", "tap 1/3/4 seguir" } },
        { "raiz estrangeira",
          "<Zirvano pcTrocaPreset=\"0\" canalPC=\"2\"><Mapa acao=\"tap\" tipo=\"1\"/></Zirvano>",
          { padrao } },
        { "limites de canal e numero",
          "<MidiZirvano>"
          "<Mapa acao=\"a\" tipo=\"1\" canal=\"0\" numero=\"300\"/>"
          "<Mapa acao=\"b\" tipo=\"1\" canal=\"99\" numero=\"-4\"/>"
          "<Mapa acao=\"c\" tipo=\"1\" canal=\"\" numero=\"99999999999\"/>"
          "<Mapa acao=\"d\" tipo=\"1\" canal=\"-99999999999\" numero=\" 12 \"/>"
          "<Mapa acao=\"e\" tipo=\"1\"/>"
          "</MidiZirvano>",
          { padrao, "a 1/1/127", "b 1/16/0", "c 1/1/127", "d 1/1/12", "e 1/1/0" } },
        { "qualquer tipo nao nulo",
          "<MidiZirvano><Mapa acao=\"x\" tipo=\"7\"/><Mapa acao=\"y\" tipo=\"-2\"/><Mapa acao=\"z\" tipo=\"3abc\"/></MidiZirvano>",
          { padrao, "x 7/1/0", "y -2/1/0", "z 3/1/0" } },
        { "sem acao ou com tipo zero",
          "<MidiZirvano>"
          "<Mapa tipo=\"1\" canal=\"2\"/>"
          "<Mapa acao=\"\" tipo=\"1\"/>"
          "<Mapa acao=\"tap\" tipo=\"0\"/>"
          "<Mapa acao=\"tap\"/>"
          "<Mapa acao=\"tap\" tipo=\"abc\"/>"
          "<Mapa acao=\" \" tipo=\"2\"/>"
          "</MidiZirvano>",
          { padrao, "  2/1/0" } },
        { "nomes dos filhos sem distinguir caixa, atributos exatos",
          "<MidiZirvano>"
          "<MAPA acao=\"um\" tipo=\"1\"/>"
          "<Outro acao=\"fora\" tipo=\"1\"/>"
          "<mapa acao=\"dois\" tipo=\"2\" Canal=\"5\" NUMERO=\"6\" Seguir=\"1\"/>"
          "<Mapas acao=\"fora\" tipo=\"1\"/>"
          "<Mapa ACAO=\"fora\" tipo=\"1\"/>"
          "<Mapa acao=\"fora\" Tipo=\"1\"/>"
          "<Mapa acao=\"tres\" tipo=\"3\"><Mapa acao=\"neto\" tipo=\"1\"/></Mapa>"
          "</MidiZirvano>",
          { padrao, "um 1/1/0", "dois 2/1/0", "tres 3/1/0" } },
        { "seguir",
          "<MidiZirvano><Mapa acao=\"a\" tipo=\"1\" seguir=\"true\"/><Mapa acao=\"b\" tipo=\"1\" seguir=\"no\"/>"
          "<Mapa acao=\"c\" tipo=\"1\" seguir=\" Y\"/><Mapa acao=\"d\" tipo=\"1\" seguir=\"\"/></MidiZirvano>",
          { padrao, "a 1/1/0 seguir", "b 1/1/0", "c 1/1/0 seguir", "d 1/1/0" } },
        { "texto escapado",
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- feito a mao -->\n"
          "<MidiZirvano><Mapa acao=\"preset:=A &amp; B &quot;&lt;&gt;&#65;\" tipo=\"3\" numero=\"9\"/></MidiZirvano>",
          { padrao, "preset:=A & B \"<>A 3/1/9" } },
        { "marca de ordem de bytes UTF-8",
          "\xef\xbb\xbf<MidiZirvano canalPC=\"1\"><Mapa acao=\"preset:=Ca\xc3\xa7\xc3\xa3o\" tipo=\"3\"/></MidiZirvano>",
          { "pcTrocaPreset=1 canalPC=1", "preset:=Ca\xc3\xa7\xc3\xa3o 3/1/0" } },
        { "vazio", "", { padrao } },
        // The framework's decoder reads one byte past a lone byte order mark.
        { "so a marca de ordem de bytes", "\xef\xbb\xbf", { padrao } },
        { "truncado", "<MidiZirvano pcTrocaPreset=\"0\"><Mapa acao=\"tap\" tipo=\"1\"", { padrao } },
        { "lixo", "\x01\x02\xff\xfe garbage <<<>>>", { padrao } },
        // A self-referencing entity sends the framework's parser into endless recursion.
        { "entidade recursiva",
          "<!DOCTYPE MidiZirvano [<!ENTITY x \"&&x;\">]><MidiZirvano><Mapa acao=\"&x;\" tipo=\"1\"/></MidiZirvano>",
          { padrao } },
        // Text after a processing instruction inside an element sends it
        // into an endless loop.
        { "instrucao seguida de texto",
          "<MidiZirvano canalPC=\"2\"><Mapa acao=\"tap\" tipo=\"1\"/><?x?><!-- c --> z</MidiZirvano>",
          { padrao } },
        // Named entities are looked up as far as the next ';', across
        // quotes and tags; only the predefined ones are taken.
        { "entidade desconhecida",
          "<MidiZirvano canalPC=\"2\"><Mapa acao=\"&foo;\" tipo=\"1\"/></MidiZirvano>",
          { padrao } },
        { "referencia fora do Unicode",
          "<MidiZirvano canalPC=\"2\"><Mapa acao=\"&#x110000;\" tipo=\"1\"/></MidiZirvano>",
          { padrao } },
        { "referencias validas",
          "<MidiZirvano canalPC=\"2\"><Mapa acao=\"&AMP;&#x1F600;&#10;&#0065;\" tipo=\"1\"/>&#65;&lt;</MidiZirvano>",
          { "pcTrocaPreset=1 canalPC=2", "&\xf0\x9f\x98\x80\nA 1/1/0" } },
        { "instrucao seguida de elemento",
          "<?xml version=\"1.0\"?>\r\n<?outra?>\n<MidiZirvano canalPC=\"2\"><?x?> <!-- c --><Mapa acao=\"tap\" tipo=\"1\"/><?y?></MidiZirvano>",
          { "pcTrocaPreset=1 canalPC=2", "tap 1/1/0" } },
    };

    for (auto& c : casos)
    {
        auto f = arquivoDeTeste ("leitura.xml");
        // The bytes go to disk exactly as written above, with no text conversion, so the byte
        // order marks and the invalid UTF-8 reach the reader intact.
        ASSERT_TRUE (f.replaceWithData (c.xml, std::strlen (c.xml)));

        // A new map for each case, so nothing read from the previous file can make this one pass.
        MapaMidi m;
        m.ler (f);
        EXPECT_EQ (linhas (m), c.esperado) << c.nome;
    }
}

TEST (MapaMidi, CanalPCComoAtoi)
{
    struct Caso { const char* valor; int esperado; };
    // Leading blanks are skipped, one sign is taken, and digits count up to the first other
    // character: "5x" is 5, "+-2" is 0. Values too large for an int stop at its limits instead of
    // wrapping round. Unlike a mapping's channel, the result is not held to 1 to 16, so 40 and -2
    // stay.
    const Caso casos[] = { { "5x", 5 }, { "abc", 0 }, { "40", 40 }, { "", 0 }, { "  7", 7 },
                           { "\t\n9", 9 }, { "+3", 3 }, { "-2", -2 }, { "- 2", 0 }, { "+-2", 0 },
                           { "1e3", 1 }, { "0x10", 0 }, { "2147483647", INT_MAX },
                           { "-2147483648", INT_MIN }, { "99999999999", INT_MAX },
                           { "-99999999999999999999999", INT_MIN } };
    for (auto& c : casos)
    {
        auto f = arquivoDeTeste ("canal.xml");
        f.replaceWithText (juce::String ("<MidiZirvano canalPC=\"") + c.valor + "\"/>");
        MapaMidi m;
        m.ler (f);
        EXPECT_EQ (m.canalPC, c.esperado) << "\"" << c.valor << "\"";
        // The attribute is absent from these files, so its default of true must survive the
        // reading of the other one.
        EXPECT_TRUE (m.pcTrocaPreset);
    }
}

TEST (MapaMidi, PcTrocaPresetComoBooleano)
{
    struct Caso { const char* atributo; bool esperado; };
    // An absent attribute means true, but a present one has to say so: "yes", "True" and " 1" do,
    // while an empty value and "2" give false. Attribute names are case-sensitive, so
    // PcTrocaPreset="0" counts as absent and the result is true.
    const Caso casos[] = { { "pcTrocaPreset=\"no\"", false }, { "pcTrocaPreset=\"yes\"", true },
                           { "pcTrocaPreset=\" 1\"", true }, { "", true }, { "pcTrocaPreset=\"0\"", false },
                           { "pcTrocaPreset=\"\"", false }, { "pcTrocaPreset=\"True\"", true },
                           { "pcTrocaPreset=\"false\"", false }, { "pcTrocaPreset=\"2\"", false },
                           { "PcTrocaPreset=\"0\"", true } };
    for (auto& c : casos)
    {
        auto f = arquivoDeTeste ("pc.xml");
        f.replaceWithText (juce::String ("<MidiZirvano ") + c.atributo + "/>");
        MapaMidi m;
        m.ler (f);
        EXPECT_EQ (m.pcTrocaPreset, c.esperado) << c.atributo;
    }
}

TEST (MapaMidi, ArquivoIlegivelDeixaOPadrao)
{
    auto pasta = arquivoDeTeste ("uma-pasta.xml");
    // Creating the inner folder also creates uma-pasta.xml itself, as a folder where a file is
    // expected.
    pasta.getChildFile ("dentro").createDirectory();

    // Nested far deeper than any map; the framework's parser would recurse once a level.
    auto profundo = arquivoDeTeste ("profundo.xml");
    {
        // Built as raw text: an XmlElement tree this deep would itself be a danger to the stack
        // when written or destroyed.
        juce::MemoryOutputStream s;
        s << "<MidiZirvano>";
        for (int i = 0; i < 200000; ++i)
            s << "<Mapa acao=\"a\" tipo=\"1\">";
        profundo.replaceWithData (s.getData(), s.getDataSize());
    }

    // The same depth behind a broken attribute: a scan that took the quote
    // as opening a value would see no nesting at all, but the parser gives
    // up on that element and reads the rest as content.
    auto escondido = arquivoDeTeste ("escondido.xml");
    {
        juce::MemoryOutputStream s;
        // The attribute acao has no value here, and the quote after tipo= is never closed.
        s << "<MidiZirvano><Mapa acao tipo=\"";
        for (int i = 0; i < 200000; ++i)
            s << "<x>";
        escondido.replaceWithData (s.getData(), s.getDataSize());
    }

    for (auto& f : { arquivoDeTeste ("nao-existe.xml"), pasta, profundo, escondido })
    {
        // Starts from a filled map, so the case passes only if ler puts the defaults back;
        // returning early with the old mappings still in place would fail.
        auto m = mapaDeExemplo();
        m.ler (f);
        EXPECT_EQ (linhas (m), linhas (MapaMidi {})) << f.getFileName();
    }
}

TEST (MapaMidi, AninhamentoModeradoAindaLe)
{
    auto f = arquivoDeTeste ("aninhado.xml");
    // The depth check must refuse the files of the test above without refusing this one. Each of
    // the 40 levels carries things that look like tags but open nothing: ">" and "/>" inside
    // quoted values, and tags inside a comment, a CDATA section and a processing instruction. That
    // instruction is followed by an element, not by text, since text there makes ler refuse the
    // file.
    juce::String xml ("<MidiZirvano><Mapa acao=\"tap\" tipo=\"1\">");
    for (int i = 0; i < 40; ++i)
        xml << "<x a='>' b=\"/>\"><!-- <y> --><![CDATA[<z>]]><?pi <w> ?><vazio/>";
    for (int i = 0; i < 40; ++i)
        xml << "</x>";
    xml << "</Mapa></MidiZirvano>";
    f.replaceWithText (xml);

    MapaMidi m;
    m.ler (f);
    // The nested elements sit inside the mapping and add nothing to the map.
    EXPECT_EQ (linhas (m), (std::vector<std::string> { "pcTrocaPreset=1 canalPC=0", "tap 1/1/0" }));
}

TEST (MapaMidi, GravaELeDeVolta)
{
    const auto original = mapaDeExemplo();
    auto f = arquivoDeTeste ("volta.xml");
    // This proves only that salvar and ler agree with each other, quotes, markup and accents
    // included; the next test fixes the bytes themselves.
    original.salvar (f);

    MapaMidi lido;
    lido.ler (f);
    EXPECT_EQ (linhas (lido), linhas (original));
}

TEST (MapaMidi, ArquivoIgualAoDoEscritorDoJuce)
{
    MapaMidi vazio;
    for (auto& m : { mapaDeExemplo(), vazio })
    {
        auto f = arquivoDeTeste ("bytes.xml");
        m.salvar (f);

        juce::MemoryBlock gravado;
        ASSERT_TRUE (f.loadFileAsData (gravado));
        // Compared as bytes, so the header, the attribute order, the wrapping and the line ends
        // all count.
        EXPECT_EQ (gravado, bytesDoJuce (elementoEsperado (m)))
            << f.loadFileAsString() << "\n----\n" << bytesDoJuce (elementoEsperado (m)).toString();
    }

    // The empty map: the root with its two attributes and nothing else.
    auto f = arquivoDeTeste ("bytes.xml");
    vazio.salvar (f);
    // Written out by hand, because the comparison above uses the framework's writer on both sides
    // and would not notice if that writer changed.
    EXPECT_EQ (f.loadFileAsString().toStdString(),
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<MidiZirvano pcTrocaPreset=\"1\" canalPC=\"0\"/>\r\n");

    // Wrapped at 60 columns, lines ending in CR LF.
    mapaDeExemplo().salvar (f);
    auto texto = f.loadFileAsString();
    EXPECT_TRUE (texto.contains ("<Mapa acao=\"pedal:fuzz\" tipo=\"1\" canal=\"1\" numero=\"64\" seguir=\"0\"/>"));
    // The wrapped attribute lines up under the first one: two spaces of indentation, five
    // characters of "<Mapa" and one space make eight.
    EXPECT_TRUE (texto.contains ("\r\n        tipo=\"3\""));
    // With each CR LF pair taken out, a line feed that remains would be one without its carriage
    // return.
    EXPECT_FALSE (texto.replace ("\r\n", "").containsChar ('\n'));
}

TEST (MapaMidi, CaminhoPadraoNaPastaDeMusicaDoUsuario)
{
    const auto esperado = teste::home().getChildFile ("Music/Zirvano/midi.xml");
    EXPECT_EQ (MapaMidi::arquivo(), esperado);
    // The check after the save means something only if no earlier test has left a map at the
    // default place.
    ASSERT_FALSE (esperado.exists());

    // Without an argument, salvar and ler both work on MapaMidi::arquivo().
    mapaDeExemplo().salvar();
    ASSERT_TRUE (esperado.existsAsFile());

    MapaMidi m;
    m.ler();
    EXPECT_EQ (linhas (m), linhas (mapaDeExemplo()));
}

TEST (MapaMidi, SalvarCriaAPasta)
{
    // Two levels are missing, nova and funda, so making only the direct parent would not be
    // enough.
    auto f = teste::home().getChildFile ("nova/funda/midi.xml");
    ASSERT_FALSE (f.getParentDirectory().exists());

    mapaDeExemplo().salvar (f);

    MapaMidi m;
    m.ler (f);
    EXPECT_EQ (linhas (m), linhas (mapaDeExemplo()));
}

TEST (MapaMidi, SalvarSubstituiPorRenomeacao)
{
    auto pasta = teste::home().getChildFile ("substituir");
    pasta.createDirectory();
    auto f = pasta.getChildFile ("midi.xml");
    auto antigo = pasta.getChildFile ("antigo.xml");

    // 30000 characters, far longer than the empty map, so a write over the old file that did not
    // cut it short would leave a visible tail.
    const juce::String conteudoAntigo = juce::String::repeatedString ("velho ", 5000);
    ASSERT_TRUE (f.replaceWithText (conteudoAntigo));
    // A second name for the same file: writing in place would change it too.
    ASSERT_EQ (::link (f.getFullPathName().toRawUTF8(), antigo.getFullPathName().toRawUTF8()), 0);

    MapaMidi vazio;
    vazio.salvar (f);

    juce::MemoryBlock gravado;
    f.loadFileAsData (gravado);
    EXPECT_EQ (gravado, bytesDoJuce (elementoEsperado (vazio)));
    // The second name still leads to the old content, so the save put a new file under midi.xml
    // and did not write into the old one.
    EXPECT_EQ (antigo.loadFileAsString(), conteudoAntigo);
    // The temporary file became midi.xml, so nothing else may be left in the folder.
    EXPECT_EQ (conteudoDaPasta (pasta), (juce::StringArray { "antigo.xml", "midi.xml" }));
}

// The disk fills up in the middle of a save: the map before it stays whole.
TEST (MapaMidi, DiscoCheioDeixaOMapaAnteriorInteiro)
{
    auto pasta = teste::home().getChildFile ("interrompido");
    pasta.createDirectory();
    auto f = pasta.getChildFile ("midi.xml");
    const auto anterior = mapaDeExemplo();
    // Saved before any limit applies: this is the whole file that has to survive.
    anterior.salvar (f);

    auto novo = mapaDeExemplo();
    // Fifty more mappings give the new map far more text than the limit of 100 below, so the save
    // cannot finish.
    for (int i = 0; i < 50; ++i)
        novo.mapeamentos.push_back (mapeamento ("tap", 1, 2, i));

    // The block runs in a child process, so the limit ends with it and the later saves here are
    // not affected. Code 0 shows that salvar came back from the failed write instead of bringing
    // the process down; _Exit leaves at once, without the exit handlers copied from the test
    // program.
    EXPECT_EXIT (
        {
            teste::limitarGravacoes (100, false);
            novo.salvar (f);
            std::_Exit (0);
        },
        testing::ExitedWithCode (0), "");

    // The parent reads what the child left on disk; its own copy of the map took no part in the
    // save.
    MapaMidi lido;
    lido.ler (f);
    EXPECT_EQ (linhas (lido), linhas (anterior));
    // The half-written temporary file must be gone as well.
    EXPECT_EQ (conteudoDaPasta (pasta), juce::StringArray ("midi.xml"));

    // The next save takes its place.
    novo.salvar (f);
    lido.ler (f);
    // lido held the earlier map, so this also shows that ler replaces the mappings and does not
    // add to them.
    EXPECT_EQ (linhas (lido), linhas (novo));
}

TEST (MapaMidi, FalhaAoSalvarEIgnorada)
{
    auto pasta = teste::home().getChildFile ("falhas");
    pasta.createDirectory();

    // The target is a folder with something in it: the rename cannot replace it.
    auto alvoPasta = pasta.getChildFile ("midi.xml");
    // Creating the file makes its parent folders too, so midi.xml becomes a folder that is not
    // empty.
    alvoPasta.getChildFile ("guardado.txt").create();
    // The folder that should hold the file is a plain file.
    auto arquivoComum = pasta.getChildFile ("comum");
    arquivoComum.replaceWithText ("intacto");

    auto m = mapaDeExemplo();
    // Two different failures: here the file can be written and only the last rename fails, while
    // in the next call the folder to hold it cannot even be made. salvar gives no result to check,
    // so the test looks at the disk.
    m.salvar (alvoPasta);
    m.salvar (arquivoComum.getChildFile ("midi.xml"));

    EXPECT_TRUE (alvoPasta.getChildFile ("guardado.txt").existsAsFile());
    EXPECT_EQ (arquivoComum.loadFileAsString(), "intacto");
    // Neither failure may leave a temporary file behind.
    EXPECT_EQ (conteudoDaPasta (pasta), (juce::StringArray { "comum", "midi.xml" }));
    // A failed save leaves the map in memory as it was, so it can be saved again.
    EXPECT_EQ (linhas (m), linhas (mapaDeExemplo()));
}

TEST (MapaMidi, RemoverTodasAsLigacoesDaAcao)
{
    MapaMidi m;
    // Three entries are exactly "tap", with different triggers and not side by side. The others
    // come close, by capitals, a trailing space or a prefix, and must stay: the comparison is on
    // the whole text, case included, with no trimming.
    m.mapeamentos = { mapeamento ("tap", 1, 1, 1), mapeamento ("bypass", 1, 1, 2),
                      mapeamento ("tap", 2, 1, 60), mapeamento ("TAP", 1, 1, 3),
                      mapeamento ("tap", 3, 2, 0), mapeamento ("tap ", 1, 1, 4),
                      mapeamento ("pedal:tap", 1, 1, 5) };
    m.pcTrocaPreset = false;
    m.canalPC = 4;

    m.remover ("tap");
    // Four of the seven remain, in their old order, and the two settings are untouched. "tap
    // 1/1/4" has two spaces because the action itself ends in one.
    EXPECT_EQ (linhas (m), (std::vector<std::string> { "pcTrocaPreset=0 canalPC=4", "bypass 1/1/2",
                                                        "TAP 1/1/3", "tap  1/1/4", "pedal:tap 1/1/5" }));

    // An action with no mapping is not an error and removes nothing.
    m.remover ("nada");
    EXPECT_EQ (m.mapeamentos.size(), 4u);
}
