/*
 * solidview-picture: pictures of many designs at once, without a window.
 *
 *   solidview-picture [--catalog <folder>] [--plugin <lib>] [--size WxH] [--format png|bmp]
 *                     [--out <folder>] [--jobs <n>] [--shard I/N] [--timeout <seconds>]
 *                     <design.xml or folder>...
 *
 * The catalog folder is in the sample host's format (samples/catalog/README.md). Each design
 * gives <out>/<design name>.<format>, exactly what SaveSolidDesignPicture writes for it. One
 * worker process per core renders (each its own plug-in instance, so a design that brings the
 * plug-in down is reported and the rest go on); --shard I/N renders only every N-th design from
 * the I-th (I from 0), for batches split across machines; --timeout ends a worker whose design
 * takes longer (that design is refused, the rest go on). Exit code 0 when every picture was
 * written, 1 when a design was refused, 2 for a wrong command line.
 */
#define _GNU_SOURCE
#include <errno.h>
#include <limits.h>
#include <sched.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>
#include "HostFiles.h"
#include "PictureBatch.h"
#include "PicturePool.h"
#include "PictureWorker.h"

#ifndef SV_DEFAULT_PLUGIN
#define SV_DEFAULT_PLUGIN "libsolidview.so.0"
#endif
#ifndef SV_SAMPLES_DIR
#define SV_SAMPLES_DIR "samples"
#endif

static int Usage(void)
{
    fprintf(stderr,
            "usage: solidview-picture [--catalog <folder>] [--plugin <lib>] [--size WxH] [--format png|bmp]\n"
            "                         [--out <folder>] [--jobs <n>] [--shard I/N] [--timeout <seconds>]\n"
            "                         <design.xml or folder>...\n"
            "The plug-in: --plugin, else $SV_PLUGIN, else the installed libsolidview.so.0.\n");
    return 2;
}

static int Cores(void)
{
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        return CPU_COUNT(&set);
    long n = sysconf(_SC_NPROCESSORS_ONLN);
    return n > 0 ? (int)n : 1;
}

/* The plug-in's home folder (render folders only): a fresh temporary one, removed at the end. */
static void RemoveHome(const char* home)
{
    char path[PATH_MAX];
    snprintf(path, sizeof path, "%sRender", home);
    rmdir(path);
    snprintf(path, sizeof path, "%sRender2", home);
    rmdir(path);
    rmdir(home);
}

