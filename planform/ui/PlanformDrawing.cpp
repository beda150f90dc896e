#include "planform/ui/PlanformDrawing.h"

#include <QColor>

#include "controls/Canvas.h"
#include "controls/Texts.h"

namespace volmaro::ui {

namespace {

QColor ColourOf(const volmaro::planform::Rgb& rgb)
{
    return QColor(rgb.r, rgb.g, rgb.b);
}

}  // namespace

void PaintPrimitives(Canvas& canvas, const std::vector<volmaro::planform::Primitive>& primitives)
{
    using Kind = volmaro::planform::Primitive::Kind;
    for (const volmaro::planform::Primitive& p : primitives) {
        const QColor colour = ColourOf(p.colour);
        canvas.SetPenStyle(p.pen == volmaro::planform::Primitive::Pen::Dotted ? Qt::DotLine : Qt::SolidLine);
        canvas.SetBrush(p.brush ? ColourOf(*p.brush) : QColor());
        switch (p.kind) {
        case Kind::Fill: canvas.Clear(colour); break;
        case Kind::Line:
            if (p.points.size() == 2)
                canvas.Line(p.points[0][0], p.points[0][1], p.points[1][0], p.points[1][1], colour, p.penWidth);
            break;
        case Kind::Polyline:
            for (std::size_t i = 1; i < p.points.size(); ++i)
                canvas.Line(p.points[i - 1][0], p.points[i - 1][1], p.points[i][0], p.points[i][1], colour, p.penWidth);
            break;
        case Kind::Ellipse:
            if (p.points.size() == 2)
                canvas.Ellipse(p.points[0][0], p.points[0][1], p.points[1][0], p.points[1][1], colour, p.penWidth);
            break;
        case Kind::Text:
            if (!p.points.empty()) {
                canvas.SetFontPointSize(p.fontPoints);
                canvas.Text(p.points[0][0], p.points[0][1], Q(p.text), colour);
                canvas.SetFontPointSize(0);
            }
            break;
        }
    }
    canvas.SetPenStyle(Qt::SolidLine);
    canvas.SetBrush(QColor());
}

}  // namespace volmaro::ui
