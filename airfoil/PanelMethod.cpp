// Airfoil sections: the outline as a smooth curve, the section's shape, and its zero-lift
// angle and moment from an inviscid panel method.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "airfoil/Airfoil.h"
#include "common/Errors.h"
#include "common/Numbers.h"

namespace volmaro::airfoil {

namespace {

constexpr double kPi = std::numbers::pi;

[[noreturn]] void CannotCompute(const std::string& why)
{
    throw VolmaroError("Calcul du profil impossible : " + why);
}

// One coordinate as a cubic spline of the arc length, with free ends (no curvature).
class Spline {
public:
    Spline() = default;
    Spline(const std::vector<double>& s, const std::vector<double>& v) : s_(s), v_(v), m_(s.size(), 0.0)
    {
        const std::size_t n = s.size();
        if (n < 3) return;
        // Tridiagonal system for the second derivatives at the inner knots (Thomas).
        std::vector<double> c(n, 0.0), d(n, 0.0);
        for (std::size_t i = 1; i + 1 < n; ++i) {
            const double h0 = s[i] - s[i - 1], h1 = s[i + 1] - s[i];
            const double a = h0, b = 2 * (h0 + h1), cc = h1;
            const double r = 6 * ((v[i + 1] - v[i]) / h1 - (v[i] - v[i - 1]) / h0);
            const double den = b - a * c[i - 1];
            c[i] = cc / den;
            d[i] = (r - a * d[i - 1]) / den;
        }
        for (std::size_t i = n - 2; i >= 1; --i) {
            m_[i] = d[i] - c[i] * m_[i + 1];
            if (i == 1) break;
        }
    }

    // Value and first derivative at s.
    double operator()(double s) const { return Eval(s, nullptr); }
    double Slope(double s) const
    {
        double slope = 0;
        Eval(s, &slope);
        return slope;
    }

private:
    double Eval(double s, double* slope) const
    {
        const std::size_t n = s_.size();
        std::size_t i = static_cast<std::size_t>(std::upper_bound(s_.begin(), s_.end(), s) - s_.begin());
        i = std::clamp<std::size_t>(i, 1, n - 1) - 1;
        const double h = s_[i + 1] - s_[i];
        const double t = (s - s_[i]) / h, u = 1 - t;
        if (slope) *slope = (v_[i + 1] - v_[i]) / h + h / 6 * ((1 - 3 * u * u) * m_[i] + (3 * t * t - 1) * m_[i + 1]);
        return u * v_[i] + t * v_[i + 1] + h * h / 6 * ((u * u * u - u) * m_[i] + (t * t * t - t) * m_[i + 1]);
    }

