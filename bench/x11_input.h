// Real input for the benchmarks, through the X server's XTEST extension, and what they need to know of
// the program's top-level windows: which are mapped with a given title, where their client areas are,
// and which one the window manager has made active. Every wait polls and gives up after a limit.
#pragma once

#include <X11/Xlib.h>

#include <stdbool.h>

enum { MaxTopLevels = 16 };

typedef struct {
    Display* display;
    Window root;
    Atom clientList;
    Atom activeWindow;
    Atom netWmName;
    Atom utf8String;
} Desktop;

typedef struct {
    Window id;
    int x, y; // the client area's top-left corner on the screen
    int width, height;
} TopLevel;

bool desktop_open(Desktop* desktop);
void desktop_close(Desktop* desktop);

double now_ms(void);
void sleep_ms(double ms);

// The viewable top-level client windows titled exactly `title`, as the window manager lists them.
int desktop_windows(Desktop* desktop, const char* title, TopLevel* found, int capacity);
// Waits until exactly `count` such windows are viewable; fills `found` with them.
bool desktop_wait_windows(Desktop* desktop, const char* title, int count, TopLevel* found, double limit_ms);
bool desktop_wait_active(Desktop* desktop, Window window, double limit_ms);

void input_move(Desktop* desktop, int x, int y);
void input_click(Desktop* desktop, int x, int y);
// Presses and releases the key of an X keysym name ("a", "Escape").
void input_key(Desktop* desktop, const char* keysym);
// Makes sure every request so far has reached the server and been carried out.
void input_sync(Desktop* desktop);
