// Reading the desktop program's command line.
#include "desktop/options.h"

#include "desktop/scores.h"
#include "desktop/settings.h"

#include <cstdlib>

namespace {

// A whole number from 1 to most, and nothing else.
bool parse_count(const char *text, int32_t most, int32_t *count) {
    char *end = nullptr;
    // Base 10 is fixed, so "010" reads as 10. A number too large for long comes back as LONG_MAX
    // or LONG_MIN, which the range test below refuses.
    const long value = std::strtol(text, &end, 10);
    // end == text means no digits were found, as with an empty word; a character left at end means
    // trailing text, as in "12x". On failure *count is left untouched, so a default put there
    // beforehand survives.
    if (end == text || *end != '\0' || value < 1 || value > most)
        return false;
    *count = static_cast<int32_t>(value);
    return true;
}

// A word meant as an option's value rather than as the next option: the
// program takes no other words, so anything but --name or -x (a negative
// number is a value too).
bool is_value(const char *text) {
    // "-5" counts as a value, so it is reported as a bad number instead of an unknown option,
    // while "--marks" and a lone "-" do not. An empty word counts as a value too, since its first
    // character is the terminator.
    return text[0] != '-' || (text[1] >= '0' && text[1] <= '9');
}

// The value of an option given as "--name VALUE" or "--name=VALUE", or null
// when it is missing; i moves past a separate value.
const char *option_value(const std::string &name, int argc, const char *const *argv, int *i) {
    // The caller must already have matched this word with is_option, because the last line here
    // assumes that an "=" follows the name.
    const std::string arg = argv[*i];
    if (arg == name)
        return *i + 1 < argc ? argv[++*i] : nullptr;
    // Skips the name and its "=": for "--scale=4" that is 7 + 1 characters, leaving "4". With
    // nothing after the "=" the result is an empty string, not null, so callers that need text
    // test for both.
    return argv[*i] + name.size() + 1;
}

bool is_option(const std::string &arg, const std::string &name) {
    // The "=" belongs to the prefix: without it "--play-best" would also match "--play". Searching
    // backwards from position 0 tests only the start of the word.
    return arg == name || arg.rfind(name + "=", 0) == 0;
}

} // namespace

DesktopOptions parse_desktop_options(int argc, const char *const *argv) {
    DesktopOptions options;
    int32_t runs = 0; // options that say what the run does
    // Word 0 is the program's name. The loop ends at the first error, so the message is about the
    // earliest mistake, and the fields set before it keep their values.
    for (int i = 1; i < argc && options.error.empty(); ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            // Reading goes on after this, so a wrong option later in the line still sets error
            // beside help.
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg == "--keys") {
            options.keys = true;
        } else if (arg == "--fullscreen") {
            options.fullscreen = 1;
        } else if (arg == "--window") {
            options.fullscreen = 0;
        } else if (is_option(arg, "--record") || is_option(arg, "--play") ||
                   is_option(arg, "--verify")) {
            // Cut at the first "=", so "--play=a=b" gives the name "--play" and the value "a=b".
            // Without an "=" the whole word is the name.
            const std::string name = arg.substr(0, arg.find('='));
            const char *value = option_value(name, argc, argv, &i);
            std::string &path = name == "--record" ? options.record_path
                                : name == "--play" ? options.play_path
                                                   : options.verify_path;
            if (!value || !*value)
                options.error = name + " needs a file";
            else
                path = value;
            ++runs;
        } else if (is_option(arg, "--stages")) {
            const char *value = option_value("--stages", argc, argv, &i);
            if (!value || !*value)
                options.error = "--stages needs a file";
            else
                options.stages_path = value;
        } else if (is_option(arg, "--play-best")) {
            // The number is optional: taken when the next word is one.
            const bool separate = arg == "--play-best";
            // Set before the number is read, so that --play-best alone means the best game;
            // parse_count overwrites it only on success.
            options.play_best = 1;
            // The joined form's value starts after the 12 characters of "--play-best=". In the
            // separate form i advances only when the next word is a value, so in "--play-best
            // --marks" the second word is left for the next turn.
            const char *value = !separate                               ? argv[i] + 12
                                : i + 1 < argc && is_value(argv[i + 1]) ? argv[++i]
                                                                        : nullptr;
            if (value && !parse_count(value, SCORES_KEPT, &options.play_best))
                options.error = "--play-best takes a number from 1 to " +
                                std::to_string(SCORES_KEPT) + ", not '" + value + "'";
            ++runs;
        } else if (arg == "--scores") {
            options.scores = true;
            ++runs;
        } else if (arg == "--marks") {
            options.marks = true;
        } else if (arg == "--one-button") {
            options.one_button = true;
        } else if (is_option(arg, "--speed")) {
            const char *value = option_value("--speed", argc, argv, &i);
            // The order matters: parse_count stores the speed that is_game_speed then tests. A
            // number such as 60 passes the first and is refused by the second.
            if (!value || !parse_count(value, 100, &options.speed) || !is_game_speed(options.speed))
                options.error = "--speed takes 100, 85, 70 or 55";
        } else if (is_option(arg, "--scale")) {
            const char *value = option_value("--scale", argc, argv, &i);
            // Null means that no word followed; an empty value, as in "--scale=", falls to the
            // range message below.
            if (!value)
                options.error = "--scale needs a number";
            else if (!parse_count(value, MAX_WINDOW_SCALE, &options.scale))
                options.error =
                    "--scale takes a whole number from 1 to " + std::to_string(MAX_WINDOW_SCALE);
        } else {
            // Plain words that belong to no option end here too. Only the first 80 characters are
            // quoted, to keep the message short.
            options.error = "unknown option '" + arg.substr(0, 80) + "'";
        }
        // Tested after each word, and only while error is empty, so a more exact message from this
        // word is not replaced.
        if (runs > 1 && options.error.empty())
            options.error = "--record, --play, --verify, --play-best and --scores do not go "
                            "together";
    }
    // Checked after the loop because the options may come in either order. An empty path means the
    // option was not given, as empty values were refused above. --play-best is allowed with
    // --stages, which then chooses the table.
    if (options.error.empty() && !options.stages_path.empty() &&
        (!options.play_path.empty() || !options.verify_path.empty()))
        options.error = "--stages does not go with --play or --verify: a recording carries its "
                        "own stage set";
    return options;
}

