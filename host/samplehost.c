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
#include "HostCeiling.h"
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

static void* g_plugin;

static void Log(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    fputs("[host] ", stderr);
    vfprintf(stderr, format, args);
    fputc('\n', stderr);
    va_end(args);
}

static int Fail(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    fputs("samplehost: ", stderr);
    vfprintf(stderr, format, args);
    fputc('\n', stderr);
    va_end(args);
    return -1;
}

static int LoadPlugin(const char* path)
{
    void* plugin = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (plugin == NULL)
        return Fail("cannot load the plug-in: %s", dlerror());
#define RESOLVE(name)                                                         \
    do {                                                                      \
        *(void**)(&sv.name) = dlsym(plugin, #name);                           \
        if (sv.name == NULL)                                                  \
            return Fail("the plug-in %s does not export %s", path, #name);    \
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
    Log("loaded %s", path);
    return 0;
}

/* ---- Files and text ----------------------------------------------------------------------- */

typedef struct SBuffer {
    unsigned char* data;
    size_t size;
} SBuffer;

static int ReadFile(const char* path, SBuffer* out)
{
    out->data = NULL;
    out->size = 0;
    FILE* f = fopen(path, "rb");
    if (f == NULL)
        return Fail("cannot open %s: %s", path, strerror(errno));
    size_t capacity = 0;
    for (;;) {
        if (out->size == capacity) {
            capacity = capacity ? capacity * 2 : 65536;
            unsigned char* grown = realloc(out->data, capacity + 2);
            if (grown == NULL) {
                fclose(f);
                free(out->data);
                return Fail("out of memory reading %s", path);
            }
            out->data = grown;
        }
        size_t got = fread(out->data + out->size, 1, capacity - out->size, f);
        out->size += got;
        if (got == 0)
            break;
    }
    int bad = ferror(f);
    fclose(f);
    if (bad) {
        free(out->data);
        return Fail("cannot read %s", path);
    }
    out->data[out->size] = 0; /* two zero bytes: usable as UTF-8 or UTF-16 text */
    out->data[out->size + 1] = 0;
    return 0;
}

static int WriteFile(const char* path, const void* data, size_t size)
{
    FILE* f = fopen(path, "wb");
    if (f == NULL)
        return Fail("cannot write %s: %s", path, strerror(errno));
    int ok = fwrite(data, 1, size, f) == size;
    ok = (fclose(f) == 0) && ok;
    return ok ? 0 : Fail("cannot write %s", path);
}

/* Converts with iconv; the result is zero-terminated (two zero bytes) and malloc'ed. */
static char* Convert(const char* from, const char* to, const char* text, size_t size, size_t* outSize)
{
    /* What does not convert is skipped one source unit at a time. */
    const size_t unit = strncmp(from, "UTF-16", 6) == 0 ? 2 : 1;
    iconv_t cd = iconv_open(to, from);
    if (cd == (iconv_t)-1)
        return NULL;
    size_t capacity = size * 4 + 8;
    char* out = malloc(capacity);
    if (out == NULL) {
        iconv_close(cd);
        return NULL;
    }
    char* in = (char*)text;
    size_t inLeft = size;
    char* at = out;
    size_t outLeft = capacity - 2;
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &at, &outLeft) == (size_t)-1) {
            if (errno == E2BIG) {
                size_t used = (size_t)(at - out);
                capacity *= 2;
                char* grown = realloc(out, capacity);
                if (grown == NULL)
                    break;
                out = grown;
                at = out + used;
                outLeft = capacity - used - 2;
                continue;
            }
            /* A character the target cannot take: put a '?' in its place. */
            size_t skip = inLeft < unit ? inLeft : unit;
            in += skip;
            inLeft -= skip;
            if (outLeft > 0) {
                *at++ = '?';
                outLeft--;
            }
        }
    }
    iconv_close(cd);
    at[0] = 0;
    at[1] = 0;
    if (outSize != NULL)
        *outSize = (size_t)(at - out);
    return out;
}

