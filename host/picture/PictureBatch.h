/*
 * The batch of solidview-picture: its settings from the command line, the designs it renders
 * (files, and the *.xml files of folders, in a fixed order so that every machine of a split batch
 * sees the same list) and the part of them that one shard renders.
 */
#ifndef SOLIDVIEW_PICTURE_BATCH_H
#define SOLIDVIEW_PICTURE_BATCH_H
#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* "WxH", each from 1 to 16384; 0 when it is one, -1 when not. */
int PictureParseSize(const char* text, int* width, int* height);
/* "I/N" with 0 <= I < N (I counts from 0, as job-array task numbers usually do); 0 or -1. */
int PictureParseShard(const char* text, int* index, int* count);
/* True when design number `position` (from 0, in batch order) belongs to shard index/count:
 * every count-th design from the index-th. */
int PictureInShard(size_t position, int index, int count);

typedef struct SPictureItem {
    char* design;  /* the design file */
    char* picture; /* the picture file it becomes */
    char* refused; /* set when it cannot be rendered at all (the reason), else NULL */
} SPictureItem;

typedef struct SPictureList {
    SPictureItem* items;
    size_t count;
} SPictureList;

/* Adds the design files named (a folder stands for its *.xml files in name order) with their
 * picture files <outDir>/<name without extension>.<format>. Two designs that would give the same
 * picture: the later one is refused. Returns 0, or -1 with the reason as the last failure when a
 * path is neither a file nor a folder that can be read. */
int PictureListDesigns(SPictureList* list, const char* const* paths, size_t pathCount, const char* outDir,
                       const char* format);
/* Keeps only the designs of shard index/count (positions counted over the whole list). */
void PictureKeepShard(SPictureList* list, int index, int count);
void PictureFreeList(SPictureList* list);

#ifdef __cplusplus
}
#endif
#endif
