#include "balance/ui/WeighingSketch.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace volmaro::pictures {

namespace {

// A dimension arrow from a to b, its head at b.
void ArrowHead(QPainter& p, QPointF a, QPointF b)
{
    p.drawLine(a, b);
    const double dir = b.x() >= a.x() ? -1 : 1;
    p.drawLine(b, QPointF(b.x() + dir * 5, b.y() - 3));
    p.drawLine(b, QPointF(b.x() + dir * 5, b.y() + 3));
}

// A support on its scale: a wedge under the fuselage, the scale's box with its reading.
void Support(QPainter& p, double x, double top, double ground, const QString& caption)
{
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(QColor(160, 160, 160));
    QPolygonF wedge;
    wedge << QPointF(x, top) << QPointF(x - 9, ground - 18) << QPointF(x + 9, ground - 18);
    p.drawPolygon(wedge);
    p.setBrush(QColor(255, 255, 255));
    p.drawRect(QRectF(x - 26, ground - 18, 52, 18));
    p.drawText(QRectF(x - 26, ground - 18, 52, 18), Qt::AlignCenter, caption);
}

}  // namespace

QPixmap WeighingSketch(QSize size)
{
    QPixmap pixmap(size);
    pixmap.fill(QColor(255, 255, 204));
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QFont font = p.font();
    font.setPixelSize(11);
    p.setFont(font);

    const double w = size.width();
    const double h = size.height();
    const double axisY = h * 0.42;  // the fuselage axis
    const double ground = h - 34;   // the table the scales stand on
    const double noseX = w * 0.08;
    const double tailX = w * 0.94;
    const double leX = w * 0.36;     // the wing's leading edge at the root
    const double frontX = w * 0.17;  // nose support, ahead of the leading edge
    const double rearX = w * 0.62;   // rear support, behind it

    // The fuselage from the side, the fin at the tail, the wing's root section.
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(QColor(235, 235, 235));
    QPainterPath body;
    body.moveTo(noseX, axisY);
    body.cubicTo(noseX + 10, axisY - 16, leX - 20, axisY - 18, leX + 30, axisY - 16);
    body.lineTo(tailX, axisY - 5);
    body.lineTo(tailX, axisY + 2);
    body.lineTo(leX + 60, axisY + 14);
    body.cubicTo(leX - 20, axisY + 18, noseX + 10, axisY + 14, noseX, axisY);
    p.drawPath(body);
    QPolygonF fin;
    fin << QPointF(tailX - 34, axisY - 7) << QPointF(tailX - 8, axisY - 46) << QPointF(tailX, axisY - 46)
        << QPointF(tailX, axisY - 5);
    p.drawPolygon(fin);
    p.setBrush(QColor(200, 200, 255));
    QPainterPath section;
    section.moveTo(leX, axisY - 10);
    section.cubicTo(leX + 8, axisY - 22, leX + 60, axisY - 20, leX + 100, axisY - 11);
    section.cubicTo(leX + 60, axisY - 12, leX + 12, axisY - 8, leX, axisY - 10);
    p.drawPath(section);

    // The two supports on their scales.
    Support(p, frontX, axisY + 12, ground, QStringLiteral("g"));
    Support(p, rearX, axisY + 14, ground, QStringLiteral("g"));
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(QPointF(4, ground), QPointF(w - 4, ground));
    p.drawText(QRectF(frontX - 40, ground + 2, 80, 14), Qt::AlignCenter, QStringLiteral("Avant"));
    p.drawText(QRectF(rearX - 40, ground + 2, 80, 14), Qt::AlignCenter, QStringLiteral("Arrière"));

    // The centre of gravity between the supports.
    const double cgX = leX + 40;
    p.setPen(QPen(Qt::red, 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(cgX, axisY), 5, 5);
    p.drawLine(QPointF(cgX - 5, axisY), QPointF(cgX + 5, axisY));
    p.drawLine(QPointF(cgX, axisY - 5), QPointF(cgX, axisY + 5));

    // The axis of the positions: 0 at the leading edge, positive behind it.
    const double dimY = h - 10;
    p.setPen(QPen(Qt::blue, 1, Qt::DotLine));
    p.drawLine(QPointF(leX, axisY - 24), QPointF(leX, dimY + 4));
    p.setPen(QPen(Qt::blue, 1));
    ArrowHead(p, QPointF(leX, dimY), QPointF(w - 10, dimY));
    ArrowHead(p, QPointF(leX, dimY), QPointF(10, dimY));
    p.drawText(QRectF(leX - 30, axisY - 40, 60, 14), Qt::AlignCenter, QStringLiteral("BA"));
    p.drawText(QRectF(leX + 6, dimY - 14, 30, 12), Qt::AlignLeft, QStringLiteral("0"));
    p.drawText(QRectF(w - 60, dimY - 14, 50, 12), Qt::AlignRight, QStringLiteral("+ mm"));
    p.drawText(QRectF(10, dimY - 14, 50, 12), Qt::AlignLeft, QStringLiteral("- mm"));
    p.setPen(QPen(Qt::red, 1));
    p.drawText(QRectF(cgX - 20, axisY + 8, 40, 14), Qt::AlignCenter, QStringLiteral("CdG"));
    return pixmap;
}

}  // namespace volmaro::pictures
