// The Trash on Linux: the home trash's files/ and info/ folders, the
// information a file manager needs to put a file back, unique names, and a
// file that cannot be trashed staying where it was.

#include "Ambiente.h"
#include "Lixeira.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>

namespace
{
// Each test trashes real files under the temporary HOME through lixeira and then reads the result
// back from disk. SetUp clears both folders and XDG_DATA_HOME, criar writes a file in the source
// folder, a move takes it away, and the test compares files/ with the matching .trashinfo, which
// lerInfo splits into fields. The environment variable and the folders outlive a single test, so a
// test may rely only on what SetUp has just reset.
struct Lixeira : testing::Test
{
    void SetUp() override
    {
        // Never the user's own Trash: the home trash of the temporary HOME.
        unsetenv ("XDG_DATA_HOME");
        lixo = teste::home().getChildFile (".local/share/Trash");
        // Removed and not made again: the move under test has to build the trash, files/ and info/
        // itself, which is what lets the permission checks see freshly made folders.
        lixo.deleteRecursively();
        origem = teste::home().getChildFile ("origem");
        origem.deleteRecursively();
        origem.createDirectory();
    }

    // The variable belongs to the whole process. Clearing it here also covers a test that returned
    // early from a failed ASSERT.
    void TearDown() override { unsetenv ("XDG_DATA_HOME"); }

    juce::File criar (const juce::String& nome, const juce::String& texto = "conteudo")
    {
        // Written in place: a temporary file beside it would need a longer name.
        auto f = origem.getChildFile (nome);
        // A FileOutputStream opened on an existing file appends to it, so an old file has to go
        // first or its text would stay in front.
        f.deleteFile();
        juce::FileOutputStream saida (f);
        // Neither UTF-16 nor a byte order mark, and line ends as given, so the file holds just the
        // UTF-8 bytes of the text. The stream closes when the function returns, before the caller
        // moves the file.
        saida.writeText (texto, false, false, nullptr);
        return f;
    }

    // The permission bits alone, without the file type. A path that cannot be read gives -1, which
    // equals no mode a test expects.
    static int permissoes (const juce::File& f)
    {
        struct stat st {};
        return ::stat (f.getFullPathName().toRawUTF8(), &st) == 0 ? (int) (st.st_mode & 0777) : -1;
    }

    // The info file's lines as key → value.
    static juce::StringPairArray lerInfo (const juce::File& info)
    {
        juce::StringPairArray campos;
        juce::StringArray linhas;
        // A missing info file loads as an empty string; linhas[0] is then an empty string too, so
        // the header check fails without a crash and the fields come back empty.
        linhas.addLines (info.loadFileAsString());
        EXPECT_EQ (linhas[0], "[Trash Info]");
        for (auto& l : linhas)
            if (l.contains ("="))
                campos.set (l.upToFirstOccurrenceOf ("=", false, false), l.fromFirstOccurrenceOf ("=", false, false));
        return campos;
    }

    juce::File lixo, origem;
};
} // namespace

