#include "HostCalls.h"
#include "ModuleState.h"

namespace {

int callbackDepth = 0;

// Counts the callbacks under way; a callback that unwinds still ends its count.
class CCallbackScope {
public:
    CCallbackScope() { ++callbackDepth; }
    ~CCallbackScope() { --callbackDepth; }
    CCallbackScope(const CCallbackScope&) = delete;
    CCallbackScope& operator=(const CCallbackScope&) = delete;
};

const SHostCallbacks& Callbacks() { return TheModule().callbacks; }

}  // namespace

bool InsideHostCallback() { return callbackDepth > 0; }

namespace HostCall {

void FreeModelData(void* data)
{
    if (!Callbacks().freeModelData) return;
    CCallbackScope scope;
    Callbacks().freeModelData(data);
}

void GetModelData(int modelKey, void** data, int* size)
{
    if (!Callbacks().getModelData) return;
    CCallbackScope scope;
    Callbacks().getModelData(modelKey, data, size);
}

int AddHost(int candyTypeKey, double x, double y, int angle)
{
    if (!Callbacks().addHost) return 0;
    CCallbackScope scope;
    return Callbacks().addHost(candyTypeKey, x, y, angle);
}

int MoveHost(int hostKey, double dx, double dy)
{
    if (!Callbacks().moveHost) return 0;
    CCallbackScope scope;
    return Callbacks().moveHost(hostKey, dx, dy);
}

void DeleteHost(int hostKey)
{
    if (!Callbacks().deleteHost) return;
    CCallbackScope scope;
    Callbacks().deleteHost(hostKey);
}

void RotateHost(int hostKey, int degrees)
{
    if (!Callbacks().rotateHost) return;
    CCallbackScope scope;
    Callbacks().rotateHost(hostKey, degrees);
}

void PlaceTiles(int candyTypeKey, int angle, const char* columns, const char* rows)
{
    if (!Callbacks().placeTiles) return;
    CCallbackScope scope;
    Callbacks().placeTiles(candyTypeKey, angle, columns, rows);
}

void GetCandyImage(int candyTypeKey, void** data, int* size)
{
    if (!Callbacks().getCandyImage) return;
    CCallbackScope scope;
    Callbacks().getCandyImage(candyTypeKey, data, size);
}

bool HasRemoveTiles() { return Callbacks().removeTiles != nullptr; }

void RemoveTiles(const char* columns, const char* rows)
{
    if (!Callbacks().removeTiles) return;
    CCallbackScope scope;
    Callbacks().removeTiles(columns, rows);
}

}  // namespace HostCall
