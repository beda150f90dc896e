// The wing file (*.AIL): its bytes, the reading rules, the refused files and the file layer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/Errors.h"
#include "planform/WingFile.h"
#include "tests/core/TestSystem.h"

namespace fs = std::filesystem;
using namespace volmaro;
using namespace volmaro::planform;

namespace {

PanelRow Row(const std::string& number, const std::string& length, const std::string& chordIn,
             const std::string& chordOut, const std::string& sweep)
{
    return {number, length, chordIn, chordOut, sweep};
}

// The model of the file format's example: Test, Quelconque, 850 g, two wing panels, a flat
// tail of one panel 700 mm behind the wing.
WingPage Example()
{
    WingPage page;
    page.name = "Test";
    page.profile = "Quelconque";
    page.mass = "850";
    page.wing = {Row("1", "600", "220", "200", "10"), Row("2", "900", "200", "120", "60")};
    page.tailAngle = "180";
    page.distance = "700";
    page.tail = {Row("1", "250", "130", "100", "15")};
    return page;
}

const std::string kExampleBytes =
    "Test\r\nQuelconque\r\n850\r\n600;220;200;10;\r\n900;200;120;60;\r\nStab\r\n180\r\n700\r\n250;130;100;15;\r\n";

void ExpectSamePage(const WingPage& a, const WingPage& b)
{
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.profile, b.profile);
    EXPECT_EQ(a.mass, b.mass);
    EXPECT_EQ(a.wing, b.wing);
    EXPECT_EQ(a.tailAngle, b.tailAngle);
    EXPECT_EQ(a.distance, b.distance);
    EXPECT_EQ(a.tail, b.tail);
}

std::string RefusalOf(const std::string& bytes)
{
    try {
        ParseWingFile(bytes);
    } catch (const VolmaroError& e) {
        return e.what();
    }
    return "accepted";
}

TEST(WingFile, ExampleBytes)
{
    EXPECT_EQ(WingFileBytes(Example()), kExampleBytes);
    ExpectSamePage(ParseWingFile(kExampleBytes), Example());
}

// What counts as a change of the sheet: any stored text; not the panel numbers, nor the
// empty row waiting for entry at the end of a grid.
TEST(WingFile, SameStoredTexts)
{
    const WingPage base = Example();
    EXPECT_TRUE(SameStoredTexts(base, base));
    {
        WingPage page = base;
        page.wing.push_back(Row("3", "", "", "", ""));
        page.tail.push_back(Row("2", "", "", "", ""));
        EXPECT_TRUE(SameStoredTexts(page, base));
        page.wing[0][panel::Number] = "7";
        EXPECT_TRUE(SameStoredTexts(page, base));
    }
    const struct {
        const char* what;
        void (*change)(WingPage&);
    } changes[] = {
        {"name", [](WingPage& p) { p.name = "Test2"; }},
        {"profile", [](WingPage& p) { p.profile = "RG15"; }},
        {"mass", [](WingPage& p) { p.mass = "851"; }},
        {"a wing cell", [](WingPage& p) { p.wing[1][panel::Sweep] = "61"; }},
        {"a new panel started", [](WingPage& p) { p.wing.push_back(Row("3", "", "120", "", "")); }},
        {"a panel less", [](WingPage& p) { p.wing.pop_back(); }},
        {"tail angle", [](WingPage& p) { p.tailAngle = "120"; }},
        {"distance", [](WingPage& p) { p.distance = "701"; }},
        {"a tail cell", [](WingPage& p) { p.tail[0][panel::ChordOut] = "99"; }},
    };
    for (const auto& c : changes) {
        WingPage page = base;
        c.change(page);
        EXPECT_FALSE(SameStoredTexts(page, base)) << c.what;
    }
}

TEST(WingFile, RoundTripsByteForByte)
{
    const std::vector<std::string> files = {
        kExampleBytes,
        // Saved in the middle of entry: empty cells, an empty name, an empty mass.
        "\r\nProfils\r\n\r\n600;220;;;\r\n;;;;\r\nStab\r\n180\r\n1000\r\n;;;;\r\n",
        // No wing panel; texts kept exactly as typed, blanks and non-numbers included.
        "  Mon planeur \r\nHQ 2.5/9\r\n1,2 kg\r\nStab\r\n110\r\n1000.5\r\n 250; 1e2;abc;12.5;\r\n100;80;60;0;\r\n",
        // Windows-1252 letters.
        "Fl\xe8"
        "che d'\xe9t\xe9 \x80\r\nQuelconque\r\n850\r\n1000;200;200;0;\r\nStab\r\n180\r\n1000\r\n100;80;60;0;\r\n",
    };
    for (const std::string& bytes : files) {
        const WingPage page = ParseWingFile(bytes);
        EXPECT_EQ(WingFileBytes(page), bytes) << bytes;
    }
}

