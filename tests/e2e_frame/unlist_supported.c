/* unlist_supported ATOM: takes ATOM out of the root window's _NET_SUPPORTED, as a window manager that
 * does not support it would leave the list; the window manager itself goes on as before. Exits 1 when
 * the list could not be read or ATOM was not in it. */
#include "xcb_client.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: unlist_supported ATOM\n");
        return 2;
    }
    xcb_window_t root;
    xcb_connection_t* c = connect_or_exit("unlist_supported", &root);
    const xcb_atom_t supported = atom_named(c, "_NET_SUPPORTED", 1);
    const xcb_atom_t unlisted = atom_named(c, argv[1], 1);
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
