#include "aero/Aero.h"
#include "common/Errors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>

namespace {

// The message of the floating-point fault that f raises, or "no fault".
std::string FaultOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const volmaro::FloatFault& e) {
        return e.what();
    }
    return "no fault";
}

const std::string kDivZero = volmaro::kMsgDivByZero;
const std::string kInvalid = volmaro::kMsgInvalidOp;
const std::string kOverflow = volmaro::kMsgOverflow;

// The glider of the worked example, in SI units.
constexpr double kSpan = 2.5, kArea = 0.5, kTailSpan = 0.45, kTailArea = 0.06, kLever = 0.7, kMass = 1.2;

TEST(AeroFormulas, GeometryOfTheExampleGlider)
{
    EXPECT_DOUBLE_EQ(Aero::MeanChord(kSpan, kArea), 0.2);
    EXPECT_DOUBLE_EQ(Aero::AspectRatio(kSpan, kArea), 12.5);
    EXPECT_NEAR(Aero::TailVolume(kTailArea, kLever, kArea, 0.2), 0.42, 1e-12);
    EXPECT_NEAR(Aero::NeutralPoint(kArea, kTailArea, kTailSpan, 12.5, kLever, 0.2), 0.494218, 1e-6);
    // Without a tail the neutral point is the quarter chord.
    EXPECT_DOUBLE_EQ(Aero::NeutralPoint(kArea, kTailArea, kTailSpan, 12.5, 0.0, 0.2), 0.25);
}

TEST(AeroFormulas, LiftSlopeConstants)
{
    // 9.119 degrees per unit of lift coefficient, except 9.12 in WingLiftAtAngle.
    EXPECT_DOUBLE_EQ(Aero::SectionLiftAtAngle(9.119 + 1.0, 1.0), 1.0);
    EXPECT_DOUBLE_EQ(Aero::AttackAngle(1.0, -2.5), 9.119 - 2.5);
    EXPECT_DOUBLE_EQ(Aero::AngleForLift(1.0, 2.0), 9.119 * 2.0);
    EXPECT_DOUBLE_EQ(Aero::WingLiftCoefficient(1.0, 2.0), 0.5);
    EXPECT_DOUBLE_EQ(Aero::WingLiftAtAngle(9.12 * 2.0 - 1.0, -1.0, 2.0), 1.0);
    EXPECT_NE(Aero::WingLiftAtAngle(9.119 * 2.0, 0.0, 2.0), 1.0);
    EXPECT_DOUBLE_EQ(Aero::DownwashAngle(1.0, 9.119, 1.0, 0.0), 2.0);
}

TEST(AeroFormulas, SpeedForceAndReynolds)
{
    const double v = Aero::FlightSpeed(kMass, 0.5, kArea);
    EXPECT_NEAR(v, std::sqrt(2 * 9.81 * 1.2 / (1.293 * 0.5 * 0.5)), 1e-12);
    // Lift at that speed equals the weight, and the coefficient of that force comes back.
    EXPECT_NEAR(Aero::AeroForce(kArea, v, 0.5), 9.81 * kMass, 1e-9);
    EXPECT_NEAR(Aero::LiftCoefficientOfForce(9.81 * kMass, kArea, v), 0.5, 1e-12);
    EXPECT_DOUBLE_EQ(Aero::ReynoldsNumber(10.0, 0.2), 140000.0);
    EXPECT_DOUBLE_EQ(Aero::CentreOfPressure(-0.06, 0.6), 0.35);
}

TEST(AeroFormulas, MomentsAndArms)
{
    EXPECT_NEAR(Aero::WingMomentAboutCg(-0.06, 0.5, 0.35), -0.01, 1e-15);
    EXPECT_NEAR(Aero::TailLiftForBalance(0.5, -0.06, 0.35, 0.5), -0.02, 1e-15);
    EXPECT_DOUBLE_EQ(Aero::WingLiftArm(0.2, 0.35, -0.06, 0.6), 0.2 * (-0.1 + 0.35 - 0.25));
    EXPECT_DOUBLE_EQ(Aero::TailArm(0.7, 0.2, 0.35), 0.7 + 0.2 * (0.25 - 0.35));
    // Balanced wing moment (cg at the centre of pressure) needs no tail load.
    EXPECT_NEAR(Aero::TailLoad(0.2, 0.35, -0.06, 0.6, 0.7, 1.2), 0.0, 1e-15);
    EXPECT_NEAR(Aero::TailLoad(0.2, 0.25, -0.05, 0.5, 0.7, 1.0), 9.81 * 0.2 * -0.1 / 0.7, 1e-12);
}

