#include "controls/Layout.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPaintEvent>
#include <QPalette>
#include <QScreen>
#include <QStyleOptionGroupBox>
#include <QStylePainter>
#include <algorithm>

#include "controls/StringGrid.h"

namespace volmaro::layout {

namespace {

// A group box that draws its caption only when the region to paint reaches the caption's
// line. The box is the background of the controls inside it: each repaint of one of them
// (a moved track bar, a new text) repaints the box under it, and laying out the caption
// text again there, where it is clipped away, is most of the cost of that repaint.
class GroupBox : public QGroupBox {
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        // As QGroupBox paints itself, the caption left out below its line.
        QStylePainter painter(this);
        QStyleOptionGroupBox option;
        initStyleOption(&option);
        const QRect captionLine(0, 0, width(), 2 * fontMetrics().height() + 4);
        if (!event->region().intersects(captionLine)) option.subControls &= ~QStyle::SC_GroupBoxLabel;
        painter.drawComplexControl(QStyle::CC_GroupBox, option);
    }
};

}  // namespace

QFont MainFont()
{
    return SizedFont(11);
}

QFont SizedFont(int pixelSize, bool bold)
{
    // A narrow sans-serif where there is one, so that the captions fit their places.
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("Nimbus Sans"),
                      QStringLiteral("Helvetica"), QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

QColor TooltipColour()
{
    return QApplication::palette().color(QPalette::ToolTipBase);
}

QColor LightGrey()
{
    return QColor(0xD4, 0xD0, 0xC8);
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, int x, int y, int w, int h)
{
    return Place(new QLabel(text, parent), name, x, y, w, h);
}

QGroupBox* MakeGroup(QWidget* parent, const char* name, const QString& title, int x, int y, int w, int h)
{
    return Place(new GroupBox(title, parent), name, x, y, w, h);
}

void SetChildrenFont(QWidget* parent, const QFont& font)
{
    for (QObject* child : parent->children())
        if (auto* widget = qobject_cast<QWidget*>(child)) widget->setFont(font);
}

void MakeWhite(QWidget* widget)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, Qt::white);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

QRect FitInside(const QRect& frame, const QRect& area)
{
    QRect fitted = frame;
    fitted.setWidth(std::min(frame.width(), area.width()));
    fitted.setHeight(std::min(frame.height(), area.height()));
    if (fitted.right() > area.right()) fitted.moveRight(area.right());
    if (fitted.bottom() > area.bottom()) fitted.moveBottom(area.bottom());
    if (fitted.left() < area.left()) fitted.moveLeft(area.left());
    if (fitted.top() < area.top()) fitted.moveTop(area.top());
    return fitted;
}

void KeepOnScreen(QWidget* window)
{
    QScreen* screen = window->screen();
    if (!screen) return;
    // The frame may not be known yet (before the window is shown, or before the window
    // manager has framed it): the title bar is reckoned at 30 pixels at least.
    QSize frameExtra = window->frameGeometry().size() - window->size();
    frameExtra.setHeight(std::max(frameExtra.height(), 30));
    const QRect frame(window->pos(), window->size() + frameExtra);
    const QRect fitted = FitInside(frame, screen->availableGeometry());
    if (fitted == frame) return;
    window->move(fitted.topLeft());
    window->resize(fitted.size() - frameExtra);
}

void SetRowTexts(volmaro::ui::StringGrid* grid, int row, std::initializer_list<const char*> texts)
{
    int col = 0;
    for (const char* text : texts) grid->SetCellText(col++, row, QString::fromUtf8(text));
}

}  // namespace volmaro::layout
