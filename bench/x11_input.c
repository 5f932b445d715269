/*
 * Drives the X server through Xlib and the XTEST extension. desktop_open connects, checks for
 * XTEST, installs a silent error handler and interns the window-manager atoms that the later
 * lookups read from the root window. desktop_windows reads _NET_CLIENT_LIST and keeps the viewable
 * windows whose _NET_WM_NAME equals the title, recording each client area's origin in root
 * coordinates; the waits poll every 2 ms until their limit. The input functions fake pointer and
 * key events and flush them, so they reach the server at once. desktop_open must succeed before
 * any other call, and desktop_close comes last.
 */
#define _GNU_SOURCE
#include "x11_input.h"

#include <X11/Xatom.h>
#include <X11/extensions/XTest.h>

#include <stdlib.h>
#include <string.h>
#include <time.h>

double now_ms(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    // Example: 2 s and 500,000,000 ns give 2500.0 ms. The monotonic clock keeps waits steady when
    // the wall clock changes.
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

void sleep_ms(double ms) {
    // The whole seconds go to tv_sec and the rest to tv_nsec: 1500.5 ms gives 1 s and (1500.5 −
    // 1000) × 1e6 = 500,500,000 ns.
    struct timespec t = {(time_t)(ms / 1e3), (long)((ms - (double)(time_t)(ms / 1e3) * 1e3) * 1e6)};
    nanosleep(&t, NULL);
}

// Windows come and go while they are looked at; a request about one that has just gone fails harmlessly.
static int ignore_error(Display* display, XErrorEvent* error) {
    (void)display;
    (void)error;
    // Returning 0 replaces Xlib's default handler, which would end the process on such an error.
    return 0;
}

bool desktop_open(Desktop* desktop) {
    int event, error, major, minor;
    desktop->display = XOpenDisplay(NULL);
    if (desktop->display == NULL)
        return false;
    // Without XTEST no input can be faked, so the connection is closed again.
    if (!XTestQueryExtension(desktop->display, &event, &error, &major, &minor)) {
        XCloseDisplay(desktop->display);
        return false;
    }
    XSetErrorHandler(ignore_error);
    desktop->root = DefaultRootWindow(desktop->display);
    desktop->clientList = XInternAtom(desktop->display, "_NET_CLIENT_LIST", False);
    desktop->activeWindow = XInternAtom(desktop->display, "_NET_ACTIVE_WINDOW", False);
    desktop->netWmName = XInternAtom(desktop->display, "_NET_WM_NAME", False);
    desktop->utf8String = XInternAtom(desktop->display, "UTF8_STRING", False);
    return true;
}

void desktop_close(Desktop* desktop) {
    XCloseDisplay(desktop->display);
}

// A window property of 32-bit items; the caller frees the result with XFree.
static unsigned long* window_list(Desktop* desktop, Window window, Atom property, unsigned long* count) {
    Atom type;
    int format;
    unsigned long after;
    unsigned char* data = NULL;
    *count = 0;
    // The length counts 32-bit units, so at most 1024 items are read and the rest of a longer list
    // is left out.
    if (XGetWindowProperty(desktop->display, window, property, 0, 1024, False, AnyPropertyType, &type, &format,
                           count, &after, &data) != Success ||
        data == NULL)
        return NULL;
    // Only 32-bit items, which Xlib returns as an array of longs, fit the cast below.
    if (format != 32) {
        XFree(data);
        *count = 0;
        return NULL;
    }
    return (unsigned long*)data;
}

static bool has_title(Desktop* desktop, Window window, const char* title) {
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = NULL;
    if (XGetWindowProperty(desktop->display, window, desktop->netWmName, 0, 256, False, desktop->utf8String,
                           &type, &format, &count, &after, &data) != Success ||
        data == NULL)
        return false;
    // The lengths are compared first, so a title that only begins with the wanted one does not
    // match.
    const bool same = strlen(title) == count && memcmp(data, title, count) == 0;
    XFree(data);
    return same;
}

static bool describe(Desktop* desktop, Window window, TopLevel* out) {
    XWindowAttributes attributes;
    Window child;
    // Windows that are listed but not viewable, such as one still closing, do not count.
    if (!XGetWindowAttributes(desktop->display, window, &attributes) || attributes.map_state != IsViewable)
        return false;
    out->id = window;
    out->width = attributes.width;
    out->height = attributes.height;
    // The client window's own (0,0), mapped to root coordinates, gives the client area's corner
    // without the frame.
    return XTranslateCoordinates(desktop->display, window, desktop->root, 0, 0, &out->x, &out->y, &child);
}

int desktop_windows(Desktop* desktop, const char* title, TopLevel* found, int capacity) {
    unsigned long count = 0;
    unsigned long* clients = window_list(desktop, desktop->root, desktop->clientList, &count);
    int matches = 0;
    // Matches past capacity are neither stored nor counted.
    for (unsigned long i = 0; i < count && matches < capacity; ++i) {
        if (has_title(desktop, (Window)clients[i], title) && describe(desktop, (Window)clients[i], &found[matches]))
            ++matches;
    }
    if (clients != NULL)
        XFree(clients);
    return matches;
}

bool desktop_wait_windows(Desktop* desktop, const char* title, int count, TopLevel* found, double limit_ms) {
    const double until = now_ms() + limit_ms;
    TopLevel scratch[MaxTopLevels];
    do {
        // The result must equal count exactly, so too many windows keep the wait going just as too
        // few do. With a NULL found, scratch takes the results, and a caller's found needs room
        // for MaxTopLevels.
        const int seen = desktop_windows(desktop, title, found != NULL ? found : scratch, MaxTopLevels);
        if (seen == count)
            return true;
        sleep_ms(2);
    } while (now_ms() < until);
    return false;
}

bool desktop_wait_active(Desktop* desktop, Window window, double limit_ms) {
    const double until = now_ms() + limit_ms;
    do {
        unsigned long count = 0;
        unsigned long* active = window_list(desktop, desktop->root, desktop->activeWindow, &count);
        // The first item is the active window; when the property is missing or empty, no window is
        // active.
        const bool isActive = active != NULL && count > 0 && (Window)active[0] == window;
        if (active != NULL)
            XFree(active);
        if (isActive)
            return true;
        sleep_ms(2);
    } while (now_ms() < until);
    return false;
}

void input_move(Desktop* desktop, int x, int y) {
    // Screen -1 means the pointer's current screen.
    XTestFakeMotionEvent(desktop->display, -1, x, y, CurrentTime);
    XFlush(desktop->display);
}

// A user's pointer rests a moment before the press; the program sees the move on its own first.
void input_click(Desktop* desktop, int x, int y) {
    input_move(desktop, x, y);
    // XSync waits until the move has been carried out, so the 20 ms pause starts after the program
    // can see it.
    XSync(desktop->display, False);
    sleep_ms(20);
    XTestFakeButtonEvent(desktop->display, 1, True, CurrentTime);
    XTestFakeButtonEvent(desktop->display, 1, False, CurrentTime);
    XFlush(desktop->display);
}

void input_key(Desktop* desktop, const char* keysym) {
    const KeyCode code = XKeysymToKeycode(desktop->display, XStringToKeysym(keysym));
    XTestFakeKeyEvent(desktop->display, code, True, CurrentTime);
    XTestFakeKeyEvent(desktop->display, code, False, CurrentTime);
    XFlush(desktop->display);
}

void input_sync(Desktop* desktop) {
    XSync(desktop->display, False);
}
