/* What the frame test's small X clients share: a connection to the display with its root window, and
 * atoms by name. */
#pragma once

#include <xcb/xcb.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Connects to the display; on failure says so, in the program's name, and exits 1. */
static xcb_connection_t* connect_or_exit(const char* program, xcb_window_t* root) {
    xcb_connection_t* c = xcb_connect(NULL, NULL);
    if (xcb_connection_has_error(c)) {
        fprintf(stderr, "%s: no X server\n", program);
        exit(1);
    }
    *root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    return c;
}

/* The atom of that name. With only_if_exists, XCB_ATOM_NONE where the server has none yet; without,
 * the server makes it. */
static xcb_atom_t atom_named(xcb_connection_t* c, const char* name, int only_if_exists) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, (uint8_t)only_if_exists, (uint16_t)strlen(name), name), NULL);
    xcb_atom_t atom = reply ? reply->atom : XCB_ATOM_NONE;
    free(reply);
    return atom;
}