/* The plug-in reads 8-bit texts in the locale's code set, the C/POSIX locale counting as UTF-8. */
static const char* LocaleCodeSet(void)
{
    const char* set = nl_langinfo(CODESET);
    if (set == NULL || strcmp(set, "ANSI_X3.4-1968") == 0 || strcmp(set, "ASCII") == 0)
        return "UTF-8";
    return set;
}

/* ---- What the host keeps alive for the plug-in ------------------------------------------- */

/* Every picture file poured, and every picture handed out through GetCandyImage: they must stay
 * valid until ClearMasterData. */
typedef struct SKept {
    char* path;
    SBuffer bytes;
} SKept;

static SKept** g_kept; /* each entry allocated on its own: handed-out pointers stay valid */
static size_t g_keptCount;
static char g_catalogDir[PATH_MAX];

static const SBuffer* KeepFile(const char* relativePath)
{
    char path[PATH_MAX * 2];
    snprintf(path, sizeof path, "%s/%s", g_catalogDir, relativePath);
    for (size_t i = 0; i < g_keptCount; ++i)
        if (strcmp(g_kept[i]->path, path) == 0)
            return &g_kept[i]->bytes;
    SKept* kept = malloc(sizeof *kept);
    SKept** grown = realloc(g_kept, (g_keptCount + 1) * sizeof *g_kept);
    if (kept == NULL || grown == NULL) {
        free(kept);
        if (grown != NULL)
            g_kept = grown;
        return NULL;
    }
    g_kept = grown;
    if (ReadFile(path, &kept->bytes) != 0) {
        free(kept);
        return NULL;
    }
    kept->path = strdup(path);
    g_kept[g_keptCount++] = kept;
    return &kept->bytes;
}

static void ReleaseKeptFiles(void)
{
    for (size_t i = 0; i < g_keptCount; ++i) {
        free(g_kept[i]->path);
        free(g_kept[i]->bytes.data);
        free(g_kept[i]);
    }
    free(g_kept);
    g_kept = NULL;
    g_keptCount = 0;
}

/* Candy pictures delivered on demand, and the mesh files of models, by key. */
typedef struct SLazyFile {
    int key;
    char* path;
    int format; /* meshes: the format word */
} SLazyFile;

typedef struct SLazyList {
    SLazyFile* items;
    size_t count;
} SLazyList;

static SLazyList g_candyPictures;
static SLazyList g_meshes;

static int AddLazy(SLazyList* list, int key, const char* path, int format)
{
    SLazyFile* grown = realloc(list->items, (list->count + 1) * sizeof *grown);
    if (grown == NULL)
        return -1;
    list->items = grown;
    list->items[list->count].key = key;
    list->items[list->count].path = strdup(path);
    list->items[list->count].format = format;
    list->count++;
    return 0;
}

static const SLazyFile* FindLazy(const SLazyList* list, int key)
{
    for (size_t i = 0; i < list->count; ++i)
        if (list->items[i].key == key)
            return &list->items[i];
    return NULL;
}

static void ClearLazy(SLazyList* list)
{
    for (size_t i = 0; i < list->count; ++i)
        free(list->items[i].path);
    free(list->items);
    list->items = NULL;
    list->count = 0;
}

/* Model buffers handed out through GetModelData and not yet given back. */
static void** g_modelBuffers;
static size_t g_modelBufferCount;

/* ---- The eight callbacks ------------------------------------------------------------------ */

static int g_nextHostKey = 50001;

static void OnFreeModelData(void* data)
{
    for (size_t i = 0; i < g_modelBufferCount; ++i)
        if (g_modelBuffers[i] == data) {
            g_modelBuffers[i] = g_modelBuffers[--g_modelBufferCount];
            Log("FreeModelData(%p)", data);
            free(data);
            return;
        }
    Log("FreeModelData(%p): not a buffer of ours, ignored", data);
}

