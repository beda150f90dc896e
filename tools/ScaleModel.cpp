// The scale-model tool: every length of the page "Voilure" multiplied by the applied
// factor and rounded up to whole millimetres.
#include "tools/ScaleModel.h"

#include <cmath>
#include <cstddef>
#include <vector>

#include "common/Errors.h"
#include "common/FloatChecks.h"
#include "common/Numbers.h"

namespace volmaro::tools {

namespace {

// A panel cell: empty reads as 0, anything else must be a number.
double PanelCellValue(const std::string& text)
{
    return text.empty() ? 0.0 : StrToFloat(text);
}

// The values of columns "Long." to "Flèche" of every row, row by row.
std::vector<double> PanelValues(const planform::PanelRows& rows)
{
    std::vector<double> values;
    values.reserve(rows.size() * 4);
    for (const auto& row : rows)
        for (int c = planform::panel::Length; c <= planform::panel::Sweep; ++c)
            values.push_back(PanelCellValue(row[c]));
    return values;
}

// The scaled texts of the rows, the panel numbers kept.
planform::PanelRows ScaledRows(const planform::PanelRows& rows, const std::vector<double>& values, double k)
{
    planform::PanelRows scaled = rows;
    std::size_t i = 0;
    for (auto& row : scaled)
        for (int c = planform::panel::Length; c <= planform::panel::Sweep; ++c)
            row[c] = RoundUpText(fp::Check(k * values[i++]));
    return scaled;
}

}  // namespace

bool IsValidFactor(const std::string& text)
{
    // The number check of the panel entry on the page "Voilure".
    if (!planform::IsNumberText(text)) return false;
    return StrToFloat(text) != 0.0;
}

double AppliedFactor(double factor, Direction direction)
{
    return direction == Direction::Reduce ? fp::Div(1.0, factor) : factor;
}

std::string RoundUpText(double product)
{
    // The plain product, not a product cleaned of its last bits: 100 × 1.1 lies a hair above
    // 110 and gives 111. Adding 0.0 turns the -0 of a small negative product into 0.
    return FormatShortest(std::ceil(fp::Check(product)) + 0.0);
}

ScaledTexts ScaleTexts(const ScaledTexts& page, double k, MassRule rule)
{
    // Every value read before any text is made, so that a text that is not a number
    // stops the tool with the page untouched.
    const bool squareMass = rule == MassRule::SquareOfFactor;
    const double mass = squareMass ? StrToFloat(page.mass) : 0.0;
    const std::vector<double> wing = PanelValues(page.wing);
    const std::vector<double> tail = PanelValues(page.tail);
    const double distance = StrToFloat(page.distance);

    ScaledTexts scaled = page;
    if (squareMass) {
        const double kk = fp::Check(k * k);
        scaled.mass = RoundUpText(fp::Check(kk * mass));
    }
    scaled.wing = ScaledRows(page.wing, wing, k);
    scaled.tail = ScaledRows(page.tail, tail, k);
    scaled.distance = RoundUpText(fp::Check(k * distance));
    scaled.name = page.name + " mod.";
    return scaled;
}

ScaledTexts ScaleModel(const ScaledTexts& page, Direction direction, const std::string& factorText, MassRule rule)
{
    if (!planform::WingStarted(page.wing)) throw VolmaroError(kMsgIncompleteSheet);
    if (!IsValidFactor(factorText)) throw VolmaroError(kMsgInvalidEntry);
    return ScaleTexts(page, AppliedFactor(StrToFloat(factorText), direction), rule);
}

}  // namespace volmaro::tools
