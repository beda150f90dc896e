#include "aero/Aero.h"

#include "common/FloatChecks.h"

#include <numbers>

namespace Aero {

namespace {

namespace fp = volmaro::fp;
using fp::Add;
using fp::Div;
using fp::Mul;
using fp::Sqr;
using fp::Sqrt;
using fp::Sub;

// Degrees of angle of attack per unit of section lift coefficient: the inverse of the
// lift slope of a thin section, 2 pi per radian. (The moment chart's WingLiftAtAngle
// keeps its own rounded 9.12.)
constexpr double kDegreesPerLift = 9.119;

// 1 + 2/A: the aspect-ratio correction of the lift slope.
inline double SlopeCorrection(double aspectRatio)
{
    return Add(1.0, Div(2.0, aspectRatio));
}

}  // namespace

double MeanChord(double span, double area)
{
    return Div(area, span);
}

double AspectRatio(double span, double area)
{
    return Div(Sqr(span), area);
}

double TailVolume(double tailArea, double tailLever, double wingArea, double meanChord)
{
    return Div(Mul(tailArea, tailLever), Mul(wingArea, meanChord));
}

double SectionLiftAtAngle(double angle, double zeroLiftAngle)
{
    return Div(Sub(angle, zeroLiftAngle), kDegreesPerLift);
}

double WingLiftCoefficient(double sectionCz, double aspectRatio)
{
    return Div(sectionCz, SlopeCorrection(aspectRatio));
}

double AttackAngle(double sectionCz, double zeroLiftAngle)
{
    return Add(Mul(sectionCz, kDegreesPerLift), zeroLiftAngle);
}

double AngleForLift(double cz, double aspectRatio)
{
    return Mul(Mul(cz, kDegreesPerLift), SlopeCorrection(aspectRatio));
}

double AeroForce(double area, double speed, double coefficient)
{
    return Mul(Mul(Mul(0.6465, area), Sqr(speed)), coefficient);
}

double FlightSpeed(double mass, double wingCz, double wingArea)
{
    return Sqrt(Div(Mul(2.0 * 9.81, mass), Mul(Mul(1.293, wingCz), wingArea)));
}

double LiftCoefficientOfForce(double force, double area, double speed)
{
    return Div(Mul(2.0, force), Mul(Mul(1.293, area), Sqr(speed)));
}

double ReynoldsNumber(double speed, double chord)
{
    return Mul(Mul(Mul(speed, 1000.0), 70.0), chord);
}

double CentreOfPressure(double cm0, double sectionCz)
{
    return Sub(0.25, Div(cm0, sectionCz));
}

double DownwashAngle(double wingCz, double aspectRatio, double tailLever, double meanChord)
{
    const double k = Div(Mul(aspectRatio, meanChord), Mul(2.0, tailLever));
    return Mul(Div(Mul(kDegreesPerLift, wingCz), aspectRatio), Add(1.0, Sqrt(Add(1.0, Sqr(k)))));
}

double NeutralPoint(double wingArea, double tailArea, double tailSpan, double wingAspectRatio, double tailLever,
                    double meanChord)
{
    const double tailAspectRatio = AspectRatio(tailSpan, tailArea);
    const double aT = Div(1.0, Mul(kDegreesPerLift, SlopeCorrection(tailAspectRatio)));
    const double aW = Div(1.0, Mul(kDegreesPerLift, SlopeCorrection(wingAspectRatio)));
    const double q = Sub(1.0, Mul(1.5, aW));
    const double numerator = Mul(Mul(Mul(tailArea, Div(tailLever, meanChord)), aT), q);
    const double denominator = Add(Mul(wingArea, aW), Mul(Mul(tailArea, aT), q));
    return Add(0.25, Div(numerator, denominator));
}

double TailLoad(double meanChord, double cg, double cm0, double sectionCz, double tailLever, double mass)
{
    const double arm = Sub(Add(Div(cm0, sectionCz), cg), 0.25);
    const double numerator = Mul(Mul(Mul(9.81, mass), meanChord), arm);
    const double denominator = Add(Mul(meanChord, Sub(0.25, cg)), tailLever);
    return Div(numerator, denominator);
}

double WingLiftArm(double meanChord, double cg, double cm0, double sectionCz)
{
    return Mul(meanChord, Sub(Add(Div(cm0, sectionCz), cg), 0.25));
}

double TailArm(double tailLever, double meanChord, double cg)
{
    return Add(tailLever, Mul(meanChord, Sub(0.25, cg)));
}

void TrapezoidPanel(double span, double innerChord, double outerChord, double outerOffset, double& area,
                    double& centroidChord, double& centroidOffset)
{
    const double chordSum = Add(innerChord, outerChord);
    const double y = Div(Mul(Div(span, 3.0), Add(innerChord, Mul(2.0, outerChord))), chordSum);
    const double a = Div(Mul(span, chordSum), 2.0);
    const double c = Add(innerChord, Div(Mul(Sub(outerChord, innerChord), y), span));
    const double d = Div(Mul(y, outerOffset), span);
    area = a;
    centroidChord = c;
    centroidOffset = d;
}

double ReferenceProfileDrag(double sectionCz)
{
    return Add(Sub(Mul(0.025, Sqr(sectionCz)), Mul(0.01, sectionCz)), 0.02);
}

double ReynoldsDragCorrection(double drag, double reynolds, double referenceReynolds)
{
    return Mul(drag, fp::Check(fp::Power(Div(reynolds, referenceReynolds), -0.56)));
}

double WingDrag(double profileDrag, double wingCz, double aspectRatio)
{
    return Add(profileDrag, Div(Sqr(wingCz), Mul(std::numbers::pi, aspectRatio)));
}

double ModelDrag(double wingDrag, double wingArea, double tailArea)
{
    const double d = Add(Add(wingDrag, Div(0.006, Sqrt(wingArea))), Div(Mul(0.015, tailArea), wingArea));
    return Add(d, Mul(0.1, d));
}

double WingMomentAboutCg(double cm0, double wingCz, double cg)
{
    return Add(cm0, Mul(wingCz, Sub(cg, 0.25)));
}

double WingLiftAtAngle(double angle, double zeroLiftAngle, double aspectRatio)
{
    return Div(Sub(angle, zeroLiftAngle), Mul(SlopeCorrection(aspectRatio), 9.12));
}

double TailLiftForBalance(double wingCz, double cm0, double cg, double tailVolume)
{
    return Div(Add(cm0, Mul(wingCz, Sub(cg, 0.25))), tailVolume);
}

double FlapEquivalentAngle(double deflection, double flapChordPercent)
{
    if (flapChordPercent < 18.0) return Add(Mul(0.48, deflection), 0.038);
    if (flapChordPercent < 23.0) return Add(Mul(0.55, deflection), 0.026);
    return Add(Mul(0.62, deflection), 0.048);
}

}  // namespace Aero
