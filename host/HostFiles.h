/*
 * Files, texts and messages shared by the sample host programs (samplehost, solidview-picture).
 */
#ifndef SAMPLEHOST_HOST_FILES_H
#define SAMPLEHOST_HOST_FILES_H
#include <stddef.h>
#include <uchar.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct SBuffer {
    unsigned char* data;
    size_t size;
} SBuffer;

/* Messages: HostLog writes "[host] ..." lines to stderr (unless logging is off); HostFail keeps the
 * message as the last failure, prints it as "<program>: ..." (unless printing is off) and
 * returns -1. */
void HostSetProgramName(const char* name);
void HostSetLogging(int on);
void HostSetPrintFailures(int on);
void HostLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
int HostFail(const char* format, ...) __attribute__((format(printf, 1, 2)));
const char* HostLastFailure(void);
void HostClearFailure(void);

/* The path <folder of the running program>/../<relative> when it exists (an installed program's
 * data: "share/solidview/catalog"); 0 when found, -1 when not. */
int HostInstalledPath(const char* relative, char* out, size_t size);

/* The folder and every missing folder above it; 0 or -1. */
int HostMakeFolders(const char* path);
/* The whole file, followed by two zero bytes (usable as UTF-8 or UTF-16 text); 0 or -1. */
int HostReadFile(const char* path, SBuffer* out);
int HostWriteFile(const char* path, const void* data, size_t size);
/* Converts with iconv; the result is zero-terminated (two zero bytes) and malloc'ed. */
char* HostConvert(const char* from, const char* to, const char* text, size_t size, size_t* outSize);
/* The locale's code set, the C/POSIX locale counting as UTF-8 (as the plug-in reads it). */
const char* HostLocaleCodeSet(void);
/* A design file (UTF-8 with or without a byte order mark, or UTF-16 with its mark) as
 * zero-terminated UTF-16, malloc'ed; NULL with the reason as the last failure. */
char16_t* HostReadDesign(const char* path);

#ifdef __cplusplus
}
#endif
#endif
