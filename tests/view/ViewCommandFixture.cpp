/*
 * Builds the room the command tests work on and takes it down again. The constructor empties the
 * shared call log, points the module's host callbacks at the logging functions here and fills the
 * catalog. It then opens the device, reads the design, builds its scene and creates the commands
 * last, since they are handed the finished design, owner and site. The destructor takes this down
 * from the commands backwards, because the catalog and the callbacks are global and would
 * otherwise carry over into the next test.
 */
#include "ViewCommandFixture.h"

#include <cstdio>
#include "CCatalog.h"
#include "CSolidDesign.h"
#include "CodePage.h"
#include "DesignReader.h"
#include "DesignScene.h"
#include "ModuleState.h"

namespace {

// The key returned is the one the design stores for the new host. %g drops trailing zeros, so
// 634.0 and 267.0 with type 302 and angle 90 are logged as "AddHost 302 634 267 90".
int AddHost(int type, double x, double y, int angle) {
    char text[128];
    std::snprintf(text, sizeof text, "AddHost %d %g %g %d", type, x, y, angle);
    CallbackLog().calls.push_back(text);
    return CallbackLog().nextKey++;
}

void DeleteHost(int key) {
    CallbackLog().calls.push_back("DeleteHost " + std::to_string(key));
}

void RotateHost(int key, int degrees) {
    CallbackLog().calls.push_back("RotateHost " + std::to_string(key) + " " + std::to_string(degrees));
}

}  // namespace

SCallbackLog& CallbackLog() {
    static SCallbackLog log;
    return log;
}

// The request is copied before the answers overwrite it, so `asked` keeps what the command passed
// in, even for a cancelled dialog. allWalls comes back true only if the command offered it.
bool CRecordingOwner::EditSize(SSizeEdit& edit) {
    asked.push_back(edit);
    if (!confirmSize) return false;
    edit.width = answerWidth;
    edit.height = answerHeight;
    edit.allWalls = edit.offerAllWalls && answerAllWalls;
    return true;
}

CViewCommandFixture::CViewCommandFixture() {
    CallbackLog() = SCallbackLog();
    SHostCallbacks& callbacks = TheModule().callbacks;
    callbacks.addHost = AddHost;
    callbacks.deleteHost = DeleteHost;
    callbacks.rotateHost = RotateHost;

    CCatalog& catalog = TheCatalog();
    catalog.CandyBegin();
    catalog.FacilityBegin();
    catalog.candyCategories.push_back(std::make_unique<CCandyCategory>(12, AnsiFromUtf8("照明"), 0));
    catalog.candyTypes.push_back(std::make_unique<CCandyType>(KEY_LAMP, AnsiFromUtf8("平板灯"), 3, 12, 300, 600, 0,
                                                              true, false, nullptr, 0, false));
    catalog.candyTypes.push_back(std::make_unique<CCandyType>(KEY_FREE_LAMP, AnsiFromUtf8("筒灯"), 3, 12, 150, 150,
                                                              90, true, false, nullptr, 0, true));
    catalog.CandyPost();
    catalog.facilityKinds.push_back(std::make_unique<CFacilityKind>(2, AnsiFromUtf8("家具")));
    catalog.facilityKinds.push_back(std::make_unique<CFacilityKind>(5, AnsiFromUtf8("门")));
    catalog.facilityKinds.push_back(std::make_unique<CFacilityKind>(6, AnsiFromUtf8("窗")));
    const struct {
        int key, code, kind, width, height;
    } rows[] = {{KEY_TABLE, 1, 2, 0, 0}, {KEY_DOOR_3D, 1, 5, 0, 0}, {KEY_WINDOW, 2, 6, 1200, 1000}};
    for (const auto& row : rows) {
        catalog.facilityModels.push_back(std::make_unique<CFacilityModel>(
            row.key, "m" + std::to_string(row.key), row.code, 0, 0, nullptr, 0, row.width, row.height, nullptr, 0,
            1.0, nullptr, 1.0, 1.0, nullptr, false));
        catalog.facilityTypes.push_back(
            std::make_unique<CFacilityType>(row.key, "t" + std::to_string(row.key), row.kind, 0, row.key));
    }
    catalog.FacilityPost();
    models.Set(KEY_TABLE, 1, Make3dsBox(800, 750, 600, "wood", ""));
    models.Set(KEY_DOOR_3D, 1, Make3dsBox(900, 2100, 50, "door", ""));

    device = CreateQuietDevice();
    smgr = device->getSceneManager();
    design = ReadDesignUtf8(R"(<design _ag="600" _af="600" _am="0,0 4200,0 4200,3000 0,3000"/>)");
    BuildDesignScene(*design, smgr);
    commands = std::make_unique<CViewCommands>(*design, owner, site);
}

// The order matters: the commands work on the design, the design's nodes live in the device's
// scene, and its objects point at catalog types. So the commands go first, then the design, the
// engine caches and the device, and the catalog rows last.
CViewCommandFixture::~CViewCommandFixture() {
    commands.reset();
    design.reset();
    TheCatalog().ResetEngineCaches();
    if (device) device->drop();
    TheCatalog().CandyClear();
    TheCatalog().FacilityClear();
    SHostCallbacks& callbacks = TheModule().callbacks;
    callbacks.addHost = nullptr;
    callbacks.deleteHost = nullptr;
    callbacks.rotateHost = nullptr;
}

CCandyType& CViewCommandFixture::Candy(int key) const {
    return *TheCatalog().FindCandyType(key);
}

CFacilityType& CViewCommandFixture::Facility(int key) const {
    return *TheCatalog().FindFacilityType(key);
}

CSolidFacility* CViewCommandFixture::AddTable(float x, float z, int wall) {
    auto facility = std::make_unique<CSolidFacility>(design.get());
    facility->type = &Facility(KEY_TABLE);
    facility->size = irr::core::vector3df(800, 750, 600);
    facility->position = irr::core::vector3df(x, 0, z);
    if (wall >= 0) {
        facility->wall = design->walls[size_t(wall)].get();
        facility->wallSide = 0;
    }
    return design->AddFacility(std::move(facility));
}

// Bypasses the addHost callback, so the log stays empty and the caller picks the key. The light is
// created for the stored host, after the roof has taken ownership.
CHost* CViewCommandFixture::AddLamp(int column, int row, int key) {
    CRoofDesign& top = *design->TopDesign();
    auto host = std::make_unique<CHost>(&top, &Candy(KEY_LAMP));
    host->column = column;
    host->row = row;
    host->key = key;
    CHost* added = top.AddHost(std::move(host));
    design->CreateHostLight(*added);
    return added;
}
