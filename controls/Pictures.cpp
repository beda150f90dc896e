#include "controls/Pictures.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QtMath>
#include <algorithm>

namespace volmaro::pictures {
namespace {

// A picture is painted at twice its size at least (more on a denser screen), so that it
// stays sharp wherever it is shown.
QPixmap Blank(QSize size, const QColor& background)
{
    const qreal ratio = std::max<qreal>(2.0, qGuiApp ? qGuiApp->devicePixelRatio() : 1.0);
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(background);
    return pixmap;
}

// Outline of a cambered section of the given chord, leading edge at the origin, chord
// along +x, upper side towards -y. The part behind hingeFraction of the chord is turned
// down by flapDegrees about the hinge.
QPolygonF Section(double chord, double thickness = 0.11, double camber = 0.03, double hingeFraction = 1.0,
                  double flapDegrees = 0.0)
{
    const int steps = 40;
    const double hingeX = hingeFraction * chord;
    const double turn = qDegreesToRadians(flapDegrees);
    auto point = [&](double t, bool upper) {
        const double yt =
            5 * thickness *
            (0.2969 * std::sqrt(t) - 0.126 * t - 0.3516 * t * t + 0.2843 * t * t * t - 0.1015 * t * t * t * t);
        const double yc = t < 0.4 ? camber / 0.16 * (0.8 * t - t * t) : camber / 0.36 * (0.2 + 0.8 * t - t * t);
        double x = t * chord;
        double y = -(yc + (upper ? yt : -yt)) * chord;
        if (x > hingeX && flapDegrees != 0.0) {
            const double hingeY = -yc * chord;
            const double dx = x - hingeX;
            const double dy = y - hingeY;
            x = hingeX + dx * std::cos(turn) - dy * std::sin(turn);
            y = hingeY + dx * std::sin(turn) + dy * std::cos(turn);
        }
        return QPointF(x, y);
    };
    QPolygonF outline;
    for (int i = steps; i >= 0; --i) {
        const double t = 0.5 * (1 - std::cos(M_PI * i / steps));
        outline << point(t, true);
    }
    for (int i = 1; i <= steps; ++i) {
        const double t = 0.5 * (1 - std::cos(M_PI * i / steps));
        outline << point(t, false);
    }
    return outline;
}

void Arrow(QPainter& p, QPointF from, QPointF to)
{
    p.drawLine(from, to);
    const QLineF line(to, from);
    const double size = 4;
    QLineF a = line;
    a.setLength(size);
    a.setAngle(line.angle() + 25);
    QLineF b = line;
    b.setLength(size);
    b.setAngle(line.angle() - 25);
    p.drawLine(a);
    p.drawLine(b);
}

// A sailplane seen from the side, nose to the left, in a box of 100 x 30 units.
void DrawSideView(QPainter& p)
{
    QPainterPath body;
    body.moveTo(2, 16);
    body.cubicTo(4, 10, 16, 9, 26, 10);
    body.lineTo(86, 13);
    body.lineTo(92, 2);
    body.lineTo(98, 2);
    body.lineTo(96, 15);
    body.cubicTo(70, 17, 40, 19, 24, 20);
    body.cubicTo(12, 21, 3, 20, 2, 16);
    p.drawPath(body);
    // Canopy.
    QPainterPath canopy;
    canopy.moveTo(12, 11);
    canopy.cubicTo(15, 6, 24, 6, 28, 10);
    p.setBrush(QColor(120, 170, 220));
    p.drawPath(canopy);
    // Wing seen end on and tailplane.
    p.setBrush(p.pen().color());
    p.drawPolygon(Section(22, 0.12, 0.04).translated(30, 10));
    p.drawRect(QRectF(86, 12.5, 12, 1.5));
}

}  // namespace

QPixmap SailplaneTop(QSize size)
{
    QPixmap pixmap = Blank(size, Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size.width() / 130.0, size.height() / 66.0);
    p.setPen(QPen(QColor(20, 40, 110), 0.8));
    p.setBrush(QColor(60, 110, 200));
    // Wing, tapered, nose up.
    QPolygonF wing;
    wing << QPointF(2, 24) << QPointF(50, 18) << QPointF(80, 18) << QPointF(128, 24) << QPointF(128, 28)
         << QPointF(80, 30) << QPointF(50, 30) << QPointF(2, 28);
    p.drawPolygon(wing);
    // Fuselage.
    p.setBrush(QColor(230, 230, 240));
    p.drawEllipse(QRectF(60, 4, 10, 26));
    p.drawRect(QRectF(63.5, 26, 3, 30));
    // Tailplane.
    p.setBrush(QColor(60, 110, 200));
    QPolygonF tail;
    tail << QPointF(46, 56) << QPointF(84, 56) << QPointF(82, 62) << QPointF(48, 62);
    p.drawPolygon(tail);
    return pixmap;
}

QPixmap SailplaneSide(QSize size)
{
    QPixmap pixmap = Blank(size, Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size.width() / 100.0, size.height() / 30.0);
    p.setPen(QPen(QColor(30, 30, 30), 0.6));
    p.setBrush(QColor(245, 245, 250));
    DrawSideView(p);
    return pixmap;
}

QPixmap AboutIcon(QSize size)
{
    QPixmap pixmap = Blank(size, Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor(40, 100, 200));
    sky.setColorAt(1, QColor(190, 225, 255));
    p.fillRect(QRect(QPoint(0, 0), size), sky);
    // A soaring slope.
    QPainterPath hill;
    hill.moveTo(0, size.height());
    hill.cubicTo(size.width() * 0.3, size.height() * 0.7, size.width() * 0.6, size.height() * 0.95, size.width(),
                 size.height() * 0.8);
    hill.lineTo(size.width(), size.height());
    hill.closeSubpath();
    p.fillPath(hill, QColor(70, 140, 60));
    p.translate(size.width() * 0.08, size.height() * 0.2);
    p.scale(size.width() * 0.84 / 100.0, size.height() * 0.45 / 30.0);
    p.setPen(QPen(QColor(20, 20, 20), 0.6));
    p.setBrush(Qt::white);
    DrawSideView(p);
    return pixmap;
}

QPixmap CgMeasureSketch(QSize size)
{
    QPixmap pixmap = Blank(size, QColor(255, 255, 204));
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = size.width();
    const double h = size.height();
    // Axis of the model (dotted) at the left; half wing seen from above.
    const double axisX = 14;
    p.setPen(QPen(Qt::blue, 1, Qt::DotLine));
    p.drawLine(QPointF(axisX, 4), QPointF(axisX, h - 4));
    p.setPen(QPen(Qt::black, 1.5));
    QPolygonF wing;
    wing << QPointF(axisX, 22) << QPointF(w - 6, 34) << QPointF(w - 6, 62) << QPointF(axisX, 82);
    p.drawPolyline(wing);
    // Measuring station parallel to the axis.
    const double stationX = axisX + 42;
    p.setPen(QPen(Qt::red, 1));
    p.drawLine(QPointF(stationX, 10), QPointF(stationX, 92));
    const double leY = 22 + (34 - 22) * (stationX - axisX) / (w - 6 - axisX);
    const double cgY = leY + 24;
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::red, 2));
    p.drawEllipse(QPointF(stationX, cgY), 3.5, 3.5);
    // Dimension Ycdg from the axis to the station, Xcdg from the leading edge to the CG.
    p.setPen(QPen(Qt::black, 1));
    Arrow(p, QPointF(stationX, h - 22), QPointF(axisX, h - 22));
    Arrow(p, QPointF(axisX, h - 22), QPointF(stationX, h - 22));
    Arrow(p, QPointF(stationX + 10, cgY), QPointF(stationX + 10, leY));
    Arrow(p, QPointF(stationX + 10, leY), QPointF(stationX + 10, cgY));
    QFont font = p.font();
    font.setPixelSize(11);
    p.setFont(font);
    p.drawText(QPointF(axisX + 6, h - 8), QStringLiteral("Ycdg"));
    p.drawText(QPointF(stationX + 14, (leY + cgY) / 2 + 4), QStringLiteral("Xcdg"));
    return pixmap;
}