static void OnGetModelData(int modelKey, void** data, int* size)
{
    *data = NULL;
    *size = 0;
    const SLazyFile* mesh = FindLazy(&g_meshes, modelKey);
    SBuffer file = {NULL, 0};
    int format = 0;
    if (mesh != NULL) {
        char path[PATH_MAX * 2];
        snprintf(path, sizeof path, "%s/%s", g_catalogDir, mesh->path);
        if (ReadFile(path, &file) == 0)
            format = mesh->format;
    }
    if (file.size > (size_t)INT_MAX - 4) {
        free(file.data);
        file.data = NULL;
        file.size = 0;
        format = 0;
    }
    /* The buffer: a 32-bit little-endian format word, then the file (format 0: no mesh). */
    unsigned char* buffer = malloc(4 + file.size);
    void** grown = realloc(g_modelBuffers, (g_modelBufferCount + 1) * sizeof *grown);
    if (buffer == NULL || grown == NULL) {
        free(buffer);
        free(file.data);
        if (grown != NULL)
            g_modelBuffers = grown;
        Log("GetModelData(%d): out of memory", modelKey);
        return;
    }
    g_modelBuffers = grown;
    for (int i = 0; i < 4; ++i)
        buffer[i] = (unsigned char)((unsigned)format >> (8 * i));
    if (file.size > 0)
        memcpy(buffer + 4, file.data, file.size);
    free(file.data);
    g_modelBuffers[g_modelBufferCount++] = buffer;
    *data = buffer;
    *size = (int)(4 + file.size);
    Log("GetModelData(%d) -> %p, %d bytes, format %d", modelKey, (void*)buffer, *size, format);
}

/* The ceiling callbacks keep the working copy's ceiling (HostCeiling.c). */
static int OnAddHost(int candyTypeKey, double x, double y, int angle)
{
    int key = g_nextHostKey++;
    char note[160];
    HostCeilingAddHost(key, candyTypeKey, x, y, angle, note, sizeof note);
    Log("AddHost(candy %d, x %g, y %g, angle %d) -> %d %s", candyTypeKey, x, y, angle, key, note);
    return key;
}

static int OnMoveHost(int hostKey, double dx, double dy)
{
    char note[160];
    int result = HostCeilingMoveHost(hostKey, dx, dy, note, sizeof note);
    Log("MoveHost(%d, dx %g, dy %g) -> %d (%s) %s", hostKey, dx, dy, result, result ? "removed" : "kept", note);
    return result;
}

static void OnDeleteHost(int hostKey)
{
    char note[160];
    HostCeilingDeleteHost(hostKey, note, sizeof note);
    Log("DeleteHost(%d) %s", hostKey, note);
}

static void OnRotateHost(int hostKey, int degrees)
{
    char note[160];
    HostCeilingRotateHost(hostKey, degrees, note, sizeof note);
    Log("RotateHost(%d, %d) %s", hostKey, degrees, note);
}

static void OnPlaceTiles(int candyTypeKey, int angle, const char* columns, const char* rows)
{
    char note[160];
    HostCeilingPlaceTiles(candyTypeKey, angle, columns ? columns : "", rows ? rows : "", note, sizeof note);
    Log("PlaceTiles(candy %d, angle %d, columns \"%s\", rows \"%s\") %s", candyTypeKey, angle,
        columns ? columns : "", rows ? rows : "", note);
}

static void OnRemoveTiles(const char* columns, const char* rows)
{
    char note[160];
    HostCeilingRemoveTiles(columns ? columns : "", rows ? rows : "", note, sizeof note);
    Log("RemoveTiles(columns \"%s\", rows \"%s\") %s", columns ? columns : "", rows ? rows : "", note);
}

