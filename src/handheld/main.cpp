// The game: start up, then run frames for ever. It leaves only through
// exit_to_menu.
#include "platform/platform.h"
#include "platform/quit_signals.h"
#include "shell/frame_loop.h"
#include "shell/game_view.h"

int main() {
    // SIGTERM, SIGINT and SIGHUP wait until the screen is open, then end
    // the game between frames.
    hold_quit_signals();
    startup();
    for (;;) {
        run_frame();
        platform_frame_wait(game_view().frame_start_tick, FRAME_MS);
    }
}
