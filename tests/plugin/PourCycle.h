#ifndef POUR_CYCLE_H
#define POUR_CYCLE_H
/* A host written in C, as a real one would be: it knows the plug-in only through its public
 * header and the symbols it finds with dlsym. */
#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct SPourLog {
    int candyImageCalls;  /* GetCandyImage calls seen */
    int otherCalls;       /* any other callback: none may come during a pour */
} SPourLog;

/* Loads the plug-in (once; it stays loaded), or returns null with the dlerror text. */
void* LoadPlugin(const char* path, char* error, size_t errorSize);

/* Begin, a small catalog with null names and a lazily delivered candy picture, post; checks
 * PIXIEHOME and the two render folders under home (which must end in '/'); clears unless
 * keepPoured is set. Returns 0, or writes what failed into error and returns -1. */
int RunPourCycle(void* plugin, const char* home, int keepPoured, SPourLog* log, char* error, size_t errorSize);

/* ShowSolidDesignDialog with a null result variant: must end at once, without a dialog. */
int ShowDesignWithoutResult(void* plugin, const unsigned short* xml);

#ifdef __cplusplus
}
#endif
#endif
