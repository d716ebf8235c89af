#pragma once
// Every call into the host application goes through these functions. Each one skips a callback
// the host did not give and marks the plug-in as being inside a host callback while it runs, so
// that the exports can tell when the host calls back into the plug-in from one of them.
#include "solidview.h"

namespace HostCall {

void FreeModelData(void* data);
// Leaves data and size as they are when the host gave no callback.
void GetModelData(int modelKey, void** data, int* size);
// The host's key of the new element; 0 when the host gave no callback.
int AddHost(int candyTypeKey, double x, double y, int angle);
// The host's answer (non-zero: it removed the appliance); 0 when it gave no callback.
int MoveHost(int hostKey, double dx, double dy);
void DeleteHost(int hostKey);
void RotateHost(int hostKey, int degrees);
void PlaceTiles(int candyTypeKey, int angle, const char* columns, const char* rows);
void GetCandyImage(int candyTypeKey, void** data, int* size);
// Empties a block of cells (texts as PlaceTiles's block). HasRemoveTiles: the host registered it.
bool HasRemoveTiles();
void RemoveTiles(const char* columns, const char* rows);

}  // namespace HostCall

// True while one of the host's callbacks runs (at any depth).
bool InsideHostCallback();
// The name of the innermost callback under way ("AddHost"), or null.
const char* CurrentHostCallback();
