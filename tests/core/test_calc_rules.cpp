// What the calculation controls do, as the window and volmaro-calc share it.
#include <gtest/gtest.h>

#include "aero/CalcRules.h"
#include "common/Errors.h"

namespace {

using volmaro::CgBars;

TEST(CgBars, MovesAndPullsAsTheBarsDo)
{
    struct Case {
        CgBars before;
        bool onMain;
        int position;
        CgBars after;
    };
    const Case cases[] = {
        {{10, 10}, true, 40, {40, 40}},  // both follow
        {{40, 40}, true, 70, {60, 60}},  // the planform's bar stops at 60 and pulls the main one back
        {{60, 60}, true, 75, {75, 60}},  // the planform's bar does not move: nothing pulls back
        {{10, 10}, true, 3, {5, 10}},    // clamped into 5..80; the planform's bar stays at its end
        {{10, 10}, true, 10, {10, 10}},  // no move, no report
        {{40, 40}, true, 8, {10, 10}},   // the planform's bar stops at 10 and pulls the main one to it
        {{40, 40}, false, 33, {33, 33}}, {{75, 60}, false, 61, {75, 60}},  // clamped to 60, where it stands: no report
        {{75, 60}, false, 59, {59, 59}}, {{5, 10}, false, 0, {5, 10}},
    };
    for (const Case& c : cases) {
        const CgBars after =
            c.onMain ? volmaro::MoveMainCgBar(c.before, c.position) : volmaro::MovePlanCgBar(c.before, c.position);
        EXPECT_EQ(after, c.after) << (c.onMain ? "main " : "plan ") << c.before.main << "/" << c.before.plan << " -> "
                                  << c.position;
    }
}

TEST(CalcBoxes, DefaultsOfASelectedGlider)
{
    // The worked example: neutral point 49 %, so the CG 20 % ahead at 29; Cz max 1.3 gives 0.65.
    const volmaro::CellRow glider{"Exemple", "2500", "P1", "50", "45", "6", "70", "1200"};
    const volmaro::CellRow profile{"P1", "-2.5", "-0.06", "1.3"};
    const volmaro::CalcBoxes boxes = volmaro::DefaultBoxes(glider, profile, CgBars{}, "0");
    EXPECT_EQ(boxes.cz, "0.65");
    EXPECT_EQ(boxes.upDown, 65);
    EXPECT_EQ(boxes.bars, (CgBars{29, 29}));
    EXPECT_EQ(boxes.cdg, "29");
    EXPECT_EQ(boxes.chordMin, "0");

    // A profile whose Cz max is no number stops the defaults with its message.
    EXPECT_THROW(volmaro::DefaultBoxes(glider, {"P1", "-2.5", "-0.06", "x"}, CgBars{}, "0"), volmaro::ConversionError);
}

TEST(CalcBoxes, TypedTexts)
{
    EXPECT_EQ(volmaro::ChordMinText("150"), "150");
    EXPECT_EQ(volmaro::ChordMinText(""), "0");
    EXPECT_EQ(volmaro::ChordMinText("15a"), "0");
    EXPECT_EQ(volmaro::CgTrackPositionOf("45 "), 45);
    EXPECT_EQ(volmaro::CgTrackPositionOf("33.5"), 34);
    EXPECT_EQ(volmaro::CgTrackPositionOf("32.5"), 32);  // halves to the even neighbour
    EXPECT_EQ(volmaro::CgTrackPositionOf("95"), 80);
    EXPECT_EQ(volmaro::CgTrackPositionOf("1e300"), 80);
    EXPECT_THROW(volmaro::CgTrackPositionOf("4,5"), volmaro::ConversionError);
}

// Enter in E_CdG moves the bar only for a number within its range; any other text is left
// to the calculation, which reads it (or refuses it) as it stands.
TEST(CalcBoxes, TypedCgPositionOnlyWithinTheBar)
{
    const struct {
        const char* text;
        std::optional<int> position;
    } cases[] = {
        {"35", 35},  {"45 ", 45}, {"35.4", 35}, {"35.5", 36}, {"32.5", 32}, {" 45", 45},
        {"5", 5},    {"80", 80},  {"4.9", {}},  {"80.1", {}}, {"-35", {}},  {"1e300", {}},
        {"0,6", {}}, {"", {}},    {"abc", {}},  {"nan", {}},  {"4.6", {}},  {"79.6", 80},
    };
    for (const auto& c : cases) EXPECT_EQ(volmaro::TypedCgPosition(c.text), c.position) << c.text;
}

}  // namespace
