/*
 * Files and texts of the sample host programs: whole files in and out, code-set conversion with
 * iconv, design files as UTF-16, and the messages the programs print.
 */
#define _GNU_SOURCE
#include "HostFiles.h"

#include <errno.h>
#include <iconv.h>
#include <langinfo.h>
#include <limits.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

/* ---- Messages ------------------------------------------------------------------------------ */

static const char* g_program = "samplehost";
static int g_logging = 1;
static int g_printFailures = 1;
static char g_lastFailure[1024];

void HostSetProgramName(const char* name) { g_program = name; }
void HostSetLogging(int on) { g_logging = on; }
void HostSetPrintFailures(int on) { g_printFailures = on; }
const char* HostLastFailure(void) { return g_lastFailure; }
void HostClearFailure(void) { g_lastFailure[0] = 0; }

void HostLog(const char* format, ...)
{
    if (!g_logging)
        return;
    va_list args;
    va_start(args, format);
    fputs("[host] ", stderr);
    vfprintf(stderr, format, args);
    fputc('\n', stderr);
    va_end(args);
}

int HostFail(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    vsnprintf(g_lastFailure, sizeof g_lastFailure, format, args);
    va_end(args);
    if (g_printFailures)
        fprintf(stderr, "%s: %s\n", g_program, g_lastFailure);
    return -1;
}

/* ---- Where an installed program finds its data --------------------------------------------- */

int HostInstalledPath(const char* relative, char* out, size_t size)
{
    char exe[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0)
        return -1;
    exe[n] = 0;
    char* slash = strrchr(exe, '/');
    if (slash == NULL)
        return -1;
    *slash = 0;
    struct stat info;
    if (snprintf(out, size, "%s/../%s", exe, relative) >= (int)size || stat(out, &info) != 0)
        return -1;
    char resolved[PATH_MAX];
    if (realpath(out, resolved) != NULL)
        snprintf(out, size, "%s", resolved);
    return 0;
}

/* ---- Files and text ------------------------------------------------------------------------ */
int HostReadFile(const char* path, SBuffer* out)
{
    out->data = NULL;
    out->size = 0;
    FILE* f = fopen(path, "rb");
    if (f == NULL)
        return HostFail("cannot open %s: %s", path, strerror(errno));
    size_t capacity = 0;
    for (;;) {
        if (out->size == capacity) {
            capacity = capacity ? capacity * 2 : 65536;
            unsigned char* grown = realloc(out->data, capacity + 2);
            if (grown == NULL) {
                fclose(f);
                free(out->data);
                return HostFail("out of memory reading %s", path);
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
        return HostFail("cannot read %s", path);
    }
    out->data[out->size] = 0; /* two zero bytes: usable as UTF-8 or UTF-16 text */
    out->data[out->size + 1] = 0;
    return 0;
}

int HostWriteFile(const char* path, const void* data, size_t size)
{
    FILE* f = fopen(path, "wb");
    if (f == NULL)
        return HostFail("cannot write %s: %s", path, strerror(errno));
    int ok = fwrite(data, 1, size, f) == size;
    ok = (fclose(f) == 0) && ok;
    return ok ? 0 : HostFail("cannot write %s", path);
}

/* Converts with iconv; the result is zero-terminated (two zero bytes) and malloc'ed. */
char* HostConvert(const char* from, const char* to, const char* text, size_t size, size_t* outSize)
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
const char* HostLocaleCodeSet(void)
{
    const char* set = nl_langinfo(CODESET);
    if (set == NULL || strcmp(set, "ANSI_X3.4-1968") == 0 || strcmp(set, "ASCII") == 0)
        return "UTF-8";
    return set;
}


/* The design file as zero-terminated UTF-16 (a UTF-8 file, with or without a byte order mark,
 * or a UTF-16 file with its mark). */
char16_t* HostReadDesign(const char* path)
{
    SBuffer file;
    if (HostReadFile(path, &file) != 0)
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
        text = (char16_t*)HostConvert("UTF-8", "UTF-16LE", (const char*)file.data + skip, file.size - skip, NULL);
    }
    free(file.data);
    if (text == NULL)
        HostFail("cannot convert %s to UTF-16", path);
    return text;
}

/* The folder and every missing folder above it. */
int HostMakeFolders(const char* path)
{
    char copy[PATH_MAX];
    if (snprintf(copy, sizeof copy, "%s", path) >= (int)sizeof copy)
        return HostFail("the path %s is too long", path);
    for (char* at = copy + 1; *at != 0; ++at)
        if (*at == '/') {
            *at = 0;
            if (mkdir(copy, 0777) != 0 && errno != EEXIST)
                return HostFail("cannot create %s: %s", copy, strerror(errno));
            *at = '/';
        }
    if (mkdir(copy, 0777) != 0 && errno != EEXIST)
        return HostFail("cannot create %s: %s", copy, strerror(errno));
    return 0;
}
