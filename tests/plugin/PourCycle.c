/*
 * Plays the host in plain C: it resolves the plug-in's exports with dlsym, pours a small catalog
 * and checks the error text, PIXIEHOME, the render folders and the callback counts. The callbacks
 * carry no user pointer, so they count through the file-wide g_log, which points at the caller's
 * log during a cycle and at a static one afterwards. That makes the cycle unfit for several
 * threads at once.
 */
#include "PourCycle.h"

#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include "solidview.h"

/* Null until the first cycle, so the callbacks must not run before RunPourCycle has set it. */
static SPourLog* g_log;
/* Where the callbacks of a catalog kept poured count once the cycle has returned: the caller's
 * log may be gone by then (a local of its set-up), and a write through it would land in
 * whatever its stack holds now. */
static SPourLog g_afterCycle;

static void OnFreeModelData(void* data) { (void)data; g_log->otherCalls++; }
/* Answers with no data and size 0, so the outputs are defined even though a call here counts
   against the pour. */
static void OnGetModelData(int key, void** data, int* size) { (void)key; *data = NULL; *size = 0; g_log->otherCalls++; }
static int OnAddHost(int key, double x, double y, int angle) { (void)key; (void)x; (void)y; (void)angle; g_log->otherCalls++; return 1; }
static int OnMoveHost(int key, double dx, double dy) { (void)key; (void)dx; (void)dy; g_log->otherCalls++; return 0; }
static void OnDeleteHost(int key) { (void)key; g_log->otherCalls++; }
static void OnRotateHost(int key, int degrees) { (void)key; (void)degrees; g_log->otherCalls++; }
static void OnPlaceTiles(int key, int angle, const char* c, const char* r) { (void)key; (void)angle; (void)c; (void)r; g_log->otherCalls++; }
/* Counted apart from the others and leaves data and size as they came. */
static void OnGetCandyImage(int key, void** data, int* size) { (void)key; (void)data; (void)size; g_log->candyImageCalls++; }

void* LoadPlugin(const char* path, char* error, size_t errorSize)
{
    /* RTLD_NOW makes an unresolved symbol fail here, with a dlerror text, rather than at a later
       call. RTLD_LOCAL keeps the exports out of global lookup, so they are reached through dlsym
       on this handle. */
    void* plugin = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (plugin == NULL)
        snprintf(error, errorSize, "%s", dlerror());
    return plugin;
}

/* Uses the error and errorSize of the enclosing function and returns from it. It moves g_log
   first, as the normal end does, so no exit leaves it on the caller's log. */
#define FAIL(...) do { snprintf(error, errorSize, __VA_ARGS__); g_log = &g_afterCycle; return -1; } while (0)
/* RESOLVE(AddCandyType) declares a local AddCandyType of type AddCandyTypeFn*, so the calls below
   read like direct ones but go through the pointer. It expands to several statements and needs a
   block of its own level. */
#define RESOLVE(name) name##Fn* name = (name##Fn*)dlsym(plugin, #name); if (name == NULL) FAIL("missing export %s", #name)

static int IsFolder(const char* path)
{
    struct stat info;
    return stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

int RunPourCycle(void* plugin, const char* home, int keepPoured, SPourLog* log, char* error, size_t errorSize)
{
    RESOLVE(BeginPourMasterData);
    RESOLVE(AddCandyCategory);
    RESOLVE(AddCandyType);
    RESOLVE(AddFacilityKind);
    RESOLVE(AddFacilityCategory);
    RESOLVE(AddFacilityModel);
    RESOLVE(AddFacilityType);
    RESOLVE(PostPourMasterData);
    RESOLVE(ClearMasterData);
    RESOLVE(GetSolidViewLastError);

    /* 14 bytes with the terminating zero, and no image: the pour has to take them without
       reporting an error. */
    static const unsigned char notAPicture[] = "not a picture";
    const float rotation[3] = {-90.0f, 0.0f, 0.0f};
    const float fixedSize[3] = {600.0f, 800.0f, 300.0f};
    g_log = log;

    if (BeginPourMasterData(home, 0, OnFreeModelData, OnGetModelData, 0, OnAddHost, OnMoveHost, OnDeleteHost,
                            OnRotateHost, OnPlaceTiles, OnGetCandyImage) != 0)
        FAIL("BeginPourMasterData did not return 0");
    AddCandyCategory(10, "方板", 0);
    AddCandyCategory(11, NULL, 0);
    AddCandyType(101, "白色方板 300×300", 1, 10, 300, 300, 0, 1, 0, NULL, 0, 0);
    AddCandyType(102, NULL, 5, 11, 300, 600, 90, 1, 0, notAPicture, (int)sizeof notAPicture, 1);
    AddFacilityKind(1, "灯具");
    AddFacilityKind(2, NULL);
    AddFacilityCategory(100, 0, "厨房");
    AddFacilityCategory(110, 100, NULL);
    AddFacilityModel(1001, "冰箱.3ds", 1, 0, 0, notAPicture, (int)sizeof notAPicture, 0, 0, NULL, 0, 1.0,
                     rotation, 1.0, 1.0, fixedSize, 0);
    AddFacilityModel(1002, NULL, 2, 50, 50, NULL, 0, 900, 2100, NULL, 0, 1.0, NULL, 1.0, 1.0, NULL, 1);
    AddFacilityType(2001, "冰箱", 1, 110, 1001);
    AddFacilityType(2002, NULL, 2, 0, 1002);
    /* Model 1999 was never added. Such a row must not leave an error either. */
    AddFacilityType(2003, "无模型", 2, 0, 1999);
    PostPourMasterData();
    if (GetSolidViewLastError()[0] != '\0')
        FAIL("pour reported: %s", GetSolidViewLastError());

    const char* pixie = getenv("PIXIEHOME");
    if (pixie == NULL || strcmp(pixie, home) != 0)
        FAIL("PIXIEHOME is '%s', expected '%s'", pixie ? pixie : "(unset)", home);
    char path[4096];
    snprintf(path, sizeof path, "%sRender/", home);
    if (!IsFolder(path))
        FAIL("no folder %s", path);
    snprintf(path, sizeof path, "%sRender2/", home);
    if (!IsFolder(path))
        FAIL("no folder %s", path);
    /* Checked before the clear: callbacks made while clearing still count in the log but no longer
       fail the cycle. */
    if (log->otherCalls != 0)
        FAIL("%d host callbacks during the pour", log->otherCalls);
    if (!keepPoured)
        ClearMasterData();
    g_log = &g_afterCycle;
    return 0;
}

int ShowDesignWithoutResult(void* plugin, const unsigned short* xml)
{
    ShowSolidDesignDialogFn* show = (ShowSolidDesignDialogFn*)dlsym(plugin, "ShowSolidDesignDialog");
    if (show == NULL)
        return -1;
    show((const char16_t*)xml, NULL);
    return 0;
}
