/* Test helper: waits for a top-level window with the given title and asks it to close, as a
 * window manager's close button would (WM_DELETE_WINDOW). The dialogs under test close only
 * through their window's close command, and the test display has no window manager. With a
 * process id, only that process's window counts (other tests share the display).
 *   closewindow <title> <seconds> [pid] */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static long g_pid;
static int g_xError;

/* A window may go while it is looked at or asked to close (an earlier dialog of the same title
 * being destroyed): that is no reason to end, only to look again. */
static int OnXError(Display* display, XErrorEvent* error)
{
    (void)display;
    (void)error;
    g_xError = 1;
    return 0;
}

static long WindowPid(Display* display, Window window)
{
    Atom netPid = XInternAtom(display, "_NET_WM_PID", False);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* value = NULL;
    long pid = 0;
    if (XGetWindowProperty(display, window, netPid, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                           &value) == Success && value != NULL) {
        if (count == 1)
            pid = (long)*(unsigned long*)value;
        XFree(value);
    }
    return pid;
}

static int HasTitle(Display* display, Window window, const char* title)
{
    if (g_pid != 0 && WindowPid(display, window) != g_pid)
        return 0;
    Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* value = NULL;
    int found = 0;
    if (XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &type, &format, &count, &after, &value) ==
            Success && value != NULL) {
        found = strcmp((const char*)value, title) == 0;
        XFree(value);
    }
    return found;
}

static Window Find(Display* display, Window under, const char* title, int depth)
{
    if (HasTitle(display, under, title))
        return under;
    Window root, parent, *children = NULL;
    unsigned int n = 0;
    Window found = 0;
    if (depth < 3 && XQueryTree(display, under, &root, &parent, &children, &n)) {
        for (unsigned int i = 0; i < n && found == 0; ++i)
            found = Find(display, children[i], title, depth + 1);
        XFree(children);
    }
    return found;
}

/* Sends the close request; false when the window was gone by then. */
static int Close(Display* display, Window window)
{
    XEvent event;
    memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = (long)XInternAtom(display, "WM_DELETE_WINDOW", False);
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
    return !g_xError;
}

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 4) {
        fprintf(stderr, "usage: closewindow <title> <seconds> [pid]\n");
        return 2;
    }
    g_pid = argc == 4 ? atol(argv[3]) : 0;
    Display* display = XOpenDisplay(NULL);
    if (display == NULL) {
        fprintf(stderr, "closewindow: no display\n");
        return 1;
    }
    XSetErrorHandler(OnXError);
    int tenths = atoi(argv[2]) * 10;
    for (;;) {
        Window window = 0;
        for (; tenths > 0 && window == 0; --tenths) {
            window = Find(display, DefaultRootWindow(display), argv[1], 0);
            if (window == 0)
                usleep(100000);
        }
        if (window == 0) {
            fprintf(stderr, "closewindow: no window \"%s\" within %s s\n", argv[1], argv[2]);
            XCloseDisplay(display);
            return 1;
        }
        /* Give the dialog a moment to draw its first frame, as a user would. */
        sleep(1);
        tenths -= 10;
        g_xError = 0;
        if (Close(display, window))
            break;
    }
    XCloseDisplay(display);
    return 0;
}
