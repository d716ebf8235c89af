/*
 * Keeps working copies of a facility's size, position, rotation, magnification and brightness
 * while they are being edited. A text passes through ReadEdit into these copies, ScaleFrom adjusts
 * the dependent sizes, and Preview moves the node if something differs from what it shows. Texts
 * that change as a consequence are queued in rewrites for the window to fetch after the call. Ok
 * stores the copies into the facility, while Cancel places the node again from the facility's own
 * values.
 */
#include "CSolidFacilitySetup.h"
#include <algorithm>
#include <cmath>
#include "CSolidDesign.h"
#include "CSolidFacility.h"
#include "DesignLimits.h"
#include "FacilityMesh.h"
#include "FacilityNodes.h"
#include "NumericText.h"
#include "ISetupView.h"
#include "StoredNumber.h"

using irr::core::vector3df;

namespace {

float& Axis(vector3df& v, int axis)
{
    return axis == 0 ? v.X : axis == 1 ? v.Y : v.Z;
}

float AxisOf(const vector3df& v, int axis)
{
    return axis == 0 ? v.X : axis == 1 ? v.Y : v.Z;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool BlankText(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), IsBlank);
}

}  // namespace

// For the magnification the factor is the model's largest extent, but at least 1, so the product
// is the largest size it would produce. A model of 400 x 900 x 300 gives 900, and magnification 2
// is then judged as 1800 mm.
double CSolidFacilitySetup::StoredFactor(EEdit edit) const
{
    switch (edit) {
    case EDIT_SCALE:
        return std::max({1.0f, std::fabs(naturalSize.X), std::fabs(naturalSize.Y), std::fabs(naturalSize.Z)});
    case EDIT_LENGTH:
    case EDIT_WIDTH:
    case EDIT_HEIGHT:
    case EDIT_ABOVE_FLOOR:
        return 1000.0;
    case EDIT_WALL_DISTANCE:
        return 10.0;
    default:
        return 1.0;
    }
}

CSolidFacilitySetup::CSolidFacilitySetup(ISetupView& view, CSolidFacility& facility)
    : view(view), facility(facility), kept(&facility), design(facility.design)
{
    if (facility.model) {
        const SVec3f natural = ModelSize3D(*facility.model, view.SceneManager());
        naturalSize = vector3df(natural.x, natural.y, natural.z);
    }
    scale = facility.customZoom;
    // Ok stores -1 for an unknown magnification, and this test recognises it when the dialog is
    // opened again.
    scaleUnknown = scale <= 0;
    size = facility.size;
    position = facility.position;
    rotation = facility.angle;
    brightness = std::clamp(facility.emissive, 0, 100);
    attached = facility.wall != nullptr;
    shownSize = size;
    shownPosition = position;
    shownRotation = rotation;
    // This takes the stored value unclamped, unlike brightness above. With 130 stored, the slider
    // stands at 100 and choosing 100 still counts as a change to draw.
    shownBrightness = facility.emissive;

    if (!scaleUnknown) {
        texts[EDIT_SCALE] = FormatNumericText(scale, 2);
        keepProportion = true;
    }
    texts[EDIT_LENGTH] = FormatNumericText(size.Z / 1000.0, 3);
    texts[EDIT_WIDTH] = FormatNumericText(size.X / 1000.0, 3);
    texts[EDIT_HEIGHT] = FormatNumericText(size.Y / 1000.0, 3);
    texts[EDIT_ABOVE_FLOOR] = FormatNumericText(position.Y / 1000.0, 3);
    // Only one of these two edits gets a text. The other one stays empty, as does the
    // magnification when it is unknown.
    if (attached)
        texts[EDIT_WALL_DISTANCE] = FormatNumericText(position.Z / 10.0, 1);
    else
        texts[EDIT_ROTATION] = FormatNumericText(rotation, 1);
}

int CSolidFacilitySetup::RotationIndex() const
{
    // The cast cuts off the fraction, so 135 degrees gives entry 1 (90). Negative angles end at
    // entry 0 and 360 or more at entry 3.
    return std::clamp(static_cast<int>(rotation / 90), 0, 3);
}

bool CSolidFacilitySetup::Thick() const
{
    return facility.type && (facility.type->kindKey == 5 || facility.type->kindKey == 6);
}

bool CSolidFacilitySetup::FacilityInDesign() const
{
    return design && design->Holds(kept);
}

void CSolidFacilitySetup::Show(EEdit edit, std::string text)
{
    // The copy must be made before the move in the next line empties text.
    texts[edit] = text;
    rewrites.Write(edit, std::move(text));
}

void CSolidFacilitySetup::ShowSizes(bool z, bool x, bool y)
{
    if (z)
        Show(EDIT_LENGTH, FormatNumericText(size.Z / 1000.0, 3));
    if (x)
        Show(EDIT_WIDTH, FormatNumericText(size.X / 1000.0, 3));
    if (y)
        Show(EDIT_HEIGHT, FormatNumericText(size.Y / 1000.0, 3));
}

