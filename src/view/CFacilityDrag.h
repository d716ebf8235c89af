#pragma once
// Drag kind 4: a 3D facility moved on a horizontal plane (or along its wall when it hangs on
// one), or a light without a ceiling host moved horizontally through its marker. The preview
// moves the nodes only; the release stores the offset.
#include "CDragPlane.h"
#include "CDragState.h"
#include "ObjectId.h"

class CSolidFacility;
class CSolidLight;

class CFacilityDrag : public CDragState {
public:
    // grabWorld: the picked point (world coordinates); face: the cloak face picked (0..6).
    CFacilityDrag(const SDragContext& context, CSolidFacility& facility, int face, irr::scene::ISceneManager& scene,
                  const irr::core::vector3df& grabWorld);
    CFacilityDrag(const SDragContext& context, CSolidLight& light, irr::scene::ISceneManager& scene,
                  const irr::core::vector3df& grabWorld);

    int Kind() const override { return 4; }
    bool Valid() const override;
    bool Move(const irr::core::line3df& ray) override;
    void Release() override;
    void Cancel() override;
    SMeasurement Measure() const override;

    const irr::core::vector3df& Offset() const { return offset_; }

private:
    void Preview();
    // The plan position the facility or light would have now (room x, z).
    irr::core::vector3df RoomPoint() const;

    CSolidFacility* facility_ = nullptr;
    CSolidLight* light_ = nullptr;
    SKeptObject<CSolidFacility> keptFacility_;
    SKeptObject<CSolidLight> keptLight_;
    int face_ = -1;
    bool alongWall_ = false;
    irr::core::vector3df grab_;  // in the plane's node coordinates
    irr::core::vector3df offset_;
    CDragPlane plane_;
};
