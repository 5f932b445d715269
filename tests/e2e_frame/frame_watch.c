/* frame_watch TITLE: watches, from its own X connection, every frame that the window manager puts
 * around a window titled TITLE, and prints one line per frame when it is mapped and one whenever its
 * place or size changes afterwards:
 *   mapped FRAME X Y WIDTH HEIGHT
 *   changed FRAME X Y WIDTH HEIGHT
 * and one whenever a client asks the window manager for the frame of a window before mapping it:
 *   asked WINDOW
 * It prints "ready" once it watches the root window, and runs until it is ended. The frames are the
 * root window's children, so their creation and every change reach the root's watcher as events; the
 * geometry is taken from those events alone, in their order, so however late the watcher reads them it
 * sees every place a frame has had. */
#include "xcb_client.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Every child of the root window, as its events describe it. */
struct frame {
    xcb_window_t id;
    int watched; /* it frames a window with the title */
    int mapped;
    int x, y, width, height;
};

static struct frame* frames;
static size_t frame_count, frame_capacity;

static struct frame* known_frame(xcb_window_t id) {
    for (size_t i = 0; i < frame_count; i++)
        if (frames[i].id == id)
            return &frames[i];
    return NULL;
}

static void add_frame(const xcb_create_notify_event_t* e) {
    if (frame_count == frame_capacity) {
        frame_capacity = frame_capacity ? 2 * frame_capacity : 64;
        frames = realloc(frames, frame_capacity * sizeof *frames);
        if (frames == NULL) {
            fprintf(stderr, "frame_watch: out of memory\n");
            exit(1);
        }
    }
    frames[frame_count++] = (struct frame){.id = e->window,
                                           .x = e->x,
                                           .y = e->y,
                                           .width = e->width + 2 * e->border_width,
                                           .height = e->height + 2 * e->border_width};
}

static int has_title(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, const char* title) {
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 256), NULL);
    int same = reply && (size_t)xcb_get_property_value_length(reply) == strlen(title) &&
               memcmp(xcb_get_property_value(reply), title, strlen(title)) == 0;
    free(reply);
    return same;
}

/* The root window's child that holds WINDOW: the window manager's frame around it. */
static xcb_window_t top_level_of(xcb_connection_t* c, xcb_window_t window, xcb_window_t root) {
    for (;;) {
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, window), NULL);
        if (tree == NULL)
            return XCB_WINDOW_NONE;
        const xcb_window_t parent = tree->parent;
        free(tree);
        if (parent == root || parent == XCB_WINDOW_NONE)
            return window;
        window = parent;
    }
}

static void report(const char* what, const struct frame* f) {
    printf("%s 0x%x %d %d %d %d\n", what, f->id, f->x, f->y, f->width, f->height);
    fflush(stdout);
}

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: frame_watch TITLE\n");
        return 2;
    }
    const char* title = argv[1];
    xcb_window_t root;
    xcb_connection_t* c = connect_or_exit("frame_watch", &root);
    const xcb_atom_t net_wm_name = atom_named(c, "_NET_WM_NAME", 0);
    const xcb_atom_t request_frame = atom_named(c, "_NET_REQUEST_FRAME_EXTENTS", 0);
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
    free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), NULL));
    printf("ready\n");
    fflush(stdout);

    xcb_generic_event_t* event;
    while ((event = xcb_wait_for_event(c)) != NULL) {
        switch (event->response_type & 0x7f) {
        case XCB_CREATE_NOTIFY: {
            const xcb_create_notify_event_t* e = (const xcb_create_notify_event_t*)event;
            if (e->parent == root)
                add_frame(e);
            break;
        }
        case XCB_REPARENT_NOTIFY: {
            /* A client leaves the root for its frame: that frame is watched if the client is ours. */
            const xcb_reparent_notify_event_t* e = (const xcb_reparent_notify_event_t*)event;
            if (e->parent == root)
                break;
            if (!has_title(c, e->window, net_wm_name, title) &&
                !has_title(c, e->window, XCB_ATOM_WM_NAME, title))
                break;
            struct frame* f = known_frame(top_level_of(c, e->parent, root));
            if (f != NULL)
                f->watched = 1;
            break;
        }
        case XCB_MAP_NOTIFY: {
            struct frame* f = known_frame(((const xcb_map_notify_event_t*)event)->window);
            if (f != NULL && f->watched) {
                f->mapped = 1;
                report("mapped", f);
            }
            break;
        }
        case XCB_UNMAP_NOTIFY: {
            struct frame* f = known_frame(((const xcb_unmap_notify_event_t*)event)->window);
            if (f != NULL)
                f->mapped = 0;
            break;
        }
        case XCB_CLIENT_MESSAGE: {
            /* Sent to the root for the window manager, and so to every client that watches the root. */
            const xcb_client_message_event_t* e = (const xcb_client_message_event_t*)event;
            if (e->type == request_frame) {
                printf("asked 0x%x\n", e->window);
                fflush(stdout);
            }
            break;
        }
        case XCB_DESTROY_NOTIFY: {
            struct frame* f = known_frame(((const xcb_destroy_notify_event_t*)event)->window);
            if (f != NULL)
                *f = frames[--frame_count];
            break;
        }
        case XCB_CONFIGURE_NOTIFY: {
            const xcb_configure_notify_event_t* e = (const xcb_configure_notify_event_t*)event;
            struct frame* f = known_frame(e->window);
            if (f == NULL)
                break;
            const int width = e->width + 2 * e->border_width, height = e->height + 2 * e->border_width;
            const int changed = e->x != f->x || e->y != f->y || width != f->width || height != f->height;
            f->x = e->x;
            f->y = e->y;
            f->width = width;
            f->height = height;
            if (changed && f->watched && f->mapped)
                report("changed", f);
            break;
        }
        default: break;
        }
        free(event);
    }
    return 0;
}
