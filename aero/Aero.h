#pragma once
// The formula library of the model calculation: pure functions of doubles, no state.
// Lengths in metres, areas in square metres, masses in kilograms, speeds in metres per
// second, forces in newtons, angles in degrees; the centre of gravity, the neutral point
// and the centre of pressure are fractions of the mean chord.
//
// Every function throws volmaro::FloatFault on a division by zero, the square root or
// logarithm of a negative (or zero) number, or an overflow; no infinite or undefined
// number ever comes out of them.
namespace Aero {

// area / span
double MeanChord(double span, double area);
// span^2 / area
double AspectRatio(double span, double area);
// tailArea * tailLever / (wingArea * meanChord)
double TailVolume(double tailArea, double tailLever, double wingArea, double meanChord);
// Section lift coefficient at an angle: (angle - zeroLiftAngle) / 9.119
double SectionLiftAtAngle(double angle, double zeroLiftAngle);
// Lift coefficient of the whole surface: cz / (1 + 2/A)
double WingLiftCoefficient(double sectionCz, double aspectRatio);
// Angle of attack of a section: cz * 9.119 + zeroLiftAngle
double AttackAngle(double sectionCz, double zeroLiftAngle);
// Angle above zero lift that the surface needs: cz * 9.119 * (1 + 2/A)
double AngleForLift(double cz, double aspectRatio);
// 0.6465 * area * speed^2 * coefficient
double AeroForce(double area, double speed, double coefficient);
// Speed at which lift equals weight: sqrt(2 * 9.81 * mass / (1.293 * cz * area))
double FlightSpeed(double mass, double wingCz, double wingArea);
// 2 * force / (1.293 * area * speed^2)
double LiftCoefficientOfForce(double force, double area, double speed);
// speed * 1000 * 70 * chord
double ReynoldsNumber(double speed, double chord);
// 0.25 - cm0 / cz
double CentreOfPressure(double cm0, double sectionCz);
// Downwash at the tail: (9.119 * cz / A) * (1 + sqrt(1 + k^2)), k = A * c / (2 * lt)
double DownwashAngle(double wingCz, double aspectRatio, double tailLever, double meanChord);
// Neutral point as a fraction of the mean chord.
double NeutralPoint(double wingArea, double tailArea, double tailSpan, double wingAspectRatio, double tailLever,
                    double meanChord);
// Tail force that balances the model (N).
double TailLoad(double meanChord, double cg, double cm0, double sectionCz, double tailLever, double mass);
// Lever arm of the wing lift about the centre of gravity: c * (cm0/cz + cg - 0.25)
double WingLiftArm(double meanChord, double cg, double cm0, double sectionCz);
// Lever arm of the tail lift about the centre of gravity: lt + c * (0.25 - cg)
double TailArm(double tailLever, double meanChord, double cg);
// One trapezoidal panel: its area, the chord at its centroid station (its mean
// aerodynamic chord) and the leading-edge offset at that station. One length unit
// throughout. The out-values are written only when all three could be computed.
void TrapezoidPanel(double span, double innerChord, double outerChord, double outerOffset, double& area,
                    double& centroidChord, double& centroidOffset);
// Profile drag at the reference Reynolds number: 0.025 cz^2 - 0.01 cz + 0.02
double ReferenceProfileDrag(double sectionCz);
// drag * (re / referenceRe)^-0.56
double ReynoldsDragCorrection(double drag, double reynolds, double referenceReynolds);
// profileDrag + cz^2 / (pi * A)
double WingDrag(double profileDrag, double wingCz, double aspectRatio);
// d * 1.1 with d = wingDrag + 0.006 / sqrt(wingArea) + 0.015 * tailArea / wingArea
double ModelDrag(double wingDrag, double wingArea, double tailArea);
// cm0 + cz * (cg - 0.25)
double WingMomentAboutCg(double cm0, double wingCz, double cg);
// (angle - zeroLiftAngle) / ((1 + 2/A) * 9.12)
double WingLiftAtAngle(double angle, double zeroLiftAngle, double aspectRatio);
// (cm0 + cz * (cg - 0.25)) / tailVolume
double TailLiftForBalance(double wingCz, double cm0, double cg, double tailVolume);
// Equivalent change of angle of a deflected flap (flap chord in % of the wing chord).
double FlapEquivalentAngle(double deflection, double flapChordPercent);

}  // namespace Aero
