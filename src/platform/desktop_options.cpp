// Reading the desktop program's command line.
#include "platform/desktop_options.h"

#include <cstdlib>

namespace {

// Both tests on end are needed: it equals text when no digits were read, as for "" from
// "--scale=", and it stops at the "x" of "4x". A number too big for long comes back as LONG_MAX or
// LONG_MIN, which the range check refuses. The scale is written only on success.
bool parse_scale(const char *text, int32_t *scale) {
    char *end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < 1 || value > MAX_WINDOW_SCALE)
        return false;
    *scale = static_cast<int32_t>(value);
    return true;
}

// The value of an option given as "--name VALUE" or "--name=VALUE", or null
// when it is missing; i moves past a separate value.
const char *option_value(const std::string &name, int argc, const char *const *argv, int *i) {
    // Expects argv[*i] to have passed is_option with the same name, since the joined form is cut
    // by length alone.
    const std::string arg = argv[*i];
    if (arg == name)
        return *i + 1 < argc ? argv[++*i] : nullptr;
    // The 1 steps over the "=": for "--scale=3" the offset is 7 + 1 = 8, which lands on "3".
    // "--scale=" gives an empty string, not null.
    return argv[*i] + name.size() + 1;
}

// Searching for name + "=" at position 0 only makes this a prefix test, and the "=" keeps
// "--scaled" from passing as "--scale".
bool is_option(const std::string &arg, const std::string &name) {
    return arg == name || arg.rfind(name + "=", 0) == 0;
}

} // namespace

DesktopOptions parse_desktop_options(int argc, const char *const *argv) {
    DesktopOptions options;
    // Starts at 1 to skip the program's name and ends at the first error, so later arguments go
    // unread. option_value may also advance i, so that a separate value is not taken for an
    // option.
    for (int i = 1; i < argc && options.error.empty(); ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg == "--keys") {
            options.keys = true;
        } else if (arg == "--fullscreen") {
            options.fullscreen = 1;
        } else if (arg == "--window") {
            options.fullscreen = 0;
        } else if (is_option(arg, "--record") || is_option(arg, "--play")) {
            const bool record = is_option(arg, "--record");
            const char *value = option_value(record ? "--record" : "--play", argc, argv, &i);
            // "--record" as the last argument gives null and "--record=" gives an empty string;
            // both count as no file.
            if (!value || !*value)
                options.error = std::string(record ? "--record" : "--play") + " needs a file";
            else
                (record ? options.record_path : options.play_path) = value;
            // Checked after either option, so the clash is found in whichever order the two come.
            // Repeating the same one is allowed, and the last path wins.
            if (!options.record_path.empty() && !options.play_path.empty())
                options.error = "--record and --play do not go together";
        } else if (is_option(arg, "--scale")) {
            const char *value = option_value("--scale", argc, argv, &i);
            if (!value)
                options.error = "--scale needs a number";
            else if (!parse_scale(value, &options.scale))
                options.error =
                    "--scale takes a whole number from 1 to " + std::to_string(MAX_WINDOW_SCALE);
        } else {
            options.error = "unknown option '" + arg.substr(0, 80) + "'";
        }
    }
    return options;
}

std::string desktop_usage() {
    return "Usage: tessaroll [OPTION]...\n"
           "A ball-and-paddle game: nine stages, eight items, warp holes and a laser.\n"
           "\n"
           "  --fullscreen   start fullscreen\n"
           "  --window       start in a window\n"
           "  --scale N      window scale, 1 to 16 (default: the largest that fits)\n"
           "  --record FILE  play and keep the game in FILE, a replay script\n"
           "  --play FILE    show a recorded game (Escape leaves)\n"
           "  --keys         show the keys in force (the settings can choose them)\n"
           "  --help         show this help and leave\n"
           "  --version      show the version and leave\n"
           "\n"
           "Keys: arrows move, Space launches, Escape or P pauses, Escape in the pause\n"
           "ends the game, F11 or Alt+Enter toggles fullscreen, + and - set the volume.\n"
           "The mouse steers too: its left button launches, its right button pauses.\n"
           "Settings are kept in $XDG_CONFIG_HOME/tessaroll/settings.\n"
           "The data folder can be given with TESSAROLL_DATA.\n";
}
