#pragma once
// The two charts of the calculation group, drawn on their images: the pitching moments
// against the angle of attack and the speed polar.
#include "aero/ModelCalculation.h"

namespace volmaro::ui {

class Canvas;

void DrawMomentChart(Canvas& canvas, const MomentChart& chart);
// The fixed grid, then what the calculation reached of the curve, the current speed and
// the best glide line.
void DrawSpeedPolar(Canvas& canvas, const PolarChart& chart);

}  // namespace volmaro::ui
