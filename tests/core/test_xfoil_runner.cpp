// The XFoil runner: its polar reading, its failures, cancel and time limit with a stand-in
// "xfoil" (a shell script put first on the PATH), and XFoil itself end to end when it is
// installed and there is a display (the test command gives it one through xvfb-run).
// The runner starts XFoil as a POSIX child process; on Windows it only says XFoil is missing.
#ifndef _WIN32
#include <gtest/gtest.h>

#include <unistd.h>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "airfoil/Airfoil.h"
#include "airfoil/XFoilRunner.h"
#include "common/Errors.h"

using namespace volmaro;
using namespace volmaro::airfoil;
namespace fs = std::filesystem;

namespace {

std::string ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// An environment variable set for the test's time, restored after.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name)
    {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv()
    {
        if (old_)
            setenv(name_.c_str(), old_->c_str(), 1);
        else
            unsetenv(name_.c_str());
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    std::optional<std::string> old_;
};

const char* const kPolarHeader =
    "       XFOIL         Version 6.99\n"
    " Calculated polar for: TEST\n"
    "   alpha    CL        CD       CDp       CM     Top_Xtr  Bot_Xtr  Top_Itr  Bot_Itr\n"
    "  ------ -------- --------- --------- -------- -------- -------- -------- --------\n";

std::string Row(double alpha, double cl)
{
    std::ostringstream s;
    s.imbue(std::locale::classic());
    s.setf(std::ios::fixed);
    s.precision(4);
    s << "  " << alpha << "   " << cl << "   0.01000   0.00300  -0.0500   0.5000   0.9000  10.0000 150.0000\n";
    return s.str();
}

// A stand-in "xfoil" in a folder put first on the PATH, and a temporary folder of the test's
// own (TMPDIR) where the runner's working folders must not be left behind.
class FakeXFoil : public ::testing::Test {
protected:
    void SetUp() override
    {
        root_ = fs::temp_directory_path() / ("volmaro-fake-xfoil-" + std::to_string(getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_ / "bin");
        fs::create_directories(root_ / "tmp");
        // The PATH holds the stand-in and the few commands the scripts use, not an installed XFoil.
        fs::create_directories(root_ / "tools");
        for (const char* tool : {"cat", "cp", "sleep"}) {
            for (const char* folder : {"/usr/bin/", "/bin/"}) {
                if (!fs::exists(std::string(folder) + tool)) continue;
                fs::create_symlink(std::string(folder) + tool, root_ / "tools" / tool);
                break;
            }
        }
        path_.emplace("PATH", (root_ / "bin").string() + ":" + (root_ / "tools").string());
        tmp_.emplace("TMPDIR", (root_ / "tmp").string());
        display_.emplace("DISPLAY", std::string(":99"));
    }
    void TearDown() override
    {
        EXPECT_TRUE(fs::is_empty(root_ / "tmp")) << "working folder left behind";
        display_.reset();
        tmp_.reset();
        path_.reset();
        fs::remove_all(root_);
    }
    // The script's body, run in the runner's working folder with XFoil's commands on its input.
    void Script(const std::string& body)
    {
        const fs::path file = root_ / "bin" / "xfoil";
        std::ofstream(file) << "#!/bin/sh\n" << body << "\n";
        fs::permissions(file, fs::perms::owner_all);
    }
    // A polar file of these rows, for the script to copy in its working folder.
    std::string Polar(const std::string& name, const std::string& rows)
    {
        const fs::path file = root_ / name;
        std::ofstream(file, std::ios::binary) << kPolarHeader << rows;
        return file.string();
    }
    std::string ErrorOf(const XFoilRequest& request, const XFoilCancelled& cancelled = {})
    {
        try {
            XFoilMaxLift(NacaSection("2412"), request, {}, cancelled);
        } catch (const VolmaroError& e) {
            return e.what();
        }
        return "(pas d'erreur)";
    }

    fs::path root_;
    std::optional<ScopedEnv> path_, tmp_, display_;
};

}  // namespace

TEST(XFoilPolar, MaximumAndWhetherTheLiftHasFallenPastIt)
{
    struct Case {
        std::string rows;
        int points;
        double clMax, alphaAtMax, lastAlpha;
        bool past;
    };
    const Case cases[] = {
        {"", 0, 0, 0, 0, false},
        {Row(0, 0.2) + Row(0.5, 0.3) + Row(1, 0.4), 3, 0.4, 1, 1, false},
        // One angle below the maximum is not yet past it (a point may fall back and rise again).
        {Row(0, 0.2) + Row(0.5, 0.5) + Row(1, 0.4), 3, 0.5, 0.5, 1, false},
        {Row(0, 0.2) + Row(0.5, 0.5) + Row(1, 0.4) + Row(1.5, 0.45), 4, 0.5, 0.5, 1.5, true},
        {Row(0, 0.2) + Row(0.5, 0.5) + Row(1, 0.4) + Row(1.5, 0.6), 4, 0.6, 1.5, 1.5, false},
        // Angles where XFoil did not converge are missing from its file: the rows are what counts.
        {Row(0, 1.0) + Row(3, 1.2) + Row(3.5, 1.1) + Row(4, 1.0), 4, 1.2, 3, 4, true},
        // A negative lift and a line still being written (no line end yet).
        {Row(-1, -0.1) + Row(0, 0.05) + "   0.500   0.2", 2, 0.05, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        const PolarReading r = ReadPolar(kPolarHeader + c.rows);
        EXPECT_EQ(r.result.points, c.points);
        EXPECT_DOUBLE_EQ(r.result.clMax, c.clMax);
        EXPECT_DOUBLE_EQ(r.result.alphaAtClMax, c.alphaAtMax);
        EXPECT_DOUBLE_EQ(r.result.lastAlpha, c.lastAlpha);
        EXPECT_EQ(r.pastMaximum, c.past);
    }
}

TEST(XFoilPolar, RowsBeforeTheDashesAndBrokenRowsAreNotRead)
{
    const std::string text = Row(0, 5.0) + "  ------ --------\n" + "   1.000   abc   0.01 0.0 0.0\n" +
                             "   nan   0.9   0.01 0.0 0.0\n" + "   2.000   0.7\n" + Row(3, 0.8);
    const PolarReading r = ReadPolar(text);
    EXPECT_EQ(r.result.points, 1);
    EXPECT_DOUBLE_EQ(r.result.clMax, 0.8);
}

TEST_F(FakeXFoil, StopsOnceTheLiftHasFallenPastItsMaximumAndSendsTheSession)
{
    // The stand-in keeps what it is sent, writes its polar, then waits as XFoil would on the
    // next angles: the runner must stop it itself.
    const std::string polar =
        Polar("p.txt", Row(0, 0.3) + Row(0.5, 0.4) + Row(1, 1.31) + Row(1.5, 1.29) + Row(2, 1.25));
    Script("cat > '" + (root_ / "commands.txt").string() + "'\n" + "cp section.dat '" +
           (root_ / "section.dat").string() + "'\n" + "cp '" + polar + "' polar.txt\nexec sleep 30");
    XFoilRequest request;
    request.reynolds = 150000;
    std::vector<double> angles;
    const auto start = std::chrono::steady_clock::now();
    const XFoilResult r = XFoilMaxLift(NacaSection("2412"), request, [&](double alpha) { angles.push_back(alpha); });
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    EXPECT_DOUBLE_EQ(r.clMax, 1.31);
    EXPECT_DOUBLE_EQ(r.alphaAtClMax, 1);
    EXPECT_EQ(r.points, 5);
    ASSERT_FALSE(angles.empty());
    EXPECT_DOUBLE_EQ(angles.back(), 2);

    const std::string commands = ReadText(root_ / "commands.txt");
    for (const char* expected : {"LOAD section.dat\n", "PANE\n", "OPER\n", "N 9.00\n", "VISC 150000\n",
                                 "PACC\npolar.txt\n", "ASEQ 0.000 20.000 0.500\n", "QUIT\n"})
        EXPECT_NE(commands.find(expected), std::string::npos) << expected << " missing from:\n" << commands;
    Section named = NacaSection("2412");
    named.name = "VOLMARO";
    EXPECT_EQ(ReadText(root_ / "section.dat"), SeligBytes(named));
}

TEST_F(FakeXFoil, ASweepEndingBeforeTheMaximumKeepsTheLargestLift)
{
    const std::string polar = Polar("p.txt", Row(0, 0.3) + Row(10, 1.1) + Row(19.5, 1.4) + Row(20, 1.35));
    Script("cat > /dev/null\ncp '" + polar + "' polar.txt\nexit 0");
    const XFoilResult r = XFoilMaxLift(NacaSection("2412"), XFoilRequest{});
    EXPECT_DOUBLE_EQ(r.clMax, 1.4);
    EXPECT_DOUBLE_EQ(r.alphaAtClMax, 19.5);
}

TEST_F(FakeXFoil, FailuresGiveTheirMessage)
{
    struct Case {
        const char* what;
        std::string script;
        const char* message;
    };
    const std::string someRows = Polar("some.txt", Row(0, 0.3) + Row(0.5, 0.4));
    const std::string noRows = Polar("none.txt", "");
    const Case cases[] = {
        {"crash", "cat > /dev/null\nkill -SEGV $$", "XFoil s'est arrêté sur une erreur (signal 11)"},
        {"crash after some angles", "cp '" + someRows + "' polar.txt\nkill -FPE $$",
         "XFoil s'est arrêté sur une erreur"},
        {"error end", "cat > /dev/null\nexit 2", "XFoil s'est arrêté sur une erreur (code 2)"},
        {"no display", "cat > /dev/null\necho ' Cannot open display...aborting'\nexit 1",
         "XFoil a besoin d'un affichage X"},
        {"no converged angle", "cat > /dev/null\ncp '" + noRows + "' polar.txt\nexit 0",
         "XFoil n'a convergé à aucune incidence"},
        {"no polar at all", "cat > /dev/null\nexit 0", "XFoil n'a convergé à aucune incidence"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Script(c.script);
        EXPECT_NE(ErrorOf(XFoilRequest{}).find(c.message), std::string::npos) << ErrorOf(XFoilRequest{});
    }
}

TEST_F(FakeXFoil, TimeLimitStopsAHangingXFoil)
{
    Script("exec sleep 30");
    XFoilRequest request;
    request.timeLimit = 0.5;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(ErrorOf(request),
              "XFoil n'a pas terminé en 0.5 s : calcul arrêté. Le Cz max peut être tapé dans sa case.");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

TEST_F(FakeXFoil, CancelStopsXFoilAtOnce)
{
    const std::string polar = Polar("p.txt", Row(0, 0.3));
    Script("cp '" + polar + "' polar.txt\nsleep 30\necho done");
    int polls = 0;
    double reached = -1;
    const auto start = std::chrono::steady_clock::now();
    try {
        XFoilMaxLift(
            NacaSection("2412"), XFoilRequest{}, [&](double alpha) { reached = alpha; },
            [&] { return reached >= 0 && ++polls > 2; });
        ADD_FAILURE() << "not cancelled";
    } catch (const XFoilCancelledError& e) {
        EXPECT_STREQ(e.what(), "Calcul XFoil annulé.");
    }
    EXPECT_DOUBLE_EQ(reached, 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

TEST_F(FakeXFoil, MissingProgramOrDisplayIsSaidBeforeAnyRun)
{
    EXPECT_FALSE(XFoilAvailable());
    EXPECT_EQ(XFoilProgram(), "");
    EXPECT_NE(ErrorOf(XFoilRequest{}).find("XFoil n'est pas installé"), std::string::npos);

    Script("exit 0");
    EXPECT_TRUE(XFoilAvailable());
    EXPECT_EQ(XFoilProgram(), (root_ / "bin" / "xfoil").string());
    {
        ScopedEnv noDisplay("DISPLAY", std::nullopt);
        EXPECT_NE(ErrorOf(XFoilRequest{}).find("XFoil a besoin d'un affichage X"), std::string::npos);
    }
    {
        ScopedEnv emptyDisplay("DISPLAY", std::string());
        EXPECT_NE(ErrorOf(XFoilRequest{}).find("XFoil a besoin d'un affichage X"), std::string::npos);
    }
}

TEST_F(FakeXFoil, ReynoldsNumbersOutOfRangeAreRefused)
{
    Script("exit 0");
    for (const double re : {0.0, -100000.0, 999.0, 2e9, double(NAN), double(INFINITY)}) {
        XFoilRequest request;
        request.reynolds = re;
        EXPECT_EQ(ErrorOf(request), "Le nombre de Reynolds doit être compris entre 1000 et 1000000000.") << re;
    }
}

namespace {

struct CalcRun {
    int status = -1;
    std::string output;  // stdout and stderr
};

CalcRun RunVolmaroCalc(const std::string& args)
{
    const std::string command = std::string(VOLMARO_BINARY_DIR) + "/cli/volmaro-calc " + args + " 2>&1";
    CalcRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[4096];
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace

TEST_F(FakeXFoil, CommandLineReGivesCzMaxAfterTheOtherFigures)
{
    const std::string polar = Polar("p.txt", Row(0, 0.3) + Row(12, 1.234) + Row(12.5, 1.2) + Row(13, 1.1));
    Script("cat > '" + (root_ / "commands.txt").string() + "'\ncp '" + polar + "' polar.txt\nexit 0");
    const CalcRun r = RunVolmaroCalc("--naca 2412 --re 150000");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("\nCambrure\t"), std::string::npos) << r.output;
    const std::string tail = "\nCz max\t1.23\n";
    ASSERT_GE(r.output.size(), tail.size());
    EXPECT_EQ(r.output.substr(r.output.size() - tail.size()), tail) << r.output;
    EXPECT_NE(ReadText(root_ / "commands.txt").find("VISC 150000\n"), std::string::npos);
}

TEST_F(FakeXFoil, CommandLineReWithoutXFoilOrDisplayFailsWithTheReason)
{
    const CalcRun missing = RunVolmaroCalc("--naca 2412 --re 150000");
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.output.find("XFoil n'est pas installé"), std::string::npos) << missing.output;
    EXPECT_EQ(missing.output.find("Alpha 0"), std::string::npos) << "no figure printed before the failure";

    Script("exit 0");
    ScopedEnv noDisplay("DISPLAY", std::nullopt);
    std::ofstream(root_ / "s.dat", std::ios::binary) << SeligBytes(NacaSection("2412"));
    const CalcRun noScreen = RunVolmaroCalc("--airfoil '" + (root_ / "s.dat").string() + "' --re 100000");
    EXPECT_EQ(noScreen.status, 1) << noScreen.output;
    EXPECT_NE(noScreen.output.find("XFoil a besoin d'un affichage X"), std::string::npos) << noScreen.output;

    for (const char* bad : {"--naca 2412 --re abc", "--naca 2412 --re", "--naca 2412 --re 1e5 --re 2e5"})
        EXPECT_EQ(RunVolmaroCalc(bad).status, 2) << bad;
    EXPECT_EQ(RunVolmaroCalc("--naca 2412 --re 10").status, 1);
}

// XFoil itself on the NACA 2412 at Re 200000, Ncrit 9. XFoil 6.99 (Debian) on these
// coordinates: Cz max 1.317 at 14°, the lift falling after it.
TEST(XFoilEndToEnd, Naca2412MaxLift)
{
    if (!XFoilAvailable()) GTEST_SKIP() << "xfoil absent : paquet Debian xfoil (scripts/setup)";
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || display[0] == '\0') GTEST_SKIP() << "pas d'affichage X : lancé sous xvfb-run par ctest";
    XFoilRequest request;
    request.reynolds = 200000;
    double reached = -1;
    const XFoilResult r = XFoilMaxLift(NacaSection("2412"), request, [&](double alpha) { reached = alpha; });
    EXPECT_NEAR(r.clMax, 1.317, 0.03);
    EXPECT_NEAR(r.alphaAtClMax, 14, 1.0);
    EXPECT_GT(r.points, 20);
    EXPECT_LT(r.lastAlpha, 20);  // stopped after the maximum, not at the end of the sweep
    EXPECT_DOUBLE_EQ(reached, r.lastAlpha);
}

#endif  // _WIN32
