/*
 * The sample host: a small ceiling-planning host as a real one would be written, in C. It loads
 * libsolidview.so with dlopen, knows it only through include/solidview.h, pours the sample
 * catalog of samples/catalog/, answers the eight callbacks (and logs each to stderr) and opens
 * designs in the 3D dialog.
 *
 *   samplehost [options]                     the main job: --open on the working copy of
 *                                            samples/designs/furnished.xml
 *   samplehost [options] --cycles            pour, post, clear, pour again, post, clear
 *   samplehost [options] --print <design>    show the dialog, print the returned room XML
 *   samplehost [options] --open <design>     show the dialog, merge the returned room into the
 *                                            working copy <work>/<name of design>
 *   samplehost [options] --picture <design> <out.bmp|png> <width> <height>
 *   samplehost [options] --render <design>   as --open; afterwards says where the photo of the
 *                                            last fine render job goes
 *
 * Options: --plugin <libsolidview.so>, --catalog <folder>, --work <folder> (working copies and
 * the plug-in's home folder <work>/home/), --host-mode <n>.
 *
 * Installed as solidview-samplehost, it takes the samples from <prefix>/share/solidview and the
 * plug-in by its soname (see FindInstallation).
 */
#define _GNU_SOURCE
#include <dirent.h>
#include <dlfcn.h>
#include <errno.h>
#include <iconv.h>
#include <langinfo.h>
#include <libgen.h>
#include <limits.h>
#include <locale.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include "HostCatalog.h"
#include "HostCeiling.h"
#include "HostFiles.h"
#include "solidview.h"

#ifndef SV_DEFAULT_PLUGIN
#define SV_DEFAULT_PLUGIN "libsolidview.so"
#endif
#ifndef SV_SAMPLES_DIR
#define SV_SAMPLES_DIR "samples"
#endif
#ifndef SV_DEFAULT_WORK_DIR
#define SV_DEFAULT_WORK_DIR "samplehost-work"
#endif

#ifndef SV_RENDER_KIT_DIR
#define SV_RENDER_KIT_DIR "renderhost"
#endif
#ifndef SV_RENDER_PROGRAM
#define SV_RENDER_PROGRAM "renderhost/RenderHost"
#endif

/* ---- Where the sample data is -------------------------------------------------------------- */

/* Built in the tree, the programs use the tree's files; installed (<prefix>/bin), the samples
 * under <prefix>/share/solidview, the render program under <prefix>/libexec/solidview, the
 * plug-in by its soname, and working copies in the user's data folder. */
static char g_samplesDir[PATH_MAX] = SV_SAMPLES_DIR;
static char g_renderKitDir[PATH_MAX + 16] = SV_RENDER_KIT_DIR;
static char g_renderProgram[PATH_MAX] = SV_RENDER_PROGRAM;
static const char* g_defaultPlugin = SV_DEFAULT_PLUGIN;
static char g_defaultWork[PATH_MAX] = SV_DEFAULT_WORK_DIR;

/* Returns the default working folder. */
static const char* FindInstallation(void)
{
    char data[PATH_MAX];
    if (HostInstalledPath("share/solidview/catalog", data, sizeof data) != 0)
        return g_defaultWork;
    HostInstalledPath("share/solidview", g_samplesDir, sizeof g_samplesDir);
    snprintf(g_renderKitDir, sizeof g_renderKitDir, "%s/renderkit", g_samplesDir);
    if (HostInstalledPath("libexec/solidview/RenderHost", g_renderProgram, sizeof g_renderProgram) != 0)
        g_renderProgram[0] = 0;
    g_defaultPlugin = "libsolidview.so.0";
    const char* xdg = getenv("XDG_DATA_HOME");
    const char* home = getenv("HOME");
    if (xdg != NULL && xdg[0] == '/')
        snprintf(g_defaultWork, sizeof g_defaultWork, "%s/solidview-samplehost", xdg);
    else
        snprintf(g_defaultWork, sizeof g_defaultWork, "%s/.local/share/solidview-samplehost", home ? home : ".");
    return g_defaultWork;
}

/* ---- The plug-in's exports ------------------------------------------------------------- */

