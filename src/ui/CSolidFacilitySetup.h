#pragma once
// The rules of the object properties dialog without its window: working values taken from the
// facility, each accepted change previewed on the facility's node with one frame (none when
// nothing changed), OK storing them into the facility, Cancel putting the node back from it.
#include <string>
#include <vector3d.h>
#include "EditRewrites.h"
#include "ObjectId.h"

class CSolidDesign;
class CSolidFacility;
class ISetupView;

class CSolidFacilitySetup {
public:
    enum EEdit {
        EDIT_SCALE,          // "放大倍数"
        EDIT_LENGTH,         // size z, metres
        EDIT_WIDTH,          // size x
        EDIT_HEIGHT,         // size y
        EDIT_ROTATION,       // degrees, free-standing facilities
        EDIT_ABOVE_FLOOR,    // position y, metres
        EDIT_WALL_DISTANCE,  // position z, centimetres, facilities attached to a wall
        EDIT_COUNT
    };

    CSolidFacilitySetup(ISetupView& view, CSolidFacility& facility);

    // ---- What the controls show ----
    std::string InitialText(EEdit edit) const { return texts[edit]; }
    bool KeepProportion() const { return keepProportion; }
    bool FineSteps() const { return fineSteps; }
    bool AttachedToWall() const { return attached; }
    int RotationIndex() const;  // the wall list's selection
    bool Thick() const;         // doors and windows: "厚" instead of "长"
    int Brightness() const { return brightness; }

    // ---- Changes ----
    void EditChanged(EEdit edit, const std::string& text);
    // Leaving an edit: "输入错误！" (and the focus goes back) or "". Refused are texts that are no
    // number and numbers beyond the design's limits (sizes and magnification also at or below 0).
    // An empty magnification just becomes unknown, and so does a refused one.
    std::string EditLeft(EEdit edit, const std::string& text);
    void Spin(EEdit edit, int direction);
    void SetKeepProportion(bool on) { keepProportion = on; }
    void SetFineSteps(bool on) { fineSteps = on; }
    void SetRotationIndex(int index);
    void SetBrightness(int position);

    void Ok();
    void Cancel();

    const irr::core::vector3df& NaturalSize() const { return naturalSize; }
    const irr::core::vector3df& Size() const { return size; }
    const irr::core::vector3df& Position() const { return position; }
    float Rotation() const { return rotation; }
    double Scale() const { return scale; }
    bool ScaleUnknown() const { return scaleUnknown; }
    CEditRewrites& Rewrites() { return rewrites; }

private:
    // Edit value to the stored single-precision value (metres to millimetres and so on).
    double StoredFactor(EEdit edit) const;
    // The edit's value (edit units) lies within the design's limits.
    bool WithinLimits(EEdit edit, double v) const;
    // A valid number within the limits.
    bool ReadEdit(EEdit edit, const std::string& text, double& v) const;
    void Show(EEdit edit, std::string text);
    void ShowSizes(bool z, bool x, bool y);
    void ScaleFrom(int axis, double v);
    void Preview();
    // The facility is still one of its design's (its node may be missing: no mesh).
    bool FacilityInDesign() const;

    ISetupView& view;
    CSolidFacility& facility;
    SKeptObject<CSolidFacility> kept;  // the facility as it was at set-up
    CSolidDesign* design;  // the facility's, taken at set-up (the facility may go meanwhile)
    irr::core::vector3df naturalSize;
    double scale = 0;
    bool scaleUnknown = true;
    irr::core::vector3df size;
    irr::core::vector3df position;
    float rotation = 0;
    int brightness = 0;
    bool keepProportion = false;
    bool fineSteps = true;
    bool attached = false;
    // What the node shows now.
    irr::core::vector3df shownSize, shownPosition;
    float shownRotation = 0;
    int shownBrightness = 0;
    bool previewed = false;
    std::string texts[EDIT_COUNT];
    CEditRewrites rewrites;
};
