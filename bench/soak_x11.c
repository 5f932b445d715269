// soak_x11 PID [CYCLES]: drives the running program PID on the X display as a user would, CYCLES times
// (default 1,000): a click on the start button (which hovers it first, so the click sound plays), then
// in the options window a click into the account-number box, "abc" typed, a tick in the first check
// box, and Esc. It prints the program's resident memory after 20, 200, 600 and 1,000 cycles (those not
// above CYCLES) and after the last one.
#define _GNU_SOURCE
#include "x11_input.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>

static const char Title[] = "Quorvane";
static const double WaitLimitMs = 20000;

// Places in the client areas, from the windows' descriptions: the centre of the start button, a point
// inside the first edit box and one on the first check box's square.
static const int StartButtonX = 143 + 44, StartButtonY = 248 + 16;
static const int AccountBoxX = 112 + 30, AccountBoxY = 25 + 8;
static const int FirstCheckX = 32 + 7, FirstCheckY = 136 + 12;

static long resident_kib(pid_t pid) {
    char path[64];
    snprintf(path, sizeof path, "/proc/%d/status", (int)pid);
    FILE* status = fopen(path, "r");
    if (status == NULL)
        return -1;
    char line[256];
    long kib = -1;
    while (fgets(line, sizeof line, status) != NULL)
        if (sscanf(line, "VmRSS: %ld kB", &kib) == 1)
            break;
    fclose(status);
    return kib;
}

static int fail(int cycle, const char* what) {
    fprintf(stderr, "soak_x11: cycle %d: %s\n", cycle, what);
    return 1;
}

static int one_cycle(Desktop* desktop, const TopLevel* start, int cycle) {
    // The window manager hands the focus back to the start window once the options window has gone;
    // a click that came in the middle of that could be taken by the window manager.
    if (!desktop_wait_active(desktop, start->id, WaitLimitMs))
        return fail(cycle, "the start window did not become active again");
    input_click(desktop, start->x + StartButtonX, start->y + StartButtonY);
    TopLevel open[MaxTopLevels];
    if (!desktop_wait_windows(desktop, Title, 2, open, WaitLimitMs))
        return fail(cycle, "the options window did not open");
    const TopLevel* options = open[0].id == start->id ? &open[1] : &open[0];
    if (!desktop_wait_active(desktop, options->id, WaitLimitMs))
        return fail(cycle, "the options window did not become active");
    input_click(desktop, options->x + AccountBoxX, options->y + AccountBoxY);
    input_key(desktop, "a");
    input_key(desktop, "b");
    input_key(desktop, "c");
    input_click(desktop, options->x + FirstCheckX, options->y + FirstCheckY);
    input_key(desktop, "Escape");
    if (!desktop_wait_windows(desktop, Title, 1, NULL, WaitLimitMs))
        return fail(cycle, "the options window did not close");
    return 0;
}

int main(int argc, char** argv) {
    if (argc < 2) {
        fprintf(stderr, "usage: soak_x11 PID [CYCLES]\n");
        return 2;
    }
    const pid_t pid = (pid_t)atoi(argv[1]);
    const int cycles = argc > 2 ? atoi(argv[2]) : 1000;
    Desktop desktop;
    if (!desktop_open(&desktop)) {
        fprintf(stderr, "soak_x11: no X display with the XTEST extension\n");
        return 2;
    }
    TopLevel start;
    if (!desktop_wait_windows(&desktop, Title, 1, &start, WaitLimitMs) ||
        !desktop_wait_active(&desktop, start.id, WaitLimitMs)) {
        fprintf(stderr, "soak_x11: no active start window\n");
        return 1;
    }
    const int checkpoints[] = {20, 200, 600, 1000};
    size_t next = 0;
    printf("RSS at the start: %ld kB\n", resident_kib(pid));
    fflush(stdout);
    for (int done = 1; done <= cycles; ++done) {
        if (one_cycle(&desktop, &start, done) != 0)
            return 1;
        while (next < sizeof checkpoints / sizeof checkpoints[0] && checkpoints[next] < done)
            ++next;
        const bool checkpoint = next < sizeof checkpoints / sizeof checkpoints[0] && checkpoints[next] == done;
        if (checkpoint || done == cycles) {
            // The program finishes what the last cycle left queued before its memory is read.
            sleep_ms(200);
            printf("RSS after %4d cycles: %ld kB\n", done, resident_kib(pid));
            fflush(stdout);
        }
    }
    desktop_close(&desktop);
    return 0;
}
