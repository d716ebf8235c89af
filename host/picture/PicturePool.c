/*
 * Renders a list of designs in parallel worker processes, so that a crash or a hang costs one
 * design and not the batch. PictureRunBatch starts the workers and then loops: it hands a design
 * to idle ones through Send, polls their answer pipes, and passes complete lines to TakeAnswer,
 * which records results through Finish. A read that returns nothing means the worker ended; Reap
 * collects it and Start may refill the slot. A worker that ends before it reports ready stops the
 * whole batch, because its replacement would fare no better. The loop is single-threaded, so the
 * list and the progress counts need no locks.
 */
#define _GNU_SOURCE
#include "PicturePool.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include "HostFiles.h"
#include "PictureWorker.h"

extern char** environ;

/* One slot of the pool, reused when a worker is replaced. A pid of 0 means that no process is in
   the slot; a request of -1 with a live pid means that the worker has been told there is no more
   work. */
typedef struct SWorker {
    pid_t pid;
    int request;  /* our end of its fd 3, -1 when it has none */
    int answer;   /* our end of its fd 4 */
    long item;    /* the design it works on, -1 when idle */
    double since; /* when it was handed that design (seconds, monotonic) */
    int timedOut; /* ended by us for taking too long */
    int ready;    /* it has poured its catalog and takes designs */
    /* Holds the start of an answer line whose end has not arrived yet; `used` counts its bytes. */
    char buffer[8192];
    size_t used;
} SWorker;

/* A pipe end above the worker's fixed descriptors, so that placing one never overwrites the
 * other, and closed on exec so that no worker holds another's pipes. */
static int HighEnd(int fd)
{
    /* If ans[1] were descriptor 3, placing the request end there would overwrite it before it was
       placed itself. The close-on-exec flag does not carry over to the copies that dup2 makes, so
       the worker keeps exactly those. */
    int high = fcntl(fd, F_DUPFD_CLOEXEC, 10);
    close(fd);
    return high;
}

/* Fills the slot with a new process, idle and not ready. On failure it closes the pipes it made
   and leaves the reason as the last failure. `since` is left alone, as Send sets it with the first
   design. */
static int Start(const SPictureRun* run, SWorker* w)
{
    int req[2], ans[2];
    if (pipe(req) != 0)
        return HostFail("cannot make a pipe: %s", strerror(errno));
    if (pipe(ans) != 0) {
        close(req[0]);
        close(req[1]);
        return HostFail("cannot make a pipe: %s", strerror(errno));
    }
    for (int i = 0; i < 2; ++i) {
        req[i] = HighEnd(req[i]);
        ans[i] = HighEnd(ans[i]);
    }
    char width[16], height[16];
    snprintf(width, sizeof width, "%d", run->width);
    snprintf(height, sizeof height, "%d", run->height);
    char* argv[] = {(char*)run->program, "--worker", (char*)run->plugin, (char*)run->catalog,
                    (char*)run->home, width, height, NULL};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, req[0], PICTURE_REQUEST_FD);
    posix_spawn_file_actions_adddup2(&actions, ans[1], PICTURE_ANSWER_FD);
    /* Whatever the worker or its plug-in prints is dropped, so it cannot break up the progress
       display; reasons for failures travel through the answer pipe. */
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    int error = posix_spawn(&w->pid, run->program, &actions, NULL, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    /* The worker's ends must be closed here: while this process held a write end of the answer
       pipe, read would never report that the worker has ended. */
    close(req[0]);
    close(ans[1]);
    if (error != 0) {
        close(req[1]);
        close(ans[0]);
        return HostFail("cannot start a worker %s: %s", run->program, strerror(error));
    }
    w->request = req[1];
    w->answer = ans[0];
    w->item = -1;
    w->ready = 0;
    w->timedOut = 0;
    w->used = 0;
    return 0;
}

