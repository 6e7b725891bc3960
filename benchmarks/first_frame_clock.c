// Preloaded into a program by measure_desktop.sh: when the program first
// sends a picture to its window through SDL 1.2 (SDL_UpdateRects,
// SDL_UpdateRect or SDL_Flip), it writes the processor time of the whole
// process since exec in ms, all threads and what ran before main (the
// libraries loaded and relocated) included, to the file FIRST_FRAME_CLOCK
// names. The same for the game and for any peer built on SDL 1.2.
#define _GNU_SOURCE
#include <SDL/SDL.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static void first_frame_shown(void) {
    static int written = 0;
    if (written)
        return;
    written = 1;
    struct timespec cpu;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    const char *path = getenv("FIRST_FRAME_CLOCK");
    FILE *out = path ? fopen(path, "w") : NULL;
    if (out) {
        fprintf(out, "%.2f\n", (double)cpu.tv_sec * 1e3 + (double)cpu.tv_nsec / 1e6);
        fclose(out);
    }
}

void SDL_UpdateRects(SDL_Surface *screen, int count, SDL_Rect *rects) {
    static void (*real)(SDL_Surface *, int, SDL_Rect *);
    if (!real)
        real = (void (*)(SDL_Surface *, int, SDL_Rect *))dlsym(RTLD_NEXT, "SDL_UpdateRects");
    real(screen, count, rects);
    first_frame_shown();
}

void SDL_UpdateRect(SDL_Surface *screen, Sint32 x, Sint32 y, Uint32 w, Uint32 h) {
    static void (*real)(SDL_Surface *, Sint32, Sint32, Uint32, Uint32);
    if (!real)
        real = (void (*)(SDL_Surface *, Sint32, Sint32, Uint32, Uint32))dlsym(RTLD_NEXT,
                                                                              "SDL_UpdateRect");
    real(screen, x, y, w, h);
    first_frame_shown();
}

int SDL_Flip(SDL_Surface *screen) {
    static int (*real)(SDL_Surface *);
    if (!real)
        real = (int (*)(SDL_Surface *))dlsym(RTLD_NEXT, "SDL_Flip");
    const int result = real(screen);
    first_frame_shown();
    return result;
}