TEST_F (Lixeira, ArquivoVaiParaFilesComSuaInformacao)
{
    const auto arquivo = criar ("Meu board.zirvano", "<Zirvano/>");
    // Taken before the move, to be compared with the recorded date at the end.
    const auto antes = juce::Time::getCurrentTime();

    // Stops the test before anything moves if the trash would be somewhere other than the
    // temporary HOME.
    ASSERT_EQ (lixeira::pasta(), lixo);
    ASSERT_TRUE (lixeira::mover (arquivo));

    EXPECT_FALSE (arquivo.exists());
    const auto guardado = lixo.getChildFile ("files/Meu board.zirvano");
    EXPECT_EQ (guardado.loadFileAsString(), "<Zirvano/>");

    // Created for the owner only.
    EXPECT_EQ (permissoes (lixo), 0700);
    EXPECT_EQ (permissoes (lixo.getChildFile ("files")), 0700);
    EXPECT_EQ (permissoes (lixo.getChildFile ("info")), 0700);

    // The pair shares one name: the info file is the name in files/ with ".trashinfo" after it.
    const auto info = lixo.getChildFile ("info/Meu board.zirvano.trashinfo");
    ASSERT_TRUE (info.existsAsFile());
    const auto campos = lerInfo (info);
    // The first check ties Path to the encoder; the second, with its literal %20, holds even if
    // the encoder were wrong in both places.
    EXPECT_EQ (campos["Path"], lixeira::caminhoCodificado (arquivo.getFullPathName()));
    EXPECT_TRUE (campos["Path"].endsWith ("/origem/Meu%20board.zirvano")) << campos["Path"];

    // Local time, to the second, in the layout's format.
    const auto data = campos["DeletionDate"];
    // An ASSERT, because the checks below index into the text. 2024-01-05T07:08:09 has 19
    // characters: 10 for the date, the T, and 8 for the time.
    ASSERT_EQ (data.length(), 19) << data;
    for (int i : { 4, 7 })
        EXPECT_EQ (data[i], '-') << data;
    EXPECT_EQ (data[10], 'T') << data;
    for (int i : { 13, 16 })
        EXPECT_EQ (data[i], ':') << data;
    EXPECT_TRUE (data.removeCharacters ("-T:").containsOnly ("0123456789")) << data;
    // juce::Time counts months from 0, hence the - 1. The last argument reads the fields as local
    // time.
    const juce::Time quando (data.substring (0, 4).getIntValue(), data.substring (5, 7).getIntValue() - 1,
                             data.substring (8, 10).getIntValue(), data.substring (11, 13).getIntValue(),
                             data.substring (14, 16).getIntValue(), data.substring (17, 19).getIntValue(), 0, true);
    // The difference can be negative: the text has no fractions, so a move at 12:00:00.9 reads
    // back as 12:00:00. The margin also leaves room for a slow machine.
    EXPECT_LE (std::abs ((quando - antes).inSeconds()), 5.0) << data;
}

TEST_F (Lixeira, DataNoFormatoDaHoraLocal)
{
    const auto arquivo = criar ("a.zirvano");
    // Every field but the year has one digit, so the expected text also proves the zero padding.
    const juce::Time quando (2024, 0, 5, 7, 8, 9, 0, true); // 5 January 2024, 07:08:09 local
    ASSERT_TRUE (lixeira::moverPara (arquivo, lixo, quando));
    EXPECT_EQ (lerInfo (lixo.getChildFile ("info/a.zirvano.trashinfo"))["DeletionDate"], "2024-01-05T07:08:09");
}

TEST_F (Lixeira, CaminhoCodificado)
{
    struct Caso { const char* caminho; const char* esperado; };
    // Letters, digits, "-_.~" and the slash stay; each other UTF-8 byte becomes % and two capital
    // hex digits, so the two bytes c3 a7 give %C3%A7. That literal is split before the "a" because
    // a hex escape would otherwise take it as one more digit.
    const Caso casos[] = {
        { "/home/a/Meu board.zirvano", "/home/a/Meu%20board.zirvano" },
        { "/x/A-b_c.d~e", "/x/A-b_c.d~e" },
        { "/x/100%#?&=+", "/x/100%25%23%3F%26%3D%2B" },
        { "/x/ca\xc3\xa7" "a", "/x/ca%C3%A7a" },
        { "/x/\xd7\xa9\xd7\x9c", "/x/%D7%A9%D7%9C" }, // Hebrew, right to left
        { "/x/linha\nnova", "/x/linha%0Anova" },
    };
    for (auto& c : casos)
        EXPECT_EQ (lixeira::caminhoCodificado (juce::String::fromUTF8 (c.caminho)), c.esperado) << c.caminho;
}

