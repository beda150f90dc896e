#include "aero/ModelCalculation.h"

#include "aero/Aero.h"
#include "common/Errors.h"
#include "common/FloatChecks.h"
#include "common/Numbers.h"

#include <cmath>
#include <exception>
#include <limits>

namespace volmaro {

namespace {

// Hangar columns.
constexpr int kSpanColumn = 1;
constexpr int kWingAreaColumn = 3;
constexpr int kTailSpanColumn = 4;
constexpr int kTailAreaColumn = 5;
constexpr int kTailLeverColumn = 6;
constexpr int kMassColumn = 7;
// Profile columns.
constexpr int kAlpha0Column = 1;
constexpr int kCm0Column = 2;
constexpr int kCzMaxColumn = 3;

constexpr double kReferenceReynolds = 100000.0;

// A missing cell reads as an empty text, which is no number.
const std::string& Cell(const CellRow& row, int column)
{
    static const std::string empty;
    return static_cast<std::size_t>(column) < row.size() ? row[static_cast<std::size_t>(column)]
                                                         : empty;
}

double ReadFloat(const CellRow& row, int column) { return StrToFloat(Cell(row, column)); }

inline double Mul(double a, double b) { return fp::Check(a * b); }
inline double Sub(double a, double b) { return fp::Check(a - b); }
inline double Add(double a, double b) { return fp::Check(a + b); }
inline double Div(double a, double b) { return fp::Check(fp::Div(a, b)); }

std::string G2(double x) { return FormatGeneral(x, 2); }
std::string G3(double x) { return FormatGeneral(x, 3); }
std::string S2(double x) { return FormatScientific(x, 2, 1); }

// A rounded pixel coordinate or control position, kept well inside the int range so that
// adding an offset stays defined; such far points are clipped by the canvas anyway.
int RoundToInt(double x)
{
    constexpr std::int64_t limit = std::int64_t{1} << 30;
    std::int64_t r = RoundHalfEven(x);
    if (r > limit) r = limit;
    if (r < -limit) r = -limit;
    return static_cast<int>(r);
}

int MomentY(double cm) { return RoundToInt(Mul(-300.0, cm)) + 75; }
int PolarX(double speedKmh) { return RoundToInt(Mul(3.0, speedKmh)) + 10; }
int PolarY(double sink) { return RoundToInt(Mul(40.0, sink)) + 20; }

// Number of tenths of section lift coefficient up to Cz max, counted on its decimal value
// (1.3 gives 13 steps, 1.25 gives 13), at most the size of the table.
int PolarSteps(double czMax)
{
    const double steps = std::ceil(10.0 * czMax - 1e-9);
    if (!(steps > 0.0)) return 0;
    if (steps >= kPolarEntries) return kPolarEntries;
    return static_cast<int>(steps);
}

// DrawSpeedPolar beyond its fixed grid: the polar, the current speed and the line of the
// best glide ratio.
void DrawSpeedPolar(const CalcInputs& in, double speed, ModelResult& result)
{
    result.polarChart.gridDrawn = true;
    result.polar.emplace();
    SpeedPolar& polar = *result.polar;
    ComputeSpeedPolar(in.glider, in.profile, in.cdgTrackPosition, polar, result.memo);

    const int count = polar.Count();
    std::vector<PixelPoint>& curve = result.polarChart.curve;
    curve.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const PolarPoint& p = polar.points[static_cast<std::size_t>(i)];
        curve.push_back({PolarX(p.speedKmh), PolarY(p.sink)});
    }
    result.polarChart.curveDrawn = true;

    result.polarChart.currentSpeedX = RoundToInt(Mul(Mul(speed, 3.6), 3.0)) + 10;

