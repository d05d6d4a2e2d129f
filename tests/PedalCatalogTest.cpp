// The catalogue's folder walk, bundle admission, ids and order, over small
// bundle trees made in the temporary home.

#include "BundleDeTeste.h"
#include "PedalCatalog.h"

#include <gtest/gtest.h>

namespace
{
// Keeps file names only, in the order given, so expectations don't depend on where the temporary
// folder lies. Bundles in different folders that share a file name can't be told apart here, which
// is why the trees below use distinct names.
juce::StringArray nomesDosBundles (const juce::Array<juce::File>& bundles)
{
    juce::StringArray nomes;
    for (auto& b : bundles)
        nomes.add (b.getFileName());
    return nomes;
}

// Keeps the list's order, so comparing the result checks the sorting and any duplicates as well as
// which pedals are present.
juce::StringArray ids (const juce::Array<PedalInfo>& lista)
{
    juce::StringArray r;
    for (auto& p : lista)
        r.add (p.id);
    return r;
}

// Starts the walk at depth 0 with an empty array, so the folder given counts as a root and the
// result holds this walk's finds alone. Admission is checked here without reading ids or sorting.
juce::Array<juce::File> achadosEm (const juce::File& pasta)
{
    juce::Array<juce::File> achados;
    procurarEm (pasta, 0, achados);
    return achados;
}
} // namespace

// The limit applies to the folder that holds the bundle: "a/b/c" is at depth 3 and is still
// searched, while "a/b/c/d" is at depth 4 and is not. Bundles lying directly in the root are at
// depth 0.
TEST (PedalCatalog, EncontraAteTresNiveisAbaixoDaPasta)
{
    const auto pasta = teste::pastaNova ("profundidade");

    struct Caso { const char* caminho; bool achado; };
    const Caso casos[] = { { "P0.vst3", true },
                           { "a/P1.vst3", true },
                           { "a/b/P2.vst3", true },
                           { "a/b/c/P3.vst3", true },
                           { "a/b/c/d/P4.vst3", false },
                           { "x/y/z/w/v/P5.vst3", false } };

    // The id is taken from the file name, so "a/P1.vst3" carries the id "P1", which the catalogue
    // is expected to list as "p1".
    for (auto& c : casos)
        teste::criarBundle (pasta, c.caminho, teste::fichaComId (pasta.getChildFile (c.caminho).getFileNameWithoutExtension()));

    const auto achados = nomesDosBundles (achadosEm (pasta));

    for (auto& c : casos)
        EXPECT_EQ (achados.contains (pasta.getChildFile (c.caminho).getFileName()), c.achado) << c.caminho;

    // The same tree goes through the whole catalogue, to show that the depth limit holds there too
    // and that the surviving ids come out in lower case.
    PedalCatalog catalogo;
    catalogo.procurarNasPastas ({ pasta });
    EXPECT_EQ (ids (catalogo.pedais), juce::StringArray ({ "p0", "p1", "p2", "p3" }));
}

// The second argument is the depth of the folder passed in, not the number of levels left. With
// the root at 2, "a" is at 3 and is searched; with the root at 3, "a" would be at 4 and is
// skipped.
TEST (PedalCatalog, ProcurarEmComecaPelaProfundidadeDada)
{
    const auto pasta = teste::pastaNova ("profundidadeInicial");
    teste::criarBundle (pasta, "a/P.vst3", teste::fichaComId ("p"));

    juce::Array<juce::File> achados;
    procurarEm (pasta, 2, achados); // the bundle sits at depth 3
    EXPECT_EQ (achados.size(), 1);

    // Emptied between walks, so that the bundle found by the first can't be taken for a find of
    // the second.
    achados.clear();
    procurarEm (pasta, 3, achados); // ...and here at depth 4
    EXPECT_TRUE (achados.isEmpty());

    achados.clear();
    // A path that doesn't exist and a path to a file must both yield nothing. The two calls share
    // one array because a find by either would fail the check.
    procurarEm (pasta.getChildFile ("nao-existe"), 0, achados);
    procurarEm (pasta.getChildFile ("a/P.vst3/Contents/Info.plist"), 0, achados); // a file, not a folder
    EXPECT_TRUE (achados.isEmpty());
}