TEST_F (Lixeira, NomesRepetidosGanhamNomesUnicos)
{
    ASSERT_TRUE (lixeira::mover (criar ("Show.zirvano", "primeiro")));
    // The first move emptied the place in origem, so criar makes a new file with the same path.
    // The number goes before the extension and starts at 2.
    ASSERT_TRUE (lixeira::mover (criar ("Show.zirvano", "segundo")));
    ASSERT_TRUE (lixeira::mover (criar ("Show.zirvano", "terceiro")));

    EXPECT_EQ (lixo.getChildFile ("files/Show.zirvano").loadFileAsString(), "primeiro");
    EXPECT_EQ (lixo.getChildFile ("files/Show.2.zirvano").loadFileAsString(), "segundo");
    EXPECT_EQ (lixo.getChildFile ("files/Show.3.zirvano").loadFileAsString(), "terceiro");

    // Every one can be put back where it came from.
    for (auto* nome : { "Show.zirvano", "Show.2.zirvano", "Show.3.zirvano" })
        EXPECT_TRUE (lerInfo (lixo.getChildFile ("info").getChildFile (juce::String (nome) + ".trashinfo"))["Path"]
                         .endsWith ("/origem/Show.zirvano")) << nome;
}

TEST_F (Lixeira, NomeOcupadoEmFilesSemInformacaoNaoESubstituido)
{
    lixo.getChildFile ("files").createDirectory();
    // A file in files/ with no info file beside it: checking info/ alone would call this name free
    // and the move would overwrite it.
    lixo.getChildFile ("files/Show.zirvano").replaceWithText ("alheio");

    ASSERT_TRUE (lixeira::mover (criar ("Show.zirvano", "nosso")));

    EXPECT_EQ (lixo.getChildFile ("files/Show.zirvano").loadFileAsString(), "alheio");
    // An info file under this name would attach our original path to someone else's file.
    EXPECT_FALSE (lixo.getChildFile ("info/Show.zirvano.trashinfo").exists());
    EXPECT_EQ (lixo.getChildFile ("files/Show.2.zirvano").loadFileAsString(), "nosso");
    EXPECT_TRUE (lixo.getChildFile ("info/Show.2.zirvano.trashinfo").existsAsFile());
}

TEST_F (Lixeira, NomeMuitoLongoCabeNoLimiteDoSistema)
{
    // 120 two-byte characters: a 240-byte name plus the extension fits a
    // file name, but not with ".trashinfo" after it.
    juce::String longo;
    for (int i = 0; i < 120; ++i)
        longo << juce::String::fromUTF8 ("\xc3\xa7");
    // 240 bytes and the 8 of ".zirvano" make 248, within the limit of 255; the 10 of ".trashinfo"
    // would make 258, so the name in the trash has to be shortened.
    const auto arquivo = criar (longo + ".zirvano", "longo");
    ASSERT_TRUE (arquivo.existsAsFile());

    ASSERT_TRUE (lixeira::mover (arquivo));
    // The same name again: the shortened form must also leave room for what makes it unique.
    ASSERT_TRUE (lixeira::mover (criar (longo + ".zirvano", "de novo")));

    const auto infos = lixo.getChildFile ("info").findChildFiles (juce::File::findFiles, false);
    ASSERT_EQ (infos.size(), 2);
    for (auto& info : infos)
    {
        EXPECT_LE (info.getFileName().getNumBytesAsUTF8(), 255u);
        EXPECT_TRUE (info.getFileName().endsWith (".zirvano.trashinfo"));
        // Dropping the 10 characters of ".trashinfo" leaves the name its partner must have in
        // files/.
        const auto guardado = lixo.getChildFile ("files").getChildFile (info.getFileName().dropLastCharacters (10));
        EXPECT_TRUE (guardado.existsAsFile()) << guardado.getFullPathName();
        // Only the name in the trash is shortened; Path keeps the whole original one.
        EXPECT_EQ (lerInfo (info)["Path"], lixeira::caminhoCodificado (arquivo.getFullPathName()));
    }
}

TEST_F (Lixeira, XdgDataHomeAbsolutoERelativo)
{
    const auto outra = teste::home().getChildFile ("dados");
    setenv ("XDG_DATA_HOME", outra.getFullPathName().toRawUTF8(), 1);
    EXPECT_EQ (lixeira::pasta(), outra.getChildFile ("Trash"));
    // Nothing of this tree is made by the test, so the move creates the data folder along with the
    // trash.
    ASSERT_TRUE (lixeira::mover (criar ("x.zirvano")));
    EXPECT_TRUE (outra.getChildFile ("Trash/files/x.zirvano").existsAsFile());
    EXPECT_EQ (permissoes (outra), 0700); // a missing data folder is made private too

    // A relative value is not a location: the default is used.
    setenv ("XDG_DATA_HOME", "relativo/dados", 1);
    EXPECT_EQ (lixeira::pasta(), lixo);
    setenv ("XDG_DATA_HOME", "", 1);
    EXPECT_EQ (lixeira::pasta(), lixo);
}

