#include "planform/Template.h"

#include <algorithm>
#include <cmath>

#include "common/Errors.h"
#include "common/Numbers.h"

namespace volmaro::planform {

namespace {

void AddOutline(TemplateLayout& t, const std::vector<std::array<double, 2>>& points, double width, Rgb colour)
{
    for (std::size_t i = 1; i < points.size(); ++i)
        t.lines.push_back({points[i - 1][0], points[i - 1][1], points[i][0], points[i][1], width, colour});
}

// More sheets than a flyer would print means a wrong figure, not a wing.
constexpr double kMostSheets = 400;

double SheetsAlong(double length, double area)
{
    const double step = area - TemplateLayout::kOverlap;
    if (length <= area) return 1;
    return 1 + std::ceil((length - area) / step);
}

}  // namespace

TemplateLayout MakeTemplate(const PageInputs& page)
{
    if (!WingStarted(page.wing)) throw VolmaroError(kMsgIncompleteSheet);

    // The figures of the wing as the page computes them: X, D and the texts.
    const RunResult run = UpdateFigures(page, PlanformState{});
    if (!run.wingDone || !run.cgX || !run.cgText || !run.reMinText)
        throw VolmaroError(run.error ? *run.error : std::string(kMsgIncompleteSheet));

    TemplateLayout t;
    const Rgb black{0, 0, 0};

    // The panels at real scale, root first; each outer leading edge placed from the root.
    double xa = 0, ya = 0;
    for (const PanelRow& row : page.wing) {
        const double length = StrToFloat(row[panel::Length]);
        const double chordIn = StrToFloat(row[panel::ChordIn]);
        const double chordOut = StrToFloat(row[panel::ChordOut]);
        const double sweep = StrToInt(row[panel::Sweep]);
        AddOutline(t, {{xa, ya}, {xa + length, sweep}, {xa + length, sweep + chordOut}, {xa, ya + chordIn}, {xa, ya}},
                   0.4, black);
        xa += length;
        ya = sweep;
    }

    // The root chord, thicker: the template is laid against it.
    const PanelRow& first = page.wing.front();
    const double l1 = StrToFloat(first[panel::Length]);
    const double c1 = StrToFloat(first[panel::ChordIn]);
    const double c2 = StrToFloat(first[panel::ChordOut]);
    const double f1 = StrToInt(first[panel::Sweep]);
    t.lines.push_back({0, 0, 0, c1, 1.0, black});

    // The CG line across the first panel and the measuring station from the leading edge to
    // the trailing edge, with the circle where they cross.
    const double x = *run.cgX;
    const double y = StrToFloat(page.yCgText);
    t.lines.push_back({0, x, l1, x, 0.3, kRed});
    const double leading = l1 != 0 ? f1 * y / l1 : 0;
    const double trailing = l1 != 0 ? c1 + (f1 + c2 - c1) * y / l1 : c1;
    t.lines.push_back({y, leading, y, trailing, 0.3, kRed});
    t.circleX = y;
    t.circleY = x;
    t.cgText = *run.cgText;
    t.reMinText = *run.reMinText;

    // Bounds with a margin of 5 mm, and the sheets that cover them.
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (const TemplateLine& line : t.lines) {
        minX = std::min({minX, line.x1, line.x2});
        maxX = std::max({maxX, line.x1, line.x2});
        minY = std::min({minY, line.y1, line.y2});
        maxY = std::max({maxY, line.y1, line.y2});
    }
    t.minX = minX - 5;
    t.minY = minY - 5;
    t.maxX = maxX + 5;
    t.maxY = maxY + 5;
    const double columns = SheetsAlong(t.maxX - t.minX, TemplateLayout::AreaWidth());
    const double rows = SheetsAlong(t.maxY - t.minY, TemplateLayout::AreaHeight());
    if (!std::isfinite(columns) || !std::isfinite(rows) || columns * rows > kMostSheets)
        throw VolmaroError("Gabarit trop grand pour être imprimé : plus de " + IntText(static_cast<int>(kMostSheets)) +
                           " feuilles A4");
    t.columns = static_cast<int>(columns);
    t.rows = static_cast<int>(rows);
    return t;
}

}  // namespace volmaro::planform