// A missing Info.plist is excused at depth 0 only. Of the five bundles made here two are admitted:
// both "sub" bundles fail for lack of a plist, and "Alheio" fails because it has one with the
// wrong identifier.
TEST (PedalCatalog, SemInfoPlistSoDiretamenteNaPasta)
{
    const auto pasta = teste::pastaNova ("semPlist");

    teste::criarBundle (pasta, "Solto.vst3", teste::fichaComId ("solto"), std::nullopt);
    teste::criarBundle (pasta, "sub/Fundo.vst3", teste::fichaComId ("fundo"), std::nullopt);

    // An Info.plist that is a folder counts as no Info.plist at all.
    auto pastaPlist = teste::criarBundle (pasta, "PlistPasta.vst3", teste::fichaComId ("plistpasta"), std::nullopt);
    // Passing std::nullopt left this path free, so a folder can be created where the file would
    // be.
    pastaPlist.getChildFile ("Contents/Info.plist").createDirectory();
    auto fundoPlist = teste::criarBundle (pasta, "sub/FundoPlistPasta.vst3", teste::fichaComId ("fundoplistpasta"), std::nullopt);
    fundoPlist.getChildFile ("Contents/Info.plist").createDirectory();

    // An Info.plist with another identifier is refused even at depth 0.
    teste::criarBundle (pasta, "Alheio.vst3", teste::fichaComId ("alheio"), juce::String ("com.outro.pedal"));

    // The walk follows the order in which the file system lists entries, so the names are sorted
    // before the comparison. The false argument makes the sort case-sensitive.
    auto achados = nomesDosBundles (achadosEm (pasta));
    achados.sort (false);
    EXPECT_EQ (achados, juce::StringArray ({ "PlistPasta.vst3", "Solto.vst3" }));
}

// The identifier is compared after trimming and without regard to case, and the accepted prefix
// includes its final dot: the prefix alone passes, the same text without the dot does not. The
// key's own name must match exactly, case and blanks included. Some admitted rows are bare
// fragments with no root element, so a reader that insisted on a well-formed XML document would
// break them.
TEST (PedalCatalog, IdentificadorDoInfoPlist)
{
    struct Caso { const char* nome; juce::String plist; bool admitido; };

    const auto comId = [] (const char* id) { return teste::plistCom (id); };
    const Caso casos[] = {
        { "exato", comId ("com.zirvano.fuzz"), true },
        { "so o prefixo", comId ("com.zirvano."), true },
        { "maiusculas", comId ("COM.Zirvano.Fuzz"), true },
        { "brancos em volta", comId (" \n\t com.zirvano.fuzz \r\n "), true },
        { "mais curto que o prefixo", comId ("com.zirvano"), false },
        { "outro fabricante", comId ("com.outro.fuzz"), false },
        { "prefixo no meio", comId ("org.com.zirvano.fuzz"), false },
        { "vazio", comId (""), false },
        { "sem a chave", "<plist><dict><key>CFBundleName</key><string>com.zirvano.x</string></dict></plist>", false },
        { "chave em outra caixa", "<dict><key>cfbundleidentifier</key><string>com.zirvano.x</string></dict>", false },
        { "branco dentro da chave", "<dict><key> CFBundleIdentifier</key><string>com.zirvano.x</string></dict>", false },
        { "sem <string>", "<dict><key>CFBundleIdentifier</key><data>com.zirvano.x</data></dict>", false },
        { "sem </string>", "<dict><key>CFBundleIdentifier</key><string>com.zirvano.x", false },
        { "string antes da chave", "<string>com.zirvano.x</string><key>CFBundleIdentifier</key>", false },
        { "vale a primeira string depois da chave",
          "<key>CFBundleIdentifier</key><string>com.outro.x</string><key>B</key><string>com.zirvano.y</string>", false },
        { "chave e valor sem quebras", "<key>CFBundleIdentifier</key><string>com.zirvano.x</string>", true },
        { "binario", juce::String ("bplist00") + juce::String::charToString (0xd1) + "CFBundleIdentifier com.zirvano.x", false },
    };

    for (auto& c : casos)
    {
        const auto pasta = teste::pastaNova ("plist");
        // One folder down, where a missing Info.plist would not be excused.
        const auto bundle = teste::criarBundle (pasta, "sub/P.vst3", teste::fichaComId ("p"), std::nullopt);
        // Written over the bundle afterwards because criarBundle takes an identifier, not raw
        // text, and several rows need a plist that is malformed or incomplete.
        bundle.getChildFile ("Contents/Info.plist").replaceWithText (c.plist);

        // The tree holds a single bundle, so the count alone tells whether it was admitted.
        EXPECT_EQ (achadosEm (pasta).size(), c.admitido ? 1 : 0) << c.nome;
    }
}

