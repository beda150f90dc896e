#pragma once
// The pictures of the windows, drawn by the program itself at the size asked for.
#include <QPixmap>
#include <QSize>

class QLabel;

namespace volmaro::pictures {

QPixmap SailplaneTop(QSize size);           // a sailplane seen from above (page "Principale")
QPixmap SailplaneSide(QSize size);          // a sailplane seen from the side (scale-model tool)
QPixmap AboutIcon(QSize size);              // the about box's picture
QPixmap CgMeasureSketch(QSize size);        // station "Ycdg" from the axis, "Xcdg" to the CG
QPixmap ReMinChordSketch(QSize size);       // outer wing with the chords "A" and "B"
QPixmap FlapEquivalenceSketch(QSize size);  // flapped section = section turned by alpha
QPixmap FlapGeometrySketch(QSize size);     // chord, flap chord v, travel s, deflection beta

// Puts on the label the picture draw(size), drawn only when the label is first shown, so that
// the pictures of the pages and windows not shown at start cost nothing to the start. Until
// then the label, placed at its fixed place, holds no picture. A label made larger (a window
// enlarged) gets the picture drawn again at the size it gained, never a stretched bitmap.
void SetPictureWhenShown(QLabel* label, QPixmap (*draw)(QSize), QSize size);
// The same for a label that already holds its picture draw(size).
void FollowLabelSize(QLabel* label, QPixmap (*draw)(QSize), QSize size);

}  // namespace volmaro::pictures
