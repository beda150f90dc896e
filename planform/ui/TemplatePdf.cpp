#include "planform/ui/TemplatePdf.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include "controls/Texts.h"
#include "common/TextFile.h"

namespace volmaro::ui {

namespace {

using volmaro::planform::TemplateLayout;

QColor ColourOf(const volmaro::planform::Rgb& rgb)
{
    return QColor(rgb.r, rgb.g, rgb.b);
}

// A cross through a corner of the printable area: the marks by which neighbouring sheets
// are laid over each other.
void AlignmentMark(QPainter& painter, double x, double y)
{
    painter.drawLine(QLineF(x - 4, y, x + 4, y));
    painter.drawLine(QLineF(x, y - 4, x, y + 4));
}

void DrawSheet(QPainter& painter, const TemplateLayout& t, int column, int row)
{
    const double m = TemplateLayout::kMargin;
    const double w = TemplateLayout::AreaWidth();
    const double h = TemplateLayout::AreaHeight();

    // The drawing, clipped to the printable area, its origin at the sheet's.
    painter.save();
    painter.setClipRect(QRectF(m, m, w, h));
    painter.translate(m - t.OriginX(column), m - t.OriginY(row));
    for (const volmaro::planform::TemplateLine& line : t.lines) {
        painter.setPen(QPen(ColourOf(line.colour), line.widthMm, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QLineF(line.x1, line.y1, line.x2, line.y2));
    }
    painter.setPen(QPen(Qt::red, 0.4));
    painter.drawEllipse(QPointF(t.circleX, t.circleY), t.circleRadius, t.circleRadius);
    painter.restore();

    // The printable area's frame and its alignment marks.
    painter.setPen(QPen(Qt::gray, 0.1));
    painter.drawRect(QRectF(m, m, w, h));
    painter.setPen(QPen(Qt::black, 0.2));
    for (double x : {m, m + w})
        for (double y : {m, m + h}) AlignmentMark(painter, x, y);

    // Under it: the two texts, the sheet's place, and the 1 cm bar that checks the scale.
    const double footer = m + h + 4;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(3.2);  // in millimetres here: about 9 points
    painter.setFont(font);
    painter.setPen(Qt::red);
    painter.drawText(QPointF(m, footer + 3), Q(t.cgText));
    painter.setPen(Qt::black);
    painter.drawText(QPointF(m, footer + 8), Q(t.reMinText));
    painter.drawText(QPointF(m, footer + 13),
                     QStringLiteral("Feuille %1 / %2 : colonne %3, rangée %4 ; recouvrement %5 mm")
                         .arg(row * t.columns + column + 1)
                         .arg(t.SheetCount())
                         .arg(column + 1)
                         .arg(row + 1)
                         .arg(TemplateLayout::kOverlap));
    const double barX = m + w - TemplateLayout::kScaleBar - 12;
    const double barY = footer + 6;
    painter.drawText(QPointF(barX + TemplateLayout::kScaleBar + 2, barY + 1), QStringLiteral("1 cm"));
    // The bar itself in the page's own units, points, so that its length can be checked in
    // the file as well as on the paper.
    painter.save();
    painter.resetTransform();
    const double k = kPointsPerMm;
    painter.setPen(QPen(Qt::black, 0.3 * k, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QLineF(barX * k, barY * k, (barX + TemplateLayout::kScaleBar) * k, barY * k));
    painter.drawLine(QLineF(barX * k, (barY - 1.5) * k, barX * k, (barY + 1.5) * k));
    painter.drawLine(QLineF((barX + TemplateLayout::kScaleBar) * k, (barY - 1.5) * k,
                            (barX + TemplateLayout::kScaleBar) * k, (barY + 1.5) * k));
    painter.restore();
}

}  // namespace

QByteArray TemplatePdfBytes(const TemplateLayout& layout)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setTitle(QStringLiteral("Gabarit de centrage"));
        pdf.setCreator(QStringLiteral("Volmaro"));
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        // One device unit a point, so that the page's own units are the PDF's.
        pdf.setResolution(72);
        QPainter painter(&pdf);
        painter.setRenderHint(QPainter::Antialiasing, true);
        // Everything below is drawn in millimetres of the paper.
        painter.scale(kPointsPerMm, kPointsPerMm);
        for (int row = 0; row < layout.rows; ++row) {
            for (int column = 0; column < layout.columns; ++column) {
                if (row != 0 || column != 0) pdf.newPage();
                DrawSheet(painter, layout, column, row);
            }
        }
    }
    return buffer.data();
}

void WriteTemplatePdf(const TemplateLayout& layout, const QString& path)
{
    const QByteArray bytes = TemplatePdfBytes(layout);
    volmaro::WriteFileBytes(S(path), std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

}  // namespace volmaro::ui