TEST (PedalCatalog, NuncaProcuraDentroDeUmBundle)
{
    const auto pasta = teste::pastaNova ("aninhado");

    // An outer bundle without a sheet hides the inner one with a sheet.
    const auto semFicha = pasta.getChildFile ("Externo.vst3");
    // Using the outer bundle as the parent folder creates it on the way, without a sheet of its
    // own. The inner one lies in a folder at depth 2, well within the limit, so only the rule
    // against entering bundles hides it.
    teste::criarBundle (semFicha, "Contents/Interno.vst3", teste::fichaComId ("interno"));
    semFicha.getChildFile ("Contents/Info.plist").replaceWithText (teste::plistCom ("com.zirvano.externo"));

    // An outer bundle refused by its identifier hides it as well.
    const auto alheio = teste::criarBundle (pasta, "Alheio.vst3", teste::fichaComId ("alheio"), juce::String ("com.outro.x"));
    // This inner bundle's parent is at depth 1, so depth doesn't exclude it either: a refused
    // bundle must end the walk just as an admitted one does.
    teste::criarBundle (alheio, "Interno2.vst3", teste::fichaComId ("interno2"));

    // An admitted outer bundle is found alone.
    const auto externo = teste::criarBundle (pasta, "sub/Bom.vst3", teste::fichaComId ("bom"));
    teste::criarBundle (externo, "Contents/Resources/Interno3.vst3", teste::fichaComId ("interno3"));

    EXPECT_EQ (nomesDosBundles (achadosEm (pasta)), juce::StringArray ({ "Bom.vst3" }));
}

// The extension matches in either case and the file name is returned as written. A leading dot
// hides neither a folder nor a bundle from the walk.
TEST (PedalCatalog, OQueContaComoBundle)
{
    const auto pasta = teste::pastaNova ("bundles");

    teste::criarBundle (pasta, "Maiusculo.VST3", teste::fichaComId ("maiusculo"));
    teste::criarBundle (pasta, ".escondida/Escondido.vst3", teste::fichaComId ("escondido"));
    teste::criarBundle (pasta, ".Oculto.vst3", teste::fichaComId ("oculto"));

    // A sheet that is a folder does not count.
    const auto fichaPasta = teste::criarBundle (pasta, "FichaPasta.vst3", "{}");
    // The sheet file has to go first, since a directory can't be created at a path that a file
    // occupies.
    fichaPasta.getChildFile ("Contents/Resources/pedalboard/ficha.json").deleteFile();
    fichaPasta.getChildFile ("Contents/Resources/pedalboard/ficha.json").createDirectory();

    // Without a sheet it is not a pedal (and its inside is not searched).
    const auto semFicha = pasta.getChildFile ("SemFicha.vst3");
    // Its plist is acceptable, so the missing sheet is the sole reason left for refusing it.
    semFicha.getChildFile ("Contents").createDirectory();
    semFicha.getChildFile ("Contents/Info.plist").replaceWithText (teste::plistCom ("com.zirvano.x"));

    // A plain file with the extension is no bundle.
    pasta.getChildFile ("Arquivo.vst3").replaceWithText ("{}");

    auto achados = nomesDosBundles (achadosEm (pasta));
    // A case-sensitive sort puts the dot before the letters, hence ".Oculto.vst3" comes first in
    // the expected list.
    achados.sort (false);
    EXPECT_EQ (achados, juce::StringArray ({ ".Oculto.vst3", "Escondido.vst3", "Maiusculo.VST3" }));
}

