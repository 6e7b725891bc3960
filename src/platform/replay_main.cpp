// tessaroll-replay: runs the real game from a script of button events and
// prints what every frame shows and plays.
#include "platform/replay.h"
#include "present/sprites.h"
#include "shell/frame_loop.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

static int usage() {
    std::fprintf(stderr, "usage: tessaroll-replay [--shots DIR] SCRIPT\n");
    return 2;
}

int main(int argc, char **argv) {
    const char *shots_dir = nullptr;
    const char *script_path = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--shots") == 0 && i + 1 < argc && !shots_dir)
            shots_dir = argv[++i];
        else if (!script_path && (argv[i][0] != '-' || std::strcmp(argv[i], "-") == 0))
            script_path = argv[i];
        else
            return usage();
    }
    if (!script_path)
        return usage();

    std::string text;
    if (std::strcmp(script_path, "-") == 0) {
        text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    } else {
        std::ifstream file(script_path, std::ios::binary);
        if (!file) {
            std::fprintf(stderr, "tessaroll-replay: cannot read %s\n", script_path);
            return 2;
        }
        text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    std::vector<ScriptLine> script;
    std::string error;
    if (!parse_script(text, &script, &error)) {
        std::fprintf(stderr, "tessaroll-replay: %s\n", error.c_str());
        return 2;
    }

    int32_t last_frame = -1;
    for (const ScriptLine &line : script) {
        last_frame = line.frame;
        if (line.kind == ScriptLine::END)
            break;
    }

    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    replay_set_frame(-1);
    startup();

    size_t next = 0;
    for (int32_t frame = 0; frame <= last_frame; ++frame) {
        replay_set_frame(frame);
        bool shot = false;
        for (; next < script.size() && script[next].frame == frame; ++next) {
            const ScriptLine &line = script[next];
            if (line.kind == ScriptLine::PRESS || line.kind == ScriptLine::RELEASE)
                replay_queue_button(line.button, line.kind == ScriptLine::PRESS);
            else if (line.kind == ScriptLine::SHOT)
                shot = true;
        }
        run_frame();
        std::printf("%d state %d %d\n", frame, loop.game_state, loop.state_timer);
        if (shot && shots_dir) {
            const std::string path =
                std::string(shots_dir) + "/frame-" + std::to_string(frame) + ".bmp";
            SDL_SaveBMP(screen, path.c_str());
        }
    }
    std::fflush(stdout);
    return 0;
}