// A size typed into one axis (mm): with kept proportions the other two follow by the same factor
// of the model's own size, and that factor is the magnification. A model without an extent in
// that axis gives no factor; the size is then taken as typed, like without kept proportions.
void CSolidFacilitySetup::ScaleFrom(int axis, double v)
{
    // With a model of 400 x 900 x 300 mm and a typed height of 1.8 m, v is 1800 and f is 2, so X
    // becomes 800, Z becomes 600 and the magnification 2.
    Axis(size, axis) = static_cast<float>(v);
    const float natural = Axis(naturalSize, axis);
    if (keepProportion && natural > 0) {
        const double f = v / natural;
        for (int other = 0; other < 3; ++other)
            if (other != axis)
                Axis(size, other) = static_cast<float>(Axis(naturalSize, other) * f);
        scale = f;
        scaleUnknown = false;
        // The typed axis is left out, so that the text the user is still typing is not replaced.
        // The flags are in the order Z, X, Y.
        ShowSizes(axis != 2, axis != 0, axis != 1);
        Show(EDIT_SCALE, FormatNumericText(scale, 2));
    } else if (!scaleUnknown) {
        // A single size was changed by itself, so the old magnification no longer describes the
        // facility. The edit is emptied once, as later changes find it already unknown.
        scaleUnknown = true;
        Show(EDIT_SCALE, std::string());
    }
}

// Sizes must stay within what a design may hold (the reader refuses larger ones, and a facility
// kilometres long vanishes from the view yet stays pickable), heights and wall distances within
// its positions. With kept proportions a size or magnification also sets the other sizes, which
// must fit as well.
bool CSolidFacilitySetup::WithinLimits(EEdit edit, double v) const
{
    const auto sizeFits = [](double mm) { return mm > 0 && mm <= DesignLimits::kMaxExtent; };
    const auto scaledFits = [&](double factor) {
        for (int axis = 0; axis < 3; ++axis) {
            const double natural = std::fabs(AxisOf(naturalSize, axis));
            // An axis without extent stays 0 at any magnification and would fail the "above 0"
            // test, so it is skipped.
            if (natural > 0 && !sizeFits(natural * factor))
                return false;
        }
        return true;
    };
    const auto sizeEdit = [&](int axis) {
        const double mm = v * 1000;
        if (!sizeFits(mm))
            return false;
        const float natural = AxisOf(naturalSize, axis);
        // The other axes can be the ones that break the limit: 2 m typed for an axis of 100 mm
        // means factor 20, which turns an axis of 900 mm into 18000 mm.
        return !(keepProportion && natural > 0) || scaledFits(mm / natural);
    };
    switch (edit) {
    case EDIT_SCALE:
        // For a model without any extent scaledFits accepts everything, and only the first
        // product, with its factor of at least 1, bounds the magnification.
        return v > 0 && v * StoredFactor(edit) <= DesignLimits::kMaxExtent && scaledFits(v);
    case EDIT_LENGTH:
        return sizeEdit(2);
    case EDIT_WIDTH:
        return sizeEdit(0);
    case EDIT_HEIGHT:
        return sizeEdit(1);
    case EDIT_ABOVE_FLOOR:
        // Positions may be negative, so the limit applies in both directions.
        return std::fabs(v * 1000) <= DesignLimits::kMaxCoordinate;
    case EDIT_WALL_DISTANCE:
        return std::fabs(v * 10) <= DesignLimits::kMaxCoordinate;
    default:
        return true;
    }
}

bool CSolidFacilitySetup::ReadEdit(EEdit edit, const std::string& text, double& v) const
{
    // The limits are looked at only once the text has been read as a number. Callers must not use
    // v after a false result.
    return ReadStoredNumber(text, StoredFactor(edit), v) && WithinLimits(edit, v);
}

// A text that cannot be used yet, such as a half-typed number, is remembered, but the working
// values and the node stay at the last good ones.
void CSolidFacilitySetup::EditChanged(EEdit edit, const std::string& text)
{
    texts[edit] = text;
    double v = 0;
    if (!ReadEdit(edit, text, v))
        return;
    switch (edit) {
    case EDIT_WALL_DISTANCE:
        position.Z = static_cast<float>(v * 10);
        break;
    case EDIT_SCALE:
        scale = v;
        // Computed from the model's own size and not from the current one, so typing several
        // digits does not multiply the factors. This also restores the model's proportions, which
        // is why keepProportion goes on below.
        size = naturalSize * static_cast<float>(v);
        ShowSizes(true, true, true);
        keepProportion = true;
        scaleUnknown = false;
        break;
    case EDIT_LENGTH:
        ScaleFrom(2, v * 1000);
        break;
    case EDIT_WIDTH:
        ScaleFrom(0, v * 1000);
        break;
    case EDIT_HEIGHT:
        ScaleFrom(1, v * 1000);
        break;
    case EDIT_ROTATION:
        rotation = static_cast<float>(v);
        break;
    default:
        position.Y = static_cast<float>(v * 1000);
        break;
    }
    Preview();
}

