// Random play scripts and the check of their logs.
#include "support/random_play.h"

#include "shell/buttons.h"
#include "shell/loop_state.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace {

// splitmix64: the same numbers from a seed on every machine and library.
struct Random {
    uint64_t state;
    // The state only moves on by a fixed step, and the mixing happens in a copy, of which the
    // upper 32 bits are returned.
    uint32_t next() {
        uint64_t z = (state += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
    }
    // The result lies in 0 to n - 1. n must be above 0, as it is the divisor.
    int32_t below(int32_t n) { return static_cast<int32_t>(next() % static_cast<uint32_t>(n)); }
    bool chance(int32_t percent) { return below(100) < percent; }
};

// How often each button is picked: the paddle's left and right most, then
// the serve and the laser. UP and DOWN are rare, since on the title they
// move the cursor to the leave entry; SELECT, which leaves the program
// outside a pause, almost never.
constexpr int32_t BUTTON_WEIGHTS[BUTTON_COUNT] = {
    1,  // UP
    1,  // UP_LEFT
    30, // LEFT
    1,  // DOWN_LEFT
    1,  // DOWN
    1,  // DOWN_RIGHT
    30, // RIGHT
    1,  // UP_RIGHT
    3,  // START
    0,  // SELECT: see pick_button
    2,  // L
    2,  // R
    3,  // A
    12, // B
    2,  // X
    6,  // Y
    2,  // VOL_UP
    2,  // VOL_DOWN
    1,  // STICK
};

// A weighted pick: a number below the sum of the weights walks down the table, losing each weight
// it passes. The weights add up to 101; a pick of 40 is 38 after the first two entries, 8 after
// LEFT, 5 after the next three, and so lands on RIGHT.
int32_t pick_button(Random &random) {
    // SELECT comes only from this draw, one in 20000. Its weight of 0 keeps the walk below from
    // ever stopping on it.
    if (random.below(20000) == 0)
        return BUTTON_SELECT;
    int32_t total = 0;
    for (int32_t w : BUTTON_WEIGHTS)
        total += w;
    int32_t pick = random.below(total);
    for (int32_t b = 0; b < BUTTON_COUNT; ++b) {
        if (pick < BUTTON_WEIGHTS[b])
            return b;
        pick -= BUTTON_WEIGHTS[b];
    }
    // Not reached, since pick starts below the total; it only gives every path a value.
    return BUTTON_B;
}

struct Event {
    int32_t frame;
    bool press;
    int32_t button;
};

enum Episode { QUIET, TAP, HOLD, BURST, STUCK, START_TAP, EPISODE_COUNT };
// In the order of Episode. The sum, 26, is the bound that pick_episode draws below, so the two
// must change together.
constexpr int32_t EPISODE_WEIGHTS[EPISODE_COUNT] = {6, 8, 8, 1, 1, 2};

Episode pick_episode(Random &random) {
    // The same walk as in pick_button: 15 passes QUIET (9 left) and TAP (1 left) and gives HOLD.
    int32_t pick = random.below(26);
    for (int32_t e = 0; e < EPISODE_COUNT; ++e) {
        if (pick < EPISODE_WEIGHTS[e])
            return static_cast<Episode>(e);
        pick -= EPISODE_WEIGHTS[e];
    }
    return QUIET;
}

} // namespace

// Walks f through the run one episode at a time, collecting events that may lie ahead of f, then
// sorts them and writes them out. Every episode moves f on by at least 1, which is what ends the
// loop.
std::string random_play_script(uint32_t seed, int32_t frames) {
    Random random{seed};
    // With frames at 0 or below the script is still valid: just "0 end".
    const int32_t last = std::max(frames - 1, 0);
    std::vector<Event> events;
    auto tap = [&](int32_t f, int32_t button, int32_t held) {
        events.push_back({f, true, button});
        events.push_back({f + held, false, button});
    };
    int32_t f = 0;
    // Most runs start a game as soon as the title takes buttons.
    if (random.chance(80)) {
        // START goes down at a frame from 335 to 349. f stays on that frame, so the first episode
        // may overlap the press. In a run too short to get there, the filter at the end drops it.
        f = 335 + random.below(15);
        tap(f, BUTTON_START, 1 + random.below(3));
    }
    while (f < last) {
        switch (pick_episode(random)) {
        case QUIET:
            f += 1 + random.below(120);
            break;
        case TAP:
            tap(f, pick_button(random), 1 + random.below(4));
            f += 1 + random.below(30);
            break;
        case HOLD: {
            const int32_t held = 5 + random.below(150);
            tap(f, pick_button(random), held);
            // Moves on by at most the length of the hold, so the next episodes can press other
            // buttons while this one is still down.
            f += 1 + random.below(held);
            break;
        }
        case BURST:
            // 2 to 11 presses crowded into three frames. About three in ten get no release of
            // their own, and a release may fall in the same frame as its press.
            for (int32_t n = 2 + random.below(10); n > 0; --n) {
                const int32_t at = f + random.below(3);
                const int32_t button = pick_button(random);
                events.push_back({at, true, button});
                if (random.chance(70))
                    events.push_back({at + random.below(5), false, button});
            }
            f += 3;
            break;
        case STUCK:
            // The button stays down until some later episode happens to release it, if one does.
            events.push_back({f, true, pick_button(random)});
            f += 1 + random.below(20);
            break;
        case START_TAP: // a new game from the title, or a pause in play
            tap(f, BUTTON_START, 1 + random.below(3));
            f += 1 + random.below(60);
            break;
        // pick_episode never returns EPISODE_COUNT. A new episode needs a case of its own that
        // advances f, or the loop could stall here.
        default:
            break;
        }
    }
    // The sort must be stable: a press and its release in the same frame have to keep the order in
    // which they were added.
    std::stable_sort(events.begin(), events.end(),
                     [](const Event &a, const Event &b) { return a.frame < b.frame; });
    std::string script;
    // Events from the last frame on are left out, releases included, so a button may still be down
    // when the run ends.
    for (const Event &e : events)
        if (e.frame < last)
            script += std::to_string(e.frame) + (e.press ? " press " : " release ") +
                      std::to_string(e.button) + "\n";
    return script + std::to_string(last) + " end\n";
}

