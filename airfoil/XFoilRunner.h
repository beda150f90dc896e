#pragma once
// The maximum lift of a section computed by XFoil, run as a separate program: the section's
// coordinates are written in a temporary folder, XFoil's commands sent on its input through
// a pipe, and the polar file it writes there read back as it grows. XFoil needs an X
// display even when it draws nothing: it uses the DISPLAY of this program.
// Core code: standard library and the system's process calls. Failures throw VolmaroError
// with a French message.
#include <functional>
#include <string>

#include "airfoil/Airfoil.h"
#include "common/Errors.h"

namespace volmaro::airfoil {

// Whether the program "xfoil" is found on the PATH (always false on Windows).
bool XFoilAvailable();

// The full name of the program "xfoil" on the PATH, or an empty text.
std::string XFoilProgram();

struct XFoilRequest {
    double reynolds = 100000;
    double ncrit = 9;
    double firstAlpha = 0;   // degrees
    double lastAlpha = 20;   // degrees
    double alphaStep = 0.5;  // degrees
    double timeLimit = 120;  // seconds
    int iterations = 100;    // XFoil's iterations at each angle
};

struct XFoilResult {
    double clMax = 0;
    double alphaAtClMax = 0;  // degrees
    double lastAlpha = 0;     // the last converged angle, degrees
    int points = 0;           // converged angles read
};

// Called with the last converged angle (degrees) each time the polar grows.
using XFoilProgress = std::function<void(double alpha)>;
// Polled several times a second; true stops XFoil at once.
using XFoilCancelled = std::function<bool()>;

// Thrown when the caller cancels the run.
class XFoilCancelledError : public VolmaroError {
public:
    using VolmaroError::VolmaroError;
};

// The angle sweep from request.firstAlpha by request.alphaStep until the lift has fallen
// past its maximum (two converged angles in a row below it) or request.lastAlpha, the
// largest converged lift kept. Throws VolmaroError when XFoil is missing, has no display,
// crashes, runs past request.timeLimit or converges at no angle; XFoilCancelledError when
// cancelled.
XFoilResult XFoilMaxLift(const Section& section, const XFoilRequest& request, const XFoilProgress& progress = {},
                         const XFoilCancelled& cancelled = {});

// The maximum lift found in the text of an XFoil polar file, with the converged angles
// read; whether the lift has fallen past its maximum (two angles in a row below it).
struct PolarReading {
    XFoilResult result;
    bool pastMaximum = false;
};
PolarReading ReadPolar(const std::string& text);

}  // namespace volmaro::airfoil
