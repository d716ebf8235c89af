/*
 * Plays a host that misbehaves: while the plug-in waits in one of its callbacks, the code calls
 * the exports back and keeps each result with its error message. Pointers found by ExportsOf go
 * through StartHostileHost into file-level state that the callbacks, the recorder and the pour
 * share. The usual order is ExportsOf, Complete, StartHostileHost, PourHostileCatalog,
 * TurnHostile, then a dialog or picture, and at the end Answers. No lock guards the state; it
 * relies on the second thread running only while the first waits for it.
 */
#include "HostileHost.h"

#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>

namespace {

SExports g_exports;
std::string g_home;
// Name of the callback that will misbehave next; empty matches none, since each callback passes a
// non-empty name.
std::string g_hostile;
std::vector<SAnswer> g_answers;
std::vector<std::string> g_seen;
std::vector<char> g_mesh;  // format word 1 and the sample chair

const char16_t kSmallRoom[] = u"<design _ag=\"600\" _af=\"600\" _am=\"0,0 1200,0 1200,1200 0,1200\"/>";

// Reads the last error at once, so it must follow the export directly, before another call can
// replace the message. Where the export is called in the argument list, it still runs before this
// body does.
void Record(const std::string& call, const char* name, HRESULT code, bool otherThread)
{
    g_answers.push_back(SAnswer{call, name, code, g_exports.lastError(), otherThread});
}

// Turns the VARIANT answer into a code: an error gives its scode, anything else counts as SV_S_OK,
// so a dialog that really opened shows up as a success. The code is copied out before variantClear
// releases the result.
HRESULT ShowOnce()
{
    VARIANT result;
    g_exports.variantInit(&result);
    g_exports.show(kSmallRoom, &result);
    const HRESULT code = result.vt == VT_ERROR ? result.value.scode : SV_S_OK;
    g_exports.variantClear(&result);
    return code;
}

// Every export, as a host that calls back into the plug-in would.
void CallEveryExport()
{
    // The ids and the picture name used below differ from those of PourHostileCatalog, so anything
    // an inner call managed to add or write can be told apart from the host's own catalog and
    // files.
    const SExports& e = g_exports;
    const std::string picture = g_home + "inner.bmp";
    const float size[3] = {100, 100, 100};
    Record("BeginPourMasterData", "BeginPourMasterData",
           e.begin(g_home.c_str(), 0, kFreeModelData, kGetModelData, 0, kAddHost, kMoveHost, kDeleteHost, kRotateHost,
                   kPlaceTiles, kGetCandyImage),
           false);
    e.addCandyCategory(77, "inner", 0);
    Record("AddCandyCategory", "AddCandyCategory", kNoResult, false);
    e.addCandyType(777, "inner", 1, 77, 300, 300, 0, 1, 0, nullptr, 0, 0);
    Record("AddCandyType", "AddCandyType", kNoResult, false);
    e.addFacilityKind(77, "inner");
    Record("AddFacilityKind", "AddFacilityKind", kNoResult, false);
    e.addFacilityCategory(770, 0, "inner");
    Record("AddFacilityCategory", "AddFacilityCategory", kNoResult, false);
    e.addFacilityModel(7701, "inner", 1, 0, 0, nullptr, 0, 0, 0, nullptr, 0, 1.0, nullptr, 1.0, 1.0, size, 0);
    Record("AddFacilityModel", "AddFacilityModel", kNoResult, false);
    e.addFacilityType(7702, "inner", 77, 770, 7701);
    Record("AddFacilityType", "AddFacilityType", kNoResult, false);
    e.setRemoveTiles(nullptr);
    Record("SetRemoveTilesCallback", "SetRemoveTilesCallback", kNoResult, false);
    e.post();
    Record("PostPourMasterData", "PostPourMasterData", kNoResult, false);
    Record("ShowSolidDesignDialog", "ShowSolidDesignDialog", ShowOnce(), false);
    Record("SaveSolidDesignPicture", "SaveSolidDesignPicture", e.picture(kSmallRoom, 40, 30, picture.c_str()), false);
    e.clear();
    Record("ClearMasterData", "ClearMasterData", kNoResult, false);
    // The same while the dialog or picture runs, from another thread of the host.
    std::thread other([&] {
        Record("SaveSolidDesignPicture on another thread", "SaveSolidDesignPicture",
               e.picture(kSmallRoom, 40, 30, picture.c_str()), true);
        e.clear();
        Record("ClearMasterData on another thread", "ClearMasterData", kNoResult, true);
        Record("ShowSolidDesignDialog on another thread", "ShowSolidDesignDialog", ShowOnce(), true);
    });
    // Waiting here keeps the outer dialog or picture inside its callback during the other thread's
    // calls, and lets that thread append to g_answers without a lock. It also means those calls
    // must return without needing the blocked thread.
    other.join();
}

void Callback(const char* name)
{
    g_seen.push_back(name);
    if (g_hostile != name) return;
    // Disarmed before the exports are called: if one of them made the same callback again, it
    // would otherwise start the whole round anew and recurse.
    g_hostile.clear();
    CallEveryExport();
}

void OnFreeModelData(void* data)
{
    // The exports are called while the block is still allocated; only then is it freed, matching
    // the malloc in OnGetModelData.
    Callback("FreeModelData");
    std::free(data);
}
void OnGetModelData(int, void** data, int* size)
{
    Callback("GetModelData");
    // Each request gets its own copy, which OnFreeModelData frees, so g_mesh stays intact for
    // later requests. The model id is ignored: every model is the same chair.
    void* copy = std::malloc(g_mesh.size());
    std::memcpy(copy, g_mesh.data(), g_mesh.size());
    *data = copy;
    *size = int(g_mesh.size());
}
// Never reset, so keys stay unique through the whole process: 100, 101, 102 and so on.
int nextKey = 100;
int OnAddHost(int, double, double, int)
{
    Callback("AddHost");
    return nextKey++;
}
int OnMoveHost(int, double, double)
{
    Callback("MoveHost");
    return 0;
}
void OnDeleteHost(int) { Callback("DeleteHost"); }
void OnRotateHost(int, int) { Callback("RotateHost"); }
void OnPlaceTiles(int, int, const char*, const char*) { Callback("PlaceTiles"); }
// Leaves both outputs untouched, which is how this host offers no picture.
void OnGetCandyImage(int, void**, int*) { Callback("GetCandyImage"); }
void OnRemoveTiles(const char*, const char*) { Callback("RemoveTiles"); }

template <class F>
F* Find(void* library, const char* name)
{
    return reinterpret_cast<F*>(dlsym(library, name));
}

}  // namespace

