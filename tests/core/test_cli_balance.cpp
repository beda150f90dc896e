// volmaro-calc --balance, run as a program.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "balance/Balance.h"
#include "planform/Planform.h"
#include "planform/WingFile.h"
#include "tests/core/TestSystem.h"

namespace fs = std::filesystem;

namespace {

using BalanceRun = volmaro::test::ProgramRun;

// Runs the program with the arguments as given (no shell: arguments beginning with "-"
// reach it untouched), stdout and stderr kept apart.
BalanceRun RunCalc(const std::vector<std::string>& args, const fs::path& dir)
{
    return volmaro::test::RunProgram(volmaro::test::CalcProgram(), args, dir, false);
}

class BalanceCli : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = volmaro::test::MakeTempFolder(std::string("volmaro-balance-") +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override { fs::remove_all(dir); }
    BalanceRun Calc(const std::vector<std::string>& args) { return RunCalc(args, dir); }
    fs::path dir;
};

const std::string kWing = std::string(VOLMARO_SOURCE_DIR) + "/data/Planeur2m.AIL";

}  // namespace

TEST_F(BalanceCli, WorkedExample)
{
    const BalanceRun r = Calc({"--balance", "-250", "100", "150", "1000", "--target", "80", "--ballast-at", "-300"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "Masse\t1100.0\nCdG\t113.6\nEcart\t33.6\nLest\t97.4\nMasse avec lest\t1197.4\n");
    EXPECT_EQ(r.err, "");
}

TEST_F(BalanceCli, OptionsInAnyOrderAndOnlyTheFiguresAskedFor)
{
    struct Case {
        std::vector<std::string> args;
        std::string out;
    };
    const std::vector<Case> cases = {
        {{"--balance", "-250", "100", "150", "1000"}, "Masse\t1100.0\nCdG\t113.6\n"},
        {{"--target", "130", "--balance", "-250", "100", "150", "1000"}, "Masse\t1100.0\nCdG\t113.6\nEcart\t-16.4\n"},
        {{"--ballast-at", "-300", "--balance", "-250", "100", "150", "1000", "--target", "80"},
         "Masse\t1100.0\nCdG\t113.6\nEcart\t33.6\nLest\t97.4\nMasse avec lest\t1197.4\n"},
    };
    for (const Case& c : cases) {
        const BalanceRun r = Calc(c.args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, c.out);
    }
}

TEST_F(BalanceCli, RefusalsAndTextsThatAreNotNumbersExitOne)
{
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    const std::vector<Case> cases = {
        {{"--balance", "-250", "100", "150", "1000", "--target", "80", "--ballast-at", "600"},
         "De cette position, le lest ne peut pas amener le CdG visé\n"},
        {{"--balance", "-250", "100", "150", "1000", "--target", "80", "--ballast-at", "80"},
         "Le lest ne peut pas être placé au CdG visé\n"},
        {{"--balance", "-250", "-100", "150", "1000"}, "Pesée avant : une pesée ne peut pas être négative\n"},
        {{"--balance", "-250", "0", "150", "0"}, "Masse totale nulle : pas de centre de gravité\n"},
        {{"--balance", "-250", "100,0", "150", "1000"}, "Pesée avant : « 100,0 » n'est pas un nombre\n"},
        {{"--balance", "", "100", "150", "1000"}, "Position de l'appui avant : à saisir\n"},
        {{"--balance", "-250", "100", "150", "1000", "--target", "abc"}, "CdG visé : « abc » n'est pas un nombre\n"},
        {{"--balance", "-250", "100", "150", "1000", "--target", "80", "--ballast-at", ""},
         "Position du lest : à saisir\n"},
        {{"--balance", "-250", "100", "150", "1000", "--wing", (dir / "none.AIL").string()},
         "Fichier introuvable (« " + (dir / "none.AIL").string() + " » : le fichier n'existe pas)\n"},
        {{"--balance", "-250", "100", "150", "1000", "--wing", kWing, "--cg", "x"},
         "'x' n'est pas une valeur entière correcte\n"},
    };
    for (const Case& c : cases) {
        const BalanceRun r = Calc(c.args);
        EXPECT_EQ(r.status, 1) << c.args[2];
        EXPECT_EQ(r.err, c.err);
    }
    // What could be given before the refusal is printed.
    const BalanceRun r = Calc({"--balance", "-250", "100", "150", "1000", "--target", "80", "--ballast-at", "600"});
    EXPECT_EQ(r.out, "Masse\t1100.0\nCdG\t113.6\nEcart\t33.6\n");
}

TEST_F(BalanceCli, UsageErrorsExitTwo)
{
    const std::vector<std::vector<std::string>> cases = {
        {"--balance", "-250", "100", "150"},
        {"--balance", "-250", "100", "150", "1000", "--target"},
        {"--balance", "-250", "100", "150", "1000", "--frobnicate"},
        {"--balance", "-250", "100", "150", "1000", "--ballast-at", "-300"},
        {"--balance", "-250", "100", "150", "1000", "--cg", "25"},
        {"--balance", "-250", "100", "150", "1000", "--target", "80", "--target", "90"},
        {"--balance", "-250", "100", "150", "1000", "extra"},
    };
    for (const auto& args : cases) {
        const BalanceRun r = Calc(args);
        EXPECT_EQ(r.status, 2) << args.back();
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("usage: volmaro-calc --balance"), std::string::npos);
    }
}

