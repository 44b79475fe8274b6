// Waits until a top-level X window whose title holds TEXT is mapped, then exits.
// It says "ready" on standard output once it watches, before anything is started.
// Usage: window_shown TEXT
#include <X11/Xlib.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int main(int argc, char** argv) {
    Display* display = XOpenDisplay(NULL);
    if (argc != 2 || display == NULL)
        return 2;
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);
    puts("ready");
    fflush(stdout);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type != MapNotify)
            continue;
        char* title = NULL;
        const int named = XFetchName(display, event.xmap.window, &title);
        const int found = named && title != NULL && strstr(title, argv[1]) != NULL;
        if (title != NULL)
            XFree(title);
        if (found)
            return 0;
    }
}
