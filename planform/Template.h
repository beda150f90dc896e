#pragma once
// The centre-of-gravity template: the half wing at real scale, with its root chord, the CG
// line, the measuring station and the two texts of the planform drawing, laid out on as
// many A4 sheets as it needs. Everything is in millimetres: x along the span from the
// model's axis, y back from the leading edge of the root, as on the planform drawing.
#include <string>
#include <vector>

#include "planform/Planform.h"

namespace volmaro::planform {

struct TemplateLine {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double widthMm = 0.3;
    Rgb colour;
};

struct TemplateLayout {
    // The drawing, in model millimetres.
    std::vector<TemplateLine> lines;                    // panel outlines, root chord, CG line, station line
    double circleX = 0, circleY = 0, circleRadius = 2;  // the CG circle
    std::string cgText;                                 // as on the planform drawing
    std::string reMinText;
    double minX = 0, minY = 0, maxX = 0, maxY = 0;  // the drawing's bounds, margin included

    // The sheets: A4 portrait, each showing the part of the drawing that starts at its
    // origin (model mm at the top left of its printable area); neighbours overlap.
    static constexpr double kSheetWidth = 210;
    static constexpr double kSheetHeight = 297;
    static constexpr double kMargin = 10;    // paper edge to the printable area
    static constexpr double kFooter = 22;    // texts and scale bar under the printable area
    static constexpr double kOverlap = 10;   // shared by neighbouring sheets
    static constexpr double kScaleBar = 10;  // the 1 cm bar that checks the printout
    static constexpr double AreaWidth() { return kSheetWidth - 2 * kMargin; }
    static constexpr double AreaHeight() { return kSheetHeight - 2 * kMargin - kFooter; }
    int columns = 1;
    int rows = 1;
    double OriginX(int column) const { return minX + column * (AreaWidth() - kOverlap); }
    double OriginY(int row) const { return minY + row * (AreaHeight() - kOverlap); }
    int SheetCount() const { return columns * rows; }
};

// The template of the model on the page. The figures are those of the page's wing as it
// stands; a wing that is not complete stops with the conversion message of its first
// faulty text, an empty wing with "Feuille voilure incomplète".
TemplateLayout MakeTemplate(const PageInputs& page);

}  // namespace volmaro::planform
