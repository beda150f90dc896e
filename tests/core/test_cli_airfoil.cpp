// volmaro-calc --airfoil and --naca, run as a program.
#include <gtest/gtest.h>

#include "tests/core/TestSystem.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "airfoil/Airfoil.h"

namespace fs = std::filesystem;

namespace {

struct CalcRun {
    int status = -1;
    std::string out;
    std::string err;
};

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class AirfoilCli : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = volmaro::test::MakeTempFolder(std::string("volmaro-airfoil-cli-") +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override { fs::remove_all(dir); }

    // The program with these arguments as given (no shell), stdout and stderr kept apart.
    CalcRun Calc(const std::vector<std::string>& args)
    {
        const volmaro::test::ProgramRun run = volmaro::test::RunProgram(volmaro::test::CalcProgram(), args, dir, false);
        CalcRun r;
        r.status = run.status;
        r.out = run.out;
        r.err = run.err;
        return r;
    }

    std::string Write(const std::string& name, const std::string& bytes)
    {
        const fs::path path = dir / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

    fs::path dir;
};

TEST_F(AirfoilCli, NacaSectionFigures)
{
    const CalcRun r = Calc({"--naca", "2412"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out,
              "Profil\tNACA 2412\n"
              "Alpha 0\t-2.16\n"
              "Cmo\t-0.053\n"
              "Epaisseur\t12.0 % à 29.9 %\n"
              "Cambrure\t2.0 % à 40.4 %\n");
    const CalcRun symmetric = Calc({"--naca", "0012"});
    EXPECT_EQ(symmetric.out,
              "Profil\tNACA 0012\nAlpha 0\t0.00\nCmo\t0.000\nEpaisseur\t12.0 % à 30.0 %\nCambrure\t0.0 % à 0.0 %\n");
}

TEST_F(AirfoilCli, FileFigures)
{
    const CalcRun r =
        Calc({"--airfoil", std::string(VOLMARO_SOURCE_DIR) + "/tests/data/airfoil/naca3412-25-points.dat"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "Profil\tNACA 3412, 25 points\n"
              "Alpha 0\t-3.23\n"
              "Cmo\t-0.079\n"
              "Epaisseur\t12.0 % à 29.9 %\n"
              "Cambrure\t3.0 % à 41.2 %\n");
}

TEST_F(AirfoilCli, NacaSavedAsSeligFileAndReadBack)
{
    const std::string dat = (dir / "naca2412.dat").string();
    const CalcRun r = Calc({"--naca", "2412", "--dat", dat});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ReadAll(dat), volmaro::airfoil::SeligBytes(volmaro::airfoil::NacaSection("2412")));
    const CalcRun back = Calc({"--airfoil", dat});
    EXPECT_EQ(back.status, 0) << back.err;
    // The file's foremost point lies a little ahead of the nose: the chord is 1.0001.
    EXPECT_EQ(back.out,
              "Profil\tNACA 2412\nAlpha 0\t-2.16\nCmo\t-0.053\nEpaisseur\t12.0 % à 29.9 %\nCambrure\t2.0 % à 40.5 %\n");
}

TEST_F(AirfoilCli, RefusedFileOrSectionExitsWithItsMessage)
{
    std::string bad = "Profil\n1.0 0.0\n0.9 abc\n";
    const CalcRun r = Calc({"--airfoil", Write("bad.dat", bad)});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "Fichier profil, ligne 3 : « abc » n'est pas un nombre\n");

    const CalcRun missing = Calc({"--airfoil", (dir / "absent.dat").string()});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.out, "");
    EXPECT_NE(missing.err, "");

    const CalcRun naca = Calc({"--naca", "2012"});
    EXPECT_EQ(naca.status, 1);
    EXPECT_EQ(naca.err, "« 2012 » n'est pas un profil NACA à 4 ou 5 chiffres\n");

    // A file that cannot be written: nothing printed, nothing left behind.
    const fs::path unwritable = dir / "no-such-folder" / "out.dat";
    const CalcRun save = Calc({"--naca", "2412", "--dat", unwritable.string()});
    EXPECT_EQ(save.status, 1);
    EXPECT_EQ(save.out, "");
    EXPECT_FALSE(fs::exists(unwritable));
}

TEST_F(AirfoilCli, BadArgumentsShowTheUsage)
{
    const std::vector<std::vector<std::string>> cases = {
        {"--airfoil"},
        {"--naca"},
        {"--airfoil", "a.dat", "--naca", "2412"},
        {"--naca", "2412", "--naca", "0012"},
        {"--airfoil", "a.dat", "--dat", "b.dat"},
        {"--naca", "2412", "--bogus"},
        {"--naca", "2412", "extra"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(args.back());
        const CalcRun r = Calc(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("usage: volmaro-calc --airfoil FICHIER.dat"), std::string::npos) << r.err;
    }

    // Asked for, the usage goes to the standard output, with status 0.
    const CalcRun help = Calc({"--naca", "2412", "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    EXPECT_NE(help.out.find("usage: volmaro-calc --airfoil FICHIER.dat"), std::string::npos) << help.out;
}

}  // namespace