std::string desktop_usage() {
    // The scale's limit and the speeds are written out by hand here, so a change to
    // MAX_WINDOW_SCALE or to the game speeds must be repeated in this text.
    return "Usage: tessaroll [OPTION]...\n"
           "A ball-and-paddle game: nine stages, eight items, warp holes and a laser.\n"
           "\n"
           "  --fullscreen      start fullscreen\n"
           "  --window          start in a window\n"
           "  --scale N         window scale, 1 to 16 (default: the largest that fits)\n"
           "  --record FILE     record the run into FILE, a new file, instead of the\n"
           "                    recordings folder\n"
           "  --play FILE       show a recording (Space pauses, Right held hurries,\n"
           "                    Escape leaves)\n"
           "  --play-best [N]   show the Nth best game of the best scores (default 1)\n"
           "  --scores          print the best scores and leave\n"
           "  --verify FILE     replay a recording unseen and check every screen it\n"
           "                    holds; status 0 all match, 3 one differs, 2 malformed,\n"
           "                    4 cut short (no end line), 1 stopped before the end\n"
           "  --stages FILE     play the stage set in FILE, a set file or a file holding\n"
           "                    its link; with --scores or --play-best, that set's table\n"
           "  --speed N         play at N percent of the normal pace: 100, 85, 70 or 55\n"
           "  --marks           mark on each block the hits it has left, and steel\n"
           "  --one-button      the paddle follows the ball; one key, click or pad\n"
           "                    button serves and fires\n"
           "  --keys            show the keys in force (the settings can choose them)\n"
           "  --help            show this help and leave\n"
           "  --version         show the version and leave\n"
           "\n"
           "Keys: arrows move, Space launches, Escape or P pauses, Escape in the pause\n"
           "ends the game, F1 on the title or in the pause shows the best scores and F2\n"
           "the options (volume, window, mouse, keys, games kept, speed and help), F11\n"
           "or Alt+Enter toggles fullscreen, + and - set the volume.\n"
           "The mouse steers too: its left button launches, its right button pauses.\n"
           "Every run is recorded into $XDG_DATA_HOME/tessaroll/recordings (the last 20\n"
           "runs and those of the best scores are kept; keep_recordings=N in the\n"
           "settings changes the number, 0 records nothing); the best scores are in\n"
           "$XDG_DATA_HOME/tessaroll/scores (one table per stage set and assists).\n"
           "Stage sets of the player's are found in $XDG_DATA_HOME/tessaroll/stages.\n"
           "Settings are kept in $XDG_CONFIG_HOME/tessaroll/settings.\n"
           "The data folder can be given with TESSAROLL_DATA.\n";
}