QPixmap ReMinChordSketch(QSize size)
{
    QPixmap pixmap = Blank(size, QColor(255, 255, 204));
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = size.width();
    // The two outer panels of a half wing, root side at the left.
    const double x0 = 6, x1 = w * 0.5, x2 = w - 14;
    const QPointF a0(x0, 24), a1(x1, 28), a2(x2, 38);
    const QPointF b0(x0, 84), b1(x1, 80), b2(x2, 66);
    p.setPen(QPen(Qt::black, 1.5));
    p.drawLine(a0, a1);
    p.drawLine(a1, a2);
    p.drawLine(b0, b1);
    p.drawLine(b1, b2);
    p.drawLine(a2, b2);
    p.setPen(QPen(Qt::black, 1, Qt::DashLine));
    p.drawLine(a1, b1);
    p.setPen(QPen(Qt::red, 2));
    p.drawLine(a2 + QPointF(0, 2), b2 - QPointF(0, 2));
    p.setPen(QPen(Qt::darkGreen, 2));
    p.drawLine(a1 + QPointF(0, 2), b1 - QPointF(0, 2));
    QFont font = p.font();
    font.setPixelSize(13);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::red);
    p.drawText(QPointF(x2 + 3, 58), QStringLiteral("A"));
    p.setPen(Qt::darkGreen);
    p.drawText(QPointF(x1 + 4, 58), QStringLiteral("B"));
    return pixmap;
}

