/*
 * Turns the raw input of a light dialog into changes of one light. Typed or spun numbers, type,
 * speed and colour go into a working copy, and Preview draws a frame only when that copy differs
 * from what the nodes got last. The light's data is stored in Ok, whereas its on/off state is
 * written at once by Switch and put back by Cancel. Preview, Switch, Ok and Cancel ask LightUsable
 * first, so a light that has left the design is not touched.
 */
#include "CLightSetup.h"
#include <algorithm>
#include "CSolidDesign.h"
#include "DesignLimits.h"
#include "CurrentDisplayPrefs.h"
#include "NumericText.h"
#include "ISetupView.h"
#include "LightNodes.h"
#include "StoredNumber.h"
#include "SDisplayPrefs.h"

using irr::video::SLight;

namespace {

// Edit value to stored value: metres to millimetres for range and height.
double StoredFactor(CLightSetup::EEdit edit)
{
    return edit == CLightSetup::EDIT_RANGE || edit == CLightSetup::EDIT_HEIGHT ? 1000.0 : 1.0;
}

bool SameColour(const irr::video::SColorf& a, const irr::video::SColorf& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// The list of the light in its design, or null when it is in neither.
const std::vector<std::unique_ptr<CSolidLight>>* ListOf(const CSolidDesign& design, const CSolidLight* light)
{
    // The search compares addresses only and never reads through the pointer it was given, so it
    // can be asked about a light that may no longer exist.
    for (const auto* list : {&design.lights, &design.defaultLights})
        for (const auto& l : *list)
            if (l.get() == light)
                return list;
    return nullptr;
}

uint32_t ColourByte(float component)
{
    // Clamping comes first because a component above 1 would spill into the neighbouring byte once
    // shifted. The product is cut, not rounded: 0.5 gives 127.
    return static_cast<uint32_t>(std::clamp(component, 0.0f, 1.0f) * 255);
}

// What a light may hold, in edit units: none of its quantities can be negative, its height
// above the floor and its range stay within the design's positions, and a cone is at most a
// half turn.
bool WithinLimits(CLightSetup::EEdit edit, double value)
{
    // Written as a negated comparison so that NaN, for which every comparison is false, is refused
    // together with the negative values.
    if (!(value >= 0))
        return false;
    switch (edit) {
    case CLightSetup::EDIT_RANGE:
    case CLightSetup::EDIT_HEIGHT:
        return value * 1000 <= DesignLimits::kMaxCoordinate;
    case CLightSetup::EDIT_INNER_CONE:
    case CLightSetup::EDIT_OUTER_CONE:
        return value <= 180;
    default:
        return true;
    }
}

bool ReadEdit(CLightSetup::EEdit edit, const std::string& text, double& value)
{
    // The value counts only when this returns true; callers must not use it after a refusal.
    return ReadStoredNumber(text, StoredFactor(edit), value) && WithinLimits(edit, value);
}

}  // namespace

// Decides whether a change is worth a frame. A field of the light that becomes editable must be
// compared here too, or Preview would take its change for no change.
bool SameLightData(const SLight& a, const SLight& b)
{
    return SameColour(a.AmbientColor, b.AmbientColor) && SameColour(a.DiffuseColor, b.DiffuseColor) &&
           SameColour(a.SpecularColor, b.SpecularColor) && a.Attenuation == b.Attenuation &&
           a.OuterCone == b.OuterCone && a.InnerCone == b.InnerCone && a.Falloff == b.Falloff &&
           a.Position == b.Position && a.Direction == b.Direction && a.Radius == b.Radius && a.Type == b.Type &&
           a.CastShadows == b.CastShadows;
}

CLightSetup::CLightSetup(ISetupView& view, CSolidDesign& design, CSolidLight* light, CHost* host)
    : view(view), design(design), light(light), host(host), kept(light)
{
    if (light) {
        working = light->light;
    } else {
        // Start values for a host without a light. They show as a range of 100 m, a height of 2.3
        // m and, from 0.002 in Y, a factor of 2 at slow speed.
        working.Radius = 100000;
        working.Attenuation = irr::core::vector3df(0, 0.002f, 0);
        working.Position = irr::core::vector3df(0, 2300, 0);
    }
    // Working and shown start equal, so nothing is drawn until the user really changes something.
    shown = working;
    // The switch shows whether the light shines when its lighting model is in use, not whether
    // its node happens to be visible now (simple lighting hides every user light).
    enabledAtOpen = light && light->enabled;
    switchedOn = enabledAtOpen;
    ShowWorkingValues();
}

void CLightSetup::ShowWorkingValues()
{
    texts[EDIT_RANGE] = FormatNumericText(working.Radius / 1000.0, 2);
    // The inverse of ApplySpeed. A linear part (Y) means slow, otherwise the quadratic part (Z) is
    // read as fast: Y = 0.002 and Z = 0.000002 both give a factor of 2. With both at zero the
    // speed reads as fast and the factor as 0.
    if (working.Attenuation.Y != 0) {
        attenuationFactor = working.Attenuation.Y * 1000.0;
        speed = SPEED_SLOW;
    } else {
        attenuationFactor = working.Attenuation.Z * 1000000.0;
        speed = SPEED_FAST;
    }
    texts[EDIT_FACTOR] = FormatNumericText(attenuationFactor, 1);
    texts[EDIT_HEIGHT] = FormatNumericText(working.Position.Y / 1000.0, 2);
    ShowConeTexts();
}

void CLightSetup::ShowConeTexts()
{
    // Only the texts are emptied for a point light. The angles stay in the working copy, so going
    // back to a spot shows them again.
    const bool spot = working.Type == irr::video::ELT_SPOT;
    texts[EDIT_INNER_CONE] = spot ? FormatNumericText(working.InnerCone, 1) : std::string();
    texts[EDIT_OUTER_CONE] = spot ? FormatNumericText(working.OuterCone, 1) : std::string();
}

uint32_t CLightSetup::SwatchColour() const
{
    const irr::video::SColorf& c = working.DiffuseColor;
    // Red goes into the lowest byte and alpha is dropped: components 1, 0.5 and 0 give 0x007FFF.
    return ColourByte(c.r) | ColourByte(c.g) << 8 | ColourByte(c.b) << 16;
}

bool CLightSetup::LightUsable() const
{
    return kept.Same(light && kept.object == light && ListOf(design, light));
}

// Reads through the light, so callers must have passed LightUsable. While simple lighting is on, a
// light from design.lights has both its shine and its marker hidden, even when enabled is true.
void CLightSetup::ShowNodes(bool enabled)
{
    // A light shines only while its set is the one of the lighting model in use.
    const auto* list = ListOf(design, light);
    const bool simple = CurrentDisplayPrefs().simpleLighting;
    const bool setInUse = list == &design.defaultLights ? simple : !simple;
    ShowLightNodes(*light, enabled && setInUse, light->markerVisible && setInUse);
}

// Without a usable light the change stays in the working copy alone and no frame is drawn.
void CLightSetup::Preview()
{
    if (!LightUsable() || SameLightData(working, shown))
        return;
    PreviewLightData(*light, working);
    shown = working;
    view.DrawFrame();
}

void CLightSetup::Switch(bool on)
{
    bool created = false;
    if (!light && host && on) {
        light = design.CreateHostLight(*host);
        // The record must be taken again for the new light, otherwise LightUsable would compare it
        // with the null taken at the start and fail.
        kept = SKeptObject<CSolidLight>(light);
        created = light != nullptr;
        if (created) {
            // The working copy becomes the new light's data; the attenuation the user chose
            // while there was no light stays chosen.
            working = light->light;
            ApplySpeed();
            // Takes the light's own data, not the working copy, so a differing attenuation is
            // noticed below and sent to the nodes.
            shown = light->light;
        }
    }
    switchedOn = on;
    if (!LightUsable())
        return;
    // Must be worked out before the next lines overwrite both the enabled state and the shown
    // data, as the difference would be gone afterwards.
    const bool changed = created || light->enabled != on || !SameLightData(working, shown);
    light->enabled = on;
    ShowNodes(on);
    if (!SameLightData(working, shown)) {
        PreviewLightData(*light, working);
        shown = working;
    }
    if (changed)
        view.DrawFrame();
}

void CLightSetup::SetType(int typeIndex)
{
    // An index other than TYPE_SPOT, such as the -1 of an empty selection, counts as a point
    // light.
    working.Type = typeIndex == TYPE_SPOT ? irr::video::ELT_SPOT : irr::video::ELT_POINT;
    ShowConeTexts();
    rewrites.Write(EDIT_INNER_CONE, texts[EDIT_INNER_CONE]);
    rewrites.Write(EDIT_OUTER_CONE, texts[EDIT_OUTER_CONE]);
    Preview();
}

void CLightSetup::ApplySpeed()
{
    // The part not in use is set to zero because ShowWorkingValues tells the speed by whether Y is
    // zero. A factor of 2 becomes 0.002 in Y or 0.000002 in Z.
    if (speed == SPEED_SLOW) {
        working.Attenuation.Y = static_cast<float>(attenuationFactor / 1000.0);
        working.Attenuation.Z = 0;
    } else {
        working.Attenuation.Y = 0;
        working.Attenuation.Z = static_cast<float>(attenuationFactor / 1000000.0);
    }
}

void CLightSetup::SetSpeed(int speedIndex)
{
    speed = speedIndex == SPEED_FAST ? SPEED_FAST : SPEED_SLOW;
    ApplySpeed();
    Preview();
}

void CLightSetup::EditChanged(EEdit edit, const std::string& text)
{
    texts[edit] = text;
    double value = 0;
    // A text that is refused, perhaps only half typed, is remembered but leaves the working copy
    // at the last accepted value.
    if (!ReadEdit(edit, text, value))
        return;
    switch (edit) {
    case EDIT_RANGE:
        working.Radius = static_cast<float>(value * 1000);
        break;
    case EDIT_HEIGHT:
        working.Position.Y = static_cast<float>(value * 1000);
        break;
    case EDIT_FACTOR:
        attenuationFactor = value;
        ApplySpeed();
        break;
    case EDIT_INNER_CONE:
        working.InnerCone = static_cast<float>(value);
        break;
    default:
        working.OuterCone = static_cast<float>(value);
        break;
    }
    Preview();
}

std::string CLightSetup::EditLeft(EEdit edit, const std::string& text)
{
    double value = 0;
    if (!ReadEdit(edit, text, value))
        return kInvalidNumberMessage;
    // The text was normally applied while it was typed, so this pass finds no difference and draws
    // nothing.
    EditChanged(edit, text);
    return std::string();
}

// Steps from the working value, not from the text in the edit, so an unreadable text is replaced
// by a good one. The new text is read back like typed input, which keeps text and value in
// agreement. A radius of 100000 goes up to 100.01 m and is stored as 100010; a range of 0 cannot
// go down, as -0.01 is refused.
void CLightSetup::Spin(EEdit edit, int direction)
{
    std::string text;
    switch (edit) {
    case EDIT_RANGE:
        text = FormatNumericText(working.Radius / 1000.0 + 0.01 * direction, 2);
        break;
    case EDIT_HEIGHT:
        text = FormatNumericText(working.Position.Y / 1000.0 + 0.01 * direction, 2);
        break;
    case EDIT_FACTOR:
        text = FormatNumericText(attenuationFactor + 0.1 * direction, 1);
        break;
    case EDIT_INNER_CONE:
        text = FormatNumericText(working.InnerCone + direction, 1);
        break;
    default:
        text = FormatNumericText(working.OuterCone + direction, 1);
        break;
    }
    // The arrows stop at the limits.
    double value = 0;
    if (!ReadEdit(edit, text, value))
        return;
    rewrites.Write(edit, text);
    EditChanged(edit, text);
}

void CLightSetup::SetColour(uint32_t colour)
{
    working.DiffuseColor = irr::video::SColorf((colour & 0xFF) / 255.0f, ((colour >> 8) & 0xFF) / 255.0f,
                                               ((colour >> 16) & 0xFF) / 255.0f, 1.0f);
    Preview();
}

void CLightSetup::Ok(bool castShadows)
{
    if (!LightUsable())
        return;
    working.CastShadows = castShadows;
    // The loop may clear the flag of the edited light as well, so the working copy has to be
    // stored after it. Lights in defaultLights keep their flags.
    if (castShadows) {
        // At most one user light casts shadows in the offline render.
        for (const auto& other : design.lights) {
            other->light.CastShadows = false;
            PlaceLightNodes(*other);
        }
    }
    light->light = working;
    PlaceLightNodes(*light);
}

void CLightSetup::Cancel()
{
    if (!LightUsable())
        return;
    // Previews never wrote to the stored data, so the nodes can be placed from it again. The
    // enabled state needs its own copy because Switch changes it directly; for a host that had no
    // light that copy is false, so a light made meanwhile ends switched off.
    PlaceLightNodes(*light);
    shown = light->light;
    light->enabled = enabledAtOpen;
    ShowNodes(enabledAtOpen);
    view.DrawFrame();
}