static void OnGetCandyImage(int candyTypeKey, void** data, int* size)
{
    const SLazyFile* picture = FindLazy(&g_candyPictures, candyTypeKey);
    const SBuffer* bytes = picture != NULL ? KeepFile(picture->path) : NULL;
    if (bytes == NULL || bytes->size > INT_MAX) {
        Log("GetCandyImage(%d) -> nothing", candyTypeKey);
        return;
    }
    *data = bytes->data;
    *size = (int)bytes->size;
    Log("GetCandyImage(%d) -> %d bytes", candyTypeKey, *size);
}

/* ---- The catalog manifest ---------------------------------------------------------------- */

#define MAX_FIELDS 24

static char* Trim(char* s)
{
    while (*s == ' ' || *s == '\t')
        ++s;
    char* end = s + strlen(s);
    while (end > s && (end[-1] == ' ' || end[-1] == '\t' || end[-1] == '\r' || end[-1] == '\n'))
        *--end = 0;
    return s;
}

typedef struct SRow {
    const char* file;
    int line;
    char* field[MAX_FIELDS];
    int count;
    int bad;
} SRow;

static int Int(SRow* row, int i)
{
    char* end = NULL;
    errno = 0;
    long v = i < row->count ? strtol(row->field[i], &end, 10) : 0;
    if (i >= row->count || end == row->field[i] || *end != 0 || errno != 0 || v < INT_MIN || v > INT_MAX) {
        if (!row->bad)
            Fail("%s:%d: field %d is not a whole number", row->file, row->line, i + 1);
        row->bad = 1;
        return 0;
    }
    return (int)v;
}

static double Real(SRow* row, int i)
{
    char* end = NULL;
    double v = i < row->count ? strtod(row->field[i], &end) : 0;
    if (i >= row->count || end == row->field[i] || *end != 0) {
        if (!row->bad)
            Fail("%s:%d: field %d is not a number", row->file, row->line, i + 1);
        row->bad = 1;
        return 0;
    }
    return v;
}

/* "x,y,z" into three floats, or "-" for none (returns NULL). */
static const float* Three(SRow* row, int i, float out[3])
{
    if (i < row->count && strcmp(row->field[i], "-") == 0)
        return NULL;
    char extra;
    if (i >= row->count || sscanf(row->field[i], "%f,%f,%f%c", &out[0], &out[1], &out[2], &extra) != 3) {
        if (!row->bad)
            Fail("%s:%d: field %d is not three numbers x,y,z", row->file, row->line, i + 1);
        row->bad = 1;
        return NULL;
    }
    return out;
}

/* A name, converted from the manifest's UTF-8 into the locale's code set. */
static char* Name(SRow* row, int i)
{
    const char* text = i < row->count ? row->field[i] : "";
    char* name = Convert("UTF-8", LocaleCodeSet(), text, strlen(text), NULL);
    return name != NULL ? name : strdup(text);
}

/* A picture field: "-" for none, else the kept bytes of the file. */
static const SBuffer* Picture(SRow* row, int i)
{
    if (i >= row->count || strcmp(row->field[i], "-") == 0)
        return NULL;
    const SBuffer* bytes = KeepFile(row->field[i]);
    if (bytes == NULL || bytes->size > INT_MAX) {
        if (!row->bad)
            Fail("%s:%d: picture %s cannot be used", row->file, row->line, row->field[i]);
        row->bad = 1;
        return NULL;
    }
    return bytes;
}

static int Need(SRow* row, int minimum, int maximum)
{
    if (row->count < minimum || row->count > maximum) {
        Fail("%s:%d: %s rows have %d fields, this one has %d", row->file, row->line, row->field[0], minimum,
             row->count);
        row->bad = 1;
        return 0;
    }
    return 1;
}

