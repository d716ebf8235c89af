/*
 * The sample host's catalog folder, poured into the plug-in: every *.cat manifest of the folder
 * in name order (format in samples/catalog/README.md). Picture bytes stay alive until
 * HostCatalogRelease, which the host calls after ClearMasterData.
 */
#ifndef SAMPLEHOST_HOST_CATALOG_H
#define SAMPLEHOST_HOST_CATALOG_H
#include <stddef.h>
#include "solidview.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The six catalog exports the pour calls. */
typedef struct SCatalogExports {
    AddCandyCategoryFn* AddCandyCategory;
    AddCandyTypeFn* AddCandyType;
    AddFacilityKindFn* AddFacilityKind;
    AddFacilityCategoryFn* AddFacilityCategory;
    AddFacilityModelFn* AddFacilityModel;
    AddFacilityTypeFn* AddFacilityType;
} SCatalogExports;

/* Told the size and placement of every candy type poured (the sample host's ceiling needs it). */
typedef void (*HostNoteCandyProc)(int key, int width, int height, int freePlacement);

int HostCatalogSetFolder(const char* folder);
const char* HostCatalogFolder(void);
/* Between BeginPourMasterData and PostPourMasterData; 0, or -1 with the reason as the last
 * failure (file and line of the manifest). */
int HostCatalogPour(const SCatalogExports* exports, HostNoteCandyProc noteCandy);
void HostCatalogRelease(void);

/* The callbacks FreeModelData, GetModelData and GetCandyImage (each logs with HostLog). */
void HostCatalogFreeModelData(void* data);
void HostCatalogGetModelData(int modelKey, void** data, int* size);
void HostCatalogGetCandyImage(int candyTypeKey, void** data, int* size);
/* Model buffers handed out and not given back yet; HostCatalogFreeAll frees the list itself. */
size_t HostCatalogModelBuffersOut(void);
void HostCatalogFreeAll(void);

#ifdef __cplusplus
}
#endif
#endif
