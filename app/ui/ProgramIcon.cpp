#include "app/ui/ProgramIcon.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

static void InitIconResource()
{
    Q_INIT_RESOURCE(icons);
}

namespace volmaro::ui {

QIcon ProgramIcon()
{
    static const QIcon icon = [] {
        InitIconResource();
        QIcon made;
        QSvgRenderer renderer(QStringLiteral(":/icons/volmaro.svg"));
        if (!renderer.isValid()) return made;
        for (const int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
            QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            renderer.render(&painter);
            painter.end();
            made.addPixmap(QPixmap::fromImage(image));
        }
        return made;
    }();
    return icon;
}

}  // namespace volmaro::ui