TEST(WingFile, TextsAreWindows1252)
{
    WingPage page = Example();
    page.name = "Été à 5 €";
    page.profile = "Ĉ-π";  // not in the code page
    const std::string bytes = WingFileBytes(page);
    EXPECT_TRUE(bytes.starts_with("\xc9t\xe9 \xe0 5 \x80\r\n?-?\r\n850\r\n")) << bytes;
    EXPECT_EQ(ParseWingFile(bytes).name, "Été à 5 €");
}

TEST(WingFile, TextsTheLineCannotHoldBecomeBlanks)
{
    WingPage page = Example();
    page.name = "A\r\nB\nC";
    page.mass = "8;5";  // a ";" is no separator outside a panel line
    page.wing[0][panel::Length] = "6;00";
    page.tail[0][panel::Sweep] = "1\r5";
    const std::string bytes = WingFileBytes(page);
    EXPECT_TRUE(bytes.starts_with("A B C\r\nQuelconque\r\n8;5\r\n6 00;220;200;10;\r\n")) << bytes;
    const WingPage back = ParseWingFile(bytes);
    EXPECT_EQ(back.wing[0][panel::Length], "6 00");
    EXPECT_EQ(back.wing[0][panel::Sweep], "10");
    EXPECT_EQ(back.tail[0][panel::Sweep], "1 5");
}

TEST(WingFile, PanelNumbersAreWrittenOnReadingOnly)
{
    WingPage page = Example();
    page.wing[0][panel::Number] = "7";
    EXPECT_EQ(WingFileBytes(page), kExampleBytes);
    const WingPage back = ParseWingFile(kExampleBytes);
    EXPECT_EQ(back.wing[0][panel::Number], "1");
    EXPECT_EQ(back.wing[1][panel::Number], "2");
    EXPECT_EQ(back.tail[0][panel::Number], "1");
}

TEST(WingFile, AnEmptyTailIsWrittenAsOneEmptyRow)
{
    WingPage page = Example();
    page.tail.clear();
    const std::string bytes = WingFileBytes(page);
    EXPECT_TRUE(bytes.ends_with("\r\nStab\r\n180\r\n700\r\n;;;;\r\n")) << bytes;
    EXPECT_EQ(ParseWingFile(bytes).tail, (PanelRows{Row("1", "", "", "", "")}));
}

TEST(WingFile, ReadingRules)
{
    struct Case {
        const char* what;
        std::string bytes;
        PanelRows wing;
        PanelRows tail;
    };
    const std::string head = "N\r\nP\r\nM\r\n";
    const std::string tailPart = "Stab\r\n180\r\n1000\r\n";
    const PanelRows oneTail = {Row("1", "100", "80", "60", "0")};
    const std::vector<Case> cases = {
        {"missing last separator",
         head + "500;200;150;30\r\n" + tailPart + "100;80;60;0",
         {Row("1", "500", "200", "150", "30")},
         oneTail},
        {"fewer than four fields",
         head + "500;200\r\n7\r\n" + tailPart + "100;80;60;0;\r\n",
         {Row("1", "500", "200", "", ""), Row("2", "7", "", "", "")},
         oneTail},
        {"beyond the fourth separator",
         head + "1;2;3;4;5;6\r\n" + tailPart + "100;80;60;0;x;\r\n",
         {Row("1", "1", "2", "3", "4")},
         oneTail},
        {"empty panel lines",
         head + "\r\n" + tailPart + "\r\n",
         {Row("1", "", "", "", "")},
         {Row("1", "", "", "", "")}},
        {"lower-case stab is a panel line",
         head + "stab\r\n" + tailPart + "100;80;60;0;\r\n",
         {Row("1", "stab", "", "", "")},
         oneTail},
        {"marker with a blank is a panel line",
         head + "Stab \r\n" + tailPart + "100;80;60;0;\r\n",
         {Row("1", "Stab ", "", "", "")},
         oneTail},
        {"no wing panel", head + tailPart + "100;80;60;0;\r\n", {}, oneTail},
        {"LF alone", "N\nP\nM\n1;2;3;4;\nStab\n180\n1000\n100;80;60;0;\n", {Row("1", "1", "2", "3", "4")}, oneTail},
        {"CR alone", "N\rP\rM\r1;2;3;4;\rStab\r180\r1000\r100;80;60;0;\r", {Row("1", "1", "2", "3", "4")}, oneTail},
        {"empty line at the end is no tail row", head + tailPart + "100;80;60;0;\r\n\r\n", {}, oneTail},
        {"several empty lines at the end, LF alone", head + tailPart + "100;80;60;0;\n\n\n", {}, oneTail},
        {"empty lines at the end without a last line end", head + tailPart + "100;80;60;0;\r\n\r\n\r", {}, oneTail},
        {"empty line between tail panels is kept",
         head + tailPart + "100;80;60;0;\r\n\r\n50;60;40;5;\r\n\r\n",
         {},
         {Row("1", "100", "80", "60", "0"), Row("2", "", "", "", ""), Row("3", "50", "60", "40", "5")}},
        {"empty line between wing panels is kept",
         head + "1;2;3;4;\r\n\r\n5;6;7;8;\r\n" + tailPart + "100;80;60;0;\r\n\r\n",
         {Row("1", "1", "2", "3", "4"), Row("2", "", "", "", ""), Row("3", "5", "6", "7", "8")},
         oneTail},
        {"tail of empty lines only is one empty row", head + tailPart + "\r\n\r\n\r\n", {}, {Row("1", "", "", "", "")}},
    };
    for (const Case& c : cases) {
        const WingPage page = ParseWingFile(c.bytes);
        EXPECT_EQ(page.wing, c.wing) << c.what;
        EXPECT_EQ(page.tail, c.tail) << c.what;
        EXPECT_EQ(page.tailAngle, "180") << c.what;
        EXPECT_EQ(page.distance, "1000") << c.what;
    }
    const WingPage lf = ParseWingFile("N\nP\nM\nStab\n110\n900\n1;2;3;4;");
    EXPECT_EQ(lf.name, "N");
    EXPECT_EQ(lf.profile, "P");
    EXPECT_EQ(lf.mass, "M");
    EXPECT_EQ(lf.tailAngle, "110");
    EXPECT_EQ(lf.distance, "900");
}

