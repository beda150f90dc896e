// The tools of the page "Maquettes et outils": the scale-model tool and the flap calculator.
#include "common/Errors.h"
#include "tools/Flap.h"
#include "tools/ScaleModel.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace volmaro;
using namespace volmaro::tools;
using planform::PanelRows;

const char* const kNotAReal = " n'est pas une valeur en virgule flottante correcte";

// The message of a call that must fail with a conversion error.
template <typename F>
std::string ConversionMessage(F&& f)
{
    try {
        f();
    } catch (const ConversionError& e) {
        return e.what();
    }
    return "(no conversion error)";
}

// --- The factor -------------------------------------------------------------------------

struct FactorCase {
    const char* text;
    bool valid;
};

TEST(ScaleFactor, CheckedLikeAPanelEntryAndNotZero)
{
    const FactorCase cases[] = {
        {"3", true},      {"0.5", true},    {"-2", true},      {"+2", true},   {" 3", true},
        {"1e3", true},    {"2.", true},     {".5", true},      {"0", false},   {"-0", false},
        {"0.000", false}, {"0e5", false},   {"1e-400", false},  // reads as 0
        {"", false},      {" ", false},     {"3 ", false},     {"1,5", false}, {"abc", false},
        {"3x", false},    {"1e400", false}, {"-", false},      {".", false},   {"e3", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsValidFactor(c.text), c.valid) << "'" << c.text << "'";
}

TEST(ScaleFactor, ReduceDividesAndEnlargeMultiplies)
{
    EXPECT_DOUBLE_EQ(AppliedFactor(3, Direction::Reduce), 1.0 / 3);
    EXPECT_EQ(AppliedFactor(2, Direction::Enlarge), 2);
    // A factor below 1 turns the direction round.
    EXPECT_EQ(AppliedFactor(0.5, Direction::Reduce), 2);
    EXPECT_EQ(AppliedFactor(0.5, Direction::Enlarge), 0.5);
    EXPECT_EQ(AppliedFactor(-2, Direction::Reduce), -0.5);
    EXPECT_THROW(AppliedFactor(0, Direction::Reduce), FloatFault);
}

// --- Rounding up ------------------------------------------------------------------------

struct RoundCase {
    double product;
    const char* text;
};

TEST(ScaleRoundUp, SmallestWholeNumberNotBelow)
{
    const RoundCase cases[] = {
        {1000.0 / 3, "334"},                                             // never rounded down
        {100 * 1.1, "111"},                                              // a hair above 110
        {110, "110"},        {0.0001, "1"},    {0, "0"},   {-0.3, "0"},  // no "-0"
        {-333.4, "-333"},    {-2000, "-2000"}, {2.5, "3"}, {1e6 + 0.5, "1000001"},
    };
    for (const auto& c : cases) EXPECT_EQ(RoundUpText(c.product), c.text) << c.product;
}

// --- Scaling the page -------------------------------------------------------------------

ScaledTexts Page()
{
    ScaledTexts page;
    page.name = "Test";
    page.mass = "2000";
    page.wing = {{"1", "1000", "200", "150", "30"}, {"2", "600", "150", "90", "75"}};
    page.tail = {{"1", "250", "130", "100", "15"}};
    page.distance = "1000";
    return page;
}

TEST(ScaleTexts, ReduceByThreeWithTheSquareOfTheFactor)
{
    ScaledTexts s = ScaleTexts(Page(), AppliedFactor(3, Direction::Reduce), MassRule::SquareOfFactor);
    EXPECT_EQ(s.name, "Test mod.");
    EXPECT_EQ(s.mass, "223");
    EXPECT_EQ(s.wing, (PanelRows{{"1", "334", "67", "50", "10"}, {"2", "200", "50", "30", "25"}}));
    EXPECT_EQ(s.tail, (PanelRows{{"1", "84", "44", "34", "5"}}));
    EXPECT_EQ(s.distance, "334");
}

TEST(ScaleTexts, EnlargeByTwoWithTheSquareOfTheFactor)
{
    ScaledTexts s = ScaleTexts(Page(), AppliedFactor(2, Direction::Enlarge), MassRule::SquareOfFactor);
    EXPECT_EQ(s.mass, "8000");
    EXPECT_EQ(s.wing, (PanelRows{{"1", "2000", "400", "300", "60"}, {"2", "1200", "300", "180", "150"}}));
    EXPECT_EQ(s.tail, (PanelRows{{"1", "500", "260", "200", "30"}}));
    EXPECT_EQ(s.distance, "2000");
}

TEST(ScaleTexts, SquareOfTheFactorIsTakenBeforeTheMass)
{
    // k = 1 / 0.3; k × k × 9 lies a hair above 100.
    ScaledTexts page = Page();
    page.mass = "9";
    EXPECT_EQ(ScaleTexts(page, AppliedFactor(0.3, Direction::Reduce), MassRule::SquareOfFactor).mass, "101");
}

TEST(ScaleTexts, ProductsAHairAboveAWholeNumberGoOneHigher)
{
    ScaledTexts page = Page();
    // 100, 200 and 50 times 1.1 lie a hair above a whole number; 10 and 300 times 1.1 do not.
    page.wing = {{"1", "100", "200", "50", "10"}, {"2", "300", "0", "0", "0"}};
    page.distance = "100";
    ScaledTexts s = ScaleTexts(page, AppliedFactor(1.1, Direction::Enlarge), MassRule::Keep);
    EXPECT_EQ(s.wing, (PanelRows{{"1", "111", "221", "56", "11"}, {"2", "330", "0", "0", "0"}}));
    EXPECT_EQ(s.distance, "111");
}

TEST(ScaleTexts, KeepLeavesTheMassTextAsItIs)
{
    for (const char* mass : {"2000", "", "abc", " 1.5 "}) {
        ScaledTexts page = Page();
        page.mass = mass;
        EXPECT_EQ(ScaleTexts(page, 2, MassRule::Keep).mass, mass);
    }
}

TEST(ScaleTexts, NegativeFactorsGiveNegativeLengths)
{
    ScaledTexts s = ScaleTexts(Page(), AppliedFactor(-2, Direction::Enlarge), MassRule::SquareOfFactor);
    EXPECT_EQ(s.wing[0], (planform::PanelRow{"1", "-2000", "-400", "-300", "-60"}));
    EXPECT_EQ(s.distance, "-2000");
    EXPECT_EQ(s.mass, "8000");  // k × k is positive

    // Rounding up goes towards zero for negative products: -12.5 gives -12.
    ScaledTexts page = Page();
    page.wing = {{"1", "25", "1", "0", "-30"}};
    s = ScaleTexts(page, AppliedFactor(-2, Direction::Reduce), MassRule::SquareOfFactor);
    EXPECT_EQ(s.wing[0], (planform::PanelRow{"1", "-12", "0", "0", "15"}));
    EXPECT_EQ(s.mass, "500");
}

TEST(ScaleTexts, EachUseAppendsTheSuffixAgain)
{
    ScaledTexts once = ScaleTexts(Page(), 2, MassRule::Keep);
    ScaledTexts twice = ScaleTexts(once, 0.5, MassRule::Keep);
    EXPECT_EQ(twice.name, "Test mod. mod.");
    EXPECT_EQ(twice.wing, Page().wing);
}

TEST(ScaleTexts, AHalfEnteredModelIsScaledWithItsEmptyCellsAsZero)
{
    ScaledTexts page = Page();
    page.wing = {{"1", "1000", "200", "", ""}, {"2", "", "", "", ""}};
    page.tail = {{"1", "", "", "", ""}};
    ScaledTexts s = ScaleTexts(page, 2, MassRule::SquareOfFactor);
    EXPECT_EQ(s.wing, (PanelRows{{"1", "2000", "400", "0", "0"}, {"2", "0", "0", "0", "0"}}));
    EXPECT_EQ(s.tail, (PanelRows{{"1", "0", "0", "0", "0"}}));
    // Decimal and blank-padded texts are read like any number.
    page.wing = {{"1", " 10.2", "7.5 ", "1e2", "-0.4"}};
    EXPECT_EQ(ScaleTexts(page, 1, MassRule::Keep).wing, (PanelRows{{"1", "11", "8", "100", "0"}}));
}

struct BadTextCase {
    const char* what;
    void (*spoil)(ScaledTexts&);
    const char* text;
};

TEST(ScaleTexts, ATextThatIsNotANumberStopsBeforeAnyChange)
{
    const BadTextCase cases[] = {
        {"mass", [](ScaledTexts& p) { p.mass = "2 kg"; }, "2 kg"},
        {"empty mass", [](ScaledTexts& p) { p.mass = ""; }, ""},
        {"wing cell", [](ScaledTexts& p) { p.wing[1][3] = "9O"; }, "9O"},
        {"tail cell", [](ScaledTexts& p) { p.tail[0][4] = "1,5"; }, "1,5"},
        {"distance", [](ScaledTexts& p) { p.distance = "x"; }, "x"},
        {"empty distance", [](ScaledTexts& p) { p.distance = ""; }, ""},
        // The values are read in the tool's order: the mass first, the distance last.
        {"mass before cells",
         [](ScaledTexts& p) {
             p.mass = "m";
             p.wing[0][1] = "w";
         },
         "m"},
        {"wing before tail",
         [](ScaledTexts& p) {
             p.wing[1][1] = "w";
             p.tail[0][1] = "t";
         },
         "w"},
        {"tail before distance",
         [](ScaledTexts& p) {
             p.tail[0][1] = "t";
             p.distance = "d";
         },
         "t"},
    };
    for (const auto& c : cases) {
        ScaledTexts page = Page();
        c.spoil(page);
        EXPECT_EQ(ConversionMessage([&] { ScaleTexts(page, 2, MassRule::SquareOfFactor); }),
                  "'" + std::string(c.text) + "'" + kNotAReal)
            << c.what;
    }
}

TEST(ScaleTexts, AnOverflowIsReportedNotWritten)
{
    ScaledTexts page = Page();
    page.distance = "1e300";
    try {
        ScaleTexts(page, 1e10, MassRule::Keep);
        FAIL() << "no failure";
    } catch (const FloatFault& e) {
        EXPECT_STREQ(e.what(), kMsgOverflow);
    }
}

// --- Flap calculator --------------------------------------------------------------------

FlapBoxes Boxes(const char* chord, const char* flapChord, const char* deflection, const char* travel)
{
    return FlapBoxes{chord, flapChord, deflection, travel, "old", "old"};
}

struct FlapCase {
    const char* what;
    FlapBoxes given;
    const char *deflection, *travel, *equivalent, *cm0;
};

TEST(FlapCalculator, Table)
{
    const FlapCase cases[] = {
        {"deflection 10", Boxes("100", "20", "10", ""), "10", "3.53", "-5.53", "-0.1"},
        // The equivalent angle uses the unrounded deflection 14.036: -7.75, not -7.73.
        {"travel 5", Boxes("100", "20", "", "5"), "14", "5", "-7.75", "-0.14"},
        {"flap chord 15", Boxes("100", "15", "10", ""), "10", "2.64", "-4.84", "-0.1"},
        {"flap chord 25", Boxes("100", "25", "10", ""), "10", "4.41", "-6.25", "-0.1"},
        {"ratio 20 of 200", Boxes("200", "40", "10", ""), "10", "7.05", "-5.53", "-0.1"},
        // Ratios of exactly 18 and 23 % take the range above them.
        {"ratio 17.9", Boxes("100", "17.9", "10", ""), "10", "3.16", "-4.84", "-0.1"},
        {"ratio 18", Boxes("100", "18", "10", ""), "10", "3.17", "-5.53", "-0.1"},
        {"ratio 23", Boxes("100", "23", "10", ""), "10", "4.06", "-6.25", "-0.1"},
        // No deflection still gives the constant term of the ratio's range.
        {"deflection 0", Boxes("100", "20", "0", ""), "0", "0", "-0.026", "0"},
        {"both empty", Boxes("100", "20", "", ""), "0", "0", "-0.026", "0"},
        {"negative deflection", Boxes("100", "20", "-10", ""), "-10", "-3.53", "5.47", "0.1"},
        {"negative travel", Boxes("100", "20", "", "-5"), "-14", "-5", "7.69", "0.14"},
        {"large deflection", Boxes("100", "20", "89.9", ""), "89.9", "1.15E4", "-49.5", "-0.899"},
        // Both given: neither box is written, the deflection gives the rest.
        {"both given", Boxes("100", "20", "10", "99"), "10", "99", "-5.53", "-0.1"},
        // Texts read with blanks around them and written back untouched.
        {"blanks", Boxes(" 100 ", "20 ", " 10", ""), " 10", "3.53", "-5.53", "-0.1"},
        // A chord or flap chord that is not a valid non-zero number: no ratio, nothing
        // filled in, no equivalent angle; Cm0 still comes from the deflection read.
        {"chord 0", Boxes("0", "20", "10", ""), "10", "", "", "-0.1"},
        {"flap chord 0", Boxes("100", "0", "", "5"), "", "5", "", "0"},
        {"empty chord", Boxes("", "20", "10", ""), "10", "", "", "-0.1"},
        {"chord not a number", Boxes("1OO", "20", "", ""), "", "", "", "0"},
        {"flap chord not a number", Boxes("100", "2,5", "10", ""), "10", "", "", "-0.1"},
    };
    for (const auto& c : cases) {
        FlapBoxes r = CalculateFlap(c.given);
        EXPECT_EQ(r.deflection, c.deflection) << c.what;
        EXPECT_EQ(r.travel, c.travel) << c.what;
        EXPECT_EQ(r.equivalent, c.equivalent) << c.what;
        EXPECT_EQ(r.cm0, c.cm0) << c.what;
        EXPECT_EQ(r.chord, c.given.chord) << c.what;
        EXPECT_EQ(r.flapChord, c.given.flapChord) << c.what;
    }
}

TEST(FlapCalculator, ADeflectionOrTravelThatIsNotANumberStopsWithItsMessage)
{
    EXPECT_EQ(ConversionMessage([] { CalculateFlap(Boxes("100", "20", "1,5", "")); }),
              std::string("'1,5'") + kNotAReal);
    EXPECT_EQ(ConversionMessage([] { CalculateFlap(Boxes("100", "20", "", "five")); }),
              std::string("'five'") + kNotAReal);
    // Even when the chord leaves no ratio to compute.
    EXPECT_EQ(ConversionMessage([] { CalculateFlap(Boxes("", "20", "-", "")); }), std::string("'-'") + kNotAReal);
    // A blank is not an empty box.
    EXPECT_EQ(ConversionMessage([] { CalculateFlap(Boxes("100", "20", " ", "")); }), std::string("' '") + kNotAReal);
}

TEST(FlapCalculator, AnOverflowIsReportedNotWritten)
{
    EXPECT_THROW(CalculateFlap(Boxes("100", "1e308", "", "1e308")), FloatFault);  // ratio overflows
    EXPECT_THROW(CalculateFlap(Boxes("1e-300", "1e300", "", "")), FloatFault);
}

}  // namespace
