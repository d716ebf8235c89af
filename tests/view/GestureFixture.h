#pragma once
// A room built into an engine scene without a window: the null driver (or a given one), the
// built-in catalog rows plus a lamp, a 600 x 300 panel and a box facility, and a design read from
// XML. Picking and gesture tests drive the plain view classes on it with rays and client points
// of their own, no wx events.
#include <memory>
#include <string>
#include <irrlicht.h>
#include "CCatalog.h"
#include "CSolidDesign.h"
#include "ModelTestSupport.h"

class CGestureFixture {
public:
    static constexpr int kLamp = 301;      // 300 x 300 appliance
    static constexpr int kFreeLamp = 302;  // 300 x 300 appliance placed freely
    static constexpr int kPanel = 401;     // 600 x 300 panel
    static constexpr int kSquarePanel = 402;  // 300 x 300 panel
    static constexpr int kBox = 2001;      // facility type with a 400 x 800 x 600 box model

    explicit CGestureFixture(irr::video::E_DRIVER_TYPE driver = irr::video::EDT_NULL, unsigned width = 640,
                             unsigned height = 480);
    ~CGestureFixture();
    CGestureFixture(const CGestureFixture&) = delete;
    CGestureFixture& operator=(const CGestureFixture&) = delete;

    // Reads the design and builds its scene (the view's build), with absolute positions current.
    void Build(const std::string& xml);
    // A free-standing box facility at a room position, with its nodes.
    CSolidFacility* AddBox(const irr::core::vector3df& position);
    // Brings every node's absolute position up to date, as a frame would.
    void UpdatePositions();
    CCandyType* Candy(int key) const { return TheCatalog().FindCandyType(key); }

    irr::IrrlichtDevice* device = nullptr;
    irr::scene::ISceneManager* smgr = nullptr;
    irr::video::IVideoDriver* driver = nullptr;
    CFakeModelHost models;
    std::unique_ptr<CFacilityModel> boxModel;
    std::unique_ptr<CFacilityType> boxType;
    std::unique_ptr<CSolidDesign> design;
};

// A room from y = -3000 to 0 whose wall 0 runs from (0, 0) to (4200, 0) at angle 0 (an exact
// identity placement), its drawn side facing the room; 300 grid.
std::string RoomXml(const std::string& ceilingExtras = "", const std::string& rootAttributes = "");