int main(int argc, char** argv)
{
    HostSetProgramName("solidview-picture");
    if (argc == 7 && strcmp(argv[1], "--worker") == 0) {
        int width = atoi(argv[5]), height = atoi(argv[6]);
        return PictureWorkerMain(argv[2], argv[3], argv[4], width, height);
    }
    char installed[PATH_MAX];
    const int isInstalled = HostInstalledPath("share/solidview/catalog", installed, sizeof installed) == 0;
    const char* catalog = isInstalled ? installed : SV_SAMPLES_DIR "/catalog";
    const char* plugin = getenv("SV_PLUGIN") ? getenv("SV_PLUGIN") : (isInstalled ? "libsolidview.so.0" : SV_DEFAULT_PLUGIN);
    const char* format = "png";
    const char* out = ".";
    int width = 800, height = 600, jobs = Cores(), shardIndex = 0, shardCount = 1, timeout = 0;
    const char** paths = calloc((size_t)argc, sizeof *paths);
    size_t pathCount = 0;
    if (paths == NULL)
        return 1;
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        const int hasValue = i + 1 < argc;
        if (strcmp(a, "--catalog") == 0 && hasValue)
            catalog = argv[++i];
        else if (strcmp(a, "--plugin") == 0 && hasValue)
            plugin = argv[++i];
        else if (strcmp(a, "--out") == 0 && hasValue)
            out = argv[++i];
        else if (strcmp(a, "--format") == 0 && hasValue) {
            format = argv[++i];
            if (strcmp(format, "png") != 0 && strcmp(format, "bmp") != 0) {
                fprintf(stderr, "solidview-picture: --format is png or bmp, not %s\n", format);
                return 2;
            }
        } else if (strcmp(a, "--size") == 0 && hasValue) {
            if (PictureParseSize(argv[++i], &width, &height) != 0) {
                fprintf(stderr, "solidview-picture: --size wants WxH, each from 1 to 16384, not %s\n", argv[i]);
                return 2;
            }
        } else if (strcmp(a, "--shard") == 0 && hasValue) {
            if (PictureParseShard(argv[++i], &shardIndex, &shardCount) != 0) {
                fprintf(stderr, "solidview-picture: --shard wants I/N with 0 <= I < N, not %s\n", argv[i]);
                return 2;
            }
        } else if (strcmp(a, "--jobs") == 0 && hasValue) {
            char* end = NULL;
            long n = strtol(argv[++i], &end, 10);
            if (*end != 0 || n < 1 || n > 4096) {
                fprintf(stderr, "solidview-picture: --jobs wants a number from 1 to 4096\n");
                return 2;
            }
            jobs = (int)n;
        } else if (strcmp(a, "--timeout") == 0 && hasValue) {
            char* end = NULL;
            long n = strtol(argv[++i], &end, 10);
            if (*end != 0 || n < 0 || n > 86400) {
                fprintf(stderr, "solidview-picture: --timeout wants seconds from 0 (no limit) to 86400\n");
                return 2;
            }
            timeout = (int)n;
        } else if (a[0] == '-' && a[1] == '-') {
            return Usage();
        } else {
            paths[pathCount++] = a;
        }
    }
    if (pathCount == 0)
        return Usage();
    /* A plug-in named by path is given to the workers as an absolute one; a bare name is looked
     * up by the dynamic loader as usual. */
    char pluginPath[PATH_MAX], catalogPath[PATH_MAX], program[PATH_MAX];
    if (strchr(plugin, '/') != NULL) {
        if (realpath(plugin, pluginPath) == NULL) {
            fprintf(stderr, "solidview-picture: no plug-in %s\n", plugin);
            return 1;
        }
        plugin = pluginPath;
    }
    if (realpath(catalog, catalogPath) == NULL) {
        fprintf(stderr, "solidview-picture: no catalog folder %s\n", catalog);
        return 1;
    }
    ssize_t n = readlink("/proc/self/exe", program, sizeof program - 1);
    if (n <= 0) {
        fprintf(stderr, "solidview-picture: cannot find its own program file\n");
        return 1;
    }
    program[n] = 0;
    if (HostMakeFolders(out) != 0)
        return 1;

    SPictureList list = {NULL, 0};
    if (PictureListDesigns(&list, paths, pathCount, out, format) != 0) {
        PictureFreeList(&list);
        free(paths);
        return 1;
    }
    free(paths);
    PictureKeepShard(&list, shardIndex, shardCount);

    char home[] = "/tmp/solidview-picture-XXXXXX";
    if (mkdtemp(home) == NULL) {
        fprintf(stderr, "solidview-picture: cannot make a home folder: %s\n", strerror(errno));
        PictureFreeList(&list);
        return 1;
    }
    char homeDir[sizeof home + 1];
    snprintf(homeDir, sizeof homeDir, "%s/", home);
    /* Headless unless asked otherwise: the software driver needs no display. */
    setenv("SOLIDVIEW_DRIVER", "burnings", 0);

    const SPictureRun run = {program, plugin, catalogPath, homeDir, width, height, jobs, isatty(2), timeout};
    int result = PictureRunBatch(&run, &list);
    RemoveHome(homeDir);
    if (result != 0) {
        PictureFreeList(&list);
        return 1;
    }
    size_t written = 0, refused = 0;
    for (size_t i = 0; i < list.count; ++i)
        list.items[i].refused == NULL ? ++written : ++refused;
    printf("%zu picture%s written to %s", written, written == 1 ? "" : "s", out);
    if (shardCount > 1)
        printf(" (shard %d of %d)", shardIndex, shardCount);
    printf(", %zu design%s refused\n", refused, refused == 1 ? "" : "s");
    for (size_t i = 0; i < list.count; ++i)
        if (list.items[i].refused != NULL)
            printf("refused %s: %s\n", list.items[i].design, list.items[i].refused);
    PictureFreeList(&list);
    return refused == 0 ? 0 : 1;
}
