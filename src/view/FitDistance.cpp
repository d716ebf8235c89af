/*
 * Turns the ceiling's plan size and the window's proportions into a camera distance.
 */
#include "FitDistance.h"

#include <cmath>

double FitDistance(const RRect& ceilingBounds, int clientWidth, int clientHeight) {
    const double x = ceilingBounds.right - ceilingBounds.left;
    const double y = ceilingBounds.bottom - ceilingBounds.top;
    // A client side of zero or less counts as 1, which keeps the division by w defined.
    const double w = clientWidth > 0 ? clientWidth : 1;
    const double h = clientHeight > 0 ? clientHeight : 1;
    // For a 4000 by 3000 ceiling, an 800 by 600 window gives 3000, and a 300 by 600 window gives
    // 4000 * 600 / 300 = 8000.
    const double extent = w * y >= x * h ? y : x * h / w;
    return (extent + 600.0) * 0.5 * std::tan(0.9424777767948965);
}
