// tessaroll-random-play: writes a random play script for a seed, or checks
// the harness's log of one. scripts/fuzz.sh runs it over new seeds.
//
//   tessaroll-random-play script SEED FRAMES   the script on standard output
//   tessaroll-random-play check SCRIPT LOG     status 0 if the log is sane
#include "support/random_play.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

static std::string read_text(const char *path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

int main(int argc, char **argv) {
    if (argc == 4 && std::strcmp(argv[1], "script") == 0) {
        const std::string script = random_play_script(
            static_cast<uint32_t>(std::strtoul(argv[2], nullptr, 10)), std::atoi(argv[3]));
        std::fwrite(script.data(), 1, script.size(), stdout);
        return 0;
    }
    if (argc == 4 && std::strcmp(argv[1], "check") == 0) {
        std::vector<std::string> lines;
        std::istringstream log(read_text(argv[3]));
        for (std::string line; std::getline(log, line);)
            lines.push_back(line);
        const std::string fault =
            check_random_play_log(lines, script_last_frame(read_text(argv[2])));
        if (fault.empty())
            return 0;
        std::fprintf(stderr, "%s\n", fault.c_str());
        return 1;
    }
    std::fprintf(stderr, "usage: tessaroll-random-play script SEED FRAMES\n"
                         "       tessaroll-random-play check SCRIPT LOG\n");
    return 2;
}