// Only the ends are trimmed: "  FuZz Grande \t" becomes "fuzz grande", keeping the inner space.
// The \t is a JSON escape inside a raw string, so the JSON parser turns it into a tab. A number is
// taken as its text, 12 giving "12", while a blank, null or absent id keeps the bundle out of the
// catalogue.
TEST (PedalCatalog, IdsAparadosEmMinusculas)
{
    struct Caso { const char* ficha; const char* id; };
    const Caso casos[] = {
        { R"({ "id": "  FuZz Grande \t" })", "fuzz grande" },
        { R"({ "id": "octaver" })", "octaver" },
        { R"({ "id": 12 })", "12" },
        { R"({ "id": "" })", nullptr },
        { R"({ "id": "   " })", nullptr },
        { R"({ "id": null })", nullptr },
        { R"({ "nome": "Sem id" })", nullptr },
    };

    for (auto& c : casos)
    {
        const auto pasta = teste::pastaNova ("ids");
        teste::criarBundle (pasta, "P.vst3", c.ficha);

        PedalCatalog catalogo;
        catalogo.procurarNasPastas ({ pasta });

        if (c.id == nullptr)
        {
            // Both lists are checked, so a bundle without an id can't slip through as an
            // amplifier.
            EXPECT_TRUE (catalogo.pedais.isEmpty() && catalogo.amps.isEmpty()) << c.ficha;
        }
        else
        {
            ASSERT_EQ (catalogo.pedais.size(), 1) << c.ficha;
            EXPECT_EQ (catalogo.pedais[0].id, c.id);
        }
    }
}

// The order of the folders passed in decides which copy wins, and the losing bundle is dropped
// whole: nothing from its sheet is merged into the winner.
TEST (PedalCatalog, PrimeiroIdEncontradoVence)
{
    const auto usuario = teste::pastaNova ("usuario");
    const auto sistema = teste::pastaNova ("sistema");

    const auto doUsuario = teste::criarBundle (usuario, "Fuzz.vst3", R"({ "id": "fuzz", "nome": "Meu" })");
    teste::criarBundle (sistema, "Fuzz.vst3", R"({ "id": "fuzz", "nome": "Do sistema" })");

    // Ids compare after trimming and lower-casing.
    teste::criarBundle (usuario, "sub/Eco.vst3", R"({ "id": " ECO" })");
    teste::criarBundle (sistema, "Eco.vst3", R"({ "id": "eco", "nome": "Outro eco" })");

    // An amplifier and a pedal share one set of ids.
    const auto amp = teste::criarBundle (usuario, "Amp.vst3", R"({ "id": "cabeca", "tipo": "amp" })");
    teste::criarBundle (sistema, "Cabeca.vst3", R"({ "id": "cabeca" })");

    // A sheet that gives no id does not take one.
    teste::criarBundle (usuario, "Vazio.vst3", R"({ "id": "", "nome": "Vazio" })");
    const auto vazio = teste::criarBundle (sistema, "Vazio.vst3", R"({ "id": "vazio" })");

    PedalCatalog catalogo;
    catalogo.procurarNasPastas ({ usuario, sistema });

    ASSERT_NE (catalogo.porId ("fuzz"), nullptr);
    EXPECT_EQ (catalogo.porId ("fuzz")->bundle, doUsuario);
    EXPECT_EQ (catalogo.porId ("fuzz")->nome, "Meu");
    ASSERT_NE (catalogo.porId ("eco"), nullptr);
    // The winning sheet has no "nome", so the name falls back to the bundle's file name without
    // its extension. "Outro eco" here would mean that the system's copy had won.
    EXPECT_EQ (catalogo.porId ("eco")->nome, "Eco");
    ASSERT_NE (catalogo.porId ("cabeca"), nullptr);
    EXPECT_EQ (catalogo.porId ("cabeca")->bundle, amp);
    EXPECT_TRUE (catalogo.porId ("cabeca")->amp);
    ASSERT_NE (catalogo.porId ("vazio"), nullptr);
    EXPECT_EQ (catalogo.porId ("vazio")->bundle, vazio);

    // Eight bundles were made. Three lose to an id already taken and one has an empty id, which
    // leaves fuzz, eco, cabeca and vazio.
    EXPECT_EQ (catalogo.pedais.size() + catalogo.amps.size(), 4);

    // The other way round the system's copies win.
    catalogo.procurarNasPastas ({ sistema, usuario });
    EXPECT_EQ (catalogo.porId ("fuzz")->nome, "Do sistema");
    // The winner also settles the kind: with the system folder first, "cabeca" is the pedal and
    // the amplifier is the one dropped.
    EXPECT_FALSE (catalogo.porId ("cabeca")->amp);
}