    std::vector<double> s_, v_, m_;
};

// The outline as a smooth curve of its arc length s, from the upper trailing edge (s = 0)
// to the lower one, and the arc length of the leading edge.
struct Curve {
    Spline x, y;
    double sLe = 0, sEnd = 0;
    Point At(double s) const { return {x(s), y(s)}; }
};

// Whether the outline runs clockwise (lower surface first): the curve and the surfaces
// turn it over, so that a section given either way gives the same figures.
bool Clockwise(const std::vector<Point>& pts)
{
    double area = 0;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        const Point& a = pts[i];
        const Point& b = pts[(i + 1) % pts.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area < 0;
}

Curve MakeCurve(const Section& section)
{
    // Points closer than this to the previous one would make the spline ill-conditioned.
    constexpr double kSamePoint = 1e-7;
    std::vector<Point> pts;
    for (const Point& p : section.points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || std::fabs(p.x) > 10 || std::fabs(p.y) > 10)
            CannotCompute("coordonnées hors du profil");
        if (!pts.empty() && std::hypot(p.x - pts.back().x, p.y - pts.back().y) < kSamePoint) continue;
        pts.push_back(p);
    }
    if (pts.size() < 5) CannotCompute("trop peu de points distincts");
    if (Clockwise(pts)) std::reverse(pts.begin(), pts.end());
    std::vector<double> s(pts.size(), 0.0), xs(pts.size()), ys(pts.size());
    std::size_t le = 0;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        if (i > 0) s[i] = s[i - 1] + std::hypot(pts[i].x - pts[i - 1].x, pts[i].y - pts[i - 1].y);
        xs[i] = pts[i].x;
        ys[i] = pts[i].y;
        if (pts[i].x < pts[le].x) le = i;
    }
    if (le == 0 || le + 1 == pts.size()) CannotCompute("le bord d'attaque est au bord de fuite");
    Curve c{Spline(s, xs), Spline(s, ys), s[le], s.back()};
    // The foremost point of the curve near the foremost point given.
    const double from = s[le - 1], to = s[le + 1];
    constexpr int kSteps = 200;
    double best = c.x(c.sLe);
    for (int k = 0; k <= kSteps; ++k) {
        const double sk = from + (to - from) * k / kSteps;
        const double xk = c.x(sk);
        if (xk < best) {
            best = xk;
            c.sLe = sk;
        }
    }
    return c;
}

// n intervals over [a, b], closer at both ends (cosine spacing).
double CosineStation(double a, double b, int k, int n)
{
    return a + (b - a) * 0.5 * (1 - std::cos(kPi * k / n));
}

// A surface from the leading edge to the trailing edge, sampled along the curve.
std::vector<Point> SampledSurface(const Curve& c, bool upper, int n)
{
    std::vector<Point> out;
    out.reserve(static_cast<std::size_t>(n) + 1);
    for (int k = 0; k <= n; ++k)
        out.push_back(c.At(upper ? CosineStation(c.sLe, 0, k, n) : CosineStation(c.sLe, c.sEnd, k, n)));
    return out;
}

// y of a surface (leading edge to trailing edge) at each x of an increasing list.
std::vector<double> HeightsAt(const std::vector<Point>& surface, const std::vector<double>& xs)
{
    std::vector<double> ys;
    ys.reserve(xs.size());
    std::size_t k = 0;
    for (const double x : xs) {
        while (k + 2 < surface.size() && surface[k + 1].x < x) ++k;
        const Point& a = surface[k];
        const Point& b = surface[k + 1];
        const double dx = b.x - a.x;
        const double t = dx > 0 ? std::clamp((x - a.x) / dx, 0.0, 1.0) : 0.0;
        ys.push_back(a.y + t * (b.y - a.y));
    }
    return ys;
}

// Upper and lower heights on a fine grid of the chord.
struct Heights {
    std::vector<double> x, upper, lower;
};

Heights SectionHeights(const Curve& c, int cells)
{
    constexpr int kSamples = 4000;
    Heights h;
    for (int i = 0; i <= cells; ++i) h.x.push_back(static_cast<double>(i) / cells);
    h.upper = HeightsAt(SampledSurface(c, true, kSamples), h.x);
    h.lower = HeightsAt(SampledSurface(c, false, kSamples), h.x);
    return h;
}

// The largest value of f on the grid (by absolute value when signed), refined by the
// parabola through it and its neighbours: value and position.
std::pair<double, double> Peak(const std::vector<double>& x, const std::vector<double>& f, bool byAbsolute)
{
    std::size_t k = 0;
    for (std::size_t i = 1; i < f.size(); ++i)
        if ((byAbsolute ? std::fabs(f[i]) > std::fabs(f[k]) : f[i] > f[k])) k = i;
    if (k == 0 || k + 1 == f.size()) return {f[k], x[k]};
    const double sign = byAbsolute && f[k] < 0 ? -1 : 1;
    const double a = sign * f[k - 1], b = sign * f[k], c = sign * f[k + 1];
    const double den = a - 2 * b + c;
    if (!(den < 0)) return {f[k], x[k]};
    const double offset = std::clamp(0.5 * (a - c) / den, -0.5, 0.5);
    return {sign * (b - 0.25 * (a - c) * offset), x[k] + offset * (x[k + 1] - x[k])};
}

Shape ShapeOf(const Curve& c)
{
    const Heights h = SectionHeights(c, 1000);
    std::vector<double> thickness(h.x.size()), camber(h.x.size());
    for (std::size_t i = 0; i < h.x.size(); ++i) {
        thickness[i] = h.upper[i] - h.lower[i];
        camber[i] = 0.5 * (h.upper[i] + h.lower[i]);
    }
    Shape shape;
    std::tie(shape.thickness, shape.thicknessAt) = Peak(h.x, thickness, false);
    std::tie(shape.camber, shape.camberAt) = Peak(h.x, camber, true);
    if (std::fabs(shape.camber) < 1e-6) shape.camber = shape.camberAt = 0;  // symmetric
    return shape;
}

// --- The panel method ------------------------------------------------------------------------
//
// Linear-strength vortex panels in the stream-function form: the flow is the free stream
// plus a vortex sheet whose strength varies linearly along each straight panel between the
// nodes. The stream function takes one unknown value psi0 at every node, which makes the
// outline a streamline; the Kutta condition gamma(first) + gamma(last) = 0 closes the
// system. A blunt trailing edge is closed by a base panel carrying a constant source and
// vortex set by the jump of gamma across the edge, so that the flow leaves the base along
// the trailing-edge bisector; at a sharp trailing edge (first and last node together) the
// duplicate equation is replaced by an extrapolation of gamma to the edge from both sides.
// With the body at rest inside, gamma is the surface speed (positive clockwise) and
// Cp = 1 - gamma^2 at the nodes; lift and moment come from the pressures, varying
// linearly along each panel.
//
// The section's own points are not the panels: their number and spacing vary from file to
// file (coarse or uneven files would give coarse or uneven answers). The outline is always
// repanelled: a cubic spline of the arc length through the points, and on each surface
// kPanelsPerSide panels spaced by cosine of the arc length from the leading edge (the
// foremost point of the spline) to the trailing edge, small at the nose, where the
// pressures change fastest, and at the edge, where the Kutta condition applies. The count
// is fixed, so the work does not grow with the file.

constexpr int kPanelsPerSide = 100;

std::vector<Point> Panelled(const Curve& c)
{
    std::vector<Point> nodes = SampledSurface(c, true, kPanelsPerSide);
    std::reverse(nodes.begin(), nodes.end());
    const std::vector<Point> lower = SampledSurface(c, false, kPanelsPerSide);
    nodes.insert(nodes.end(), lower.begin() + 1, lower.end());
    return nodes;
}

// Geometry of a field point seen from a panel a -> b.
struct PanelView {
    double x1, x2, yy, rs1, rs2, g1, g2, t1, t2;
};

PanelView View(const Point& a, const Point& b, const Point& p, bool atA, bool atB)
{
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    const double sx = (b.x - a.x) / len, sy = (b.y - a.y) / len;
    PanelView v{};
    v.x1 = sx * (p.x - a.x) + sy * (p.y - a.y);
    v.x2 = sx * (p.x - b.x) + sy * (p.y - b.y);
    v.yy = sx * (p.y - a.y) - sy * (p.x - a.x);
    v.rs1 = v.x1 * v.x1 + v.yy * v.yy;
    v.rs2 = v.x2 * v.x2 + v.yy * v.yy;
    // At the panel's own end the logarithm is multiplied by zero: left out.
    if (!atA && v.rs1 > 0) {
        v.g1 = std::log(v.rs1);
        v.t1 = std::atan2(v.x1, v.yy);
    }
    if (!atB && v.rs2 > 0) {
        v.g2 = std::log(v.rs2);
        v.t2 = std::atan2(v.x2, v.yy);
    }
    return v;
}

// Gaussian elimination with partial pivoting on a square matrix, for two right-hand sides.
void Solve(std::vector<std::vector<double>>& a, std::vector<double>& r0, std::vector<double>& r1)
{
    const std::size_t n = a.size();
    double largest = 0;
    for (const auto& row : a)
        for (const double v : row) largest = std::max(largest, std::fabs(v));
    for (std::size_t k = 0; k < n; ++k) {
        std::size_t p = k;
        for (std::size_t i = k + 1; i < n; ++i)
            if (std::fabs(a[i][k]) > std::fabs(a[p][k])) p = i;
        if (!(std::fabs(a[p][k]) > 1e-12 * largest)) CannotCompute("contour dégénéré");
        std::swap(a[p], a[k]);
        std::swap(r0[p], r0[k]);
        std::swap(r1[p], r1[k]);
        for (std::size_t i = k + 1; i < n; ++i) {
            const double f = a[i][k] / a[k][k];
            if (f == 0) continue;
            for (std::size_t j = k; j < n; ++j) a[i][j] -= f * a[k][j];
            r0[i] -= f * r0[k];
            r1[i] -= f * r1[k];
        }
    }
    for (std::size_t k = n; k-- > 0;) {
        double s0 = r0[k], s1 = r1[k];
        for (std::size_t j = k + 1; j < n; ++j) {
            s0 -= a[k][j] * r0[j];
            s1 -= a[k][j] * r1[j];
        }
        r0[k] = s0 / a[k][k];
        r1[k] = s1 / a[k][k];
    }
}

// The surface speeds for the free stream along x (gamma0) and along y (gamma90): the
// speeds at any angle are cos(alpha) gamma0 + sin(alpha) gamma90.
struct Solution {
    std::vector<Point> nodes;
    std::vector<double> gamma0, gamma90;
};

Solution SolvePanels(std::vector<Point> nodes)
{
    const std::size_t n = nodes.size();
    const Point& first = nodes.front();
    const Point& last = nodes.back();
    const double gap = std::hypot(first.x - last.x, first.y - last.y);
    const bool sharp = gap < 1e-4;
    // The trailing-edge bisector (pointing aft) and the base's share of source and vortex.
    double scs = 1, sds = 0;
    if (!sharp) {
        const auto unit = [](double x, double y) {
            const double l = std::hypot(x, y);
            return Point{x / l, y / l};
        };
        const Point up = unit(nodes[0].x - nodes[1].x, nodes[0].y - nodes[1].y);
        const Point low = unit(nodes[n - 1].x - nodes[n - 2].x, nodes[n - 1].y - nodes[n - 2].y);
        const double tx = 0.5 * (up.x + low.x), ty = 0.5 * (up.y + low.y);
        const double dx = first.x - last.x, dy = first.y - last.y;
        scs = (tx * dy - ty * dx) / gap;
        sds = (tx * dx + ty * dy) / gap;
    }

    constexpr double kQuarterOverPi = 0.25 / kPi, kHalfOverPi = 0.5 / kPi;
    std::vector<std::vector<double>> a(n + 1, std::vector<double>(n + 1, 0.0));
    std::vector<double> r0(n + 1, 0.0), r90(n + 1, 0.0);
    for (std::size_t i = 0; i < n; ++i) {
        const Point& p = nodes[i];
        std::vector<double>& row = a[i];
        for (std::size_t j = 0; j + 1 < n; ++j) {
            const PanelView v = View(nodes[j], nodes[j + 1], p, i == j, i == j + 1);
            const double psis = 0.5 * v.x1 * v.g1 - 0.5 * v.x2 * v.g2 + v.x2 - v.x1 + v.yy * (v.t1 - v.t2);
            const double psid =
                ((v.x1 + v.x2) * psis + 0.5 * (v.rs2 * v.g2 - v.rs1 * v.g1 + v.x1 * v.x1 - v.x2 * v.x2)) /
                (v.x1 - v.x2);
            row[j] += kQuarterOverPi * (psis - psid);
            row[j + 1] += kQuarterOverPi * (psis + psid);
        }
        if (!sharp) {
            // The base panel, from the lower trailing edge to the upper one.
            const PanelView v = View(last, first, p, i == n - 1, i == 0);
            const double psig = 0.5 * v.yy * (v.g1 - v.g2) + v.x2 * v.t2 - v.x1 * v.t1;
            const double pgam = 0.5 * v.x1 * v.g1 - 0.5 * v.x2 * v.g2 + v.x2 - v.x1 + v.yy * (v.t1 - v.t2);
            row[n - 1] += kHalfOverPi * 0.5 * (-psig * scs + pgam * sds);
            row[0] += kHalfOverPi * 0.5 * (psig * scs - pgam * sds);
        }
        row[n] = -1;  // psi0
        r0[i] = -p.y;
        r90[i] = p.x;
    }
    if (sharp) {
        std::fill(a[n - 1].begin(), a[n - 1].end(), 0.0);
        a[n - 1][0] = 1;
        a[n - 1][1] = -2;
        a[n - 1][2] = 1;
        a[n - 1][n - 3] = -1;
        a[n - 1][n - 2] = 2;
        a[n - 1][n - 1] = -1;
        r0[n - 1] = r90[n - 1] = 0;
    }
    a[n][0] = 1;  // Kutta condition
    a[n][n - 1] = 1;
    Solve(a, r0, r90);
    r0.pop_back();
    r90.pop_back();
    return {std::move(nodes), std::move(r0), std::move(r90)};
}

// Lift and moment about the quarter chord at an angle, from the node pressures varying
// linearly along each panel, the base panel included.
struct Coefficients {
    double cl = 0, cm = 0;
};

Coefficients At(const Solution& s, double alpha)
{
    const double ca = std::cos(alpha), sa = std::sin(alpha);
    const std::size_t n = s.nodes.size();
    const auto cp = [&](std::size_t i) {
        const double g = ca * s.gamma0[i] + sa * s.gamma90[i];
        return 1 - g * g;
    };
    constexpr double kRefX = 0.25, kRefY = 0;
    Coefficients c;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t k = i + 1 == n ? 0 : i + 1;
        const Point& p = s.nodes[i];
        const Point& q = s.nodes[k];
        const double dx = (q.x - p.x) * ca + (q.y - p.y) * sa;
        const double dy = (q.y - p.y) * ca - (q.x - p.x) * sa;
        const double mx = 0.5 * (q.x + p.x) - kRefX, my = 0.5 * (q.y + p.y) - kRefY;
        const double ax = mx * ca + my * sa, ay = my * ca - mx * sa;
        const double cp1 = cp(i), cp2 = cp(k);
        const double ag = 0.5 * (cp1 + cp2), dg = cp2 - cp1;
        c.cl += dx * ag;
        c.cm -= dx * (ag * ax + dg * dx / 12) + dy * (ag * ay + dg * dy / 12);
    }
    return c;
}

}  // namespace