static struct {
    BeginPourMasterDataFn* BeginPourMasterData;
    AddCandyCategoryFn* AddCandyCategory;
    AddCandyTypeFn* AddCandyType;
    AddFacilityKindFn* AddFacilityKind;
    AddFacilityCategoryFn* AddFacilityCategory;
    AddFacilityModelFn* AddFacilityModel;
    AddFacilityTypeFn* AddFacilityType;
    PostPourMasterDataFn* PostPourMasterData;
    ShowSolidDesignDialogFn* ShowSolidDesignDialog;
    ClearMasterDataFn* ClearMasterData;
    GetSolidViewLastErrorFn* GetSolidViewLastError;
    VariantInitFn* VariantInit;
    VariantClearFn* VariantClear;
    SysStringLenFn* SysStringLen;
    SetRemoveTilesCallbackFn* SetRemoveTilesCallback; /* optional: older plug-ins lack it */
} sv;

/* Kept for SavePicture, which looks up one more export that a plug-in may lack. */
static void* g_plugin;

static int LoadPlugin(const char* path)
{
    void* plugin = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (plugin == NULL)
        return HostFail("cannot load the plug-in: %s", dlerror());
#define RESOLVE(name)                                                         \
    do {                                                                      \
        *(void**)(&sv.name) = dlsym(plugin, #name);                           \
        if (sv.name == NULL)                                                  \
            return HostFail("the plug-in %s does not export %s", path, #name);    \
    } while (0)
    RESOLVE(BeginPourMasterData);
    RESOLVE(AddCandyCategory);
    RESOLVE(AddCandyType);
    RESOLVE(AddFacilityKind);
    RESOLVE(AddFacilityCategory);
    RESOLVE(AddFacilityModel);
    RESOLVE(AddFacilityType);
    RESOLVE(PostPourMasterData);
    RESOLVE(ShowSolidDesignDialog);
    RESOLVE(ClearMasterData);
    RESOLVE(GetSolidViewLastError);
    RESOLVE(VariantInit);
    RESOLVE(VariantClear);
    RESOLVE(SysStringLen);
#undef RESOLVE
    *(void**)(&sv.SetRemoveTilesCallback) = dlsym(plugin, "SetRemoveTilesCallback");
    g_plugin = plugin;
    HostLog("loaded %s", path);
    return 0;
}

/* ---- The ceiling callbacks (the file callbacks are HostCatalog.c's) ----------------------- */

static int g_nextHostKey = 50001;

/* The ceiling callbacks keep the working copy's ceiling (HostCeiling.c). */
static int OnAddHost(int candyTypeKey, double x, double y, int angle)
{
    int key = g_nextHostKey++;
    char note[160];
    HostCeilingAddHost(key, candyTypeKey, x, y, angle, note, sizeof note);
    HostLog("AddHost(candy %d, x %g, y %g, angle %d) -> %d %s", candyTypeKey, x, y, angle, key, note);
    return key;
}

static int OnMoveHost(int hostKey, double dx, double dy)
{
    char note[160];
    int result = HostCeilingMoveHost(hostKey, dx, dy, note, sizeof note);
    HostLog("MoveHost(%d, dx %g, dy %g) -> %d (%s) %s", hostKey, dx, dy, result, result ? "removed" : "kept", note);
    return result;
}

static void OnDeleteHost(int hostKey)
{
    char note[160];
    HostCeilingDeleteHost(hostKey, note, sizeof note);
    HostLog("DeleteHost(%d) %s", hostKey, note);
}

static void OnRotateHost(int hostKey, int degrees)
{
    char note[160];
    HostCeilingRotateHost(hostKey, degrees, note, sizeof note);
    HostLog("RotateHost(%d, %d) %s", hostKey, degrees, note);
}

static void OnPlaceTiles(int candyTypeKey, int angle, const char* columns, const char* rows)
{
    char note[160];
    HostCeilingPlaceTiles(candyTypeKey, angle, columns ? columns : "", rows ? rows : "", note, sizeof note);
    HostLog("PlaceTiles(candy %d, angle %d, columns \"%s\", rows \"%s\") %s", candyTypeKey, angle,
        columns ? columns : "", rows ? rows : "", note);
}

static void OnRemoveTiles(const char* columns, const char* rows)
{
    char note[160];
    HostCeilingRemoveTiles(columns ? columns : "", rows ? rows : "", note, sizeof note);
    HostLog("RemoveTiles(columns \"%s\", rows \"%s\") %s", columns ? columns : "", rows ? rows : "", note);
}

/* ---- The export sequence ------------------------------------------------------------------ */

static char g_homeDir[PATH_MAX + 16];
static int g_hostMode;

static int Pour(void)
{
    HostLog("BeginPourMasterData(\"%s\", %d)", g_homeDir, g_hostMode);
    sv.BeginPourMasterData(g_homeDir, g_hostMode, HostCatalogFreeModelData, HostCatalogGetModelData, 0, OnAddHost, OnMoveHost,
                           OnDeleteHost, OnRotateHost, OnPlaceTiles, HostCatalogGetCandyImage);
    if (sv.SetRemoveTilesCallback != NULL) {
        HostLog("SetRemoveTilesCallback()");
        sv.SetRemoveTilesCallback(OnRemoveTiles);
    }
    const SCatalogExports exports = {sv.AddCandyCategory, sv.AddCandyType, sv.AddFacilityKind,
                                     sv.AddFacilityCategory, sv.AddFacilityModel, sv.AddFacilityType};
    if (HostCatalogPour(&exports, HostCeilingNoteCandy) != 0)
        return -1;
    HostLog("PostPourMasterData()");
    sv.PostPourMasterData();
    if (sv.GetSolidViewLastError()[0] != 0)
        return HostFail("the pour failed: %s", sv.GetSolidViewLastError());
    const char* pixie = getenv("PIXIEHOME");
    HostLog("PIXIEHOME=%s", pixie ? pixie : "(unset)");
    return 0;
}

static void Clear(void)
{
    HostLog("ClearMasterData()");
    sv.ClearMasterData();
    /* Only now may the picture bytes and the lazily delivered files go. */
    HostCatalogRelease();
    HostCeilingForgetCandies();
    if (HostCatalogModelBuffersOut() != 0)
        HostLog("warning: %zu model buffers were never handed back", HostCatalogModelBuffersOut());
}

/* Runs the dialog; returns the room XML as malloc'ed UTF-8, or NULL (with the reason printed). */
static char* ShowDialog(const char* designPath)
{
    char16_t* design = HostReadDesign(designPath);
    if (design == NULL)
        return NULL;
    VARIANT result;
    sv.VariantInit(&result);
    HostLog("ShowSolidDesignDialog(%s)", designPath);
    sv.ShowSolidDesignDialog(design, &result);
    free(design);
    char* xml = NULL;
    if (result.vt == VT_BSTR) {
        BSTR text = result.value.bstrVal;
        size_t units = text != NULL ? sv.SysStringLen(text) : 0;
        xml = units > 0 ? HostConvert("UTF-16LE", "UTF-8", (const char*)text, units * 2, NULL) : strdup("");
    } else if (result.vt == VT_ERROR) {
        HostFail("the dialog failed (0x%08X): %s", (unsigned)result.value.scode, sv.GetSolidViewLastError());
    } else {
        HostFail("the dialog returned no design%s%s", sv.GetSolidViewLastError()[0] ? ": " : "",
             sv.GetSolidViewLastError());
    }
    sv.VariantClear(&result);
    return xml;
}

/* The design file as a document; NULL (with the reason printed) when it is none. */
static xmlDocPtr ReadDesignDocument(const char* designPath)
{
    xmlDocPtr design = xmlReadFile(designPath, NULL, XML_PARSE_NONET | XML_PARSE_NOBLANKS);
    if (design == NULL || xmlDocGetRootElement(design) == NULL) {
        xmlFreeDoc(design);
        HostFail("%s is not an XML design", designPath);
        return NULL;
    }
    return design;
}

/* Replaces the root's room element "_dg" of the design (whose ceiling the callbacks kept) by the
 * returned one (or adds it) and writes the whole design to outPath. Frees the design. */
static int MergeRoom(xmlDocPtr design, const char* roomXml, const char* outPath)
{
    xmlDocPtr room = xmlReadMemory(roomXml, (int)strlen(roomXml), "room.xml", "UTF-8", XML_PARSE_NONET);
    xmlNodePtr roomElement = room != NULL ? xmlDocGetRootElement(room) : NULL;
    if (roomElement == NULL || xmlStrcmp(roomElement->name, BAD_CAST "_dg") != 0) {
        xmlFreeDoc(room);
        xmlFreeDoc(design);
        return HostFail("the returned room is not a _dg element");
    }
    xmlNodePtr root = xmlDocGetRootElement(design);
    xmlNodePtr copy = xmlDocCopyNode(roomElement, design, 1);
    xmlNodePtr old = NULL;
    for (xmlNodePtr child = root->children; child != NULL; child = child->next)
        if (child->type == XML_ELEMENT_NODE && xmlStrcmp(child->name, BAD_CAST "_dg") == 0) {
            old = child;
            break;
        }
    if (old != NULL) {
        xmlReplaceNode(old, copy);
        xmlFreeNode(old);
    } else {
        xmlAddChild(root, copy);
    }
    /* Written beside the target and renamed over it, so a failed write loses nothing. */
    char temp[PATH_MAX * 2 + 8];
    snprintf(temp, sizeof temp, "%s.new", outPath);
    int ok = xmlSaveFormatFileEnc(temp, design, "UTF-8", 1) >= 0 && rename(temp, outPath) == 0;
    xmlFreeDoc(room);
    xmlFreeDoc(design);
    return ok ? 0 : HostFail("cannot write %s", outPath);
}

static int MakeFolder(const char* path)
{
    if (mkdir(path, 0777) != 0 && errno != EEXIST)
        return HostFail("cannot create %s: %s", path, strerror(errno));
    return 0;
}


/* True when the folder lies inside the samples folder, which the host never writes to. */
static int FolderInsideSamples(const char* path)
{
    char samples[PATH_MAX], folder[PATH_MAX];
    if (realpath(g_samplesDir, samples) == NULL || realpath(path, folder) == NULL)
        return 0;
    size_t n = strlen(samples);
    return strncmp(folder, samples, n) == 0 && (folder[n] == 0 || folder[n] == '/');
}

/* The same for a file: its folder decides. */
static int InsideSamples(const char* path)
{
    char copy[PATH_MAX * 2 + 16];
    snprintf(copy, sizeof copy, "%s", path);
    return FolderInsideSamples(dirname(copy));
}

static int SameFile(const char* a, const char* b)
{
    struct stat sa, sb;
    /* Compares device and inode, so two spellings of a path or a link count as the same file; a
       missing file never matches. */
    return stat(a, &sa) == 0 && stat(b, &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

static char g_workDir[PATH_MAX];

static int Open(const char* designPath)
{
    char copy[PATH_MAX], target[PATH_MAX * 2];
    snprintf(copy, sizeof copy, "%s", designPath);
    snprintf(target, sizeof target, "%s/%s", g_workDir, basename(copy));
    if (InsideSamples(target))
        return HostFail("refusing to write into the samples folder: %s", target);
    xmlDocPtr design = ReadDesignDocument(designPath);
    if (design == NULL)
        return -1;
    HostCeilingBegin(design);
    char* room = ShowDialog(designPath);
    HostCeilingEnd();
    if (room == NULL) {
        xmlFreeDoc(design);
        return -1;
    }
    int result = MergeRoom(design, room, target);
    free(room);
    if (result == 0) {
        HostLog("the room is saved in %s%s", target,
            SameFile(designPath, target) ? "" : " (open that file to continue from there)");
        printf("%s\n", target);
    }
    return result;
}

static int Print(const char* designPath)
{
    /* The returned room goes to stdout only; no working copy is written. */
    char* room = ShowDialog(designPath);
    if (room == NULL)
        return -1;
    printf("%s\n", room);
    free(room);
    return 0;
}

static int SavePicture(const char* designPath, const char* out, const char* width, const char* height)
{
    char* end1 = NULL;
    char* end2 = NULL;
    long w = strtol(width, &end1, 10), h = strtol(height, &end2, 10);
    if (*end1 != 0 || *end2 != 0 || w <= 0 || h <= 0 || w > 16384 || h > 16384)
        return HostFail("the picture size must be two whole numbers from 1 to 16384");
    SaveSolidDesignPictureFn* save = NULL;
    *(void**)(&save) = dlsym(g_plugin, "SaveSolidDesignPicture");
    if (save == NULL)
        return HostFail("this plug-in has no SaveSolidDesignPicture export: it cannot save pictures");
    char16_t* design = HostReadDesign(designPath);
    if (design == NULL)
        return -1;
    HostLog("SaveSolidDesignPicture(%s, %ld x %ld, %s)", designPath, w, h, out);
    HRESULT hr = save(design, (int)w, (int)h, out);
    free(design);
    if (hr != SV_S_OK)
        return HostFail("saving the picture failed (0x%08X): %s", (unsigned)hr, sv.GetSolidViewLastError());
    HostLog("picture written to %s", out);
    return 0;
}

/* ---- Fine render (the dialog's "精细渲染" button) ------------------------------------------ */

/* A home folder made with --work gets the sample render program and packs as well. */
static void InstallRenderKit(void)
{
    char crt[PATH_MAX + 64], res[PATH_MAX + 64];
    snprintf(crt, sizeof crt, "%s/VC90DebugCRT.zip", g_renderKitDir);
    snprintf(res, sizeof res, "%s/RenderRes.zip", g_renderKitDir);
    const char* files[][2] = {{g_renderProgram, "RenderHost"}, {crt, "VC90DebugCRT.zip"}, {res, "RenderRes.zip"}};
    for (size_t i = 0; i < sizeof files / sizeof files[0]; ++i) {
        char target[PATH_MAX * 2];
        snprintf(target, sizeof target, "%s%s", g_homeDir, files[i][1]);
        struct stat info;
        SBuffer bytes;
        if (stat(target, &info) == 0 || stat(files[i][0], &info) != 0 || HostReadFile(files[i][0], &bytes) != 0)
            continue;
        if (HostWriteFile(target, bytes.data, bytes.size) == 0 && i == 0)
            chmod(target, 0755);
        free(bytes.data);
    }
}

/* The job names are seconds: the greatest name in Render/ is the last job. */
static int LastRenderJob(char* name, size_t size)
{
    char folder[PATH_MAX * 2];
    snprintf(folder, sizeof folder, "%sRender", g_homeDir);
    DIR* dir = opendir(folder);
    if (dir == NULL)
        return -1;
    long long best = 0;
    /* Needed beside best because names can be negative: against a starting value of 0, a job -5
       would never be taken. */
    int found = 0;
    for (struct dirent* entry; (entry = readdir(dir)) != NULL;) {
        char* end = NULL;
        long long t = strtoll(entry->d_name, &end, 10);
        /* The number must be followed by exactly ".xml", so 1700.pov and 1700_roof.tif are passed
           over. The values are compared, not the names, as text order would put 999 after 1000. */
        if (end != entry->d_name && strcmp(end, ".xml") == 0 && (!found || t > best)) {
            best = t;
            found = 1;
        }
    }
    closedir(dir);
    if (!found)
        return -1;
    snprintf(name, size, "%lld", best);
    return 0;
}

/* --render: the dialog opens on the design and the user presses "精细渲染" (the host presses
 * nothing itself); afterwards the host says where the photo of the last job goes. */
static int Render(const char* designPath)
{
    if (Open(designPath) != 0)
        return -1;
    char job[64];
    if (LastRenderJob(job, sizeof job) != 0) {
        HostLog("no render job was made (press 精细渲染 in the dialog)");
        return 0;
    }
    char photo[PATH_MAX * 2];
    snprintf(photo, sizeof photo, "%sRender/%s.png", g_homeDir, job);
    struct stat info;
    HostLog("the photo of render job %s %s %s", job, stat(photo, &info) == 0 ? "is" : "is being rendered into", photo);
    printf("%s\n", photo);
    return 0;
}

static int Usage(void)
{
    fprintf(stderr,
            "usage: samplehost [--plugin <lib>] [--catalog <folder>] [--work <folder>] [--host-mode <n>]\n"
            "                  [--cycles | --print <design.xml> | --open <design.xml> | --render <design.xml> |\n"
            "                   --picture <design.xml> <out.bmp|png> <width> <height>]\n"
            "With no command: --open on the working copy of %s/designs/furnished.xml.\n",
            g_samplesDir);
    return 2;
}

static int MainJob(void)
{
    char source[PATH_MAX * 2], copy[PATH_MAX * 2];
    snprintf(source, sizeof source, "%s/designs/furnished.xml", g_samplesDir);
    snprintf(copy, sizeof copy, "%s/furnished.xml", g_workDir);
    struct stat info;
    if (stat(copy, &info) != 0) {
        SBuffer bytes;
        if (HostReadFile(source, &bytes) != 0)
            return -1;
        int result = HostWriteFile(copy, bytes.data, bytes.size);
        free(bytes.data);
        if (result != 0)
            return -1;
        HostLog("working copy %s made from %s", copy, source);
    } else {
        HostLog("reopening the working copy %s (delete it to start again from the sample)", copy);
    }
    return Open(copy);
}

int main(int argc, char** argv)
{
    setlocale(LC_ALL, "");
    const char* work = FindInstallation();
    const char* plugin = getenv("SV_PLUGIN") ? getenv("SV_PLUGIN") : g_defaultPlugin;
    char defaultCatalog[PATH_MAX + 16];
    snprintf(defaultCatalog, sizeof defaultCatalog, "%s/catalog", g_samplesDir);
    const char* catalog = defaultCatalog;
    const char* command = NULL;
    char** commandArgs = NULL;
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        if (strcmp(a, "--plugin") == 0 && i + 1 < argc)
            plugin = argv[++i];
        else if (strcmp(a, "--catalog") == 0 && i + 1 < argc)
            catalog = argv[++i];
        else if (strcmp(a, "--work") == 0 && i + 1 < argc)
            work = argv[++i];
        else if (strcmp(a, "--host-mode") == 0 && i + 1 < argc)
            g_hostMode = atoi(argv[++i]);
        else if (command == NULL && strcmp(a, "--cycles") == 0)
            command = a;
        else if (command == NULL && (strcmp(a, "--print") == 0 || strcmp(a, "--open") == 0 || strcmp(a, "--render") == 0) && i + 1 < argc) {
            command = a;
            commandArgs = &argv[++i];
        } else if (command == NULL && strcmp(a, "--picture") == 0 && i + 4 < argc) {
            command = a;
            commandArgs = &argv[i + 1];
            i += 4;
        } else
            return Usage();
    }
    if (HostCatalogSetFolder(catalog) != 0)
        return 1;
    if (InsideSamples(work) || FolderInsideSamples(work)) {
        HostFail("the working folder must lie outside %s", g_samplesDir);
        return 1;
    }
    if (HostMakeFolders(work) != 0 || realpath(work, g_workDir) == NULL)
        return 1;
    /* The plug-in's home: the render folders go there. Given with its trailing '/'. */
    snprintf(g_homeDir, sizeof g_homeDir, "%s/home/", g_workDir);
    if (MakeFolder(g_homeDir) != 0)
        return 1;
    InstallRenderKit();
    if (LoadPlugin(plugin) != 0)
        return 1;

    int result = 0;
    if (command != NULL && strcmp(command, "--cycles") == 0) {
        for (int cycle = 1; cycle <= 2 && result == 0; ++cycle) {
            HostLog("-- cycle %d", cycle);
            result = Pour();
            Clear();
        }
    } else {
        result = Pour();
        if (result == 0) {
            if (command == NULL)
                result = MainJob();
            else if (strcmp(command, "--print") == 0)
                result = Print(commandArgs[0]);
            else if (strcmp(command, "--open") == 0)
                result = Open(commandArgs[0]);
            else if (strcmp(command, "--render") == 0)
                result = Render(commandArgs[0]);
            else
                result = SavePicture(commandArgs[0], commandArgs[1], commandArgs[2], commandArgs[3]);
        }
        Clear();
    }
    HostCatalogFreeAll();
    xmlCleanupParser();
    HostLog(result == 0 ? "done" : "failed");
    return result == 0 ? 0 : 1;
}