// Goes back from the last " end" to the line break before it and reads the number there: "5 press
// 3\n9 end\n" gives 9. A script of one line has no such break and is read from its start.
int32_t script_last_frame(const std::string &script) {
    const size_t end = script.rfind(" end");
    const size_t start = script.rfind('\n', end);
    return std::atoi(script.c_str() + (start == std::string::npos ? 0 : start + 1));
}

namespace {

bool is_state(int32_t g) {
    for (int32_t s :
         {STATE_TITLE, STATE_STAGE_INTRO, STATE_PLAY, STATE_BOOT, STATE_GAME_END, STATE_HOWTO})
        if (g == s)
            return true;
    return false;
}

bool is_asset(const std::string &path) {
    // The folder and the ending take 12 characters, so a longer path has at least one character of
    // name between them.
    return path.compare(0, 8, "Quorvex/") == 0 && path.size() > 12 &&
           path.compare(path.size() - 4, 4, ".ogg") == 0;
}

// Whether rest is one of the log's sound, music, volume or exit lines.
bool is_event(const std::string &rest) {
    std::istringstream in(rest);
    std::string word, arg, extra;
    in >> word >> arg;
    int32_t number = 0;
    const bool numeric = std::sscanf(arg.c_str(), "%d", &number) == 1;
    // Sound is handled first because it alone has a third word; the check after it refuses a third
    // word for all other kinds.
    if (word == "sound") {
        int32_t channel = -1;
        in >> channel;
        return is_asset(arg) && (channel == 0 || channel == 1) && !(in >> extra);
    }
    if (in >> extra)
        return false;
    if (word == "sound-load" || word == "music-load")
        return is_asset(arg);
    if (word == "sound-replay")
        return arg == "0";
    if (word == "music-fade")
        return numeric && (number == 100 || number == 300);
    if (word == "volume")
        return numeric && number >= -2 && number <= 122;
    return (word == "music-play" || word == "music-halt" || word == "exit") && arg.empty();
}

} // namespace

// Each frame must run in the order events, screen, state. Frame -1 stands for start-up and may
// hold events only. The first line that breaks a rule ends the check.
std::string check_random_play_log(const std::vector<std::string> &lines, int32_t last_frame) {
    int32_t frame = -1;
    bool screen_seen = false, state_seen = false, exited = false;
    for (const std::string &line : lines) {
        if (line.empty() || (line[0] != '-' && (line[0] < '0' || line[0] > '9')))
            continue; // the game's own start-up line
        auto fault = [&](const char *what) { return std::string(what) + ": " + line; };
        if (exited)
            return fault("a line after the exit");
        const size_t space = line.find(' ');
        if (space == std::string::npos)
            return fault("no log line");
        const int32_t f = std::atoi(line.c_str());
        const std::string rest = line.substr(space + 1);
        if (f != frame) {
            // After frame 7 only frame 8 may follow, and only once 7 has its state line. Start-up
            // has no state line to wait for.
            if (f != frame + 1 || (frame >= 0 && !state_seen))
                return fault("frame out of order or cut short");
            frame = f;
            screen_seen = state_seen = false;
        }
        unsigned long long hash = 0;
        int32_t g = 0, t = 0;
        char tail = 0;
        if (rest.compare(0, 7, "screen ") == 0) {
            // 7 characters of "screen " and 16 digits make 23. The size is checked too because
            // %16llx also takes fewer digits; tail catches anything behind them.
            if (frame < 0 || screen_seen || rest.size() != 23 ||
                std::sscanf(rest.c_str() + 7, "%16llx%c", &hash, &tail) != 1)
                return fault("bad screen line");
            screen_seen = true;
        } else if (rest.compare(0, 6, "state ") == 0) {
            if (!screen_seen || state_seen ||
                std::sscanf(rest.c_str(), "state %d %d%c", &g, &t, &tail) != 2 || !is_state(g) ||
                t < -1) // -1 is a timer the game itself reaches
                return fault("bad state line");
            state_seen = true;
        } else if (screen_seen || !is_event(rest)) {
            return fault("unknown or misplaced line");
        } else {
            exited = rest == "exit";
        }
    }
    // A run that exited may stop at any frame, even before that frame's screen line. An empty log
    // fails here with frame -1.
    if (!exited && (frame != last_frame || !state_seen))
        return "the log stops at frame " + std::to_string(frame) + ", not at " +
               std::to_string(last_frame);
    return "";
}
