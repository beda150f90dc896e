#include "app/ui/ProgramIcon.h"

#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <map>
#include <memory>

static void InitIconResource()
{
    Q_INIT_RESOURCE(icons);
}

namespace volmaro::ui {

namespace {

// The sizes the icon offers; a window system that takes the icon at every size it is
// offered (the X window manager's icon property) gets these.
const QList<QSize>& IconSizes()
{
    static const QList<QSize> sizes = [] {
        QList<QSize> list;
        for (const int size : {16, 24, 32, 48, 64, 128, 256}) list << QSize(size, size);
        return list;
    }();
    return sizes;
}

// The SVG drawn at a size only when that size is first asked for, then kept: the program
// starts without drawing its icon at sizes that nothing shows.
class SvgIconEngine : public QIconEngine {
public:
    SvgIconEngine() : cache_(std::make_shared<Cache>()) {}

    QIconEngine* clone() const override { return new SvgIconEngine(*this); }
    QString key() const override { return QStringLiteral("volmaro-svg"); }
    bool isNull() override { return !Renderer().isValid(); }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        return Renderer().isValid() ? IconSizes() : QList<QSize>();
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        // Square, within the size asked for.
        const int side = std::min(size.width(), size.height());
        return QSize(side, side);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        const int side = std::min(size.width(), size.height());
        if (side <= 0 || !Renderer().isValid()) return QPixmap();
        QPixmap& kept = cache_->pixmaps[side];
        if (kept.isNull()) {
            QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            Renderer().render(&painter);
            painter.end();
            kept = QPixmap::fromImage(image);
        }
        return kept;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap picture = pixmap(rect.size() * ratio, mode, state);
        picture.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect, picture);
    }

private:
    struct Cache {
        std::unique_ptr<QSvgRenderer> renderer;
        std::map<int, QPixmap> pixmaps;
    };

    QSvgRenderer& Renderer() const
    {
        if (!cache_->renderer) {
            InitIconResource();
            cache_->renderer = std::make_unique<QSvgRenderer>(QStringLiteral(":/icons/volmaro.svg"));
        }
        return *cache_->renderer;
    }

    std::shared_ptr<Cache> cache_;  // shared by the engine's copies
};

}  // namespace

QIcon ProgramIcon()
{
    static const QIcon icon(new SvgIconEngine);
    return icon;
}

}  // namespace volmaro::ui