// Several of these sheets do contain a usable id, yet an unreadable part or a top level that isn't
// an object rejects the whole sheet. The list nested 100000 deep must be refused without
// exhausting the stack, and the 30-digit integer costs the bundle its place although its id is
// fine.
TEST (PedalCatalog, FichasQuePulamOBundle)
{
    struct Caso { const char* nome; juce::String ficha; };
    const Caso casos[] = {
        { "vazia", "" },
        { "nao e JSON", "id: fuzz" },
        { "JSON truncado", R"({ "id": "fuzz")" },
        { "lista", R"([ { "id": "fuzz" } ])" },
        { "texto", R"("fuzz")" },
        { "numero", "12" },
        { "aninhada fundo demais", "{ \"id\": \"fuzz\", \"x\": " + juce::String::repeatedString ("[", 100000)
                                      + juce::String::repeatedString ("]", 100000) + " }" },
        { "inteiro com digitos demais", R"({ "id": "fuzz", "ordem": 123456789012345678901234567890 })" },
    };

    for (auto& c : casos)
    {
        const auto pasta = teste::pastaNova ("fichasRuins");
        const auto bundle = teste::criarBundle (pasta, "Fuzz.vst3", c.ficha);

        PedalCatalog catalogo;
        catalogo.procurarNasPastas ({ pasta });
        EXPECT_TRUE (catalogo.pedais.isEmpty()) << c.nome;

        // Asking lerFicha directly shows that the refusal comes from reading the sheet and not
        // from the walk or the plist check.
        PedalInfo info;
        EXPECT_FALSE (lerFicha (bundle, info)) << c.nome;
    }
}

// Lower "ordem" comes first, then names compare byte by byte: "Baixo" (B is 0x42) precedes "baixo"
// (b is 0x62), then "zebra", and "Ágil" comes last because its first UTF-8 byte is 0xC3. The
// values -3 and 2147483647 together would overflow a comparison done by subtracting ints.
TEST (PedalCatalog, OrdemDepoisNomeEmBytes)
{
    const auto usuario = teste::pastaNova ("ordemUsuario");
    const auto sistema = teste::pastaNova ("ordemSistema");

    teste::criarBundle (usuario, "A.vst3", R"({ "id": "a", "nome": "baixo", "ordem": 10 })");
    teste::criarBundle (usuario, "B.vst3", R"({ "id": "b", "nome": "Baixo", "ordem": 10 })");
    teste::criarBundle (usuario, "C.vst3", R"({ "id": "c", "nome": "zebra", "ordem": 10 })");
    // fromUTF8 is needed because juce::String's plain const char* constructor expects ASCII, and
    // the accented letter takes two bytes.
    teste::criarBundle (usuario, "D.vst3", juce::String::fromUTF8 (R"({ "id": "d", "nome": "Ágil", "ordem": 10 })"));
    teste::criarBundle (usuario, "E.vst3", R"({ "id": "e", "nome": "Zz", "ordem": -3 })");
    teste::criarBundle (usuario, "F.vst3", R"({ "id": "f", "nome": "Aa" })"); // ordem 50
    teste::criarBundle (usuario, "G.vst3", R"({ "id": "g", "nome": "Aa", "ordem": 2147483647 })");

    // Equal ordem and nome: the order met, the user's folder first.
    teste::criarBundle (usuario, "Igual.vst3", R"({ "id": "igual1", "nome": "Igual", "ordem": 20 })");
    teste::criarBundle (sistema, "Igual.vst3", R"({ "id": "igual2", "nome": "Igual", "ordem": 20 })");

    // Amplifiers sort the same way, in their own list.
    teste::criarBundle (usuario, "Amp1.vst3", R"({ "id": "amp1", "nome": "valvulado", "tipo": "amp", "ordem": 5 })");
    teste::criarBundle (usuario, "Amp2.vst3", R"({ "id": "amp2", "nome": "Valvulado", "tipo": "amp", "ordem": 5 })");
    teste::criarBundle (usuario, "Amp3.vst3", R"({ "id": "amp3", "nome": "Aaa", "tipo": "amp", "ordem": 6 })");

    PedalCatalog catalogo;
    catalogo.procurarNasPastas ({ usuario, sistema });

    // By "ordem" the groups are e at -3; b, a, c, d at 10; igual1 and igual2 at 20; f at the
    // default 50; g at the maximum. The igual pair relies on ties keeping the order in which they
    // were met.
    EXPECT_EQ (ids (catalogo.pedais), juce::StringArray ({ "e", "b", "a", "c", "d", "igual1", "igual2", "f", "g" }));
    EXPECT_EQ (ids (catalogo.amps), juce::StringArray ({ "amp2", "amp1", "amp3" }));
}

