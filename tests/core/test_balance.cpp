// Weighing and balance: the mass and the CG from two readings, the distance to the target,
// the ballast that reaches it, the refusals and the status line.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "balance/Balance.h"
#include "common/Errors.h"
#include "planform/Planform.h"

using namespace volmaro::balance;
using volmaro::planform::CgLine;
using volmaro::planform::PanelRow;
using volmaro::planform::PanelRows;

namespace {

// The worked example: a nose support 250 mm ahead of the leading edge reading 100 g, a
// support 150 mm behind it reading 1000 g.
Inputs Example(std::string target = "80", std::string ballastAt = "-300")
{
    return Inputs{"-250", "100", "150", "1000", std::move(target), std::move(ballastAt)};
}

}  // namespace

TEST(Balance, WorkedExample)
{
    const Results r = Weigh(Example());
    EXPECT_EQ(r.totalMass, "1100.0");
    EXPECT_EQ(r.cg, "113.6");
    EXPECT_EQ(r.gap, "33.6");
    EXPECT_EQ(r.ballast, "97.4");
    EXPECT_EQ(r.ballastedMass, "1197.4");
    EXPECT_EQ(r.status, "");
    EXPECT_FALSE(r.refused);
    EXPECT_EQ(r.appliedMass, "1197.4");
    // Without a wing there are no percentages.
    EXPECT_EQ(r.cgPercent, "");
    EXPECT_EQ(r.margin, "");
    EXPECT_FALSE(r.appliedCgPercent);
}

TEST(Balance, TheBallastBringsTheCgToTheTarget)
{
    // Checked against the definition of the CG rather than the formula: the model with its
    // ballast balances at the target.
    const Results r = Weigh(Example("80", "-300"));
    const double ballast = std::stod(r.ballast);
    const double exact = 1100.0 * (125000.0 / 1100.0 - 80) / 380;
    EXPECT_NEAR(ballast, exact, 0.05);
    EXPECT_NEAR((-250 * 100 + 150 * 1000 + -300 * exact) / (1100 + exact), 80, 1e-9);
    // Tail ballast for a CG ahead of the target.
    const Results tail = Weigh(Example("130", "700"));
    EXPECT_EQ(tail.gap, "-16.4");
    const double m = std::stod(tail.ballast);
    EXPECT_NEAR((125000 + 700 * m) / (1100 + m), 130, 0.1);
}

TEST(Balance, FromBehindTheCgTheTargetAheadCannotBeReached)
{
    const Results r = Weigh(Example("80", "600"));
    EXPECT_EQ(r.cg, "113.6");
    EXPECT_EQ(r.gap, "33.6");
    EXPECT_EQ(r.ballast, "");
    EXPECT_EQ(r.ballastedMass, "");
    EXPECT_EQ(r.status, kMsgBallastWrongSide);
    EXPECT_TRUE(r.refused);
    // The ballast cannot be given: what is applied is the model as weighed.
    EXPECT_EQ(r.appliedMass, "1100.0");
    EXPECT_TRUE(r.ballastLeftOut);
}

struct StatusCase {
    const char* what;
    Inputs in;
    const char* total;
    const char* cg;
    const char* gap;
    const char* ballast;
    const char* status;
    bool refused;
};

class BalanceStatus : public ::testing::TestWithParam<StatusCase> {};