static int PourRow(SRow* row)
{
    const char* kind = row->field[0];
    float rotation[3], fixedSize[3];
    if (strcmp(kind, "candycategory") == 0) {
        if (!Need(row, 4, 4))
            return -1;
        char* name = Name(row, 2);
        int key = Int(row, 1), tag = Int(row, 3);
        if (!row->bad)
            sv.AddCandyCategory(key, name, tag);
        free(name);
    } else if (strcmp(kind, "candy") == 0) {
        if (!Need(row, 12, 12))
            return -1;
        char* name = Name(row, 2);
        const SBuffer* picture = NULL;
        const int lazy = row->field[10][0] == '@';
        int key = Int(row, 1);
        if (lazy)
            AddLazy(&g_candyPictures, key, row->field[10] + 1, 0);
        else
            picture = Picture(row, 10);
        int values[8];
        for (int i = 0; i < 7; ++i)
            values[i] = Int(row, 3 + i);
        values[7] = Int(row, 11);
        if (!row->bad) {
            HostCeilingNoteCandy(key, values[2], values[3], values[7]);
            sv.AddCandyType(key, name, values[0], values[1], values[2], values[3], values[4], values[5], values[6],
                            picture ? picture->data : NULL, picture ? (int)picture->size : 0, values[7]);
        }
        free(name);
    } else if (strcmp(kind, "facilitykind") == 0) {
        if (!Need(row, 3, 3))
            return -1;
        char* name = Name(row, 2);
        int key = Int(row, 1);
        if (!row->bad)
            sv.AddFacilityKind(key, name);
        free(name);
    } else if (strcmp(kind, "facilitycategory") == 0) {
        if (!Need(row, 4, 4))
            return -1;
        char* name = Name(row, 3);
        int key = Int(row, 1), parent = Int(row, 2);
        if (!row->bad)
            sv.AddFacilityCategory(key, parent, name);
        free(name);
    } else if (strcmp(kind, "model") == 0) {
        if (!Need(row, 16, 18))
            return -1;
        char* name = Name(row, 2);
        int key = Int(row, 1), code = Int(row, 3), thumbW = Int(row, 4), thumbH = Int(row, 5);
        const SBuffer* picture = Picture(row, 6);
        int width = Int(row, 7), height = Int(row, 8);
        const SBuffer* texture = Picture(row, 9);
        double scale = Real(row, 10);
        const float* meshRotation = Three(row, 11, rotation);
        double xScale = Real(row, 12), yScale = Real(row, 13);
        const float* fixed = Three(row, 14, fixedSize);
        int flip = Int(row, 15);
        if (row->count >= 17 && strcmp(row->field[16], "-") != 0) {
            int format = row->count >= 18 ? Int(row, 17) : 0;
            if (format != 1 && format != 2 && !row->bad) {
                Fail("%s:%d: a mesh needs its format, 1 (3DS) or 2 (X)", row->file, row->line);
                row->bad = 1;
            }
            if (!row->bad)
                AddLazy(&g_meshes, key, row->field[16], format);
        }
        if (!row->bad)
            sv.AddFacilityModel(key, name, code, thumbW, thumbH, picture ? picture->data : NULL,
                                picture ? (int)picture->size : 0, width, height, texture ? texture->data : NULL,
                                texture ? (int)texture->size : 0, scale, meshRotation, xScale, yScale, fixed, flip);
        free(name);
    } else if (strcmp(kind, "facility") == 0) {
        if (!Need(row, 6, 6))
            return -1;
        char* name = Name(row, 2);
        int key = Int(row, 1), kindKey = Int(row, 3), category = Int(row, 4), model = Int(row, 5);
        if (!row->bad)
            sv.AddFacilityType(key, name, kindKey, category, model);
        free(name);
    } else {
        return Fail("%s:%d: unknown row kind '%s'", row->file, row->line, kind);
    }
    return row->bad ? -1 : 0;
}

