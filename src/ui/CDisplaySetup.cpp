/*
 * Changes the display settings in place as the user types, spins or switches, so the view follows
 * at once instead of waiting for a confirmation. Setters copy the settings, change one field and
 * let the comparison decide whether the view is told; gamma correction alone takes a shorter way.
 * Numbers typed or spun both pass through the clamp in Store, and Cancel puts the backup back.
 */
#include "CDisplaySetup.h"
#include <algorithm>
#include <cmath>
#include "NumericText.h"
#include "ISetupView.h"

namespace {

struct SRange {
    double low, high;
    const char* message;
};

// Indexed by EEdit, so the rows must keep the enum's order. Both ends are accepted: a field of
// view of exactly 30 or 120 passes.
const SRange kRanges[CDisplaySetup::EDIT_COUNT] = {
    {30, 120, "\"视角\"必须大于30度和小于120度！"},
    {1, 2.6, "\"眼睛距地面高度\"必须大于1米和小于2.6米！"},
    {0, 100, "\"透明度\"必须在0和100之间！"},
};

}  // namespace

// A field missing from this comparison could change without Apply telling the view, so a new
// setting has to be added here too.
bool SameDisplayPrefs(const SDisplayPrefs& a, const SDisplayPrefs& b)
{
    return a.fov == b.fov && a.ambientColor == b.ambientColor && a.eyeAboveFloor == b.eyeAboveFloor &&
           a.roofUseLighting == b.roofUseLighting && a.roofBackSemitransparent == b.roofBackSemitransparent &&
           a.roofBackAlphaPercent == b.roofBackAlphaPercent && a.simpleLighting == b.simpleLighting &&
           a.invertTop == b.invertTop && a.gammaCorrection == b.gammaCorrection &&
           a.keepRoomUpright == b.keepRoomUpright && a.proportionalZoom == b.proportionalZoom &&
           a.walkThroughWalls == b.walkThroughWalls;
}

CDisplaySetup::CDisplaySetup(SDisplayPrefs& current, const SDisplayPrefs& backup, ISetupView& view)
    : current(current), backup(backup), view(view)
{
}

std::string CDisplaySetup::InitialText(EEdit edit) const
{
    switch (edit) {
    case EDIT_FOV:
        return FormatNumericText(current.fov, 1);
    case EDIT_EYE_HEIGHT:
        return FormatNumericText(current.eyeAboveFloor, 2);
    default:
        // As the view uses it: a saved value outside 0..100 shows as its nearest end.
        return FormatNumericText(std::clamp(current.roofBackAlphaPercent, 0, 100), 0);
    }
}

// Clamps because half-typed numbers arrive here: typing 150 as the field of view stores 30 for
// "1", 30 for "15" and 120 for "150".
void CDisplaySetup::Store(EEdit edit, double value)
{
    const SRange& range = kRanges[edit];
    value = std::clamp(value, range.low, range.high);
    const SDisplayPrefs before = current;
    switch (edit) {
    case EDIT_FOV:
        current.fov = value;
        break;
    case EDIT_EYE_HEIGHT:
        current.eyeAboveFloor = value;
        break;
    default:
        // Drops the fraction, so 45.9 is stored as 45.
        current.roofBackAlphaPercent = static_cast<int>(value);
        break;
    }
    Apply(before);
}

void CDisplaySetup::EditChanged(EEdit edit, const std::string& text)
{
    double value = 0;
    if (ReadNumericText(text, value))
        Store(edit, value);
}

// Stricter than EditChanged: a value out of range is refused with the message, not clamped, and
// the settings stay as they were. An empty result means the value was stored.
std::string CDisplaySetup::EditLeft(EEdit edit, const std::string& text)
{
    double value = 0;
    if (!ReadNumericText(text, value))
        return kInvalidNumberMessage;
    const SRange& range = kRanges[edit];
    if (value < range.low || value > range.high)
        return range.message;
    Store(edit, value);
    return std::string();
}

// Steps from the stored value, not from the text in the box, so unreadable text does not block it.
void CDisplaySetup::Spin(EEdit edit, int direction)
{
    std::string text;
    switch (edit) {
    case EDIT_FOV:
        text = FormatNumericText(current.fov + direction, 1);
        break;
    case EDIT_EYE_HEIGHT:
        text = FormatNumericText(current.eyeAboveFloor + 0.01 * direction, 2);
        break;
    default: {
        // A saved percentage outside 0 to 100 steps from the nearest end (and cannot overflow).
        const int alpha = RoofBackAlphaPercent(current) + direction;
        // At 100 a step up ends here, before the text is rewritten.
        if (alpha < 0 || alpha > 100)
            return;
        text = FormatNumericText(alpha, 0);
        break;
    }
    }
    rewrites.Write(edit, text);
    EditChanged(edit, text);
}

// The caller must copy the settings before changing them, or the two sides are always equal.
void CDisplaySetup::Apply(const SDisplayPrefs& before)
{
    if (!SameDisplayPrefs(before, current))
        view.ApplyDisplayPrefs();
}

void CDisplaySetup::SetRoofUseLighting(bool on)
{
    const SDisplayPrefs before = current;
    current.roofUseLighting = on;
    Apply(before);
}

void CDisplaySetup::SetRoofBackSemitransparent(bool on)
{
    const SDisplayPrefs before = current;
    current.roofBackSemitransparent = on;
    Apply(before);
}

void CDisplaySetup::SetSimpleLighting(bool simple)
{
    const SDisplayPrefs before = current;
    current.simpleLighting = simple;
    Apply(before);
}

// Needs only a new frame, hence its own equality test in place of Apply.
void CDisplaySetup::SetGammaCorrection(bool on)
{
    if (current.gammaCorrection == on)
        return;
    current.gammaCorrection = on;
    view.DrawFrame();
}

void CDisplaySetup::SetAmbientColour(uint32_t colour)
{
    const SDisplayPrefs before = current;
    // Keeps the low 24 bits: 0xFF336699 becomes 0x336699, so a differing top byte does not count
    // as a change.
    current.ambientColor = colour & 0xFFFFFF;
    Apply(before);
}

void CDisplaySetup::SetFlag(bool SDisplayPrefs::*flag, bool on)
{
    const SDisplayPrefs before = current;
    current.*flag = on;
    Apply(before);
}

void CDisplaySetup::SetKeepRoomUpright(bool on)
{
    SetFlag(&SDisplayPrefs::keepRoomUpright, on);
}

void CDisplaySetup::SetProportionalZoom(bool on)
{
    SetFlag(&SDisplayPrefs::proportionalZoom, on);
}

void CDisplaySetup::SetWalkThroughWalls(bool on)
{
    SetFlag(&SDisplayPrefs::walkThroughWalls, on);
}

void CDisplaySetup::Cancel()
{
    const SDisplayPrefs before = current;
    // Restores all fields together, so the view is told at most once.
    current = backup;
    Apply(before);
}