    const double best = polar.bestGlideRatio;
    const int yFrom = RoundToInt(Div(Mul(40.0, 20.0 / 3.6), best)) + 20;
    const int yTo = RoundToInt(Div(Mul(40.0, 100.0 / 3.6), best)) + 20;
    result.polarChart.bestGlideLine = PixelLine{{70, yFrom}, {310, yTo}};
}

void RunSteps(const CalcInputs& in, ModelResult& r)
{
    // 1. Empty the memo.
    r.memo.clear();

    // 2. The hangar row.
    const double b = Mul(ReadFloat(in.glider, kSpanColumn), 0.001);
    const double S = Mul(ReadFloat(in.glider, kWingAreaColumn), 0.01);
    const double St = Mul(ReadFloat(in.glider, kTailAreaColumn), 0.01);
    const double lt = Mul(ReadFloat(in.glider, kTailLeverColumn), 0.01);
    const double m = Mul(ReadFloat(in.glider, kMassColumn), 0.001);
    const double bt = Mul(ReadFloat(in.glider, kTailSpanColumn), 0.01);

    // 3. Geometry.
    const double c = Aero::MeanChord(b, S);
    const double A = Aero::AspectRatio(b, S);
    const double At = Aero::AspectRatio(bt, St);

    // 4. Memo lines 1 to 4.
    r.memo.emplace_back("GEOMETRIE");
    r.memo.push_back("CordeMoy. [mm] = " + G3(Mul(c, 1000.0)));
    r.memo.push_back("AllongAile = " + G3(A));
    r.memo.push_back("A Stab / A Aile [%] = " + G2(Mul(Div(St, S), 100.0)));

    // 5. Wing loading in g/dm2.
    r.geometrie[0] = G3(Div(Mul(m, 1000.0), Mul(S, 100.0)));

    // 6. Tail volume.
    const double Vt = Aero::TailVolume(St, lt, S, c);
    r.geometrie[1] = G3(Vt);

    // 7. The chosen lift coefficient.
    const double Czp = StrToFloat(in.czText);

    // 8. Maximum lift: warn and lower the box for the next run, go on with Czp.
    const double CzMax = ReadFloat(in.profile, kCzMaxColumn);
    if (CzMax <= Czp) {
        const double lowered = Sub(Czp, 0.1);
        r.maxLiftWarning = MaxLiftWarning{FormatShortest(lowered), RoundToInt(Mul(lowered, 100.0))};
    }

    // 9. Lift coefficient of the wing.
    const double Czw = Aero::WingLiftCoefficient(Czp, A);

    // 10. Memo lines 5 to 7.
    r.memo.emplace_back(" ");
    r.memo.emplace_back("AERODYNAMIQUE");
    r.memo.push_back("Cz Aile = " + G3(Czw));

    // 11. Angle of attack.
    const double alpha0 = ReadFloat(in.profile, kAlpha0Column);
    const double alpha = Aero::AttackAngle(Czp, alpha0);
    r.aero[0] = G2(alpha);

    // 12. Flight speed.
    const double V = Aero::FlightSpeed(m, Czw, S);
    r.aero[1] = G2(Mul(V, 3.6));

    // 13. Mean Reynolds number.
    const double Re = Aero::ReynoldsNumber(V, c);
    r.aero[3] = S2(Re);

    // 14. Reynolds number at the minimum chord.
    const int cmin = StrToInt(in.chordMinText);
    r.reMin = S2(Div(Mul(Mul(static_cast<double>(cmin), Re), 0.001), c));

    // 15. Memo line 8.
    r.memo.push_back("TAS [m/s] = " + G3(V));

    // 16. Cm0 and centre of gravity.
    const double Cm0 = ReadFloat(in.profile, kCm0Column);
    const double xcg = Div(StrToFloat(in.cdgText), 100.0);

    // 17. Neutral point and static margin.
    const double xn = Aero::NeutralPoint(S, St, bt, A, lt, c);
    r.equilibre[1] = G2(Mul(Sub(xn, xcg), 100.0));
    r.aero[2] = G2(Mul(xn, 100.0));

    // 18. Memo line 9.
    r.memo.push_back("Centre poussée: " + G3(Aero::CentreOfPressure(Cm0, Czp)));

    // 19. Balance and longitudinal dihedral.
    const double Cmw = Aero::WingMomentAboutCg(Cm0, Czw, xcg);
    const double Czt = Div(Cmw, Vt);
    const double alphaT = Aero::AngleForLift(Czt, At);
    const double eps = Aero::DownwashAngle(Czw, A, lt, c);
    const double delta = Sub(alpha, Add(alphaT, eps));
    r.equilibre[0] = G2(delta);

    // 20. Memo line 10: the tail lift in newtons.
    r.memo.push_back("Portance du stab: " + G3(Aero::AeroForce(St, V, Czt)));

    // 21. Recovery after a nose-up disturbance of one degree at the same speed.
    const double alpha1 = Add(alpha, 1.0);
    const double Czp1 = Aero::SectionLiftAtAngle(alpha1, alpha0);
    const double Czw1 = Aero::WingLiftCoefficient(Czp1, A);
    const double Lw1 = Aero::AeroForce(S, V, Czw1);
    r.memo.emplace_back(" ");
    r.memo.emplace_back("RETABLISSEMENT +1°");
    const double Mw = Mul(Lw1, Aero::WingLiftArm(c, xcg, Cm0, Czp1));
    const double eps1 = Aero::DownwashAngle(Czw1, A, lt, c);
    const double alphaT1 = Add(Sub(Sub(alpha1, delta), eps1), 1.0);
    const double Czt1 = Aero::WingLiftCoefficient(Aero::SectionLiftAtAngle(alphaT1, 0.0), At);
    const double Lt1 = Aero::AeroForce(St, V, Czt1);
    const double Mt = Mul(Lt1, Aero::TailArm(lt, c, xcg));
    r.memo.push_back("Moments +1°: " + G3(Sub(Mw, Mt)));
    r.memo.emplace_back(" ");

    // 22. Moment chart at -1 and 6 degrees.
    double cmW[2], cmT[2], cmTot[2];
    const int angles[2] = {-1, 6};
    for (int k = 0; k < 2; ++k) {
        const double a = angles[k];
        const double czwA = Aero::WingLiftAtAngle(a, alpha0, A);
        cmW[k] = Aero::WingMomentAboutCg(Cm0, czwA, xcg);
        const double epsA = Aero::DownwashAngle(czwA, A, lt, c);
        const double cztA = Aero::WingLiftAtAngle(Sub(Sub(a, delta), epsA), 0.0, At);
        cmT[k] = Mul(-cztA, Vt);
        cmTot[k] = Add(cmW[k], cmT[k]);
    }
    r.moment = MomentChartLines(angles[0], angles[1], cmW[0], cmW[1], cmT[0], cmT[1], cmTot[0],
                                cmTot[1]);

    // 23. Glide ratio.
    const double Cx0 = Aero::ReferenceProfileDrag(Czp);
    const double Cxp = Aero::ReynoldsDragCorrection(Cx0, Re, kReferenceReynolds);
    const double Cxw = Aero::WingDrag(Cxp, Czw, A);
    const double Cx = Aero::ModelDrag(Cxw, S, St);
    const double f = Div(Add(Div(Mul(Czt, St), S), Czw), Cx);
    r.aero[4] = G3(f);

    // 24. Tail sensitivity: change of wing lift coefficient per degree of dihedral.
    double dihedral[2];
    const double wingCz[2] = {0.1, 0.2};
    for (int k = 0; k < 2; ++k) {
        const double w = wingCz[k];
        const double cztB = Aero::TailLiftForBalance(w, Cm0, xcg, Vt);
        dihedral[k] = Sub(Sub(Aero::AngleForLift(w, A), Aero::AngleForLift(cztB, At)),
                          Aero::DownwashAngle(w, A, lt, c));
    }
    const double sens = Div(1.0, Mul(Sub(dihedral[1], dihedral[0]), 10.0));
    r.equilibre[2] = G2(sens);

    // 25. Speed polar.
    DrawSpeedPolar(in, V, r);
}

}  // namespace

