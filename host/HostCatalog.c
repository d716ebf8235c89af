/*
 * The sample host's catalog: the manifests (*.cat) of a catalog folder poured into the plug-in
 * (samples/catalog/README.md has the format), the picture files kept for the plug-in until
 * ClearMasterData, and the callbacks that hand out candy pictures and model meshes.
 */
#define _GNU_SOURCE
#include "HostCatalog.h"

#include <dirent.h>
#include <errno.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include "HostFiles.h"

/* A copy of the export table passed to HostCatalogPour. PourRow calls the plug-in through it, so
   it must be filled before a row is poured. */
static SCatalogExports g_sv;
/* May be null; PourRow then skips the call. */
static HostNoteCandyProc g_noteCandy;

/* ---- What the host keeps alive for the plug-in ------------------------------------------- */

/* Every picture file poured, and every picture handed out through GetCandyImage: they must stay
 * valid until ClearMasterData. */
typedef struct SKept {
    /* The joined path, folder included. KeepFile compares it to find a file it already holds, and
       the entry owns it. */
    char* path;
    SBuffer bytes;
} SKept;

static SKept** g_kept; /* each entry allocated on its own: handed-out pointers stay valid */
static size_t g_keptCount;
/* The resolved folder path. Manifest, picture and mesh names are joined to it, so it must be set
   before a pour or a file callback. */
static char g_catalogDir[PATH_MAX];

/* A path asked for again gets the buffer of the first read, so rows that name the same picture
   share its bytes. Growing the list moves only the array of pointers, never the entries, so a
   result stays valid until ReleaseKeptFiles. Null means no memory or an unreadable file. */
static const SBuffer* KeepFile(const char* relativePath)
{
    char path[PATH_MAX * 2];
    snprintf(path, sizeof path, "%s/%s", g_catalogDir, relativePath);
    for (size_t i = 0; i < g_keptCount; ++i)
        if (strcmp(g_kept[i]->path, path) == 0)
            return &g_kept[i]->bytes;
    SKept* kept = malloc(sizeof *kept);
    SKept** grown = realloc(g_kept, (g_keptCount + 1) * sizeof *g_kept);
    /* Once realloc succeeds the old array is gone, so the larger one is adopted even when the
       entry itself could not be allocated. The count stays as it was. */
    if (kept == NULL || grown == NULL) {
        free(kept);
        if (grown != NULL)
            g_kept = grown;
        return NULL;
    }
    g_kept = grown;
    /* The entry joins the list only after a successful read, so a file that failed is tried again
       on the next request. */
    if (HostReadFile(path, &kept->bytes) != 0) {
        free(kept);
        return NULL;
    }
    kept->path = strdup(path);
    g_kept[g_keptCount++] = kept;
    return &kept->bytes;
}

/* Invalidates every picture pointer KeepFile has returned. The reset to an empty list lets a later
   pour start over. */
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
    /* Relative to the catalog folder, and owned by the list. */
    char* path;
    int format; /* meshes: the format word */
} SLazyFile;

typedef struct SLazyList {
    SLazyFile* items;
    size_t count;
} SLazyList;

/* Filled by candy rows whose picture field begins with '@', and read by HostCatalogGetCandyImage. */
static SLazyList g_candyPictures;
/* Filled by model rows that name a mesh, and read by HostCatalogGetModelData. */
static SLazyList g_meshes;

/* Copies the path, because the caller's text lies in the manifest buffer that PourManifest frees.
   Duplicate keys are not checked here. If the array cannot grow, the list is left unchanged and -1
   returned. */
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

/* The entry added first wins when a key occurs twice. The result points into an array that AddLazy
   may move, so it must not be held across an addition. */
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

/* ---- The callbacks that hand out files -------------------------------------------------- */

void HostCatalogFreeModelData(void* data)
{
    /* The pointer is looked up before anything is freed, so null or a foreign pointer matches no
       entry and is only logged. */
    for (size_t i = 0; i < g_modelBufferCount; ++i)
        if (g_modelBuffers[i] == data) {
            /* The last entry fills the gap, as the order of the list does not matter: giving back
               a from a, b, c leaves c, b. */
            g_modelBuffers[i] = g_modelBuffers[--g_modelBufferCount];
            HostLog("FreeModelData(%p)", data);
            free(data);
            return;
        }
    HostLog("FreeModelData(%p): not a buffer of ours, ignored", data);
}

