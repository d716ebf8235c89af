/*
 * Resolves a flat facility's size; at width 0 with a type set, the own height is ignored too.
 */
#include "CFlatFacility.h"

SSizeMM CFlatFacility::Size() const {
    if (width != 0 || !type) return {width, height};
    return type->RealSize();
}