TEST_P(BalanceStatus, ResultsAndLine)
{
    const StatusCase& c = GetParam();
    const Results r = Weigh(c.in);
    SCOPED_TRACE(c.what);
    EXPECT_EQ(r.totalMass, c.total);
    EXPECT_EQ(r.cg, c.cg);
    EXPECT_EQ(r.gap, c.gap);
    EXPECT_EQ(r.ballast, c.ballast);
    EXPECT_EQ(r.ballastedMass.empty(), std::string(c.ballast).empty());
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.refused, c.refused);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BalanceStatus,
    ::testing::Values(StatusCase{"all empty", Inputs{}, "", "", "", "", "Position de l'appui avant : à saisir", false},
                      StatusCase{"front position missing", Inputs{"", "100", "150", "1000", "80", "-300"}, "1100.0", "",
                                 "", "", "Position de l'appui avant : à saisir", false},
                      StatusCase{"comma", Inputs{"-250", "100,5", "150", "1000", "80", "-300"}, "", "", "", "",
                                 "Pesée avant : « 100,5 » n'est pas un nombre", false},
                      StatusCase{"trailing letter", Inputs{"-250", "100", "150a", "1000", "80", "-300"}, "1100.0", "",
                                 "", "", "Position de l'appui arrière : « 150a » n'est pas un nombre", false},
                      StatusCase{"rear reading missing", Inputs{"-250", "100", "150", "", "80", "-300"}, "", "", "", "",
                                 "Pesée arrière : à saisir", false},
                      StatusCase{"negative front reading", Inputs{"-250", "-100", "150", "1000", "80", "-300"}, "", "",
                                 "", "", "Pesée avant : une pesée ne peut pas être négative", true},
                      StatusCase{"negative rear reading", Inputs{"-250", "100", "150", "-0.5", "80", "-300"}, "", "",
                                 "", "", "Pesée arrière : une pesée ne peut pas être négative", true},
                      StatusCase{"zero total", Inputs{"-250", "0", "150", "0", "80", "-300"}, "0.0", "", "", "",
                                 kMsgZeroTotal, true},
                      StatusCase{"a support may read 0", Inputs{"-250", "0", "150", "1000", "", ""}, "1000.0", "150.0",
                                 "", "", "CdG visé : à saisir", false},
                      StatusCase{"no target", Inputs{"-250", "100", "150", "1000", "", "-300"}, "1100.0", "113.6", "",
                                 "", "CdG visé : à saisir", false},
                      StatusCase{"target not a number", Inputs{"-250", "100", "150", "1000", "8O", "-300"}, "1100.0",
                                 "113.6", "", "", "CdG visé : « 8O » n'est pas un nombre", false},
                      StatusCase{"no ballast position", Inputs{"-250", "100", "150", "1000", "80", ""}, "1100.0",
                                 "113.6", "33.6", "", "Position du lest : à saisir", false},
                      StatusCase{"ballast at the target", Inputs{"-250", "100", "150", "1000", "80", "80.0"}, "1100.0",
                                 "113.6", "33.6", "", kMsgBallastAtTarget, true},
                      StatusCase{"exponent and blanks", Inputs{" -2.5E2", "1e2", "150", "1000", "80", "-300"}, "1100.0",
                                 "113.6", "33.6", "97.4", "", false},
                      StatusCase{"first problem wins", Inputs{"x", "-1", "", "1000", "80", "80"}, "", "", "", "",
                                 "Position de l'appui avant : « x » n'est pas un nombre", false}));

TEST(Balance, NoBallastNeededWhenTheCgIsOnTheTarget)
{
    const Results r = Weigh(Inputs{"0", "500", "100", "500", "50", "-300"});
    EXPECT_EQ(r.cg, "50.0");
    EXPECT_EQ(r.gap, "0.0");
    EXPECT_EQ(r.ballast, "0.0");
    EXPECT_EQ(r.ballastedMass, "1000.0");
    EXPECT_EQ(r.status, "");
}

TEST(Balance, NumbersNeverShowMinusZero)
{
    EXPECT_EQ(Shown(-0.04), "0.0");
    EXPECT_EQ(Shown(-0.0), "0.0");
    EXPECT_EQ(Shown(-40), "-40.0");
    EXPECT_EQ(Shown(1197.36842), "1197.4");
    EXPECT_EQ(Shown(0.05), "0.1");
}

TEST(Balance, HugeFiguresStopWithTheOverflowMessage)
{
    const Results r = Weigh(Inputs{"1e308", "1e308", "1e308", "1e308", "0", "1"});
    EXPECT_EQ(r.totalMass, "");
    EXPECT_EQ(r.cg, "");
    EXPECT_EQ(r.status, volmaro::kMsgOverflow);
    EXPECT_TRUE(r.refused);
}

// --- With the wing of the page "Voilure" -----------------------------------------------------