void HostCatalogGetModelData(int modelKey, void** data, int* size)
{
    *data = NULL;
    *size = 0;
    /* An unknown key or an unreadable file is not a failure here: the file stays empty, the format
       stays 0, and the plug-in receives a buffer of just four bytes. */
    const SLazyFile* mesh = FindLazy(&g_meshes, modelKey);
    SBuffer file = {NULL, 0};
    int format = 0;
    if (mesh != NULL) {
        char path[PATH_MAX * 2];
        snprintf(path, sizeof path, "%s/%s", g_catalogDir, mesh->path);
        if (HostReadFile(path, &file) == 0)
            format = mesh->format;
    }
    /* The reported size is an int that includes the four format bytes, so a file may hold at most
       INT_MAX - 4 bytes. A larger one is handed out as no mesh. */
    if (file.size > (size_t)INT_MAX - 4) {
        free(file.data);
        file.data = NULL;
        file.size = 0;
        format = 0;
    }
    /* The buffer: a 32-bit little-endian format word, then the file (format 0: no mesh). */
    unsigned char* buffer = malloc(4 + file.size);
    /* The list is grown before the buffer is handed out, so that HostCatalogFreeModelData will
       find an entry for it. */
    void** grown = realloc(g_modelBuffers, (g_modelBufferCount + 1) * sizeof *grown);
    if (buffer == NULL || grown == NULL) {
        free(buffer);
        free(file.data);
        if (grown != NULL)
            g_modelBuffers = grown;
        HostLog("GetModelData(%d): out of memory", modelKey);
        return;
    }
    g_modelBuffers = grown;
    /* Shifting gives the same byte order on every machine: format 2 is written as 2, 0, 0, 0. */
    for (int i = 0; i < 4; ++i)
        buffer[i] = (unsigned char)((unsigned)format >> (8 * i));
    if (file.size > 0)
        memcpy(buffer + 4, file.data, file.size);
    free(file.data);
    g_modelBuffers[g_modelBufferCount++] = buffer;
    *data = buffer;
    *size = (int)(4 + file.size);
    HostLog("GetModelData(%d) -> %p, %d bytes, format %d", modelKey, (void*)buffer, *size, format);
}

void HostCatalogGetCandyImage(int candyTypeKey, void** data, int* size)
{
    /* The file is read on the first request and then kept, so later requests return the same
       pointer. When there is nothing to give, the two outputs are not written. */
    const SLazyFile* picture = FindLazy(&g_candyPictures, candyTypeKey);
    const SBuffer* bytes = picture != NULL ? KeepFile(picture->path) : NULL;
    if (bytes == NULL || bytes->size > INT_MAX) {
        HostLog("GetCandyImage(%d) -> nothing", candyTypeKey);
        return;
    }
    *data = bytes->data;
    *size = (int)bytes->size;
    HostLog("GetCandyImage(%d) -> %d bytes", candyTypeKey, *size);
}

/* ---- The catalog manifest ---------------------------------------------------------------- */

#define MAX_FIELDS 24

/* Works in place: trailing blanks are overwritten with zeros and the result points inside s, so it
   must not be freed. The end > s test stops a string that is all blanks at its start. */
static char* Trim(char* s)
{
    while (*s == ' ' || *s == '\t')
        ++s;
    char* end = s + strlen(s);
    while (end > s && (end[-1] == ' ' || end[-1] == '\t' || end[-1] == '\r' || end[-1] == '\n'))
        *--end = 0;
    return s;
}

/* One manifest line split at its bars. The fields point into the text buffer of PourManifest and
   die with it. Once bad is set it stays set, which keeps the export from being called and limits
   the report to the first bad field. */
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
    /* The count is tested first, so a missing field never reaches the test of end, which is still
       null then. An empty field or trailing text such as "12a" is refused, and the range test
       matters where long is wider than int. */
    if (i >= row->count || end == row->field[i] || *end != 0 || errno != 0 || v < INT_MIN || v > INT_MAX) {
        if (!row->bad)
            HostFail("%s:%d: field %d is not a whole number", row->file, row->line, i + 1);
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
            HostFail("%s:%d: field %d is not a number", row->file, row->line, i + 1);
        row->bad = 1;
        return 0;
    }
    return v;
}

/* "x,y,z" into three floats, or "-" for none (returns NULL). */
static const float* Three(SRow* row, int i, float out[3])
{
    /* "-" is a valid answer and leaves the row good, unlike the null returned for a malformed
       field. */
    if (i < row->count && strcmp(row->field[i], "-") == 0)
        return NULL;
    char extra;
    /* The fourth conversion catches trailing text: "1,2,3" converts three items and passes,
       "1,2,3x" converts four and "1,2" two, so both are refused. */
    if (i >= row->count || sscanf(row->field[i], "%f,%f,%f%c", &out[0], &out[1], &out[2], &extra) != 3) {
        if (!row->bad)
            HostFail("%s:%d: field %d is not three numbers x,y,z", row->file, row->line, i + 1);
        row->bad = 1;
        return NULL;
    }
    return out;
}

