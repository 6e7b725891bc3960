// The window manager's side of the desktop's window, through the X window SDL
// hands out.
#include "desktop/x11.h"

#include <SDL/SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <cstdio>
#include <unistd.h>

namespace {

// The X display and the window the window manager manages, while locked.
struct X11Window {
    Display *display = nullptr;
    Window window = 0;
    void (*unlock)() = nullptr;

    X11Window() {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (SDL_GetWMInfo(&info) != 1 || info.subsystem != SDL_SYSWM_X11)
            return;
        info.info.x11.lock_func();
        display = info.info.x11.display;
        window = info.info.x11.wmwindow;
        unlock = info.info.x11.unlock_func;
    }
    ~X11Window() {
        if (unlock)
            unlock();
    }
    X11Window(const X11Window &) = delete;
    X11Window &operator=(const X11Window &) = delete;
};

// A pixel of a surface as 0xAARRGGBB.
unsigned long argb(const SDL_Surface *s, int32_t x, int32_t y) {
    const Uint8 *row = static_cast<const Uint8 *>(s->pixels) + y * s->pitch;
    Uint32 pixel = 0;
    switch (s->format->BytesPerPixel) {
    case 4:
        pixel = reinterpret_cast<const Uint32 *>(row)[x];
        break;
    case 3:
        pixel = row[x * 3] | row[x * 3 + 1] << 8 | row[x * 3 + 2] << 16;
        break;
    case 2:
        pixel = reinterpret_cast<const Uint16 *>(row)[x];
        break;
    default:
        pixel = row[x];
    }
    Uint8 r, g, b, a;
    SDL_GetRGBA(pixel, s->format, &r, &g, &b, &a);
    if ((s->flags & SDL_SRCCOLORKEY) && pixel == s->format->colorkey)
        a = 0;
    return static_cast<unsigned long>(a) << 24 | static_cast<unsigned long>(r) << 16 |
           static_cast<unsigned long>(g) << 8 | b;
}

int (*keep_on_display_lost)() = nullptr;

// Xlib ends the program when this returns, and no X call may be made from
// it: what is kept touches files only.
int display_lost(Display *) {
    static bool leaving = false;
    if (!leaving) {
        leaving = true;
        std::fputs("tessaroll: the display is gone (the X server ended, or the window was "
                   "closed from outside); the recording is finished and the settings kept\n",
                   stderr);
        if (keep_on_display_lost)
            keep_on_display_lost();
    }
    std::fflush(nullptr);
    _exit(1);
}

} // namespace

void leave_when_display_lost(int (*keep)()) {
    keep_on_display_lost = keep;
    XSetIOErrorHandler(display_lost);
}

void set_window_icons(const std::vector<SDL_Surface *> &icons) {
    const X11Window x11;
    if (!x11.display)
        return;
    // Each picture: its width and height, then its pixels row by row; Xlib
    // takes 32-bit properties as longs.
    std::vector<unsigned long> data;
    for (SDL_Surface *icon : icons) {
        if (!icon)
            continue;
        data.push_back(static_cast<unsigned long>(icon->w));
        data.push_back(static_cast<unsigned long>(icon->h));
        SDL_LockSurface(icon);
        for (int32_t y = 0; y < icon->h; ++y)
            for (int32_t x = 0; x < icon->w; ++x)
                data.push_back(argb(icon, x, y));
        SDL_UnlockSurface(icon);
    }
    if (data.empty())
        return;
    const Atom net_wm_icon = XInternAtom(x11.display, "_NET_WM_ICON", False);
    XChangeProperty(x11.display, x11.window, net_wm_icon, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(data.data()),
                    static_cast<int>(data.size()));
    XFlush(x11.display);
}

bool window_frame_position(int32_t *x, int32_t *y) {
    const X11Window x11;
    if (!x11.display)
        return false;
    // The frame is the window manager's window that holds ours: the last one
    // below the root on the way up.
    Window frame = x11.window;
    for (;;) {
        Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(x11.display, frame, &root, &parent, &children, &count))
            return false;
        if (children)
            XFree(children);
        if (parent == root || parent == 0)
            break;
        frame = parent;
    }
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(x11.display, frame, &attributes))
        return false;
    *x = attributes.x;
    *y = attributes.y;
    return true;
}

// With the usual north-west gravity the window manager puts the frame's
// corner where the window is asked to go.
void move_window_frame(int32_t x, int32_t y) {
    const X11Window x11;
    if (!x11.display)
        return;
    XMoveWindow(x11.display, x11.window, x, y);
    XFlush(x11.display);
}

void minimise_window() {
    SDL_WM_IconifyWindow();
}
