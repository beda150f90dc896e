#pragma once
// The two charts of the calculation group, drawn on their images: the pitching moments
// against the angle of attack and the speed polar.
#include "aero/ModelCalculation.h"

#include <QFont>

namespace volmaro::ui {

class Canvas;

// The charts' font: the largest size up to the window's own at which the axis texts fit the
// places the charts give them (the sink-rate unit left of its labels, the moment legend
// left of the moment labels).
QFont ChartFont();

void DrawMomentChart(Canvas& canvas, const MomentChart& chart);
// The fixed grid, then what the calculation reached of the curve, the current speed and
// the best glide line.
void DrawSpeedPolar(Canvas& canvas, const PolarChart& chart);

}  // namespace volmaro::ui
