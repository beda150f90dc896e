#pragma once
// The sketch of the page "Pesée": the model seen from the side, laid on two supports each
// standing on a scale, with the axis of the positions from the wing's leading edge.
#include <QPixmap>
#include <QSize>

namespace volmaro::pictures {

QPixmap WeighingSketch(QSize size);

}  // namespace volmaro::pictures