Shape SectionShape(const Section& section)
{
    return ShapeOf(MakeCurve(section));
}

void CheckFacesApart(const Section& section)
{
    const Heights h = SectionHeights(MakeCurve(section), 400);
    for (std::size_t i = 0; i < h.x.size(); ++i)
        if (h.lower[i] > h.upper[i] + kFacesCrossing)
            throw VolmaroError("Fichier profil : l'intrados passe au-dessus de l'extrados à " +
                               FormatFixed(100 * h.x[i], 1) + " % de la corde");
}

Surfaces SectionSurfaces(const Section& section)
{
    Surfaces out;
    std::vector<Point> pts = section.points;
    if (pts.empty()) return out;
    if (Clockwise(pts)) std::reverse(pts.begin(), pts.end());
    std::size_t le = 0;
    for (std::size_t i = 1; i < pts.size(); ++i)
        if (pts[i].x < pts[le].x) le = i;
    out.upper.assign(pts.rbegin() + static_cast<std::ptrdiff_t>(pts.size() - 1 - le), pts.rend());
    out.lower.assign(pts.begin() + static_cast<std::ptrdiff_t>(le), pts.end());
    const Heights h = SectionHeights(MakeCurve(section), 200);
    for (std::size_t i = 0; i < h.x.size(); ++i) out.meanLine.push_back({h.x[i], 0.5 * (h.upper[i] + h.lower[i])});
    return out;
}

ZeroLift InviscidZeroLift(const Section& section)
{
    const Curve curve = MakeCurve(section);
    if (!(ShapeOf(curve).thickness >= 0.001)) CannotCompute("profil sans épaisseur");
    const Solution s = SolvePanels(Panelled(curve));

    // The lift grows with the angle: the zero-lift angle lies within +-30 degrees for any
    // section that is not turned over. Bisection: slow but sure, and each step costs little.
    double lo = -kPi / 6, hi = kPi / 6;
    const double clLo = At(s, lo).cl, clHi = At(s, hi).cl;
    if (!(clLo < 0 && clHi > 0)) CannotCompute("pas d'angle de portance nulle entre -30° et 30°");
    for (int k = 0; k < 60; ++k) {
        const double mid = 0.5 * (lo + hi);
        (At(s, mid).cl < 0 ? lo : hi) = mid;
    }
    const double alpha = 0.5 * (lo + hi);
    ZeroLift z{alpha * 180 / kPi, At(s, alpha).cm};
    if (!std::isfinite(z.alpha0) || !std::isfinite(z.cm0)) CannotCompute("contour dégénéré");
    return z;
}

}  // namespace volmaro::airfoil
