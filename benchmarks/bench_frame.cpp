// The work of real frames, without the harness's screen hash: a title frame,
// an intro frame, a play frame on each stage picture with the stage's whole
// block field, the same with every cell a block and items falling over them
// (over two hundred keyed copies), an end-of-game frame; and the hash alone,
// on a screen it has met before and on one it has not. Each benchmark
// brings the game to its frame through the game's own frames, then runs that
// frame's clear and step over and over from the same state.
// The desktop's present at three times the size comes last: two frames of
// the stage intro shown one after the other (the rows that changed are
// compared, scaled and given as bands), a frame that changed nothing, and
// the whole window redrawn, as every frame was before.
// Run from the build folder: ./bench_frame
#include "desktop/present.h"
#include "play/play_frame.h"
#include "play/play_state.h"
#include "present/game_end.h"
#include "present/sprites.h"
#include "replay/replay.h"
#include "shell/buttons.h"
#include "shell/frame_loop.h"
#include "shell/title.h"
#include "stage/block_field.h"
#include "stage/stage_intro.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <vector>

namespace {

int32_t frame = 0;

void run_frames(int32_t n) {
    for (int32_t i = 0; i < n; ++i) {
        replay_set_frame(frame++);
        run_frame();
    }
}

void run_until(int32_t state) {
    while (loop.game_state != state)
        run_frames(1);
}

// What a step changes, put back before each run of it.
struct Snapshot {
    int32_t timer, var_a, var_b, var_c;
    PlayState ball;
    int32_t score;
    int32_t blocks[BLOCK_CELLS], items[BLOCK_CELLS], item_y[BLOCK_CELLS];
};

Snapshot take() {
    Snapshot s{loop.state_timer,
               loop.state_var_a,
               loop.state_var_b,
               loop.state_var_c,
               play,
               score,
               {},
               {},
               {}};
    std::memcpy(s.blocks, cell_block, sizeof s.blocks);
    std::memcpy(s.items, cell_item, sizeof s.items);
    std::memcpy(s.item_y, cell_item_y, sizeof s.item_y);
    return s;
}

void restore(const Snapshot &s) {
    loop.state_timer = s.timer;
    loop.state_var_a = s.var_a;
    loop.state_var_b = s.var_b;
    loop.state_var_c = s.var_c;
    play = s.ball;
    score = s.score;
    std::memcpy(cell_block, s.blocks, sizeof s.blocks);
    std::memcpy(cell_item, s.items, sizeof s.items);
    std::memcpy(cell_item_y, s.item_y, sizeof s.item_y);
}

void repeat_frame(benchmark::State &state, void (*step)()) {
    const Snapshot s = take();
    for (auto _ : state) {
        restore(s);
        clear_screen();
        step();
        benchmark::DoNotOptimize(screen->pixels);
    }
    restore(s);
}

void press(int32_t button) {
    replay_queue_button(button, true);
    replay_queue_button(button, false);
}

// The boot, then the title with its menu up.
void to_title() {
    loop = GameState{};
    run_until(STATE_TITLE);
    run_frames(60);
}

// Stage s's intro from its first frame, past the loading of its picture.
void to_intro(int32_t s, int32_t frames) {
    to_title();
    press(BUTTON_START);
    run_until(STATE_STAGE_INTRO);
    loop.stage_index = s;
    run_frames(frames);
}

void TitleFrame(benchmark::State &state) {
    to_title();
    repeat_frame(state, title_step);
}
BENCHMARK(TitleFrame);

void IntroFrame(benchmark::State &state) {
    to_intro(1, 150); // the caption falling over the stage
    repeat_frame(state, stage_intro_step);
}
BENCHMARK(IntroFrame);

// The first stage on each picture, its block field whole, the ball in play.
void PlayFrame(benchmark::State &state) {
    to_intro(static_cast<int32_t>(state.range(0)), 1);
    run_until(STATE_PLAY);
    press(BUTTON_B);
    run_frames(20);
    repeat_frame(state, play_step);
}
BENCHMARK(PlayFrame)->Arg(1)->Arg(4)->Arg(7);

// As PlayFrame, with a block in every cell and an item falling in every
// column, four rows of them above the paddle: with the ball, the paddle and
// the side panel over two hundred keyed copies a frame.
void PlayFrameFull(benchmark::State &state) {
    to_intro(static_cast<int32_t>(state.range(0)), 1);
    run_until(STATE_PLAY);
    press(BUTTON_B);
    run_frames(20);
    const int32_t codes[] = {ITEM_RESET, ITEM_SHRINK,  ITEM_SPEED_UP,   ITEM_REVERSE,
                             ITEM_STEER, ITEM_BARRIER, ITEM_EXTRA_LIFE, ITEM_LASER};
    for (int32_t i = 0; i < BLOCK_CELLS; ++i) {
        cell_block[i] = 1 + i % 4;
        const int32_t row = i / BLOCK_COLUMNS;
        cell_item[i] = row < 4 ? codes[i % 8] : 0;
        cell_item_y[i] = 120 + 22 * row;
    }
    repeat_frame(state, play_step);
}
BENCHMARK(PlayFrameFull)->Arg(1)->Arg(4)->Arg(7);

void GameEndFrame(benchmark::State &state) {
    to_intro(1, 1);
    run_until(STATE_PLAY);
    loop.game_state = STATE_GAME_END;
    loop.state_timer = 0;
    run_frames(150); // the end panel dropping in over the stage
    repeat_frame(state, game_end_step);
}
BENCHMARK(GameEndFrame);

// The harness's hash keeps what it has met: a screen met before, and one
// whose every piece of a row is new.
void ScreenHash(benchmark::State &state) {
    to_title();
    for (auto _ : state)
        benchmark::DoNotOptimize(screen_hash(screen));
}
BENCHMARK(ScreenHash);

void ScreenHashNew(benchmark::State &state) {
    to_title();
    Uint32 mark = 0;
    for (auto _ : state) {
        ++mark;
        for (int32_t y = 0; y < SCREEN_HEIGHT; ++y)
            for (int32_t x = 0; x < SCREEN_WIDTH; x += 32)
                static_cast<Uint32 *>(screen->pixels)[y * screen->pitch / 4 + x] = mark;
        benchmark::DoNotOptimize(screen_hash(screen));
    }
}
BENCHMARK(ScreenHashNew);

// Two frames of the stage intro, the second the first that differs from the
// one before, each in a screen of its own.
struct FramePair {
    SDL_Surface *frames[2];
};

FramePair two_intro_frames() {
    to_intro(1, 100);
    FramePair pair{};
    pair.frames[0] = SDL_ConvertSurface(screen, screen->format, SDL_SWSURFACE);
    const uint64_t first = screen_hash(screen);
    for (int32_t i = 0; i < 200 && screen_hash(screen) == first; ++i)
        run_frames(1);
    pair.frames[1] = SDL_ConvertSurface(screen, screen->format, SDL_SWSURFACE);
    return pair;
}

SDL_Surface *window_at_three_times() {
    return SDL_CreateRGBSurface(SDL_SWSURFACE, SCREEN_WIDTH * 3, SCREEN_HEIGHT * 3, 32, 0x00ff0000,
                                0x0000ff00, 0x000000ff, 0);
}

// mode 0: the two intro frames in turn; 1: the same frame again; 2: the
// whole window each time.
void PresentAtThreeTimes(benchmark::State &state) {
    const FramePair pair = two_intro_frames();
    SDL_Surface *window = window_at_three_times();
    std::vector<Uint8> shown;
    SDL_Rect bands[MAX_PRESENT_BANDS];
    int64_t frames = 0, band_count = 0;
    for (auto _ : state) {
        if (state.range(0) == 2)
            shown.clear();
        const int32_t n = present_into_window(pair.frames[state.range(0) == 0 ? frames % 2 : 0],
                                              shown, window, bands);
        band_count += n;
        ++frames;
        benchmark::DoNotOptimize(window->pixels);
    }
    state.counters["bands"] = static_cast<double>(band_count) / static_cast<double>(frames);
    SDL_FreeSurface(window);
    for (SDL_Surface *frame : pair.frames)
        SDL_FreeSurface(frame);
}
BENCHMARK(PresentAtThreeTimes)->Arg(0)->Arg(1)->Arg(2);

} // namespace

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
