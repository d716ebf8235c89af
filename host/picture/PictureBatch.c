/*
 * Turns command-line texts and paths into the ordered list of designs a batch renders, and cuts
 * that list down to one shard. PictureListDesigns expands folders and passes each design to Add,
 * which works out the picture's path and marks a design that cannot be rendered instead of
 * dropping it. PictureKeepShard selects by position, so it has to run after the whole list is
 * built. The list owns its strings until PictureKeepShard or PictureFreeList frees them, and it
 * must start zeroed because Add grows it with realloc.
 */
#define _GNU_SOURCE
#include "PictureBatch.h"

#include <dirent.h>
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include "HostFiles.h"

/* A whole decimal number ending at `stop` (0: the end of the text); -1 when there is none. */
static long WholeNumber(const char* text, char stop, const char** end)
{
    /* strtol would accept leading blanks and a sign, so the first character must be a digit; this
       also turns away an empty text. */
    if (*text < '0' || *text > '9')
        return -1;
    char* after = NULL;
    /* strtol reports overflow through errno and does not clear it on success, so an older error
       would look like a bad number. */
    errno = 0;
    long v = strtol(text, &after, 10);
    /* The upper limit lets the callers cast the value to int without loss. */
    if (errno != 0 || *after != stop || v > 1000000000L)
        return -1;
    *end = after;
    return v;
}

int PictureParseSize(const char* text, int* width, int* height)
{
    const char* at = NULL;
    long w = WholeNumber(text, 'x', &at);
    if (w < 0)
        return -1;
    /* After "800x600" has given 800, `at` stands on the 'x', so the height is read from the
       character after it up to the end of the text. */
    long h = WholeNumber(at + 1, 0, &at);
    if (w < 1 || h < 1 || w > 16384 || h > 16384)
        return -1;
    *width = (int)w;
    *height = (int)h;
    return 0;
}

int PictureParseShard(const char* text, int* index, int* count)
{
    const char* at = NULL;
    long i = WholeNumber(text, '/', &at);
    if (i < 0)
        return -1;
    long n = WholeNumber(at + 1, 0, &at);
    /* "2/3" is the last shard of three; "3/3" is refused because the index counts from 0. */
    if (n < 1 || i >= n)
        return -1;
    *index = (int)i;
    *count = (int)n;
    return 0;
}

int PictureInShard(size_t position, int index, int count)
{
    /* The count is tested first so that the remainder never divides by zero, and the index before
       its cast, which would turn a negative one into a huge number. */
    return count > 0 && index >= 0 && position % (size_t)count == (size_t)index;
}

static int Add(SPictureList* list, const char* design, const char* outDir, const char* format)
{
    const char* slash = strrchr(design, '/');
    const char* name = slash != NULL ? slash + 1 : design;
    const char* dot = strrchr(name, '.');
    /* Only the last extension goes: "in/plan.v2.xml" with "out" and "png" becomes
       "out/plan.v2.png". A name whose only dot comes first is kept whole. */
    size_t stem = dot != NULL && dot != name ? (size_t)(dot - name) : strlen(name);
    char* picture = NULL;
    if (asprintf(&picture, "%s/%.*s.%s", outDir, (int)stem, name, format) < 0)
        return HostFail("out of memory");
    SPictureItem* grown = realloc(list->items, (list->count + 1) * sizeof *grown);
    char* copy = strdup(design);
    /* When realloc succeeded but strdup did not, the old array is already gone, so the list must
       take over the new one even on this failure path. */
    if (grown == NULL || copy == NULL) {
        free(picture);
        free(copy);
        if (grown != NULL)
            list->items = grown;
        return HostFail("out of memory");
    }
    list->items = grown;
    SPictureItem* item = &list->items[list->count++];
    item->design = copy;
    item->picture = picture;
    item->refused = NULL;
    /* The workers are handed designs one line at a time, fields split by tabs. */
    if (strpbrk(design, "\t\n\r") != NULL || strpbrk(picture, "\t\n\r") != NULL) {
        item->refused = strdup("a file name with a tab or line break cannot be handed to a worker");
        return 0;
    }
    /* Compares with the earlier items only. Refused ones are passed over since they write no
       picture: of a/x.xml and b/x.xml the second is refused, as both would become x in the output
       folder. */
    for (size_t i = 0; i + 1 < list->count; ++i)
        if (list->items[i].refused == NULL && strcmp(list->items[i].picture, picture) == 0) {
            if (asprintf(&item->refused, "its picture %s is already that of %s", picture, list->items[i].design) < 0)
                item->refused = NULL;
            break;
        }
    return 0;
}

static int IsDesignFile(const struct dirent* entry)
{
    size_t n = strlen(entry->d_name);
    /* The length test keeps the suffix pointer inside the name; the suffix matches in upper or
       lower case. */
    return entry->d_name[0] != '.' && n > 4 && strcasecmp(entry->d_name + n - 4, ".xml") == 0;
}

/* Compares bytes and not by locale, so machines with different language settings still number the
   designs alike for their shards. */
static int ByName(const struct dirent** a, const struct dirent** b) { return strcmp((*a)->d_name, (*b)->d_name); }

int PictureListDesigns(SPictureList* list, const char* const* paths, size_t pathCount, const char* outDir,
                       const char* format)
{
    for (size_t p = 0; p < pathCount; ++p) {
        struct stat info;
        if (stat(paths[p], &info) != 0)
            return HostFail("%s: %s", paths[p], strerror(errno));
        /* A file named directly is taken whatever its extension; the .xml filter applies to folder
           contents only. */
        if (!S_ISDIR(info.st_mode)) {
            if (Add(list, paths[p], outDir, format) != 0)
                return -1;
            continue;
        }
        struct dirent** names = NULL;
        int n = scandir(paths[p], &names, IsDesignFile, ByName);
        if (n < 0)
            return HostFail("cannot list %s: %s", paths[p], strerror(errno));
        /* After a failure the loop still runs to the end, adding nothing more but freeing the
           remaining names. */
        int result = 0;
        for (int i = 0; i < n; ++i) {
            char* design = NULL;
            size_t len = strlen(paths[p]);
            const char* sep = len > 0 && paths[p][len - 1] == '/' ? "" : "/";
            if (result == 0 && asprintf(&design, "%s%s%s", paths[p], sep, names[i]->d_name) >= 0) {
                struct stat entry;
                /* Drops folders that happen to be called something.xml; subfolders are not
                   searched. */
                if (stat(design, &entry) == 0 && S_ISREG(entry.st_mode))
                    result = Add(list, design, outDir, format);
                free(design);
            }
            free(names[i]);
        }
        free(names);
        if (result != 0)
            return -1;
    }
    return 0;
}

void PictureKeepShard(SPictureList* list, int index, int count)
{
    size_t kept = 0;
    for (size_t i = 0; i < list->count; ++i) {
        if (PictureInShard(i, index, count)) {
            /* `kept` never runs ahead of `i`, so moving items down overwrites no item still to be
               looked at. With five designs, shard 1/2 keeps positions 1 and 3. */
            list->items[kept++] = list->items[i];
        } else {
            free(list->items[i].design);
            free(list->items[i].picture);
            free(list->items[i].refused);
        }
    }
    list->count = kept;
}

void PictureFreeList(SPictureList* list)
{
    for (size_t i = 0; i < list->count; ++i) {
        free(list->items[i].design);
        free(list->items[i].picture);
        free(list->items[i].refused);
    }
    free(list->items);
    list->items = NULL;
    list->count = 0;
}
