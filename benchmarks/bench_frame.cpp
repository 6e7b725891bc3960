// How long the game's own work takes per frame over the boot sequence: the
// event drain, the clear, the state step and the screen hash of the harness.
// Run from the build folder: ./bench_frame
#include "platform/replay.h"
#include "shell/frame_loop.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <iostream>

static void BootFrames(benchmark::State &state) {
    int32_t frame = 0;
    for (auto _ : state) {
        if (frame == 330) { // back to the start of the boot
            frame = 0;
            loop.game_state = STATE_BOOT;
            loop.state_timer = 0;
        }
        replay_set_frame(frame++);
        run_frame();
    }
}
BENCHMARK(BootFrames);

int main(int argc, char **argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The harness's log goes nowhere; the results go to standard error.
    FILE *log = std::freopen("/dev/null", "w", stdout);
    (void)log;
    startup();
    benchmark::Initialize(&argc, argv);
    benchmark::ConsoleReporter reporter;
    reporter.SetOutputStream(&std::cerr);
    reporter.SetErrorStream(&std::cerr);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return 0;
}