int SpeedPolar::Count() const
{
    int n = 0;
    while (n < kPolarEntries && points[static_cast<std::size_t>(n)].speedKmh != 0.0) ++n;
    return n;
}

MomentChart MomentChartLines(int angleFrom, int angleTo, double cmWingFrom, double cmWingTo,
                             double cmTailFrom, double cmTailTo, double cmTotalFrom,
                             double cmTotalTo)
{
    MomentChart chart;
    chart.cmWingFrom = cmWingFrom;
    chart.cmWingTo = cmWingTo;
    chart.cmTailFrom = cmTailFrom;
    chart.cmTailTo = cmTailTo;
    chart.cmTotalFrom = cmTotalFrom;
    chart.cmTotalTo = cmTotalTo;
    const int x1 = 36 * angleFrom + 100;
    const int x2 = 36 * angleTo + 100;
    chart.wing = {{x1, MomentY(cmWingFrom)}, {x2, MomentY(cmWingTo)}};
    chart.tail = {{x1, MomentY(cmTailFrom)}, {x2, MomentY(cmTailTo)}};
    chart.total = {{x1, MomentY(cmTotalFrom)}, {x2, MomentY(cmTotalTo)}};
    return chart;
}

void ComputeSpeedPolar(const CellRow& glider, const CellRow& profile, int cdgTrackPosition,
                       SpeedPolar& polar, std::vector<std::string>& memo)
{
    // 1. Clear the table.
    polar.points.fill(PolarPoint{});
    polar.bestGlideRatio = 0.0;

    // 2. Read the profile and the glider.
    const double czMax = ReadFloat(profile, kCzMaxColumn);
    const double cm0 = ReadFloat(profile, kCm0Column);
    const double b = Mul(ReadFloat(glider, kSpanColumn), 0.001);
    const double S = Mul(ReadFloat(glider, kWingAreaColumn), 0.01);
    const double St = Mul(ReadFloat(glider, kTailAreaColumn), 0.01);
    const double lt = Mul(ReadFloat(glider, kTailLeverColumn), 0.01);
    const double m = Mul(ReadFloat(glider, kMassColumn), 0.001);

    // 3. Geometry; the centre of gravity comes from the track bar.
    const double c = Aero::MeanChord(b, S);
    const double A = Aero::AspectRatio(b, S);
    const double xcg = cdgTrackPosition / 100.0;

    // 4. and 5. One entry per tenth of section lift coefficient.
    const int steps = PolarSteps(czMax);
    for (int i = 1; i <= steps; ++i) {
        PolarPoint& entry = polar.points[static_cast<std::size_t>(i - 1)];
        const double czp = i / 10.0;
        const double czw = Aero::WingLiftCoefficient(czp, A);
        const double v = Aero::FlightSpeed(m, czw, S);
        entry.speedKmh = Mul(3.6, v);
        const double tailLoad = Aero::TailLoad(c, xcg, cm0, czp, lt, m);
        const double czt = Aero::LiftCoefficientOfForce(tailLoad, St, v);
        const double re = Aero::ReynoldsNumber(v, c);
        const double cx = Aero::ModelDrag(
            Aero::WingDrag(Aero::ReynoldsDragCorrection(Aero::ReferenceProfileDrag(czp), re,
                                                        kReferenceReynolds),
                           czw, A),
            S, St);
        const double f = Div(Add(Div(Mul(czt, St), S), czw), cx);
        entry.sink = Div(v, f);
    }

    // 6. Best glide ratio; on equal ratios the first entry wins.
    double bestSpeed = 0.0;
    for (int i = 0; i < kPolarEntries && polar.points[static_cast<std::size_t>(i)].speedKmh != 0.0;
         ++i) {
        const PolarPoint& p = polar.points[static_cast<std::size_t>(i)];
        const double ratio = Div(Div(p.speedKmh, 3.6), p.sink);
        if (ratio > polar.bestGlideRatio) {
            polar.bestGlideRatio = ratio;
            bestSpeed = p.speedKmh;
        }
    }

    // 7. The two memo lines.
    memo.emplace_back("");
    memo.push_back("FinesseMax = " + FormatGeneral(polar.bestGlideRatio, 3) + " à " +
                   FormatGeneral(bestSpeed, 3) + " km/h");
}

