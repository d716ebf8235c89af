/*
 * The ceiling the sample host keeps, as a real host keeps its own: the ceiling elements of the
 * design being edited (the root's panels "_an"/"_aq" and appliances "_ao"/"_ap"), changed by the
 * ceiling callbacks as the user edits, so that the working copy written after the dialog
 * reopens the ceiling as the user left it. Cells and points are turned into those of the design
 * XML as they arrive.
 */
#ifndef SAMPLEHOST_HOST_CEILING_H
#define SAMPLEHOST_HOST_CEILING_H
#include <stddef.h>
#include <libxml/tree.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The design whose ceiling the callbacks change until HostCeilingEnd (not owned); null: the
 * callbacks change nothing (a design opened only to print it). */
void HostCeilingBegin(xmlDocPtr design);
void HostCeilingEnd(void);

/* The candy sizes the host poured, for the cells a panel covers. */
void HostCeilingNoteCandy(int key, int width, int height, int freePlacement);
void HostCeilingForgetCandies(void);

/* Each returns what the callback answers; a message for the log goes to `note` (may be ""). */
void HostCeilingAddHost(int hostKey, int candyTypeKey, double x, double y, int angle, char* note, size_t size);
int HostCeilingMoveHost(int hostKey, double dx, double dy, char* note, size_t size);
void HostCeilingDeleteHost(int hostKey, char* note, size_t size);
void HostCeilingRotateHost(int hostKey, int degrees, char* note, size_t size);
void HostCeilingPlaceTiles(int candyTypeKey, int angle, const char* columns, const char* rows, char* note,
                           size_t size);

/* Removes every panel that overlaps the block "first,last" of columns and rows (the cells as
 * PlaceTiles numbers them; any pairs after the first are ignored). */
void HostCeilingRemoveTiles(const char* columns, const char* rows, char* note, size_t size);

#ifdef __cplusplus
}
#endif
#endif
