// volmaro-calc --flap and --scale, run as a program.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/core/TestSystem.h"

namespace fs = std::filesystem;

namespace {

using ToolRun = volmaro::test::ProgramRun;

std::string ReadAll(const fs::path& path)
{
    return volmaro::test::ReadWholeFile(path);
}

// Runs the program with the arguments as given (no shell: empty arguments and arguments
// beginning with "-" reach it untouched), stdout and stderr kept apart.
ToolRun RunCalc(const std::vector<std::string>& args, const fs::path& dir)
{
    return volmaro::test::RunProgram(volmaro::test::CalcProgram(), args, dir);
}

class ToolsCli : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = volmaro::test::MakeTempFolder(std::string("volmaro-tools-") +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override { fs::remove_all(dir); }
    ToolRun Calc(const std::vector<std::string>& args) { return RunCalc(args, dir); }
    fs::path dir;
};

// --- --flap -----------------------------------------------------------------------------

std::string FlapLines(const char* deflection, const char* travel, const char* equivalent, const char* cm0)
{
    return std::string("eBraque\t") + deflection + "\neCourse\t" + travel + "\neEquival\t" + equivalent + "\neCm0\t" +
           cm0 + "\n";
}

struct FlapCliCase {
    std::vector<std::string> args;
    std::string out;
};

TEST_F(ToolsCli, FlapGivesThePagesBoxes)
{
    const FlapCliCase cases[] = {
        {{"--flap", "100", "20", "--deflection", "10"}, FlapLines("10", "3.53", "-5.53", "-0.1")},
        {{"--flap", "100", "20", "--travel", "5"}, FlapLines("14", "5", "-7.75", "-0.14")},
        {{"--flap", "100", "15", "--deflection", "10"}, FlapLines("10", "2.64", "-4.84", "-0.1")},
        {{"--flap", "100", "25", "--deflection", "10"}, FlapLines("10", "4.41", "-6.25", "-0.1")},
        {{"--travel", "5", "--flap", "100", "20"}, FlapLines("14", "5", "-7.75", "-0.14")},
        // Texts beginning with "-" and empty texts are values, not options.
        {{"--flap", "100", "20", "--deflection", "-10"}, FlapLines("-10", "-3.53", "5.47", "0.1")},
        {{"--flap", "100", "20", "--travel", ""}, FlapLines("0", "0", "-0.026", "0")},
        // No flap ratio: the deflection and travel stay as typed, no equivalent angle.
        {{"--flap", "", "20", "--deflection", "10"}, FlapLines("10", "", "", "-0.1")},
        {{"--flap", "100", "0", "--travel", "5"}, FlapLines("", "5", "", "0")},
    };
    for (const auto& c : cases) {
        ToolRun r = Calc(c.args);
        EXPECT_EQ(r.status, 0) << c.args[1] << " " << r.err;
        EXPECT_EQ(r.out, c.out) << c.args[1] << " " << c.args[2];
        EXPECT_EQ(r.err, "");
    }
}

TEST_F(ToolsCli, FlapWithATextThatIsNotANumberFailsWithItsMessage)
{
    ToolRun r = Calc({"--flap", "100", "20", "--deflection", "1,5"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "'1,5' n'est pas une valeur en virgule flottante correcte\n");
}

TEST_F(ToolsCli, FlapBadArgumentsShowTheUsage)
{
    const std::vector<std::vector<std::string>> cases = {
        {"--flap", "100", "20"},                                        // no entry
        {"--flap", "100", "20", "--deflection", "1", "--travel", "2"},  // two entries
        {"--flap", "100"},                                              // one value
        {"--flap", "100", "20", "--deflection"},                        // no text
        {"--flap", "100", "20", "--deflection", "1", "extra"},
    };
    for (const auto& args : cases) {
        ToolRun r = Calc(args);
        EXPECT_EQ(r.status, 2) << args.size();
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("--flap CORDE VOLET"), std::string::npos) << r.err;
    }
}

}  // namespace

// --- --scale ----------------------------------------------------------------------------

namespace {

const std::string kModel =
    "Test\r\nQuelconque\r\n2000\r\n1000;200;150;30;\r\n600;150;90;75;\r\nStab\r\n180\r\n1000\r\n"
    "250;130;100;15;\r\n";

class ScaleCli : public ToolsCli {
protected:
    void SetUp() override
    {
        ToolsCli::SetUp();
        Write("in.AIL", kModel);
    }
    void Write(const std::string& name, const std::string& bytes)
    {
        std::ofstream(dir / name, std::ios::binary) << bytes;
    }
    std::string In() const { return (dir / "in.AIL").string(); }
    std::string Out() const { return (dir / "out.AIL").string(); }
    // A refusal: status 1, its message alone on stderr, nothing written.
    void ExpectRefused(const std::vector<std::string>& args, const std::string& message)
    {
        ToolRun r = Calc(args);
        EXPECT_EQ(r.status, 1) << message;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, message + "\n");
        EXPECT_FALSE(fs::exists(Out())) << message;
    }
};

struct ScaleCliCase {
    std::vector<std::string> options;
    std::string file;
};

