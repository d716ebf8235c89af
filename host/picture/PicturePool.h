/*
 * The worker processes of solidview-picture: `jobs` workers (each a fresh process of the same
 * program in worker mode, with its own plug-in instance), fed one design at a time, restarted
 * when one ends in the middle of a design, with progress shown as results come in.
 */
#ifndef SOLIDVIEW_PICTURE_POOL_H
#define SOLIDVIEW_PICTURE_POOL_H
#include "PictureBatch.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct SPictureRun {
    const char* program; /* this program's file, started as "<program> --worker ..." */
    const char* plugin;
    const char* catalog;
    const char* home; /* the plug-in's home folder, with its trailing '/' */
    int width, height;
    int jobs;
    int bar; /* 1: a progress bar redrawn on stderr (a terminal); 0: one line per design */
    int timeout; /* seconds one design may take before its worker is ended; 0: no limit */
} SPictureRun;

/* Renders every design of the list not refused yet; a design that fails gets its reason in
 * `refused`. Returns 0, or -1 when no worker can work at all (the reason as the last failure). */
int PictureRunBatch(const SPictureRun* run, SPictureList* list);

#ifdef __cplusplus
}
#endif
#endif