static int PourManifest(const char* path, const char* shownName, int* rows)
{
    SBuffer text;
    if (ReadFile(path, &text) != 0)
        return -1;
    int result = 0;
    char* cursor = (char*)text.data;
    int lineNo = 0;
    while (cursor != NULL && *cursor != 0 && result == 0) {
        char* line = cursor;
        char* newline = strchr(cursor, '\n');
        if (newline != NULL) {
            *newline = 0;
            cursor = newline + 1;
        } else {
            cursor = NULL;
        }
        ++lineNo;
        line = Trim(line);
        if (*line == 0 || *line == '#')
            continue;
        SRow row = {shownName, lineNo, {0}, 0, 0};
        char* field = line;
        for (;;) {
            char* bar = strchr(field, '|');
            if (bar != NULL)
                *bar = 0;
            if (row.count == MAX_FIELDS) {
                result = Fail("%s:%d: too many fields", shownName, lineNo);
                break;
            }
            row.field[row.count++] = Trim(field);
            if (bar == NULL)
                break;
            field = bar + 1;
        }
        if (result == 0)
            result = PourRow(&row);
        ++*rows;
    }
    free(text.data);
    return result;
}

static int ByName(const struct dirent** a, const struct dirent** b) { return strcmp((*a)->d_name, (*b)->d_name); }

static int IsManifest(const struct dirent* entry)
{
    size_t n = strlen(entry->d_name);
    return n > 4 && strcmp(entry->d_name + n - 4, ".cat") == 0;
}

static int PourCatalogFiles(void)
{
    struct dirent** names = NULL;
    int n = scandir(g_catalogDir, &names, IsManifest, ByName);
    if (n < 0)
        return Fail("cannot list the catalog folder %s: %s", g_catalogDir, strerror(errno));
    int result = n == 0 ? Fail("no *.cat file in %s", g_catalogDir) : 0;
    int rows = 0;
    for (int i = 0; i < n; ++i) {
        if (result == 0) {
            char path[PATH_MAX * 2];
            snprintf(path, sizeof path, "%s/%s", g_catalogDir, names[i]->d_name);
            int before = rows;
            result = PourManifest(path, names[i]->d_name, &rows);
            Log("poured %s (%d rows)", names[i]->d_name, rows - before);
        }
        free(names[i]);
    }
    free(names);
    return result;
}

/* ---- The export sequence ------------------------------------------------------------------ */

static char g_homeDir[PATH_MAX + 16];
static int g_hostMode;

static int Pour(void)
{
    Log("BeginPourMasterData(\"%s\", %d)", g_homeDir, g_hostMode);
    sv.BeginPourMasterData(g_homeDir, g_hostMode, OnFreeModelData, OnGetModelData, 0, OnAddHost, OnMoveHost,
                           OnDeleteHost, OnRotateHost, OnPlaceTiles, OnGetCandyImage);
    if (sv.SetRemoveTilesCallback != NULL) {
        Log("SetRemoveTilesCallback()");
        sv.SetRemoveTilesCallback(OnRemoveTiles);
    }
    if (PourCatalogFiles() != 0)
        return -1;
    Log("PostPourMasterData()");
    sv.PostPourMasterData();
    if (sv.GetSolidViewLastError()[0] != 0)
        return Fail("the pour failed: %s", sv.GetSolidViewLastError());
    const char* pixie = getenv("PIXIEHOME");
    Log("PIXIEHOME=%s", pixie ? pixie : "(unset)");
    return 0;
}

static void Clear(void)
{
    Log("ClearMasterData()");
    sv.ClearMasterData();
    /* Only now may the picture bytes and the lazily delivered files go. */
    ReleaseKeptFiles();
    ClearLazy(&g_candyPictures);
    ClearLazy(&g_meshes);
    HostCeilingForgetCandies();
    if (g_modelBufferCount != 0)
        Log("warning: %zu model buffers were never handed back", g_modelBufferCount);
}

/* The design file as zero-terminated UTF-16 (a UTF-8 file, with or without a byte order mark,
 * or a UTF-16 file with its mark). */
