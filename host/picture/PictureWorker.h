/*
 * One worker process of solidview-picture: its own plug-in instance with the catalog poured
 * once, rendering the designs the batch hands it one at a time. A design that crashes the
 * plug-in ends only this process; the batch reports it and starts another worker.
 *
 * Protocol, one line each way per design (tabs and line ends inside texts become blanks):
 *   request on fd 3:  <number> TAB <design file> TAB <picture file> LF
 *   answer on fd 4:   <number> TAB ok LF   or   <number> TAB refused TAB <message> LF
 * Once its catalog is poured a worker writes  - TAB ready LF;  one whose plug-in or catalog
 * cannot be used writes  - TAB fatal TAB <message> LF  instead and ends. Its stdout and stderr are the engine's chatter and go nowhere.
 */
#ifndef SOLIDVIEW_PICTURE_WORKER_H
#define SOLIDVIEW_PICTURE_WORKER_H

#ifdef __cplusplus
extern "C" {
#endif

enum { PICTURE_REQUEST_FD = 3, PICTURE_ANSWER_FD = 4 };

/* The worker's main: plug-in file, catalog folder, plug-in home folder (with its trailing '/'),
 * picture width and height. Returns the exit code. */
int PictureWorkerMain(const char* plugin, const char* catalog, const char* home, int width, int height);

#ifdef __cplusplus
}
#endif
#endif
