/* unlist_supported ATOM: takes ATOM out of the root window's _NET_SUPPORTED, as a window manager that
 * does not support it would leave the list; the window manager itself goes on as before. Exits 1 when
 * the list could not be read or ATOM was not in it. */
#include <xcb/xcb.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static xcb_atom_t atom_named(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, (uint16_t)strlen(name), name), NULL);
    xcb_atom_t atom = reply ? reply->atom : XCB_ATOM_NONE;
    free(reply);
    return atom;
}

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: unlist_supported ATOM\n");
        return 2;
    }
    xcb_connection_t* c = xcb_connect(NULL, NULL);
    if (xcb_connection_has_error(c)) {
        fprintf(stderr, "unlist_supported: no X server\n");
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const xcb_atom_t supported = atom_named(c, "_NET_SUPPORTED");
    const xcb_atom_t unlisted = atom_named(c, argv[1]);
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(c, xcb_get_property(c, 0, root, supported, XCB_ATOM_ATOM, 0, 4096), NULL);
    if (supported == XCB_ATOM_NONE || unlisted == XCB_ATOM_NONE || reply == NULL || reply->format != 32) {
        fprintf(stderr, "unlist_supported: no _NET_SUPPORTED with %s in it\n", argv[1]);
        return 1;
    }
    xcb_atom_t* atoms = xcb_get_property_value(reply);
    const int count = xcb_get_property_value_length(reply) / 4;
    int kept = 0;
    for (int i = 0; i < count; i++)
        if (atoms[i] != unlisted)
            atoms[kept++] = atoms[i];
    if (kept == count) {
        fprintf(stderr, "unlist_supported: %s is not listed\n", argv[1]);
        return 1;
    }
    xcb_void_cookie_t set = xcb_change_property_checked(c, XCB_PROP_MODE_REPLACE, root, supported,
                                                        XCB_ATOM_ATOM, 32, (uint32_t)kept, atoms);
    xcb_generic_error_t* error = xcb_request_check(c, set);
    free(reply);
    xcb_disconnect(c);
    if (error != NULL) {
        free(error);
        fprintf(stderr, "unlist_supported: _NET_SUPPORTED could not be changed\n");
        return 1;
    }
    return 0;
}