TEST_F(ScaleCli, ScalesTheWingFile)
{
    const ScaleCliCase cases[] = {
        {{"--scale", "reduce", "3"},
         "Test mod.\r\nQuelconque\r\n223\r\n334;67;50;10;\r\n200;50;30;25;\r\nStab\r\n180\r\n334\r\n"
         "84;44;34;5;\r\n"},
        {{"--scale", "enlarge", "2", "--mass", "square"},
         "Test mod.\r\nQuelconque\r\n8000\r\n2000;400;300;60;\r\n1200;300;180;150;\r\nStab\r\n180\r\n2000\r\n"
         "500;260;200;30;\r\n"},
        {{"--mass", "keep", "--scale", "enlarge", "2"},
         "Test mod.\r\nQuelconque\r\n2000\r\n2000;400;300;60;\r\n1200;300;180;150;\r\nStab\r\n180\r\n2000\r\n"
         "500;260;200;30;\r\n"},
        // A factor beginning with "-" is the factor, not an option.
        {{"--scale", "reduce", "-2"},
         "Test mod.\r\nQuelconque\r\n500\r\n-500;-100;-75;-15;\r\n-300;-75;-45;-37;\r\nStab\r\n180\r\n-500\r\n"
         "-125;-65;-50;-7;\r\n"},
        {{"--scale", "enlarge", "1.1", "--mass", "keep"},
         "Test mod.\r\nQuelconque\r\n2000\r\n1100;221;165;33;\r\n660;165;100;83;\r\nStab\r\n180\r\n1100\r\n"
         "275;143;111;17;\r\n"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.options;
        args.insert(args.end(), {"--out", Out(), In()});
        ToolRun r = Calc(args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(ReadAll(Out()), c.file) << c.options[1] << " " << c.options[2];
        fs::remove(Out());
    }
}

TEST_F(ScaleCli, AScaledFileScaledAgainCarriesTheSuffixTwice)
{
    ASSERT_EQ(Calc({"--scale", "enlarge", "2", "--out", In(), In()}).status, 0);
    ASSERT_EQ(Calc({"--scale", "reduce", "2", "--out", Out(), In()}).status, 0);
    // Back to the sizes and the mass of the first file, the name twice marked.
    EXPECT_EQ(ReadAll(Out()), "Test mod. mod." + kModel.substr(4));
}

TEST_F(ScaleCli, AHalfEnteredModelIsScaledWithItsEmptyCellsAsZero)
{
    Write("in.AIL", "Plan\xe9 \r\nP\r\n850\r\n1000;200;;\r\n;;;;\r\nStab\r\n180\r\n700\r\n;;;;\r\n");
    ToolRun r = Calc({"--scale", "enlarge", "2", "--out", Out(), In()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ReadAll(Out()),
              "Plan\xe9  mod.\r\nP\r\n3400\r\n2000;400;0;0;\r\n0;0;0;0;\r\nStab\r\n180\r\n1400\r\n0;0;0;0;\r\n");
}

TEST_F(ScaleCli, Refusals)
{
    const std::string incomplete = "Feuille voilure incomplète";
    const std::string invalid = "Entrée non valide";
    for (const char* factor : {"0", "-0", "0.0", "abc", "", " ", "3 ", "1,5"})
        ExpectRefused({"--scale", "reduce", factor, "--out", Out(), In()}, invalid);

    Write("in.AIL", "T\r\nP\r\n850\r\n;200;150;30;\r\nStab\r\n180\r\n700\r\n250;130;100;15;\r\n");
    ExpectRefused({"--scale", "enlarge", "2", "--out", Out(), In()}, incomplete);
    // The direction is refused before the factor is read.
    ExpectRefused({"--scale", "enlarge", "0", "--out", Out(), In()}, incomplete);
    // No wing panel in the file: the page keeps its empty first row.
    Write("in.AIL", "T\r\nP\r\n850\r\nStab\r\n180\r\n700\r\n250;130;100;15;\r\n");
    ExpectRefused({"--scale", "enlarge", "2", "--out", Out(), In()}, incomplete);

    // A text that cannot be read stops "Créer" with its message.
    Write("in.AIL", "T\r\nP\r\n850\r\n1000;2OO;150;30;\r\nStab\r\n180\r\n700\r\n250;130;100;15;\r\n");
    ExpectRefused({"--scale", "enlarge", "2", "--out", Out(), In()},
                  "'2OO' n'est pas une valeur en virgule flottante correcte");
    Write("in.AIL", "T\r\nP\r\n\r\n1000;200;150;30;\r\nStab\r\n180\r\n700\r\n250;130;100;15;\r\n");
    ExpectRefused({"--scale", "enlarge", "2", "--out", Out(), In()},
                  "'' n'est pas une valeur en virgule flottante correcte");
    // ... but the mass is not read when it is kept.
    EXPECT_EQ(Calc({"--scale", "enlarge", "2", "--mass", "keep", "--out", Out(), In()}).status, 0);
}

TEST_F(ScaleCli, ARefusalLeavesAnExistingOutputFileAlone)
{
    Write("out.AIL", "old");
    ToolRun r = Calc({"--scale", "reduce", "0", "--out", Out(), In()});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(ReadAll(Out()), "old");
}

TEST_F(ScaleCli, AFileThatCannotBeReadFailsWithStatus1)
{
    ToolRun r = Calc({"--scale", "reduce", "3", "--out", Out(), (dir / "absent.AIL").string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err, "");
    EXPECT_FALSE(fs::exists(Out()));
}

TEST_F(ScaleCli, BadArgumentsShowTheUsage)
{
    const std::vector<std::vector<std::string>> cases = {
        {"--scale", "shrink", "3", "--out", Out(), In()},
        {"--scale", "reduce", "3", "--mass", "half", "--out", Out(), In()},
        {"--scale", "reduce", "3", In()},            // no --out
        {"--scale", "reduce", "3", "--out", Out()},  // no file
        {"--scale", "reduce", "3", "--out", Out(), In(), In()},
        {"--scale", "reduce"},
        {"--scale", "reduce", "3", "--out", Out(), "--deflection", "1", In()},
    };
    for (const auto& args : cases) {
        ToolRun r = Calc(args);
        EXPECT_EQ(r.status, 2) << args.size();
        EXPECT_NE(r.err.find("--scale reduce|enlarge"), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(Out()));
    }
}

}  // namespace