TEST_F (Lixeira, PastasExistentesFicamComoEstao)
{
    lixo.getChildFile ("files").createDirectory();
    lixo.getChildFile ("info").createDirectory();
    ::chmod (lixo.getChildFile ("files").getFullPathName().toRawUTF8(), 0755);

    ASSERT_TRUE (lixeira::mover (criar ("x.zirvano")));
    // The owner-only mode is for folders the move creates; one that was already there keeps its
    // own.
    EXPECT_EQ (permissoes (lixo.getChildFile ("files")), 0755);
}

TEST_F (Lixeira, QuandoNaoDaOArquivoFicaOndeEstava)
{
    // Nothing to trash.
    EXPECT_FALSE (lixeira::mover (origem.getChildFile ("nao existe.zirvano")));
    EXPECT_FALSE (lixeira::mover (juce::File()));

    // files/ is not a folder: the file cannot go, and stays whole.
    lixo.createDirectory();
    lixo.getChildFile ("files").replaceWithText ("nao sou pasta");
    const auto arquivo = criar ("Fica.zirvano", "fico");
    EXPECT_FALSE (lixeira::mover (arquivo));
    EXPECT_EQ (arquivo.loadFileAsString(), "fico");
    // A failed move must not leave an entry in info/ that describes a file the trash does not
    // hold.
    EXPECT_FALSE (lixo.getChildFile ("info/Fica.zirvano.trashinfo").exists());

    // The trash itself cannot be made (its place is a file).
    lixo.deleteRecursively();
    lixo.replaceWithText ("");
    EXPECT_FALSE (lixeira::mover (arquivo));
    EXPECT_EQ (arquivo.loadFileAsString(), "fico");
}

TEST_F (Lixeira, OutroSistemaDeArquivosCopiaConfereEApaga)
{
    const juce::File shm ("/dev/shm");
    struct stat a {}, b {};
    // Equal device numbers mean one file system, where a plain rename would do and the copy would
    // go untested.
    if (! shm.isDirectory() || ::stat ("/dev/shm", &a) != 0
        || ::stat (teste::home().getFullPathName().toRawUTF8(), &b) != 0 || a.st_dev == b.st_dev)
        GTEST_SKIP() << "no second file system to trash from";

    const auto pasta = shm.getNonexistentChildFile ("zirvano-lixeira", "");
    ASSERT_TRUE (pasta.createDirectory());
    const auto arquivo = pasta.getChildFile ("Longe.zirvano");

    juce::MemoryBlock dados (300000);
    // A fixed seed gives the same bytes on each run. They include zeros and invalid UTF-8, so only
    // a byte-for-byte copy passes.
    juce::Random r (3);
    for (size_t i = 0; i < dados.getSize(); ++i)
        dados[i] = (char) r.nextInt (256);
    ASSERT_TRUE (arquivo.replaceWithData (dados.getData(), dados.getSize()));

    // The result is kept and the folder removed before the ASSERT, which would return from the
    // test and leave the folder in /dev/shm.
    const bool movido = lixeira::mover (arquivo);
    pasta.deleteRecursively();

    ASSERT_TRUE (movido);
    EXPECT_FALSE (arquivo.exists());
    juce::MemoryBlock guardado;
    ASSERT_TRUE (lixo.getChildFile ("files/Longe.zirvano").loadFileAsData (guardado));
    EXPECT_EQ (guardado, dados);
    // The file came from outside the home folder, so its way back is the full path on the other
    // file system.
    EXPECT_TRUE (lerInfo (lixo.getChildFile ("info/Longe.zirvano.trashinfo"))["Path"].startsWith ("/dev/shm/"));
}
