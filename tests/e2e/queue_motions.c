/* Moves the pointer COUNT times between two neighbouring points, as fast as the X server takes it, so that the motions reach a client far faster than it handles them one by one. */
/* SPDX-License-Identifier: GPL-3.0-or-later */
#include <X11/Xlib.h>
#include <stdio.h>
#include <stdlib.h>

int main(int argc, char** argv) {
    if (argc != 4) {
        fprintf(stderr, "usage: %s COUNT X Y\n", argv[0]);
        return 2;
    }
    const long count = strtol(argv[1], NULL, 10);
    const int x = atoi(argv[2]);
    const int y = atoi(argv[3]);
    Display* display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "%s: cannot open the display\n", argv[0]);
        return 1;
    }
    const Window root = DefaultRootWindow(display);
    /* Each warp lands one pixel from the last, so that every one is a real motion;
       the last one ends on (X, Y). */
    for (long i = count - 1; i >= 0; --i)
        XWarpPointer(display, None, root, 0, 0, 0, 0, x + (int)(i % 2), y);
    /* The server has moved the pointer, and sent the motions, once this returns. */
    XSync(display, False);
    XCloseDisplay(display);
    return 0;
}