/* A name, converted from the manifest's UTF-8 into the locale's code set. */
static char* Name(SRow* row, int i)
{
    /* The result is allocated and the caller frees it. If the conversion fails, the unconverted
       text is used, so the row is still poured. */
    const char* text = i < row->count ? row->field[i] : "";
    char* name = HostConvert("UTF-8", HostLocaleCodeSet(), text, strlen(text), NULL);
    return name != NULL ? name : strdup(text);
}

/* A picture field: "-" for none, else the kept bytes of the file. */
static const SBuffer* Picture(SRow* row, int i)
{
    if (i >= row->count || strcmp(row->field[i], "-") == 0)
        return NULL;
    const SBuffer* bytes = KeepFile(row->field[i]);
    /* The exports take the picture size as an int, so a larger file is refused rather than cut. */
    if (bytes == NULL || bytes->size > INT_MAX) {
        if (!row->bad)
            HostFail("%s:%d: picture %s cannot be used", row->file, row->line, row->field[i]);
        row->bad = 1;
        return NULL;
    }
    return bytes;
}

/* Runs before PourRow allocates the name, so its early returns have nothing to free. It also
   guarantees that the fixed field numbers used afterwards exist. */
static int Need(SRow* row, int minimum, int maximum)
{
    if (row->count < minimum || row->count > maximum) {
        HostFail("%s:%d: %s rows have %d fields, this one has %d", row->file, row->line, row->field[0], minimum,
             row->count);
        row->bad = 1;
        return 0;
    }
    return 1;
}

/* Each branch reads all its fields first and calls the export only while the row is still good, so
   a bad field never pours a partial row. The name is freed as soon as the export returns. */
static int PourRow(SRow* row)
{
    const char* kind = row->field[0];
    /* Storage behind the pointers Three returns, so it has to live until the AddFacilityModel
       call. */
    float rotation[3], fixedSize[3];
    if (strcmp(kind, "candycategory") == 0) {
        if (!Need(row, 4, 4))
            return -1;
        char* name = Name(row, 2);
        int key = Int(row, 1), tag = Int(row, 3);
        if (!row->bad)
            g_sv.AddCandyCategory(key, name, tag);
        free(name);
    } else if (strcmp(kind, "candy") == 0) {
        if (!Need(row, 12, 12))
            return -1;
        char* name = Name(row, 2);
        const SBuffer* picture = NULL;
        /* '@' defers the picture: only its path is recorded, the export receives null and size 0,
           and the file is read when GetCandyImage asks for the key. */
        const int lazy = row->field[10][0] == '@';
        int key = Int(row, 1);
        if (lazy)
            AddLazy(&g_candyPictures, key, row->field[10] + 1, 0);
        else
            picture = Picture(row, 10);
        int values[8];
        /* Fields 3 to 9 fill values 0 to 6. Field 10 is the picture, so the last value comes from
           field 11. */
        for (int i = 0; i < 7; ++i)
            values[i] = Int(row, 3 + i);
        values[7] = Int(row, 11);
        if (!row->bad) {
            if (g_noteCandy != NULL)
                g_noteCandy(key, values[2], values[3], values[7]);
            g_sv.AddCandyType(key, name, values[0], values[1], values[2], values[3], values[4], values[5], values[6],
                            picture ? picture->data : NULL, picture ? (int)picture->size : 0, values[7]);
        }
        free(name);
    } else if (strcmp(kind, "facilitykind") == 0) {
        if (!Need(row, 3, 3))
            return -1;
        char* name = Name(row, 2);
        int key = Int(row, 1);
        if (!row->bad)
            g_sv.AddFacilityKind(key, name);
        free(name);
    } else if (strcmp(kind, "facilitycategory") == 0) {
        if (!Need(row, 4, 4))
            return -1;
        char* name = Name(row, 3);
        int key = Int(row, 1), parent = Int(row, 2);
        if (!row->bad)
            g_sv.AddFacilityCategory(key, parent, name);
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
        /* The mesh is optional: a row may stop after field 15 or hold "-" here. Only the path is
           stored; GetModelData reads the file. */
        if (row->count >= 17 && strcmp(row->field[16], "-") != 0) {
            /* A mesh without a format field gets 0, which the next test refuses. */
            int format = row->count >= 18 ? Int(row, 17) : 0;
            if (format != 1 && format != 2 && !row->bad) {
                HostFail("%s:%d: a mesh needs its format, 1 (3DS) or 2 (X)", row->file, row->line);
                row->bad = 1;
            }
            if (!row->bad)
                AddLazy(&g_meshes, key, row->field[16], format);
        }
        if (!row->bad)
            g_sv.AddFacilityModel(key, name, code, thumbW, thumbH, picture ? picture->data : NULL,
                                picture ? (int)picture->size : 0, width, height, texture ? texture->data : NULL,
                                texture ? (int)texture->size : 0, scale, meshRotation, xScale, yScale, fixed, flip);
        free(name);
    } else if (strcmp(kind, "facility") == 0) {
        if (!Need(row, 6, 6))
            return -1;
        char* name = Name(row, 2);
        int key = Int(row, 1), kindKey = Int(row, 3), category = Int(row, 4), model = Int(row, 5);
        if (!row->bad)
            g_sv.AddFacilityType(key, name, kindKey, category, model);
        free(name);
    } else {
        return HostFail("%s:%d: unknown row kind '%s'", row->file, row->line, kind);
    }
    return row->bad ? -1 : 0;
}