TEST_F(BalanceCli, WithTheWingThePercentAndTheTargetAtTheBar)
{
    // The example wing's CG line, as the page "Voilure" computes X.
    const volmaro::planform::CgLine line = volmaro::planform::WingCgLine(volmaro::planform::LoadWingFile(kWing).wing);
    const double x = 125000.0 / 1100.0;

    const BalanceRun r = Calc({"--balance", "-250", "100", "150", "1000", "--wing", kWing});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "Masse\t1100.0\nCdG\t113.6\nCdG [% CordeMoy]\t" +
                         volmaro::balance::Shown((x - line.x0) / line.perPercent) + "\n");

    // --cg 25: the target is X(25) as the page shows it, one decimal.
    const std::string target = volmaro::balance::Shown(line.At(25));
    const BalanceRun atBar =
        Calc({"--balance", "-250", "100", "150", "1000", "--wing", kWing, "--cg", "25", "--ballast-at", "-300"});
    ASSERT_EQ(atBar.status, 0) << atBar.err;
    const double t = std::stod(target);
    const double ballast = 1100 * (x - t) / (t + 300);
    EXPECT_EQ(atBar.out, "Masse\t1100.0\nCdG\t113.6\nEcart\t" + volmaro::balance::Shown(x - t) + "\nLest\t" +
                             volmaro::balance::Shown(ballast) + "\nMasse avec lest\t" +
                             volmaro::balance::Shown(1100 + ballast) + "\nCdG [% CordeMoy]\t" +
                             volmaro::balance::Shown((x - line.x0) / line.perPercent) + "\n");

    // --target wins over --cg; a percentage beyond the bar's range is brought into it.
    const BalanceRun explicitTarget =
        Calc({"--balance", "-250", "100", "150", "1000", "--wing", kWing, "--cg", "25", "--target", "80"});
    EXPECT_NE(explicitTarget.out.find("Ecart\t33.6\n"), std::string::npos);
    const BalanceRun clamped = Calc({"--balance", "-250", "100", "150", "1000", "--wing", kWing, "--cg", "99"});
    const BalanceRun at60 = Calc({"--balance", "-250", "100", "150", "1000", "--wing", kWing, "--cg", "60"});
    EXPECT_EQ(clamped.status, 0);
    EXPECT_EQ(clamped.out, at60.out);
    EXPECT_NE(
        clamped.out.find("Ecart\t" + volmaro::balance::Shown(x - std::stod(volmaro::balance::Shown(line.At(60))))),
        std::string::npos);
}

TEST_F(BalanceCli, NegativeNumbersAreValuesNotOptions)
{
    // x = (-25000 - 10000) / 1100 = -31.8; Ecart -11.8; the ballast behind the target:
    // 1100 × 11.818 / 120 = 108.3.
    const BalanceRun r = Calc({"--balance", "-250", "100", "-1e1", "1000", "--target", "-20", "--ballast-at", "100"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "Masse\t1100.0\nCdG\t-31.8\nEcart\t-11.8\nLest\t108.3\nMasse avec lest\t1208.3\n");
}

// What a command echoes of its arguments shows control characters visibly, and a figure too
// large for any model in powers of ten.
TEST_F(BalanceCli, ArgumentsEchoedVisiblyAndHugeFiguresShort)
{
    const BalanceRun escape = Calc({"--balance", "-250", "1\x1b]0;titre\x07", "150", "1000"});
    EXPECT_EQ(escape.status, 1);
    EXPECT_EQ(escape.err, "Pesée avant : « 1?]0;titre? » n'est pas un nombre\n");
    const BalanceRun option = Calc({"--balance", "-250", "100", "150", "1000", "--x\x1b"});
    EXPECT_EQ(option.status, 2);
    EXPECT_NE(option.err.find("option inconnue : --x?"), std::string::npos) << option.err;
    const BalanceRun huge = Calc({"--balance", "0", "1e300", "0", "1e300"});
    EXPECT_EQ(huge.out.find("Masse\t2E300\n"), 0u) << huge.out;
    EXPECT_LT(huge.out.size(), 100u);
}
