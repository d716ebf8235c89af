/*
 * Passes on a parsed number unscaled; the factor serves only the range test, and value stays
 * untouched on failure.
 */
#include "StoredNumber.h"
#include <cmath>
#include "NumericText.h"

bool ReadStoredNumber(const std::string& text, double factor, double& value)
{
    double v = 0;
    if (!ReadNumericText(text, v) || !std::isfinite(static_cast<float>(v * factor)))
        return false;
    value = v;
    return true;
}
