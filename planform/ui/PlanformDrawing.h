#pragma once
// The planform's drawing primitives painted on an image.
#include <vector>

#include "planform/Planform.h"

namespace volmaro::ui {

class Canvas;

// Adds the primitives to what the image shows, in order; a fill covers the whole image.
void PaintPrimitives(Canvas& canvas, const std::vector<volmaro::planform::Primitive>& primitives);

}  // namespace volmaro::ui