// The header's extern declarations give these constants external linkage; without them a
// namespace-scope const would be private to its source file.
const FreeModelDataProc kFreeModelData = OnFreeModelData;
const GetModelDataProc kGetModelData = OnGetModelData;
const AddHostProc kAddHost = OnAddHost;
const MoveHostProc kMoveHost = OnMoveHost;
const DeleteHostProc kDeleteHost = OnDeleteHost;
const RotateHostProc kRotateHost = OnRotateHost;
const PlaceTilesProc kPlaceTiles = OnPlaceTiles;
const GetCandyImageProc kGetCandyImage = OnGetCandyImage;
const RemoveTilesProc kRemoveTiles = OnRemoveTiles;

// The ids 101 and 2001 must match those poured by PourHostileCatalog, and the dialog test looks
// for 2001 in the returned room.
const char16_t kHostileRoom[] =
    u"<design _ag=\"600\" _af=\"600\" _am=\"0,0 3000,0 3000,2400 0,2400\">"
    u"<_an><_aq _ar=\"101\" _as=\"0\" _at=\"0\" _au=\"0\"/><_aq _ar=\"101\" _as=\"0\" _at=\"1\" _au=\"0\"/></_an>"
    u"<_dg _am=\"0,0 3000,0 3000,2400 0,2400\">"
    u"<_dk _dm=\"2\" _dl=\"2\"><_dn _do=\"0,0,0,1\" _cn=\"0,5000,0\" _dp=\"true\"/>"
    u"<_dq _dr=\"10\" _ds=\"-5\" _cn=\"1500,1350,1000\"/></_dk>"
    u"<_dh><_cp _cq=\"0\"/><_cp _cq=\"1\"/><_cp _cq=\"2\"/><_cp _cq=\"3\"/></_dh>"
    u"<_di><f _ck=\"2001\" _cv=\"600,700,500\" _cn=\"1500,0,1200\" _as=\"0\"/></_di>"
    u"</_dg></design>";

