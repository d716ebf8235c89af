/*
 * Runs the worker side of the picture pool: loads the plug-in, pours the catalog into it, then
 * renders designs one at a time until the request pipe ends. Requests come in on one fixed
 * descriptor and results go out on another, one line each with fields split by tabs. Setup
 * problems are answered as "fatal" and end the process, while a design that fails is answered as
 * "refused" and the loop goes on. "ready" is sent between the two phases and tells the pool that
 * later failures belong to a design.
 */
#define _GNU_SOURCE
#include "PictureWorker.h"

#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include "HostCatalog.h"
#include "HostFiles.h"
#include "solidview.h"

/* Pictures never call the ceiling callbacks; they answer as a host that keeps no ceiling. */
static int OnAddHost(int key, double x, double y, int angle) { (void)key; (void)x; (void)y; (void)angle; return 0; }
static int OnMoveHost(int key, double dx, double dy) { (void)key; (void)dx; (void)dy; return 0; }
static void OnDeleteHost(int key) { (void)key; }
static void OnRotateHost(int key, int degrees) { (void)key; (void)degrees; }
static void OnPlaceTiles(int key, int angle, const char* c, const char* r) { (void)key; (void)angle; (void)c; (void)r; }

/* A tab or line break inside a message would be read as the end of a field or of the answer. */
static void Flatten(char* text)
{
    for (; *text != 0; ++text)
        if (*text == '\t' || *text == '\n' || *text == '\r')
            *text = ' ';
}

static void Answer(FILE* out, const char* number, const char* status, const char* message)
{
    /* Longer messages are cut, which keeps an answer well below the 8191 bytes that the pool can
       gather for one line. */
    char flat[2048];
    snprintf(flat, sizeof flat, "%s", message != NULL ? message : "");
    Flatten(flat);
    if (message != NULL)
        fprintf(out, "%s\t%s\t%s\n", number, status, flat);
    else
        fprintf(out, "%s\t%s\n", number, status);
    /* Output to a pipe is held back in the stream's buffer; without the flush the pool would wait
       for an answer that was never sent. */
    fflush(out);
}

/* Declares a local function pointer named like the export and fills it, or ends the calling
   function with a fatal answer. It relies on `lib`, `reason`, `plugin` and `out` being in scope.
   The store through void** avoids a direct cast from object to function pointer, which ISO C does
   not define. */
#define RESOLVE(name)                                                                     \
    name##Fn* name = NULL;                                                                \
    *(void**)(&name) = dlsym(lib, #name);                                                 \
    if (name == NULL) {                                                                   \
        snprintf(reason, sizeof reason, "the plug-in %s does not export %s", plugin, #name); \
        Answer(out, "-", "fatal", reason);                                                \
        return 1;                                                                         \
    }

/* Returns the process's outcome: 2 when the pipes are not there, 1 after a fatal answer, 0 when
   the requests have ended. */
int PictureWorkerMain(const char* plugin, const char* catalog, const char* home, int width, int height)
{
    HostSetLogging(0);
    /* HostFail still keeps its text, which is fetched with HostLastFailure and sent as an answer. */
    HostSetPrintFailures(0);
    FILE* in = fdopen(PICTURE_REQUEST_FD, "r");
    FILE* out = fdopen(PICTURE_ANSWER_FD, "w");
    if (in == NULL || out == NULL)
        return 2;
    char reason[2048];
    /* RTLD_NOW makes an unresolved function fail here, with a message, and not in the middle of a
       design. */
    void* lib = dlopen(plugin, RTLD_NOW | RTLD_LOCAL);
    if (lib == NULL) {
        snprintf(reason, sizeof reason, "cannot load the plug-in: %s", dlerror());
        Answer(out, "-", "fatal", reason);
        return 1;
    }
    RESOLVE(BeginPourMasterData)
    RESOLVE(AddCandyCategory)
    RESOLVE(AddCandyType)
    RESOLVE(AddFacilityKind)
    RESOLVE(AddFacilityCategory)
    RESOLVE(AddFacilityModel)
    RESOLVE(AddFacilityType)
    RESOLVE(PostPourMasterData)
    RESOLVE(ClearMasterData)
    RESOLVE(GetSolidViewLastError)
    RESOLVE(SaveSolidDesignPicture)

    if (HostCatalogSetFolder(catalog) != 0) {
        Answer(out, "-", "fatal", HostLastFailure());
        return 1;
    }
    BeginPourMasterData(home, 0, HostCatalogFreeModelData, HostCatalogGetModelData, 0, OnAddHost, OnMoveHost,
                        OnDeleteHost, OnRotateHost, OnPlaceTiles, HostCatalogGetCandyImage);
    /* The initialiser goes by position, so its order must match the fields of SCatalogExports. */
    const SCatalogExports exports = {AddCandyCategory, AddCandyType, AddFacilityKind,
                                     AddFacilityCategory, AddFacilityModel, AddFacilityType};
    if (HostCatalogPour(&exports, NULL) != 0) {
        snprintf(reason, sizeof reason, "the catalog cannot be poured: %s", HostLastFailure());
        Answer(out, "-", "fatal", reason);
        return 1;
    }
    PostPourMasterData();
    /* Problems of the pour are recognised by a non-empty error text, so this check has to come
       before "ready". */
    if (GetSolidViewLastError()[0] != 0) {
        snprintf(reason, sizeof reason, "the pour failed: %s", GetSolidViewLastError());
        Answer(out, "-", "fatal", reason);
        return 1;
    }
    Answer(out, "-", "ready", NULL);

    char* line = NULL;
    size_t capacity = 0;
    ssize_t length;
    /* getline reuses and grows one buffer. It stops returning lines when the pool closes its end
       of the pipe, which is the normal way out. */
    while ((length = getline(&line, &capacity, in)) > 0) {
        if (line[length - 1] == '\n')
            line[length - 1] = 0;
        /* "7\ta.xml\tout/a.png" is cut in place into number, design and picture; `line` then holds
           just "7" and is sent back as it came. A line with fewer than two tabs ends the loop. */
        char* design = strchr(line, '\t');
        char* picture = design != NULL ? strchr(design + 1, '\t') : NULL;
        if (picture == NULL)
            break;
        *design++ = 0;
        *picture++ = 0;
        /* Keeps the reason of an earlier design from being reported for this one. */
        HostClearFailure();
        char16_t* text = HostReadDesign(design);
        if (text == NULL) {
            Answer(out, line, "refused", HostLastFailure());
            continue;
        }
        HRESULT hr = SaveSolidDesignPicture(text, width, height, picture);
        free(text);
        if (hr == SV_S_OK) {
            Answer(out, line, "ok", NULL);
        } else {
            snprintf(reason, sizeof reason, "0x%08X: %s", (unsigned)hr, GetSolidViewLastError());
            Answer(out, line, "refused", reason);
        }
    }
    free(line);
    /* The plug-in was given catalog callbacks, so its data is cleared while the catalog is still
       there. */
    ClearMasterData();
    HostCatalogRelease();
    HostCatalogFreeAll();
    fclose(in);
    fclose(out);
    return 0;
}
