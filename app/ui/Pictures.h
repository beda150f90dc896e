#pragma once
// The pictures of the windows, drawn by the program itself at the size asked for.
#include <QPixmap>
#include <QSize>

namespace volmaro::pictures {

QPixmap SailplaneTop(QSize size);        // a sailplane seen from above (page "Principale")
QPixmap SailplaneSide(QSize size);       // a sailplane seen from the side (scale-model tool)
QPixmap AboutIcon(QSize size);           // the about box's picture
QPixmap CgMeasureSketch(QSize size);     // station "Ycdg" from the axis, "Xcdg" to the CG
QPixmap ReMinChordSketch(QSize size);    // outer wing with the chords "A" and "B"
QPixmap FlapEquivalenceSketch(QSize size);  // flapped section = section turned by alpha
QPixmap FlapGeometrySketch(QSize size);  // chord, flap chord v, travel s, deflection beta

}  // namespace volmaro::pictures