ModelResult CalculateModel(const CalcInputs& in)
{
    ModelResult result;
    try {
        RunSteps(in, result);
    } catch (const std::exception& e) {
        result.error = e.what();
    }
    return result;
}

int MatchProfileRow(const std::string& profileName, const std::vector<std::string>& bankNames)
{
    int row = 1;
    for (std::size_t i = 0; i < bankNames.size(); ++i)
        if (bankNames[i] == profileName) row = static_cast<int>(i) + 1;
    return row;
}

DefaultLift DefaultLiftCoefficient(const CellRow& profile)
{
    const double half = Mul(0.5, ReadFloat(profile, kCzMaxColumn));
    return DefaultLift{FormatShortest(half), RoundToInt(Mul(half, 100.0))};
}

int DefaultCgPosition(const CellRow& glider)
{
    const double b = Mul(ReadFloat(glider, kSpanColumn), 0.001);
    const double S = Mul(ReadFloat(glider, kWingAreaColumn), 0.01);
    const double St = Mul(ReadFloat(glider, kTailAreaColumn), 0.01);
    const double lt = Mul(ReadFloat(glider, kTailLeverColumn), 0.01);
    const double bt = Mul(ReadFloat(glider, kTailSpanColumn), 0.01);
    const double xn = Aero::NeutralPoint(S, St, bt, Aero::AspectRatio(b, S), lt,
                                         Aero::MeanChord(b, S));
    return RoundToInt(Mul(Sub(xn, 0.2), 100.0));
}

}  // namespace volmaro