TEST(WingFile, IncompleteFilesAreRefusedWhole)
{
    const std::string noStab = "Fichier voilure incomplet : ligne « Stab » absente";
    const std::string noAngle = "Fichier voilure incomplet : angle du stab absent après la ligne « Stab »";
    const std::string noDistance = "Fichier voilure incomplet : distance BA-BA absente après l'angle du stab";
    const std::string noTail = "Fichier voilure incomplet : aucun panneau de stab après la distance BA-BA";
    struct Case {
        std::string bytes;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"", noStab},
        {"N\r\n", noStab},
        {"N\r\nP\r\nM\r\n", noStab},
        {"N\r\nP\r\nM\r\n1;2;3;4;\r\nstab\r\n180\r\n1000\r\n", noStab},
        {"Stab\r\nStab\r\nStab\r\n", noStab},  // name, profile and mass come first
        {"N\r\nP\r\nM\r\nStab\r\n", noAngle},
        {"N\r\nP\r\nM\r\n1;2;3;4;\r\nStab", noAngle},
        {"N\r\nP\r\nM\r\nStab\r\n180\r\n", noDistance},
        {"N\r\nP\r\nM\r\nStab\r\n180\r\n1000\r\n", noTail},
        {"N\r\nP\r\nM\r\nStab\r\n180\r\n1000", noTail},
    };
    for (const Case& c : cases) EXPECT_EQ(RefusalOf(c.bytes), c.message) << c.bytes;
}

class WingFileOnDisk : public ::testing::Test {
protected:
    void SetUp() override { dir_ = volmaro::test::MakeTempFolder("volmaro-wing"); }
    void TearDown() override { fs::remove_all(dir_); }
    std::string Path(const char* name) const { return (dir_ / name).string(); }
    static std::string Bytes(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    fs::path dir_;
};

TEST_F(WingFileOnDisk, SaveAndLoad)
{
    const std::string path = Path("Test.AIL");
    std::ofstream(path, std::ios::binary) << "an older and longer file that the save replaces entirely\r\n";
    SaveWingFile(path, Example());
    EXPECT_EQ(Bytes(path), kExampleBytes);
    ExpectSamePage(LoadWingFile(path), Example());
    EXPECT_EQ(fs::directory_iterator(dir_)->path().filename(), "Test.AIL");  // no temporary left
}

TEST_F(WingFileOnDisk, SaveThroughALinkWritesTheFileItNames)
{
#ifdef _WIN32
    GTEST_SKIP() << "a link to a missing file cannot be followed on Windows";
#endif
    // The link names a file that does not exist yet: the save makes that file and the link
    // stays a link.
    fs::create_directory(dir_ / "wings");
    fs::create_symlink("wings/Test.AIL", dir_ / "link.AIL");
    SaveWingFile(Path("link.AIL"), Example());
    EXPECT_TRUE(fs::is_symlink(dir_ / "link.AIL"));
    EXPECT_EQ(Bytes(Path("wings/Test.AIL")), kExampleBytes);
    ExpectSamePage(LoadWingFile(Path("link.AIL")), Example());
}

TEST_F(WingFileOnDisk, MissingFileGivesTheFileMessage)
{
    try {
        LoadWingFile(Path("absent.AIL"));
        FAIL() << "loaded a missing file";
    } catch (const FileError& e) {
        EXPECT_STREQ(e.what(), "Fichier introuvable");
    }
}

TEST_F(WingFileOnDisk, SaveIntoAMissingFolderLeavesNothing)
{
    EXPECT_THROW(SaveWingFile(Path("no-folder/Test.AIL"), Example()), FileError);
    EXPECT_TRUE(fs::is_empty(dir_));
}

}  // namespace