QPixmap FlapEquivalenceSketch(QSize size)
{
    QPixmap pixmap = Blank(size, Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const double h = size.height();
    const double chord = size.width() * 0.36;
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(200, 200, 200));
    // Section with its flap deflected.
    p.drawPolygon(Section(chord, 0.12, 0.03, 0.75, 14).translated(8, h * 0.45));
    // Equals sign and the section without flap turned by alpha.
    QFont font = p.font();
    font.setPixelSize(18);
    p.setFont(font);
    p.drawText(QPointF(chord + 22, h * 0.55), QStringLiteral("="));
    const double x0 = chord + 50;
    p.save();
    p.translate(x0, h * 0.35);
    p.rotate(7);
    p.drawPolygon(Section(chord, 0.12, 0.03));
    p.restore();
    p.setPen(QPen(Qt::black, 1, Qt::DashLine));
    p.drawLine(QPointF(x0, h * 0.35), QPointF(x0 + chord * 1.05, h * 0.35));
    p.setPen(Qt::black);
    font.setPixelSize(15);
    p.setFont(font);
    p.drawText(QPointF(x0 + chord * 1.08, h * 0.45), QStringLiteral("α"));
    return pixmap;
}

QPixmap FlapGeometrySketch(QSize size)
{
    QPixmap pixmap = Blank(size, Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = size.width();
    const double chord = w * 0.78;
    const double x0 = 10, y0 = size.height() * 0.35;
    const double hinge = 0.75;
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(200, 200, 200));
    p.drawPolygon(Section(chord, 0.10, 0.0, hinge, 16).translated(x0, y0));
    // Chord line and its flap part.
    p.setPen(QPen(Qt::black, 1, Qt::DashLine));
    p.drawLine(QPointF(x0, y0), QPointF(x0 + chord, y0));
    p.setPen(QPen(Qt::black, 1));
    const double hingeX = x0 + hinge * chord;
    const double flap = chord * (1 - hinge);
    const QPointF trailing(hingeX + flap * std::cos(qDegreesToRadians(16.0)),
                           y0 + flap * std::sin(qDegreesToRadians(16.0)));
    const double dimY = size.height() - 12;
    Arrow(p, QPointF(x0 + chord / 2, dimY), QPointF(x0, dimY));
    Arrow(p, QPointF(x0 + chord / 2, dimY), QPointF(x0 + chord, dimY));
    Arrow(p, QPointF(hingeX, y0 - 22), QPointF(x0 + chord, y0 - 22));
    Arrow(p, QPointF(x0 + chord, y0 - 22), QPointF(hingeX, y0 - 22));
    Arrow(p, QPointF(x0 + chord + 8, y0), QPointF(x0 + chord + 8, trailing.y()));
    QFont font = p.font();
    font.setPixelSize(12);
    p.setFont(font);
    p.drawText(QPointF(x0 + chord / 2 - 16, dimY - 4), QStringLiteral("Corde"));
    p.drawText(QPointF(hingeX + 4, y0 - 26), QStringLiteral("v %"));
    p.drawText(QPointF(x0 + chord + 12, (y0 + trailing.y()) / 2 + 4), QStringLiteral("s"));
    p.drawText(QPointF(hingeX + flap * 0.35, y0 + 14), QStringLiteral("β"));
    return pixmap;
}

namespace {

// Draws the label's picture when the label is first shown, and again at its new size when
// it is shown larger or smaller than when it was drawn. The picture is as much larger as
// the label is.
class PictureAtSize : public QObject {
public:
    PictureAtSize(QLabel* label, QPixmap (*draw)(QSize), QSize size, bool drawn)
        : QObject(label), label_(label), draw_(draw), margin_(label->size() - size), drawn_(drawn ? size : QSize())
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != label_) return false;
        if (event->type() == QEvent::Show || (event->type() == QEvent::Resize && label_->isVisible())) {
            const QSize size = (label_->size() - margin_).expandedTo(QSize(1, 1));
            if (size != drawn_) {
                label_->setPixmap(draw_(size));
                drawn_ = size;
            }
        }
        return false;
    }

private:
    QLabel* label_;
    QPixmap (*draw_)(QSize);
    QSize margin_;  // between the label and its picture
    QSize drawn_;   // the picture's size now, none before it is drawn
};

}  // namespace

void SetPictureWhenShown(QLabel* label, QPixmap (*draw)(QSize), QSize size)
{
    // Until then the label is empty: its place is fixed, and nothing paints a hidden label.
    const bool visible = label->isVisible();
    if (visible) label->setPixmap(draw(size));
    label->installEventFilter(new PictureAtSize(label, draw, size, visible));
}

void FollowLabelSize(QLabel* label, QPixmap (*draw)(QSize), QSize size)
{
    label->installEventFilter(new PictureAtSize(label, draw, size, true));
}

}  // namespace volmaro::pictures