std::string CSolidFacilitySetup::EditLeft(EEdit edit, const std::string& text)
{
    double v = 0;
    if (edit == EDIT_SCALE) {
        // Emptying the magnification is allowed: the sizes stay, and the empty result means no
        // message.
        if (BlankText(text)) {
            scaleUnknown = true;
            return std::string();
        }
        if (!ReadEdit(edit, text, v)) {
            // Whatever was stored before no longer matches the sizes: OK stores it as unknown.
            scaleUnknown = true;
            return kInvalidNumberMessage;
        }
        EditChanged(edit, text);
        return std::string();
    }
    if (!ReadEdit(edit, text, v))
        return kInvalidNumberMessage;
    EditChanged(edit, text);
    return std::string();
}

// Steps are taken from the working value, not from the edit's text. The result is formatted and
// read back like typed text, so the stored value matches the digits shown: 1234.4 mm plus one step
// gives 1.244 m and is stored as 1244 mm.
void CSolidFacilitySetup::Spin(EEdit edit, int direction)
{
    double v = 0;
    int decimals = 3;
    bool mustBePositive = true;
    switch (edit) {
    case EDIT_SCALE:
        v = scale + (fineSteps ? 0.01 : 0.1) * direction;
        decimals = 2;
        break;
    case EDIT_LENGTH:
        v = (size.Z + 10.0 * direction) / 1000.0;
        break;
    case EDIT_WIDTH:
        v = (size.X + 10.0 * direction) / 1000.0;
        break;
    case EDIT_HEIGHT:
        v = (size.Y + 10.0 * direction) / 1000.0;
        break;
    case EDIT_ABOVE_FLOOR:
        v = (position.Y + 10.0 * direction) / 1000.0;
        mustBePositive = false;
        break;
    case EDIT_ROTATION:
        v = rotation + direction;
        // Turning wraps around: 359.5 plus 1 becomes 0.5, and 0 minus 1 becomes 359.
        if (v >= 360)
            v -= 360;
        if (v < 0)
            v += 360;
        decimals = 1;
        mustBePositive = false;
        break;
    default:
        v = position.Z / 10.0 + direction;
        decimals = 1;
        mustBePositive = false;
        break;
    }
    // A step down from 10 mm would reach 0 and is ignored, leaving both value and text alone.
    if (mustBePositive && !(v > 0))
        return;
    const std::string text = FormatNumericText(v, decimals);
    double stored = 0;
    if (!ReadEdit(edit, text, stored))
        return;
    // EditChanged takes its text as already standing in the edit and rewrites only the others, so
    // this edit's new text is queued here.
    rewrites.Write(edit, text);
    EditChanged(edit, text);
}

void CSolidFacilitySetup::SetRotationIndex(int index)
{
    // An index of -1, a list's "nothing selected", becomes 0 degrees.
    rotation = static_cast<float>(std::clamp(index, 0, 3) * 90);
    Preview();
}

void CSolidFacilitySetup::SetBrightness(int value)
{
    // The value is kept even when there is no node to show it on, so Ok can still store it.
    brightness = std::clamp(value, 0, 100);
    if (brightness == shownBrightness || !FacilityInDesign() || !facility.node)
        return;
    ApplyFacilityEmissive(facility, brightness);
    shownBrightness = brightness;
    previewed = true;
    view.DrawFrame();
}

void CSolidFacilitySetup::Preview()
{
    if (size == shownSize && position == shownPosition && rotation == shownRotation)
        return;
    // The order matters: facility may be gone, so its node is read only after the design has
    // confirmed that it still holds it.
    if (!FacilityInDesign() || !facility.node)
        return;
    PlaceFacilityNodes(facility, size, position, rotation);
    shownSize = size;
    shownPosition = position;
    shownRotation = rotation;
    previewed = true;
    view.DrawFrame();
}

void CSolidFacilitySetup::Ok()
{
    if (!FacilityInDesign())
        return;
    // This comes before the wall hook below, so that the new size is already stored when the
    // wall's bands are rebuilt.
    design->SetFacilityProperties(facility, rotation, brightness, scaleUnknown ? -1.0 : scale, size, position);
    // A door or window that changed its size cuts a different hole into its wall's bands.
    if (facility.wall && facility.IsOpening() && design->sceneHooks)
        design->sceneHooks->WallBandsRebuilt(*facility.wall);
    view.DrawFrame();
}

void CSolidFacilitySetup::Cancel()
{
    // Without an earlier preview the node still shows the stored values, and no frame is drawn.
    if (!previewed || !FacilityInDesign() || !facility.node)
        return;
    ApplyFacilityEmissive(facility, facility.emissive);
    PlaceFacilityNodes(facility);
    view.DrawFrame();
}
