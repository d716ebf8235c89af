/* The sample host's catalog pour, reused by the view benchmark: the same manifests poured into
 * the plug-in's exports, which the benchmark links in instead of loading the library. */
#define main samplehost_main
#include "samplehost.c"
#undef main

int BenchPourCatalog(const char* catalogDir, const char* homeDir)
{
    sv.BeginPourMasterData = BeginPourMasterData;
    sv.AddCandyCategory = AddCandyCategory;
    sv.AddCandyType = AddCandyType;
    sv.AddFacilityKind = AddFacilityKind;
    sv.AddFacilityCategory = AddFacilityCategory;
    sv.AddFacilityModel = AddFacilityModel;
    sv.AddFacilityType = AddFacilityType;
    sv.PostPourMasterData = PostPourMasterData;
    sv.ShowSolidDesignDialog = ShowSolidDesignDialog;
    sv.ClearMasterData = ClearMasterData;
    sv.GetSolidViewLastError = GetSolidViewLastError;
    sv.VariantInit = VariantInit;
    sv.VariantClear = VariantClear;
    sv.SysStringLen = SysStringLen;
    if (HostCatalogSetFolder(catalogDir) != 0)
        return -1;
    snprintf(g_homeDir, sizeof g_homeDir, "%s/", homeDir);
    return Pour();
}

void BenchClearCatalog(void)
{
    Clear();
}
