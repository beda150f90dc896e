// volmaro-calc --flap and --scale, run as a program.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
};

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs the program with the arguments as given (no shell: empty arguments and arguments
// beginning with "-" reach it untouched), stdout and stderr kept apart.
ToolRun RunCalc(const std::vector<std::string>& args, const fs::path& dir)
{
    const fs::path outFile = dir / "stdout.txt";
    const fs::path errFile = dir / "stderr.txt";
    const std::string program = std::string(VOLMARO_BINARY_DIR) + "/cli/volmaro-calc";
    pid_t pid = fork();
    if (pid == 0) {
        if (!freopen(outFile.c_str(), "w", stdout) || !freopen(errFile.c_str(), "w", stderr)) _exit(127);
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    ToolRun r;
    int st = 0;
    waitpid(pid, &st, 0);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    r.out = ReadAll(outFile);
    r.err = ReadAll(errFile);
    fs::remove(outFile);
    fs::remove(errFile);
    return r;
}

class ToolsCli : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("volmaro-tools-" + std::to_string(getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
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