SExports ExportsOf(void* library)
{
    SExports e;
    e.begin = Find<BeginPourMasterDataFn>(library, "BeginPourMasterData");
    e.addCandyCategory = Find<AddCandyCategoryFn>(library, "AddCandyCategory");
    e.addCandyType = Find<AddCandyTypeFn>(library, "AddCandyType");
    e.addFacilityKind = Find<AddFacilityKindFn>(library, "AddFacilityKind");
    e.addFacilityCategory = Find<AddFacilityCategoryFn>(library, "AddFacilityCategory");
    e.addFacilityModel = Find<AddFacilityModelFn>(library, "AddFacilityModel");
    e.addFacilityType = Find<AddFacilityTypeFn>(library, "AddFacilityType");
    e.post = Find<PostPourMasterDataFn>(library, "PostPourMasterData");
    e.show = Find<ShowSolidDesignDialogFn>(library, "ShowSolidDesignDialog");
    e.picture = Find<SaveSolidDesignPictureFn>(library, "SaveSolidDesignPicture");
    e.clear = Find<ClearMasterDataFn>(library, "ClearMasterData");
    e.lastError = Find<GetSolidViewLastErrorFn>(library, "GetSolidViewLastError");
    e.variantInit = Find<VariantInitFn>(library, "VariantInit");
    e.variantClear = Find<VariantClearFn>(library, "VariantClear");
    e.setRemoveTiles = Find<SetRemoveTilesCallbackFn>(library, "SetRemoveTilesCallback");
    return e;
}

bool Complete(const SExports& e)
{
    // dlsym yields null for a missing name, and the calls above do not check their pointers, so
    // this has to hold before StartHostileHost is used.
    return e.begin && e.addCandyCategory && e.addCandyType && e.addFacilityKind && e.addFacilityCategory &&
           e.addFacilityModel && e.addFacilityType && e.post && e.show && e.picture && e.clear && e.lastError &&
           e.variantInit && e.variantClear && e.setRemoveTiles;
}

void StartHostileHost(const SExports& exports, const std::string& home)
{
    g_exports = exports;
    // Must end in a slash, because file names are appended directly.
    g_home = home;
    std::ifstream file(SV_SAMPLES_DIR "/catalog/meshes/chair.3ds", std::ios::binary);
    // Four bytes, 1 0 0 0, read as the number 1 in little-endian order; the file's bytes follow
    // unchanged.
    g_mesh = {1, 0, 0, 0};
    g_mesh.insert(g_mesh.end(), std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void TurnHostile(const std::string& callback)
{
    // Call this after the pour and before the run to be observed: clearing both lists drops
    // whatever earlier calls left behind.
    g_hostile = callback;
    g_answers.clear();
    g_seen.clear();
}

const std::vector<SAnswer>& Answers() { return g_answers; }

const std::vector<std::string>& CallbacksSeen() { return g_seen; }

void PourHostileCatalog()
{
    const SExports& e = g_exports;
    // Entries come before those that refer to them: category 10 before candies 101 and 102, then
    // kind 1, category 100 and model 1001 before type 2001, with post closing the pour.
    e.begin(g_home.c_str(), 0, kFreeModelData, kGetModelData, 0, kAddHost, kMoveHost, kDeleteHost, kRotateHost,
            kPlaceTiles, kGetCandyImage);
    e.setRemoveTiles(kRemoveTiles);
    e.addCandyCategory(10, "panels", 0);
    e.addCandyType(101, "panel", 1, 10, 600, 600, 0, 1, 0, nullptr, 0, 0);
    e.addCandyType(102, "lamp", 3, 10, 300, 300, 0, 1, 0, nullptr, 0, 0);
    e.addFacilityKind(1, "furniture");
    e.addFacilityCategory(100, 0, "all");
    e.addFacilityModel(1001, "chair.3ds", 1, 0, 0, nullptr, 0, 0, 0, nullptr, 0, 1.0, nullptr, 1.0, 1.0, nullptr, 0);
    e.addFacilityType(2001, "chair", 1, 100, 1001);
    e.post();
}