// Ids are normalised when a sheet is read, but the text passed to porId is not: the sheet's "FUZZ"
// is found as "fuzz" and no longer as "FUZZ". Callers must pass the stored form.
TEST (PedalCatalog, PorIdExatoPedaisPrimeiro)
{
    const auto pasta = teste::pastaNova ("porId");
    teste::criarBundle (pasta, "Fuzz.vst3", R"({ "id": "FUZZ" })");
    teste::criarBundle (pasta, "Amp.vst3", R"({ "id": "amp", "tipo": "amp" })");

    PedalCatalog catalogo;
    catalogo.procurarNasPastas ({ pasta });

    ASSERT_NE (catalogo.porId ("fuzz"), nullptr);
    // The pointer returned is the address of the element inside the catalogue's own list, so it
    // shouldn't be kept across a new scan, which replaces those lists.
    EXPECT_EQ (catalogo.porId ("fuzz"), &catalogo.pedais.getReference (0));
    EXPECT_EQ (catalogo.porId ("amp"), &catalogo.amps.getReference (0));

    for (auto outro : { "FUZZ", "Fuzz", " fuzz", "fuzz ", "", "fuz" })
        EXPECT_EQ (catalogo.porId (outro), nullptr) << outro;
}

TEST (PedalCatalog, NovaBuscaSubstituiAsListas)
{
    const auto pasta = teste::pastaNova ("novaBusca");
    const auto fuzz = teste::criarBundle (pasta, "Fuzz.vst3", teste::fichaComId ("fuzz"));
    teste::criarBundle (pasta, "Amp.vst3", R"({ "id": "amp", "tipo": "amp" })");

    PedalCatalog catalogo;
    juce::PluginDescription descricao;
    descricao.name = "guardada";
    // Descriptions are keyed by the bundle's full path. This one is put in by hand, so the test
    // needs no real plug-in to be loaded.
    catalogo.descricoes[fuzz.getFullPathName()] = descricao;

    catalogo.procurarNasPastas ({ pasta });
    EXPECT_EQ (catalogo.pedais.size(), 1);
    EXPECT_EQ (catalogo.amps.size(), 1);

    fuzz.deleteRecursively();
    teste::criarBundle (pasta, "Eco.vst3", teste::fichaComId ("eco"));
    catalogo.procurarNasPastas ({ pasta });
    EXPECT_EQ (ids (catalogo.pedais), juce::StringArray ({ "eco" }));
    // The amplifier is still on disk and is found again. A count of 2 would mean that the scan had
    // appended to the old list.
    EXPECT_EQ (catalogo.amps.size(), 1);

    // The descriptions outlive every scan.
    ASSERT_EQ (catalogo.descricoes.size(), 1u);
    // The entry survives although the bundle its key points to has been deleted.
    EXPECT_EQ (catalogo.descricoes.begin()->second.name, "guardada");

    // Scanning no folders at all still clears both lists, leaving no pedals from the previous
    // scan.
    catalogo.procurarNasPastas ({});
    EXPECT_TRUE (catalogo.pedais.isEmpty() && catalogo.amps.isEmpty());
    EXPECT_EQ (catalogo.descricoes.size(), 1u);
}

// The user's folder has to be at index 0, because the first id met wins and a user's own copy
// would otherwise lose to an installed one.
TEST (PedalCatalog, PastasPadraoComecamPelaDoUsuario)
{
    const auto pastas = PedalCatalog::pastasPadrao();
    ASSERT_FALSE (pastas.isEmpty());
    EXPECT_EQ (pastas[0], teste::home().getChildFile (".vst3"));

    // procurar() walks them; the temporary home holds the user's folder.
    teste::criarBundle (teste::home(), ".vst3/Zirvano Teste/Pedal Caseiro.vst3",
                        R"({ "id": "zirvano-teste-caseiro" })");

    // The default folders may also hold bundles installed on the machine running the test, so the
    // pedal is looked up by an unusual id and the list sizes are not checked.
    PedalCatalog catalogo;
    catalogo.procurar();
    ASSERT_NE (catalogo.porId ("zirvano-teste-caseiro"), nullptr);
    EXPECT_EQ (catalogo.porId ("zirvano-teste-caseiro")->nome, "Pedal Caseiro");
}