static char16_t* ReadDesign(const char* path)
{
    SBuffer file;
    if (ReadFile(path, &file) != 0)
        return NULL;
    char16_t* text = NULL;
    if (file.size >= 2 && file.data[0] == 0xFF && file.data[1] == 0xFE) {
        text = malloc(file.size);
        if (text != NULL) {
            memcpy(text, file.data + 2, file.size - 2);
            text[(file.size - 2) / 2] = 0;
        }
    } else {
        size_t skip = file.size >= 3 && memcmp(file.data, "\xEF\xBB\xBF", 3) == 0 ? 3 : 0;
        text = (char16_t*)Convert("UTF-8", "UTF-16LE", (const char*)file.data + skip, file.size - skip, NULL);
    }
    free(file.data);
    if (text == NULL)
        Fail("cannot convert %s to UTF-16", path);
    return text;
}

/* Runs the dialog; returns the room XML as malloc'ed UTF-8, or NULL (with the reason printed). */
static char* ShowDialog(const char* designPath)
{
    char16_t* design = ReadDesign(designPath);
    if (design == NULL)
        return NULL;
    VARIANT result;
    sv.VariantInit(&result);
    Log("ShowSolidDesignDialog(%s)", designPath);
    sv.ShowSolidDesignDialog(design, &result);
    free(design);
    char* xml = NULL;
    if (result.vt == VT_BSTR) {
        BSTR text = result.value.bstrVal;
        size_t units = text != NULL ? sv.SysStringLen(text) : 0;
        xml = units > 0 ? Convert("UTF-16LE", "UTF-8", (const char*)text, units * 2, NULL) : strdup("");
    } else if (result.vt == VT_ERROR) {
        Fail("the dialog failed (0x%08X): %s", (unsigned)result.value.scode, sv.GetSolidViewLastError());
    } else {
        Fail("the dialog returned no design%s%s", sv.GetSolidViewLastError()[0] ? ": " : "",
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
        Fail("%s is not an XML design", designPath);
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
        return Fail("the returned room is not a _dg element");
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
    return ok ? 0 : Fail("cannot write %s", outPath);
}

static int MakeFolder(const char* path)
{
    if (mkdir(path, 0777) != 0 && errno != EEXIST)
        return Fail("cannot create %s: %s", path, strerror(errno));
    return 0;
}

/* True when the folder lies inside the samples folder, which the host never writes to. */
static int FolderInsideSamples(const char* path)
{
    char samples[PATH_MAX], folder[PATH_MAX];
    if (realpath(SV_SAMPLES_DIR, samples) == NULL || realpath(path, folder) == NULL)
        return 0;
    size_t n = strlen(samples);
    return strncmp(folder, samples, n) == 0 && (folder[n] == 0 || folder[n] == '/');
}

/* The same for a file: its folder decides. */
static int InsideSamples(const char* path)
{
    char copy[PATH_MAX];
    snprintf(copy, sizeof copy, "%s", path);
    return FolderInsideSamples(dirname(copy));
}

static int SameFile(const char* a, const char* b)
{
    struct stat sa, sb;
    return stat(a, &sa) == 0 && stat(b, &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

static char g_workDir[PATH_MAX];

static int Open(const char* designPath)
{
    char copy[PATH_MAX], target[PATH_MAX * 2];
    snprintf(copy, sizeof copy, "%s", designPath);
    snprintf(target, sizeof target, "%s/%s", g_workDir, basename(copy));
    if (InsideSamples(target))
        return Fail("refusing to write into the samples folder: %s", target);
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
        Log("the room is saved in %s%s", target,
            SameFile(designPath, target) ? "" : " (open that file to continue from there)");
        printf("%s\n", target);
    }
    return result;
}

static int Print(const char* designPath)
{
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
        return Fail("the picture size must be two whole numbers from 1 to 16384");
    SaveSolidDesignPictureFn* save = NULL;
    *(void**)(&save) = dlsym(g_plugin, "SaveSolidDesignPicture");
    if (save == NULL)
        return Fail("this plug-in has no SaveSolidDesignPicture export: it cannot save pictures");
    char16_t* design = ReadDesign(designPath);
    if (design == NULL)
        return -1;
    Log("SaveSolidDesignPicture(%s, %ld x %ld, %s)", designPath, w, h, out);
    HRESULT hr = save(design, (int)w, (int)h, out);
    free(design);
    if (hr != SV_S_OK)
        return Fail("saving the picture failed (0x%08X): %s", (unsigned)hr, sv.GetSolidViewLastError());
    Log("picture written to %s", out);
    return 0;
}

/* ---- Fine render (the dialog's "精细渲染" button) ------------------------------------------ */

#ifndef SV_RENDER_KIT_DIR
#define SV_RENDER_KIT_DIR "renderhost"
#endif
#ifndef SV_RENDER_PROGRAM
#define SV_RENDER_PROGRAM "renderhost/RenderHost"
#endif

/* A home folder made with --work gets the sample render program and packs as well. */
static void InstallRenderKit(void)
{
    const char* files[][2] = {{SV_RENDER_PROGRAM, "RenderHost"},
                              {SV_RENDER_KIT_DIR "/VC90DebugCRT.zip", "VC90DebugCRT.zip"},
                              {SV_RENDER_KIT_DIR "/RenderRes.zip", "RenderRes.zip"}};
    for (size_t i = 0; i < sizeof files / sizeof files[0]; ++i) {
        char target[PATH_MAX * 2];
        snprintf(target, sizeof target, "%s%s", g_homeDir, files[i][1]);
        struct stat info;
        SBuffer bytes;
        if (stat(target, &info) == 0 || stat(files[i][0], &info) != 0 || ReadFile(files[i][0], &bytes) != 0)
            continue;
        if (WriteFile(target, bytes.data, bytes.size) == 0 && i == 0)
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
    int found = 0;
    for (struct dirent* entry; (entry = readdir(dir)) != NULL;) {
        char* end = NULL;
        long long t = strtoll(entry->d_name, &end, 10);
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
        Log("no render job was made (press 精细渲染 in the dialog)");
        return 0;
    }
    char photo[PATH_MAX * 2];
    snprintf(photo, sizeof photo, "%sRender/%s.png", g_homeDir, job);
    struct stat info;
    Log("the photo of render job %s %s %s", job, stat(photo, &info) == 0 ? "is" : "is being rendered into", photo);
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
            SV_SAMPLES_DIR);
    return 2;
}

static int MainJob(void)
{
    char source[PATH_MAX * 2], copy[PATH_MAX * 2];
    snprintf(source, sizeof source, "%s/designs/furnished.xml", SV_SAMPLES_DIR);
    snprintf(copy, sizeof copy, "%s/furnished.xml", g_workDir);
    struct stat info;
    if (stat(copy, &info) != 0) {
        SBuffer bytes;
        if (ReadFile(source, &bytes) != 0)
            return -1;
        int result = WriteFile(copy, bytes.data, bytes.size);
        free(bytes.data);
        if (result != 0)
            return -1;
        Log("working copy %s made from %s", copy, source);
    } else {
        Log("reopening the working copy %s (delete it to start again from the sample)", copy);
    }
    return Open(copy);
}

int main(int argc, char** argv)
{
    setlocale(LC_ALL, "");
    const char* plugin = getenv("SV_PLUGIN") ? getenv("SV_PLUGIN") : SV_DEFAULT_PLUGIN;
    const char* catalog = SV_SAMPLES_DIR "/catalog";
    const char* work = SV_DEFAULT_WORK_DIR;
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
    if (realpath(catalog, g_catalogDir) == NULL) {
        Fail("no catalog folder %s", catalog);
        return 1;
    }
    if (InsideSamples(work) || FolderInsideSamples(work)) {
        Fail("the working folder must lie outside %s", SV_SAMPLES_DIR);
        return 1;
    }
    if (MakeFolder(work) != 0 || realpath(work, g_workDir) == NULL)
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
            Log("-- cycle %d", cycle);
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
    free(g_modelBuffers);
    xmlCleanupParser();
    Log(result == 0 ? "done" : "failed");
    return result == 0 ? 0 : 1;
}
