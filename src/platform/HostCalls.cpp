#include "HostCalls.h"
#include "ModuleState.h"

namespace {

int callbackDepth = 0;
const char* innermostCallback = nullptr;

// Counts the callbacks under way and names the innermost one; a callback that unwinds still
// ends its count.
class CCallbackScope {
public:
    explicit CCallbackScope(const char* name) : outer_(innermostCallback)
    {
        ++callbackDepth;
        innermostCallback = name;
    }
    ~CCallbackScope()
    {
        --callbackDepth;
        innermostCallback = outer_;
    }
    CCallbackScope(const CCallbackScope&) = delete;
    CCallbackScope& operator=(const CCallbackScope&) = delete;

private:
    const char* outer_;
};

const SHostCallbacks& Callbacks() { return TheModule().callbacks; }

}  // namespace

bool InsideHostCallback() { return callbackDepth > 0; }

const char* CurrentHostCallback() { return innermostCallback; }

namespace HostCall {

void FreeModelData(void* data)
{
    if (!Callbacks().freeModelData) return;
    CCallbackScope scope("FreeModelData");
    Callbacks().freeModelData(data);
}

void GetModelData(int modelKey, void** data, int* size)
{
    if (!Callbacks().getModelData) return;
    CCallbackScope scope("GetModelData");
    Callbacks().getModelData(modelKey, data, size);
}

int AddHost(int candyTypeKey, double x, double y, int angle)
{
    if (!Callbacks().addHost) return 0;
    CCallbackScope scope("AddHost");
    return Callbacks().addHost(candyTypeKey, x, y, angle);
}

int MoveHost(int hostKey, double dx, double dy)
{
    if (!Callbacks().moveHost) return 0;
    CCallbackScope scope("MoveHost");
    return Callbacks().moveHost(hostKey, dx, dy);
}

void DeleteHost(int hostKey)
{
    if (!Callbacks().deleteHost) return;
    CCallbackScope scope("DeleteHost");
    Callbacks().deleteHost(hostKey);
}

void RotateHost(int hostKey, int degrees)
{
    if (!Callbacks().rotateHost) return;
    CCallbackScope scope("RotateHost");
    Callbacks().rotateHost(hostKey, degrees);
}

void PlaceTiles(int candyTypeKey, int angle, const char* columns, const char* rows)
{
    if (!Callbacks().placeTiles) return;
    CCallbackScope scope("PlaceTiles");
    Callbacks().placeTiles(candyTypeKey, angle, columns, rows);
}

void GetCandyImage(int candyTypeKey, void** data, int* size)
{
    if (!Callbacks().getCandyImage) return;
    CCallbackScope scope("GetCandyImage");
    Callbacks().getCandyImage(candyTypeKey, data, size);
}

bool HasRemoveTiles() { return Callbacks().removeTiles != nullptr; }

void RemoveTiles(const char* columns, const char* rows)
{
    if (!Callbacks().removeTiles) return;
    CCallbackScope scope("RemoveTiles");
    Callbacks().removeTiles(columns, rows);
}

}  // namespace HostCall
