#pragma once
// A furnished 4.2 m by 3 m room on a 600 mm grid with its scene built on the null driver, a
// catalog with ceiling products and facilities of every model code, host callbacks that log
// their arguments, and an owner and view site that record what the commands ask of them.
#include <memory>
#include <string>
#include <vector>
#include <irrlicht.h>
#include "CViewCommands.h"
#include "IViewOwner.h"
#include "SizeEdit.h"
#include "../models/ModelTestSupport.h"

class CCandyType;
class CFacilityType;
class CSolidDesign;

// Catalog keys of the fixture.
enum {
    KEY_LAMP = 301,        // a 300 x 600 ceiling lamp on the grid
    KEY_FREE_LAMP = 302,   // a lamp with free placement
    KEY_TABLE = 2001,      // a mesh model 800 x 750 x 600 (kind 2)
    KEY_DOOR_3D = 2002,    // a door as a mesh model (kind 5)
    KEY_WINDOW = 2003,     // a window picture (code 2)
    KEY_WALL_TILE = -2,    // built-in rows
    KEY_WAISTLINE = -3,
    KEY_FLOOR_TILE = -5,
    KEY_LIGHT_SOURCE = -1,
};

struct SCallbackLog {
    std::vector<std::string> calls;  // "AddHost 301 3 2 0", "DeleteHost 7", "RotateHost 7 270"
    int nextKey = 7;
};
SCallbackLog& CallbackLog();

class CRecordingOwner : public IViewOwner {
public:
    int OwnerWorkMode() const override { return 1; }
    int OwnerLastViewingMode() const override { return 2; }
    bool OwnerShowWholeRoom() const override { return true; }
    void SwitchToDesignAfterPrompt() override {}
    bool EditSize(SSizeEdit& edit) override;
    void OpenFacilityProperties(CSolidFacility& facility) override { propertiesOf = &facility; }
    void OpenLightSetup(CSolidLight* light, CHost* host) override {
        ++lightSetups;
        lightSetupLight = light;
        lightSetupHost = host;
    }

    // EditSize answers: confirm with this size (mm) and option, or cancel.
    bool confirmSize = true;
    int answerWidth = 0, answerHeight = 0;
    bool answerAllWalls = false;
    std::vector<SSizeEdit> asked;
    CSolidFacility* propertiesOf = nullptr;
    int lightSetups = 0;
    CSolidLight* lightSetupLight = nullptr;
    CHost* lightSetupHost = nullptr;
};

class CRecordingSite : public IViewCommandSite {
public:
    void DrawFrame() override { ++frames; }
    CSolidFacility* HighlightedFacility() const override { return highlighted; }
    void ClearHighlight() override { highlighted = nullptr; }
    int frames = 0;
    CSolidFacility* highlighted = nullptr;
};

class CViewCommandFixture {
public:
    CViewCommandFixture();
    ~CViewCommandFixture();

    CCandyType& Candy(int key) const;
    CFacilityType& Facility(int key) const;
    // A facility of the table type placed free at (x, 0, z), or attached to wall w at offset x.
    CSolidFacility* AddTable(float x, float z, int wall = -1);
    // A grid lamp at (column, row) with a light of its own, key `key`.
    CHost* AddLamp(int column, int row, int key);

    CFakeModelHost models;
    irr::IrrlichtDevice* device = nullptr;
    irr::scene::ISceneManager* smgr = nullptr;
    std::unique_ptr<CSolidDesign> design;
    CRecordingOwner owner;
    CRecordingSite site;
    std::unique_ptr<CViewCommands> commands;
};
