#pragma once
// The rules of the display settings dialog without its window: every accepted change goes
// straight into the current display record and is applied to the view with one frame (none when
// the record did not change); Cancel puts the whole backup back.
#include <cstdint>
#include <string>
#include "EditRewrites.h"
#include "SDisplayPrefs.h"

class ISetupView;

class CDisplaySetup {
public:
    enum EEdit { EDIT_FOV, EDIT_EYE_HEIGHT, EDIT_BACK_ALPHA, EDIT_COUNT };

    // backup: the record as it was before the dialog (the caller's copy).
    CDisplaySetup(SDisplayPrefs& current, const SDisplayPrefs& backup, ISetupView& view);

    // The edits' first texts (fov 1 decimal, eye height 2, alpha none).
    std::string InitialText(EEdit edit) const;

    // Typing: a valid number is stored clamped and applied; anything else waits for the focus.
    void EditChanged(EEdit edit, const std::string& text);
    // Leaving the edit: the message to show (UTF-8) and the focus goes back, or "" when the
    // value was stored.
    std::string EditLeft(EEdit edit, const std::string& text);
    // One spin step up (+1) or down (-1): the new text is written into the edit and stored as
    // if typed. The transparency is written only while it stays within 0 to 100.
    void Spin(EEdit edit, int direction);

    void SetRoofUseLighting(bool on);
    void SetRoofBackSemitransparent(bool on);  // the transparency edit follows
    void SetSimpleLighting(bool simple);
    void SetGammaCorrection(bool on);          // a frame only
    void SetAmbientColour(uint32_t colour);    // 0x00BBGGRR
    // Moving around the room: upright globe drags, zoom by a tenth of the distance, walking
    // through walls.
    void SetKeepRoomUpright(bool on);
    void SetProportionalZoom(bool on);
    void SetWalkThroughWalls(bool on);

    void Cancel();

    const SDisplayPrefs& Prefs() const { return current; }
    bool BackAlphaEditEnabled() const { return current.roofBackSemitransparent; }
    CEditRewrites& Rewrites() { return rewrites; }

private:
    void Store(EEdit edit, double value);
    void SetFlag(bool SDisplayPrefs::*flag, bool on);
    void Apply(const SDisplayPrefs& before);  // applies the record when it differs from before

    SDisplayPrefs& current;
    const SDisplayPrefs backup;
    ISetupView& view;
    CEditRewrites rewrites;
};

bool SameDisplayPrefs(const SDisplayPrefs& a, const SDisplayPrefs& b);