TEST(Balance, CgLineOfARectangularWing)
{
    // One panel 1000 long, chords 200 and 200, no sweep: X = 2 P.
    const CgLine line = volmaro::planform::WingCgLine(PanelRows{PanelRow{"1", "1000", "200", "200", "0"}});
    EXPECT_NEAR(line.x0, 0, 1e-12);
    EXPECT_NEAR(line.perPercent, 2, 1e-12);
}

TEST(Balance, CgLineIsTheXOfTheWingFigures)
{
    // The tapered, swept panel whose X at 25 % is 137.5 mm; and the example wing, whose X at
    // every percentage is the one the page "Voilure" computes.
    const CgLine tapered = volmaro::planform::WingCgLine(PanelRows{PanelRow{"1", "1000", "300", "100", "200"}});
    EXPECT_NEAR(tapered.At(25), 137.5, 1e-9);

    volmaro::planform::PageInputs page;
    page.wing = {PanelRow{"1", "400", "220", "210", "5"}, PanelRow{"2", "400", "210", "180", "20"},
                 PanelRow{"3", "200", "180", "110", "50"}};
    const CgLine line = volmaro::planform::WingCgLine(page.wing);
    for (int p : {10, 25, 33, 60}) {
        page.cgPercent = p;
        const auto run = volmaro::planform::UpdateFigures(page, {});
        ASSERT_TRUE(run.cgX);
        EXPECT_NEAR(line.At(p), *run.cgX, 1e-9) << p;
    }
}

TEST(Balance, CgLineStopsLikeTheWingFigures)
{
    EXPECT_THROW(volmaro::planform::WingCgLine(PanelRows{PanelRow{"1", "", "200", "200", "0"}}),
                 volmaro::ConversionError);
    EXPECT_THROW(volmaro::planform::WingCgLine(PanelRows{PanelRow{"1", "1000", "200", "200", "12.5"}}),
                 volmaro::ConversionError);
    EXPECT_THROW(volmaro::planform::WingCgLine(PanelRows{PanelRow{"1", "0", "200", "200", "0"}}), volmaro::FloatFault);
}

TEST(Balance, PercentOfTheMeanChordAndMargin)
{
    const CgLine line{0, 2};  // X = 2 P
    const Results r = Weigh(Example(), line, 40.0);
    EXPECT_EQ(r.cgPercent, "56.8");  // 113.6 / 2
    EXPECT_EQ(r.margin, "-16.8");    // 40 - 56.8
    // With the ballast the CG is the target: 80 mm is 40 %.
    ASSERT_TRUE(r.appliedCgPercent);
    EXPECT_EQ(*r.appliedCgPercent, 40);
    EXPECT_EQ(r.appliedMass, "1197.4");

    // Without a ballast position: the measured CG and the total mass; 56.818 rounds to 57.
    const Results measured = Weigh(Example("80", ""), line, std::nullopt);
    EXPECT_EQ(measured.cgPercent, "56.8");
    EXPECT_EQ(measured.margin, "");
    ASSERT_TRUE(measured.appliedCgPercent);
    EXPECT_EQ(*measured.appliedCgPercent, 57);
    EXPECT_EQ(measured.appliedMass, "1100.0");
}

TEST(Balance, AppliedPercentRoundsHalvesToEven)
{
    // CG at 25 mm on X = 2 P is 12.5 %: 12; at 27 mm, 13.5 %: 14.
    const CgLine line{0, 2};
    EXPECT_EQ(*Weigh(Inputs{"25", "10", "25", "10", "", ""}, line).appliedCgPercent, 12);
    EXPECT_EQ(*Weigh(Inputs{"27", "10", "27", "10", "", ""}, line).appliedCgPercent, 14);
}

TEST(Balance, AFlatCgLineGivesNoPercent)
{
    const Results r = Weigh(Example(), CgLine{50, 0}, 40.0);
    EXPECT_EQ(r.cg, "113.6");
    EXPECT_EQ(r.cgPercent, "");
    EXPECT_EQ(r.margin, "");
    EXPECT_FALSE(r.appliedCgPercent);
}
