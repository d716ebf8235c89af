/*
 * Fills the shared catalog with a few rows, opens an engine device and turns design XML into scene
 * nodes whose absolute positions are current when the call returns. Build has to run before
 * AddBox, because the box is created for the current design and added to it. The catalog outlives
 * the fixture object, so the destructor empties it again.
 */
#include "GestureFixture.h"

#include "DesignReader.h"
#include "DesignScene.h"

using namespace irr;

namespace {

// Goes parent first: a node's absolute transformation is computed from its parent's, so the
// reverse order would leave children one update behind.
void UpdateTree(scene::ISceneNode* node) {
    node->updateAbsolutePosition();
    for (scene::ISceneNode* child : node->getChildren()) UpdateTree(child);
}

void AddCandy(int key, int kind, int width, int height, bool freePlacement) {
    TheCatalog().candyTypes.push_back(std::make_unique<CCandyType>(key, "candy", kind, 0, width, height, 0, true,
                                                                   false, nullptr, 0, freePlacement));
}

}  // namespace

CGestureFixture::CGestureFixture(video::E_DRIVER_TYPE driverType, unsigned width, unsigned height) {
    CCatalog& catalog = TheCatalog();
    catalog.CandyBegin();
    catalog.FacilityBegin();
    AddCandy(kLamp, 3, 300, 300, false);
    AddCandy(kFreeLamp, 3, 300, 300, true);
    AddCandy(kPanel, 1, 600, 300, false);
    AddCandy(kSquarePanel, 1, 300, 300, false);
    catalog.CandyPost();
    catalog.FacilityPost();
    models.Set(1, 1, Make3dsBox(400, 800, 600, "M", ""));
    boxModel = MakeModel(1, "box.3ds");
    boxType = std::make_unique<CFacilityType>(kBox, "box", 3, 0, 1);
    boxType->model = boxModel.get();
    device = CreateQuietDevice(driverType, width, height);
    // Without a device both pointers stay null; Build and UpdatePositions need a real scene
    // manager.
    smgr = device ? device->getSceneManager() : nullptr;
    driver = device ? device->getVideoDriver() : nullptr;
}

CGestureFixture::~CGestureFixture() {
    // The design, the engine caches and the box model go while the device still exists, and the
    // catalog rows go last.
    design.reset();
    TheCatalog().ResetEngineCaches();
    boxModel.reset();
    if (device) device->drop();
    TheCatalog().CandyClear();
    TheCatalog().FacilityClear();
}

void CGestureFixture::Build(const std::string& xml) {
    design = ReadDesignUtf8(xml);
    BuildDesignScene(*design, smgr);
    UpdatePositions();
}

CSolidFacility* CGestureFixture::AddBox(const core::vector3df& position) {
    auto facility = std::make_unique<CSolidFacility>(design.get());
    // The facility only borrows the type, which the fixture owns.
    facility->type = boxType.get();
    facility->size = core::vector3df(400, 800, 600);
    facility->position = position;
    CSolidFacility* added = design->AddFacility(std::move(facility));
    UpdatePositions();
    return added;
}

void CGestureFixture::UpdatePositions() {
    UpdateTree(smgr->getRootSceneNode());
}

std::string RoomXml(const std::string& ceilingExtras, const std::string& rootAttributes) {
    return "<design _ag=\"300\" _af=\"300\" _am=\"0,0 4200,0 4200,-3000 0,-3000\" " + rootAttributes + ">" +
           ceilingExtras + "</design>";
}