/* Splits the text in place, so the buffer must be writable and end in a zero byte. It is freed
   only after the last row, because the fields point into it. The first failing row ends the loop. */
static int PourManifest(const char* path, const char* shownName, int* rows)
{
    SBuffer text;
    if (HostReadFile(path, &text) != 0)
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
            /* Marks a last line without a newline; a text that ends in a newline stops at the zero
               byte instead. */
            cursor = NULL;
        }
        ++lineNo;
        line = Trim(line);
        /* Skipped lines still count in lineNo, so messages match the line numbers of the file, but
           they do not count as rows. */
        if (*line == 0 || *line == '#')
            continue;
        SRow row = {shownName, lineNo, {0}, 0, 0};
        char* field = line;
        /* Splitting with strchr keeps empty fields, so positions do not shift: "a||b" gives "a",
           "" and "b". */
        for (;;) {
            char* bar = strchr(field, '|');
            if (bar != NULL)
                *bar = 0;
            /* Tested before the store, so a 25th field is refused instead of written past the
               array. */
            if (row.count == MAX_FIELDS) {
                result = HostFail("%s:%d: too many fields", shownName, lineNo);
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

/* Compares bytes, so digits are not read as numbers: "10.cat" is poured before "9.cat". */
static int ByName(const struct dirent** a, const struct dirent** b) { return strcmp((*a)->d_name, (*b)->d_name); }

static int IsManifest(const struct dirent* entry)
{
    size_t n = strlen(entry->d_name);
    /* The length test also rules out a file named just ".cat". */
    return n > 4 && strcmp(entry->d_name + n - 4, ".cat") == 0;
}

static int PourCatalogFiles(void)
{
    struct dirent** names = NULL;
    int n = scandir(g_catalogDir, &names, IsManifest, ByName);
    if (n < 0)
        return HostFail("cannot list the catalog folder %s: %s", g_catalogDir, strerror(errno));
    int result = n == 0 ? HostFail("no *.cat file in %s", g_catalogDir) : 0;
    int rows = 0;
    /* Goes on after a failure without pouring, because scandir allocated every entry and each
       still has to be freed. */
    for (int i = 0; i < n; ++i) {
        if (result == 0) {
            char path[PATH_MAX * 2];
            snprintf(path, sizeof path, "%s/%s", g_catalogDir, names[i]->d_name);
            int before = rows;
            result = PourManifest(path, names[i]->d_name, &rows);
            HostLog("poured %s (%d rows)", names[i]->d_name, rows - before);
        }
        free(names[i]);
    }
    free(names);
    return result;
}


/* The folder must exist, since realpath resolves it on disk. Use the stored path only after a
   return of 0. */
int HostCatalogSetFolder(const char* folder)
{
    if (realpath(folder, g_catalogDir) == NULL)
        return HostFail("no catalog folder %s", folder);
    return 0;
}

const char* HostCatalogFolder(void) { return g_catalogDir; }

int HostCatalogPour(const SCatalogExports* exports, HostNoteCandyProc noteCandy)
{
    /* Copied, so the caller's table need not outlive the call. */
    g_sv = *exports;
    g_noteCandy = noteCandy;
    return PourCatalogFiles();
}

/* Model buffers are not touched here; they go back through HostCatalogFreeModelData or
   HostCatalogFreeAll. */
void HostCatalogRelease(void)
{
    ReleaseKeptFiles();
    ClearLazy(&g_candyPictures);
    ClearLazy(&g_meshes);
}

size_t HostCatalogModelBuffersOut(void) { return g_modelBufferCount; }

/* Buffers still held by the plug-in become invalid. The emptied list makes
   HostCatalogFreeModelData ignore them if they are given back later. */
void HostCatalogFreeAll(void)
{
    for (size_t i = 0; i < g_modelBufferCount; ++i)
        free(g_modelBuffers[i]);
    free(g_modelBuffers);
    g_modelBuffers = NULL;
    g_modelBufferCount = 0;
}