TEST(AeroFormulas, Drag)
{
    EXPECT_DOUBLE_EQ(Aero::ReferenceProfileDrag(0.0), 0.02);
    EXPECT_NEAR(Aero::ReferenceProfileDrag(1.0), 0.035, 1e-15);
    EXPECT_DOUBLE_EQ(Aero::ReynoldsDragCorrection(0.02, 100000, 100000), 0.02);
    EXPECT_NEAR(Aero::ReynoldsDragCorrection(0.02, 50000, 100000), 0.02 * std::pow(0.5, -0.56), 1e-15);
    EXPECT_NEAR(Aero::WingDrag(0.02, 0.5, 10.0), 0.02 + 0.25 / (std::numbers::pi * 10.0), 1e-15);
    const double d = 0.03 + 0.006 / std::sqrt(0.5) + 0.015 * 0.06 / 0.5;
    EXPECT_NEAR(Aero::ModelDrag(0.03, 0.5, 0.06), 1.1 * d, 1e-15);
}

TEST(AeroFormulas, TrapezoidPanel)
{
    double area = -1, chord = -1, offset = -1;
    Aero::TrapezoidPanel(1000, 300, 100, 200, area, chord, offset);
    EXPECT_DOUBLE_EQ(area, 200000.0);
    EXPECT_NEAR(chord, 216.6667, 1e-4);
    EXPECT_NEAR(offset, 83.3333, 1e-4);

    Aero::TrapezoidPanel(1000, 200, 200, 0, area, chord, offset);
    EXPECT_DOUBLE_EQ(area, 200000.0);
    EXPECT_DOUBLE_EQ(chord, 200.0);
    EXPECT_DOUBLE_EQ(offset, 0.0);

    // A panel without length has no centroid; the out-values stay untouched.
    EXPECT_EQ(FaultOf([&] { Aero::TrapezoidPanel(0, 200, 100, 0, area, chord, offset); }), kInvalid);
    EXPECT_DOUBLE_EQ(area, 200000.0);
}

TEST(AeroFormulas, FlapEquivalentAngleBrackets)
{
    struct Case {
        double chordPercent;
        double factor;
        double constant;
    };
    for (const Case c : {Case{0, 0.48, 0.038}, Case{17.99, 0.48, 0.038}, Case{18, 0.55, 0.026},
                         Case{22.99, 0.55, 0.026}, Case{23, 0.62, 0.048}, Case{60, 0.62, 0.048}}) {
        SCOPED_TRACE(c.chordPercent);
        EXPECT_DOUBLE_EQ(Aero::FlapEquivalentAngle(10.0, c.chordPercent), c.factor * 10.0 + c.constant);
        EXPECT_DOUBLE_EQ(Aero::FlapEquivalentAngle(0.0, c.chordPercent), c.constant);
    }
}

TEST(AeroFaults, EachFaultHasItsMessage)
{
    struct Case {
        const char* what;
        std::function<void()> f;
        std::string message;
    };
    const Case cases[] = {
        {"zero span", [] { Aero::MeanChord(0.0, 0.5); }, kDivZero},
        {"zero span and area", [] { Aero::MeanChord(0.0, 0.0); }, kInvalid},
        {"zero wing area", [] { Aero::AspectRatio(2.5, 0.0); }, kDivZero},
        {"zero aspect ratio", [] { Aero::WingLiftCoefficient(0.5, 0.0); }, kDivZero},
        {"negative lift", [] { Aero::FlightSpeed(1.2, -0.3, 0.5); }, kInvalid},
        {"zero lift", [] { Aero::FlightSpeed(1.2, 0.0, 0.5); }, kDivZero},
        {"zero lift centre", [] { Aero::CentreOfPressure(-0.06, 0.0); }, kDivZero},
        {"zero tail lever", [] { Aero::DownwashAngle(0.5, 12.5, 0.0, 0.2); }, kDivZero},
        {"zero tail area", [] { Aero::NeutralPoint(0.5, 0.0, 0.45, 12.5, 0.7, 0.2); }, kDivZero},
        {"zero Reynolds number", [] { Aero::ReynoldsDragCorrection(0.02, 0.0, 1e5); }, kDivZero},
        {"negative Reynolds number", [] { Aero::ReynoldsDragCorrection(0.02, -1.0, 1e5); }, kInvalid},
        {"zero wing area drag", [] { Aero::ModelDrag(0.03, 0.0, 0.06); }, kDivZero},
        {"negative wing area drag", [] { Aero::ModelDrag(0.03, -0.5, 0.06); }, kInvalid},
        {"zero tail volume", [] { Aero::TailLiftForBalance(0.5, -0.06, 0.35, 0.0); }, kDivZero},
        {"zero speed", [] { Aero::LiftCoefficientOfForce(1.0, 0.06, 0.0); }, kDivZero},
        {"huge force", [] { Aero::AeroForce(1e300, 1e10, 1.0); }, kOverflow},
        {"huge span", [] { Aero::AspectRatio(1e200, 1.0); }, kOverflow},
        {"huge Reynolds", [] { Aero::ReynoldsNumber(1e300, 1e10); }, kOverflow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FaultOf(c.f), c.message);
    }
}

TEST(AeroFaults, ZeroMassGivesZeroSpeedWithoutFault)
{
    EXPECT_EQ(Aero::FlightSpeed(0.0, 0.5, 0.5), 0.0);
    EXPECT_EQ(Aero::ReynoldsNumber(0.0, 0.2), 0.0);
}

}  // namespace