/* Ends the worker's pipes and reaps it; returns how it ended, as a text. */
static void Reap(SWorker* w, char* how, size_t size)
{
    /* The pipes are closed before the wait: a worker still reading requests sees their end and
       leaves its loop, where otherwise waitpid could block forever. */
    if (w->request >= 0)
        close(w->request);
    close(w->answer);
    w->request = w->answer = -1;
    int status = 0;
    while (waitpid(w->pid, &status, 0) < 0 && errno == EINTR) {
    }
    w->pid = 0;
    if (WIFSIGNALED(status))
        snprintf(how, size, "the worker was ended by signal %d (%s)", WTERMSIG(status), strsignal(WTERMSIG(status)));
    else
        snprintf(how, size, "the worker ended with exit code %d", WIFEXITED(status) ? WEXITSTATUS(status) : -1);
}

/* Uses the monotonic clock so that setting the system time neither cuts a design short nor extends
   its limit. */
static double Now(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

/* Counts for the display and for the end of the main loop. `total` leaves out designs refused
   while listing; `done` includes those refused during the run, which `refused` counts separately. */
typedef struct SProgress {
    const SPictureRun* run;
    size_t total, done, refused;
} SProgress;

static void Show(SProgress* p, const SPictureItem* item)
{
    if (p->run->bar || item == NULL) {
        const int width = 32;
        /* The bar has 32 cells, rounded down: 5 of 8 designs fill 20. An empty batch shows as full
           and avoids dividing by zero. */
        int filled = p->total > 0 ? (int)(p->done * (size_t)width / p->total) : width;
        char bar[64];
        for (int i = 0; i < width; ++i)
            bar[i] = i < filled ? '#' : '.';
        bar[width] = 0;
        fprintf(stderr, "\r[%s] %zu/%zu pictures, %zu refused", bar, p->done, p->total, p->refused);
        if (p->done == p->total)
            fputc('\n', stderr);
    } else if (item->refused != NULL) {
        fprintf(stderr, "%zu/%zu refused %s: %s\n", p->done, p->total, item->design, item->refused);
    } else {
        fprintf(stderr, "%zu/%zu written %s\n", p->done, p->total, item->picture);
    }
    fflush(stderr);
}

/* Closes the account of one design; a NULL reason means its picture was written. It must run once
   per design, because the main loop ends when `done` reaches `total`. */
static void Finish(SProgress* p, SPictureItem* item, const char* refused)
{
    if (refused != NULL) {
        free(item->refused);
        item->refused = strdup(refused);
        p->refused++;
    }
    p->done++;
    Show(p, item);
}

/* One answer line: "<number>\tok" or "<number>\trefused\t<message>" or "-\tfatal\t<message>". */
static int TakeAnswer(SWorker* w, char* line, SPictureList* list, SProgress* p, char* fatal, size_t size)
{
    /* Cuts the line in place at its tabs. Returns -1 only for a fatal answer, which ends the
       batch; lines it cannot use are ignored. */
    char* status = strchr(line, '\t');
    if (status == NULL)
        return 0;
    *status++ = 0;
    char* message = strchr(status, '\t');
    if (message != NULL)
        *message++ = 0;
    /* Fatal and ready are looked at before the number, since their first field is "-" and would
       not parse. */
    if (strcmp(status, "fatal") == 0) {
        snprintf(fatal, size, "%s", message != NULL ? message : "a worker cannot start");
        return -1;
    }
    if (strcmp(status, "ready") == 0) {
        w->ready = 1;
        w->since = Now(); /* its first design starts only now */
        return 0;
    }
    char* end = NULL;
    long number = strtol(line, &end, 10);
    /* Only the design this worker currently holds is accepted, so a repeated or stray answer
       cannot be counted twice or reach outside the list. */
    if (*end != 0 || number != w->item || number < 0 || (size_t)number >= list->count)
        return 0;
    w->item = -1;
    Finish(p, &list->items[number], strcmp(status, "ok") == 0 ? NULL : (message != NULL ? message : "refused"));
    return 0;
}


static int Send(SWorker* w, long number, const SPictureItem* item)
{
    char* line = NULL;
    int n = asprintf(&line, "%ld\t%s\t%s\n", number, item->design, item->picture);
    if (n < 0)
        return -1;
    ssize_t sent = 0;
    /* A pipe may take only part of a long line, so writing goes on until all of it is sent. */
    while (sent < n) {
        ssize_t k = write(w->request, line + sent, (size_t)(n - sent));
        if (k < 0 && errno == EINTR)
            continue;
        if (k <= 0)
            break;
        sent += k;
    }
    free(line);
    /* Set even when the write broke off: the design then counts as this worker's, and is refused
       with a reason once the worker's end is noticed. */
    w->item = number;
    w->since = Now();
    return sent == n ? 0 : -1;
}

int PictureRunBatch(const SPictureRun* run, SPictureList* list)
{
    /* Without this, writing to a worker that has just died would end the whole program; now write
       fails with an error instead. */
    signal(SIGPIPE, SIG_IGN);
    SProgress progress = {run, 0, 0, 0};
    for (size_t i = 0; i < list->count; ++i)
        if (list->items[i].refused == NULL)
            progress.total++;
    /* Designs refused while listing (their names) are never handed out. */
    size_t next = 0;
    /* At least one worker, but no more than there are designs: 8 jobs for 3 designs start 3. With
       nothing to render, no process is started. */
    int jobs = run->jobs < 1 ? 1 : run->jobs;
    if ((size_t)jobs > progress.total)
        jobs = (int)progress.total;
    if (jobs == 0)
        return 0;
    if (run->bar)
        Show(&progress, NULL);
    SWorker* workers = calloc((size_t)jobs, sizeof *workers);
    struct pollfd* fds = calloc((size_t)jobs, sizeof *fds);
    if (workers == NULL || fds == NULL) {
        free(workers);
        free(fds);
        return HostFail("out of memory");
    }
    int result = 0;
    char fatal[2048] = "";
    for (int i = 0; i < jobs; ++i) {
        workers[i].request = workers[i].answer = -1;
        if (Start(run, &workers[i]) != 0) {
            result = -1;
            /* The message is copied because the closing HostFail formats it into the very buffer
               that HostLastFailure returns. */
            snprintf(fatal, sizeof fatal, "%s", HostLastFailure());
            break;
        }
    }
    while (result == 0 && progress.done < progress.total) {
        /* Hand a design to every idle worker. */
        for (int i = 0; i < jobs; ++i) {
            SWorker* w = &workers[i];
            /* Readiness is not required here: a first design sent early waits in the pipe until
               the worker has poured its catalog. */
            if (w->pid == 0 || w->item >= 0 || w->request < 0)
                continue;
            while (next < list->count && list->items[next].refused != NULL)
                ++next;
            if (next >= list->count) {
                close(w->request); /* no more work: the worker ends after its last answer */
                w->request = -1;
                continue;
            }
            Send(w, (long)next, &list->items[next]);
            ++next;
        }
        int watched = 0;
        for (int i = 0; i < jobs; ++i) {
            /* poll skips negative descriptors, so an empty slot can stay in the array and both
               arrays share the same index. */
            fds[i].fd = workers[i].pid != 0 ? workers[i].answer : -1;
            fds[i].events = POLLIN;
            fds[i].revents = 0;
            watched += workers[i].pid != 0;
        }
        if (watched == 0)
            break;
        /* With a time limit, wake up when the oldest design runs out of it. */
        int wait = -1;
        if (run->timeout > 0) {
            const double now = Now();
            for (int i = 0; i < jobs; ++i) {
                SWorker* w = &workers[i];
                if (w->pid == 0 || w->item < 0)
                    continue;
                /* With a limit of 30 s and a design handed out 12.5 s ago, 17.5 s are left and the
                   wait is 17501 ms. The extra millisecond keeps poll from waking just before the
                   limit and looping idly. */
                double left = w->since + run->timeout - now;
                if (left <= 0) {
                    /* Ended like a crash: the design is refused, a fresh worker goes on. */
                    kill(w->pid, SIGKILL);
                    /* The killed worker is not reaped here. Its answer pipe closes, and the read
                       below handles it like any other end, with this flag choosing the reason. */
                    w->timedOut = 1;
                    left = 0.1;
                }
                int ms = (int)(left * 1000) + 1;
                if (wait < 0 || ms < wait)
                    wait = ms;
            }
        }
        if (poll(fds, (nfds_t)jobs, wait) < 0) {
            if (errno == EINTR)
                continue;
            snprintf(fatal, sizeof fatal, "poll: %s", strerror(errno));
            result = -1;
            break;
        }
        for (int i = 0; i < jobs && result == 0; ++i) {
            SWorker* w = &workers[i];
            /* A closed pipe also sets revents, without POLLIN being needed, so the end of a worker
               gets past this test. */
            if (fds[i].revents == 0 || w->pid == 0)
                continue;
            /* One byte is kept back for the zero that strchr needs. */
            ssize_t got = read(w->answer, w->buffer + w->used, sizeof w->buffer - 1 - w->used);
            if (got < 0 && errno == EINTR)
                continue;
            if (got > 0) {
                w->used += (size_t)got;
                w->buffer[w->used] = 0;
                char* start = w->buffer;
                /* One read can bring several lines, such as "ready" together with the first
                   result; a fatal answer stops the rest. */
                for (char* nl; result == 0 && (nl = strchr(start, '\n')) != NULL; start = nl + 1) {
                    *nl = 0;
                    result = TakeAnswer(w, start, list, &progress, fatal, sizeof fatal);
                }
                /* Moves the unfinished rest to the front. After "-\tready\n0\to", 11 bytes, the
                   first line takes 8 and the last 3 wait for the next read. */
                w->used -= (size_t)(start - w->buffer);
                memmove(w->buffer, start, w->used);
                if (w->used == sizeof w->buffer - 1)
                    w->used = 0; /* an answer that long is no answer */
                continue;
            }
            /* The worker has ended. */
            long item = w->item;
            int ready = w->ready;
            char how[160];
            Reap(w, how, sizeof how);
            if (w->timedOut)
                snprintf(how, sizeof how, "it took longer than %d s: its worker was ended", run->timeout);
            if (!ready) {
                /* It never got as far as its first design: no worker will. */
                snprintf(fatal, sizeof fatal, "%s while loading the plug-in and pouring the catalog", how);
                result = -1;
                break;
            }
            /* An idle worker that ended has no design to be blamed for, as happens after its
               request pipe was closed for lack of work. */
            if (item >= 0) {
                char reason[256];
                snprintf(reason, sizeof reason, "%s%s", how, w->timedOut ? "" : " while rendering it");
                Finish(&progress, &list->items[item], reason);
            }
            /* A fresh worker takes over the designs still waiting. */
            if (next < list->count && Start(run, w) != 0) {
                snprintf(fatal, sizeof fatal, "%s", HostLastFailure());
                result = -1;
            }
        }
    }
    for (int i = 0; i < jobs; ++i)
        if (workers[i].pid != 0) {
            /* After a failure the others are stopped at once; otherwise Reap would wait for the
               designs they are still rendering. After success, closing their pipes is enough. */
            if (result != 0)
                kill(workers[i].pid, SIGTERM);
            char how[160];
            Reap(&workers[i], how, sizeof how);
        }
    free(workers);
    free(fds);
    if (result != 0) {
        /* Leaves the unfinished bar on its own line before the failure is printed. */
        if (run->bar)
            fputc('\n', stderr);
        return HostFail("%s", fatal);
    }
    return 0;
}
