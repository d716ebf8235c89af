#pragma once
// The rules of the light setup dialog without its window. The dialog edits a working copy of the
// light's data and shows every accepted change at once on the light's engine nodes (one frame
// per change that changes something); OK stores the working copy into the light, Cancel puts the
// nodes back from the stored data. A host without a light gets one when the switch is turned on.
#include <cstdint>
#include <string>
#include <vector3d.h>
#include <SLight.h>
#include "EditRewrites.h"
#include "ObjectId.h"

class CHost;
class CSolidDesign;
class CSolidLight;
class ISetupView;

class CLightSetup {
public:
    enum EEdit { EDIT_RANGE, EDIT_HEIGHT, EDIT_FACTOR, EDIT_INNER_CONE, EDIT_OUTER_CONE, EDIT_COUNT };
    enum EType { TYPE_POINT, TYPE_SPOT };
    enum ESpeed { SPEED_SLOW, SPEED_FAST };

    // light: the light to edit, or null for a host that has none yet (host then set).
    CLightSetup(ISetupView& view, CSolidDesign& design, CSolidLight* light, CHost* host);

    // ---- What the controls show ----
    bool SwitchedOn() const { return switchedOn; }
    bool EditingEnabled() const { return switchedOn; }  // type, the edits, the colour button
    bool ConesEnabled() const { return switchedOn && working.Type == irr::video::ELT_SPOT; }
    int TypeIndex() const { return working.Type == irr::video::ELT_SPOT ? TYPE_SPOT : TYPE_POINT; }
    int SpeedIndex() const { return speed; }
    bool CastShadowsAtOpen() const { return working.CastShadows; }
    std::string InitialText(EEdit edit) const { return texts[edit]; }
    uint32_t SwatchColour() const;  // 0x00BBGGRR, each component × 255 truncated

    // ---- Changes ----
    void Switch(bool on);
    void SetType(int typeIndex);  // the cone edits are filled or emptied
    void SetSpeed(int speedIndex);
    void EditChanged(EEdit edit, const std::string& text);
    // Leaving an edit: "输入错误！" (and the focus goes back) or "" when stored. Refused are texts
    // that are no number and negative values; the range and the height stay within 1 km, the
    // cones within 180 degrees.
    std::string EditLeft(EEdit edit, const std::string& text);
    void Spin(EEdit edit, int direction);
    void SetColour(uint32_t colour);  // 0x00BBGGRR from the colour dialog

    void Ok(bool castShadows);
    void Cancel();

    const irr::video::SLight& Working() const { return working; }
    double AttenuationFactor() const { return attenuationFactor; }
    CSolidLight* Light() const { return light; }
    CEditRewrites& Rewrites() { return rewrites; }

private:
    void ShowWorkingValues();
    void ShowConeTexts();  // filled for a spot, empty for a point light
    void ApplySpeed();
    void Preview();
    // The light is still one of the design's and its nodes are in the scene.
    bool LightUsable() const;
    void ShowNodes(bool enabled);

    ISetupView& view;
    CSolidDesign& design;
    CSolidLight* light;
    CHost* host;
    SKeptObject<CSolidLight> kept;  // the light as it was when taken
    irr::video::SLight working;
    irr::video::SLight shown;  // what the nodes got last
    bool switchedOn = false;
    bool enabledAtOpen = false;
    double attenuationFactor = 0;
    int speed = SPEED_SLOW;
    std::string texts[EDIT_COUNT];
    CEditRewrites rewrites;
};

bool SameLightData(const irr::video::SLight& a, const irr::video::SLight& b);
