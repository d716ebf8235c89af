#pragma once
// A design read from a small XML text (a 6 m x 4 m room with a raised grid mapping) with the
// built-in catalog rows, and an engine device to build its scene in.
#include <memory>
#include <string>
#include <irrlicht.h>
#include "CCatalog.h"
#include "CSolidDesign.h"
#include "DesignReader.h"

inline const char* kGridMappingRoom =
    "<design _a1=\"test\" _ag=\"600\" _af=\"600\" _am=\"0,0 6000,0 6000,4000 0,4000\""
    " specialGridCols=\"2,600,6,600\" specialGridRows=\"2,600,4,600\">"
    "<children><m _ag=\"600\" _af=\"600\" _am=\"1200,1200 3600,1200 3600,2400 1200,2400\""
    " hoist=\"200\" indent=\"0\" bendHeight=\"200\" _as=\"0\" dock=\"2,6,2,4\"/></children>"
    "</design>";

class CSceneFixture {
public:
    // pourCandies: the built-in rows and the candies of the sample catalog (with pictures), as
    // the sample host pours them; otherwise the built-in rows only.
    explicit CSceneFixture(irr::video::E_DRIVER_TYPE driverType = irr::video::EDT_NULL,
                           irr::core::dimension2d<irr::u32> size = {64, 64},
                           bool (*pourCandies)() = nullptr) {
        CCatalog& catalog = TheCatalog();
        if (!pourCandies || !pourCandies()) {
            catalog.CandyBegin();
            catalog.FacilityBegin();
            catalog.CandyPost();
        }
        catalog.FacilityPost();
        irr::SIrrlichtCreationParameters p;
        p.DriverType = driverType;
        p.WindowSize = size;
        p.LoggingLevel = irr::ELL_NONE;
        device = irr::createDeviceEx(p);
        smgr = device ? device->getSceneManager() : nullptr;
        driver = device ? device->getVideoDriver() : nullptr;
    }

    ~CSceneFixture() {
        design.reset();  // its nodes go before the device
        TheCatalog().ResetEngineCaches();
        if (device)
            device->drop();
        TheCatalog().CandyClear();
        TheCatalog().FacilityClear();
    }

    void Read(const std::string& xml) { design = ReadDesignUtf8(xml); }

    irr::IrrlichtDevice* device = nullptr;
    irr::scene::ISceneManager* smgr = nullptr;
    irr::video::IVideoDriver* driver = nullptr;
    std::unique_ptr<CSolidDesign> design;
};
