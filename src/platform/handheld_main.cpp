// The game: start up, then run frames for ever. It leaves only through
// exit_to_menu.
#include "platform/platform.h"
#include "shell/frame_loop.h"

int main() {
    startup();
    for (;;) {
        run_frame();
        platform_frame_wait(loop.frame_start_tick, FRAME_MS);
    }
}
