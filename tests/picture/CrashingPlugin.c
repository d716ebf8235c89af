/*
 * A stand-in plug-in with the exports solidview-picture calls, whose picture export brings its
 * process down on a design that says "crash" and never returns on one that says "hang" (as
 * faults in the real plug-in would), and else writes the design's own text as the "picture". It
 * lets the test see that the batch survives a worker that dies or hangs in a design.
 */
#include <stdlib.h>
#include <unistd.h>
#include <stdio.h>
#include "solidview.h"

SOLIDVIEW_API int BeginPourMasterData(const char* homeDir, int hostMode, FreeModelDataProc f, GetModelDataProc g,
                                      int reserved, AddHostProc a, MoveHostProc m, DeleteHostProc d,
                                      RotateHostProc r, PlaceTilesProc p, GetCandyImageProc c)
{
    (void)homeDir; (void)hostMode; (void)f; (void)g; (void)reserved; (void)a; (void)m; (void)d; (void)r; (void)p;
    (void)c;
    return 0;
}
SOLIDVIEW_API void AddCandyCategory(int key, const char* name, int tag) { (void)key; (void)name; (void)tag; }
SOLIDVIEW_API void AddCandyType(int key, const char* name, int kind, int categoryKey, int width, int height,
                                int rotation, int listed, int stripSizeFromWidth, const void* imageData,
                                int imageSize, int freePlacement)
{
    (void)key; (void)name; (void)kind; (void)categoryKey; (void)width; (void)height; (void)rotation; (void)listed;
    (void)stripSizeFromWidth; (void)imageData; (void)imageSize; (void)freePlacement;
}
SOLIDVIEW_API void AddFacilityKind(int key, const char* name) { (void)key; (void)name; }
SOLIDVIEW_API void AddFacilityCategory(int key, int parentKey, const char* name) { (void)key; (void)parentKey; (void)name; }
SOLIDVIEW_API void AddFacilityModel(int key, const char* name, int modelCode, int thumbWidth, int thumbHeight,
                                    const void* pictureData, int pictureSize, int width, int height,
                                    const void* textureData, int textureSize, double scale,
                                    const float* meshRotation, double xScale, double yScale,
                                    const float* fixedSize, int flipAxes)
{
    (void)key; (void)name; (void)modelCode; (void)thumbWidth; (void)thumbHeight; (void)pictureData;
    (void)pictureSize; (void)width; (void)height; (void)textureData; (void)textureSize; (void)scale;
    (void)meshRotation; (void)xScale; (void)yScale; (void)fixedSize; (void)flipAxes;
}
SOLIDVIEW_API void AddFacilityType(int key, const char* name, int kindKey, int categoryKey, int modelKey)
{
    (void)key; (void)name; (void)kindKey; (void)categoryKey; (void)modelKey;
}
SOLIDVIEW_API void PostPourMasterData(void) {}
SOLIDVIEW_API void ClearMasterData(void) {}
SOLIDVIEW_API const char* GetSolidViewLastError(void) { return ""; }

SOLIDVIEW_API HRESULT SaveSolidDesignPicture(const char16_t* designXml, int width, int height, const char* path)
{
    (void)width;
    (void)height;
    for (const char16_t* at = designXml; at[0] != 0; ++at)
        if (at[0] == u'c' && at[1] == u'r' && at[2] == u'a' && at[3] == u's' && at[4] == u'h')
            abort();
    for (const char16_t* at = designXml; at[0] != 0; ++at)
        if (at[0] == u'h' && at[1] == u'a' && at[2] == u'n' && at[3] == u'g')
            for (;;)
                pause();
    FILE* f = fopen(path, "wb");
    if (f == NULL)
        return SV_E_FAIL;
    for (const char16_t* at = designXml; *at != 0; ++at)
        fputc((char)*at, f);
    fclose(f);
    return SV_S_OK;
}
