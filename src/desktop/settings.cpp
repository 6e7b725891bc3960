// Reading and writing the settings file.
#include "desktop/settings.h"

#include "desktop/files.h"
#include "desktop/keys.h"
#include "desktop/options.h"
#include "desktop/player_files.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <vector>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The first line of a file the game writes anew.
const char *const SETTINGS_HEAD = "# Tessaroll settings, written by the game when they change.\n";

// Carriage returns count as blanks, so a file with Windows line endings reads the same. A newline
// does not, so settings_edited cuts it off before calling this.
std::string trimmed(const std::string &s) {
    const size_t first = s.find_first_not_of(" \t\r");
    // An all-blank string has to leave here: substr would throw if it were given npos as its
    // start.
    if (first == std::string::npos)
        return "";
    const size_t last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// A whole decimal number within [lo, hi], and nothing else.
bool parse_int(const std::string &text, int32_t lo, int32_t hi, int32_t *out) {
    // Without the empty check strtol would turn "" into 0 and the end test below would pass. Six
    // characters at most also keep the value far from overflowing a long or the int32_t it is cast
    // to.
    if (text.empty() || text.size() > 6)
        return false;
    char *end = nullptr;
    errno = 0;
    const long value = std::strtol(text.c_str(), &end, 10);
    // The whole text is the number: "4" followed by a zero byte is not 4.
    if (errno != 0 || end != text.c_str() + text.size() || value < lo || value > hi)
        return false;
    *out = static_cast<int32_t>(value);
    return true;
}

// A settings file is a few lines; one far larger is not read.
constexpr off_t SETTINGS_BYTES = 65536;

// Shared by read_settings and write_settings_changes. EINVAL and EFBIG get words of their own that
// also fit after "is", as the writer uses them.
std::string read_problem(int err) {
    if (err == ENOENT)
        return "no settings file yet";
    if (err == EINVAL)
        return "not a regular file";
    if (err == EFBIG)
        return "larger than " + std::to_string(SETTINGS_BYTES) + " bytes";
    return std::strerror(err);
}

// The assists that differ from the default, as their keys and values.
std::vector<SettingChange> assists_set(const Settings &settings) {
    // Everything but the three assists is equal in both copies, so settings_changes can report
    // nothing else. With speed 85 and the other two at their defaults the result is the single
    // pair speed, 85.
    Settings plain = settings;
    plain.speed = Settings{}.speed;
    plain.marks = Settings{}.marks;
    plain.one_button = Settings{}.one_button;
    return settings_changes(plain, settings);
}

} // namespace

// Only an exact entry of the table counts: 85 is a game speed, 84 is not.
bool is_game_speed(int32_t percent) {
    for (int32_t speed : GAME_SPEEDS)
        if (speed == percent)
            return true;
    return false;
}

std::string settings_path(const char *xdg_config_home, const char *home) {
    const std::string folder = game_folder(xdg_config_home, home, ".config");
    return folder.empty() ? "" : folder + "/settings";
}

SettingsRead read_settings(const std::string &path) {
    SettingsRead read;
    std::string text;
    const int err = read_regular_file(path, SETTINGS_BYTES, &text, nullptr);
    if (err) {
        read.problem = read_problem(err) + "; using the defaults";
        // With no file yet the default count is the true one, so it counts as known. After any
        // other failure the file may hold a count that could not be seen.
        read.keep_recordings_known = err == ENOENT;
        return read;
    }
    std::istringstream file(text);
    Settings &settings = read.settings;
    std::vector<std::string> problems;
    std::string line;
    // The counter advances on blank and comment lines too, since continue still runs the
    // increment, so a reported number matches the line in an editor.
    for (int32_t number = 1; std::getline(file, line); ++number) {
        line = trimmed(line);
        if (line.empty() || line[0] == '#')
            continue;
        // The first '=' splits the line, so a value may itself contain one. A line with no '=', or
        // with nothing before it, leaves the key empty and falls through to the last branch.
        const size_t eq = line.find('=');
        const std::string key = eq == std::string::npos ? "" : trimmed(line.substr(0, eq));
        const std::string value = eq == std::string::npos ? "" : trimmed(line.substr(eq + 1));
        const std::string at = " on line " + std::to_string(number) + ", ignored";
        // A line that is not a valid setting costs that line only.
        int32_t n = 0;
        // Stays true in the branches that check no value and in the two that report their own
        // problem, so no line is reported twice.
        bool ok = true;
        if (key == "volume") {
            if ((ok = parse_int(value, 0, 128, &n)))
                settings.volume = n;
        } else if (key == "fullscreen") {
            if ((ok = parse_int(value, 0, 1, &n)))
                settings.fullscreen = n == 1;
        } else if (key == "keep_recordings") {
            if ((ok = parse_int(value, 0, MAX_KEPT_RECORDINGS, &n)))
                settings.keep_recordings = n;
            // The last keep_recordings line decides: a bad one after a good one makes the count
            // unknown again, though the earlier number stays in settings.
            read.keep_recordings_known = ok;
        } else if (key == "mouse") {
            if ((ok = parse_int(value, 0, 1, &n)))
                settings.mouse = n == 1;
        } else if (key == "scale") {
            if ((ok = parse_int(value, 0, MAX_WINDOW_SCALE, &n)))
                settings.scale = n;
        } else if (key == "speed") {
            // The range only bounds the parse; the table decides. 90 parses but is refused, and
            // the speed keeps the value it had.
            if ((ok = parse_int(value, 1, 100, &n) && is_game_speed(n)))
                settings.speed = n;
        } else if (key == "marks") {
            if ((ok = parse_int(value, 0, 1, &n)))
                settings.marks = n == 1;
        } else if (key == "one_button") {
            if ((ok = parse_int(value, 0, 1, &n)))
                settings.one_button = n == 1;
        } else if (key == "stages") {
            // Empty stands for the game's own stages; anything else must be an absolute path. Its
            // case is kept, unlike the key names below.
            if ((ok = value.empty() || value[0] == '/'))
                settings.stages = value;
        } else if (lower(key) == "key.menu") {
            settings.menu_key = lower(value);
        } else if (key.compare(0, 4, "key.") == 0 && is_button_name(lower(key.substr(4)))) {
            // The key's name is stored without being checked here, so a name SDL does not know
            // raises no problem in this function.
            settings.keys.emplace_back(lower(key.substr(4)), lower(value));
        } else if (key.compare(0, 4, "pad.") == 0 && is_button_name(lower(key.substr(4)))) {
            if ((ok = parse_int(value, 0, PAD_BUTTON_COUNT - 1, &n)))
                settings.pads.emplace_back(lower(key.substr(4)), n);
        } else if (!key.empty()) {
            problems.push_back("unknown key '" + printable(key.substr(0, 40)) + "'" + at);
        } else {
            problems.push_back("'" + printable(line.substr(0, 40)) + "' is not a setting" + at);
        }
        if (!ok)
            problems.push_back("'" + printable(value.substr(0, 40)) + "' is not a value of " + key +
                               at);
    }
    for (const std::string &problem : problems)
        read.problem += (read.problem.empty() ? "" : "; ") + problem;
    return read;
}

std::string settings_text(const Settings &settings) {
    std::ostringstream text;
    text << SETTINGS_HEAD << "volume=" << settings.volume << "\n"
         << "fullscreen=" << (settings.fullscreen ? 1 : 0) << "\n";
    // Left out at its default, as the assists are, so a plain player's file holds just the
    // heading, volume and fullscreen.
    if (settings.keep_recordings != DEFAULT_KEPT_RECORDINGS)
        text << "keep_recordings=" << settings.keep_recordings << "\n";
    for (const SettingChange &assist : assists_set(settings))
        text << assist.key << "=" << assist.value << "\n";
    return text.str();
}

std::vector<SettingChange> settings_changes(const Settings &before, const Settings &now) {
    std::vector<SettingChange> changes;
    if (now.volume != before.volume)
        changes.push_back({"volume", std::to_string(now.volume)});
    if (now.fullscreen != before.fullscreen)
        changes.push_back({"fullscreen", now.fullscreen ? "1" : "0"});
    if (now.keep_recordings != before.keep_recordings)
        changes.push_back({"keep_recordings", std::to_string(now.keep_recordings)});
    if (now.mouse != before.mouse)
        changes.push_back({"mouse", now.mouse ? "1" : "0"});
    if (now.scale != before.scale)
        changes.push_back({"scale", std::to_string(now.scale)});
    if (now.speed != before.speed)
        changes.push_back({"speed", std::to_string(now.speed)});
    if (now.marks != before.marks)
        changes.push_back({"marks", now.marks ? "1" : "0"});
    if (now.one_button != before.one_button)
        changes.push_back({"one_button", now.one_button ? "1" : "0"});
    // Going back to the game's own stages gives an empty value, which settings_edited takes as
    // removing the line. The menu key below works the same way.
    if (now.stages != before.stages)
        changes.push_back({"stages", now.stages});
    if (now.menu_key != before.menu_key)
        changes.push_back({"key.menu", now.menu_key});
    // A button's key: the one chosen, or none (its line goes).
    const auto chosen_key = [](const Settings &settings, const std::string &button) {
        // The first entry for a button wins when the list names it twice.
        for (const auto &choice : settings.keys)
            if (choice.first == button)
                return choice.second;
        return std::string();
    };
    const auto chosen_pad = [](const Settings &settings, const std::string &button) {
        for (const auto &choice : settings.pads)
            if (choice.first == button)
                return std::to_string(choice.second);
        return std::string();
    };
    // Goes by button rather than by list position, so the same choices in another order are no
    // change, although operator== would call the two settings different.
    for (const int32_t button : choosable_buttons()) {
        const std::string name = button_setting_name(button);
        const std::string key = chosen_key(now, name);
        if (key != chosen_key(before, name))
            changes.push_back({"key." + name, key});
        const std::string pad = chosen_pad(now, name);
        if (pad != chosen_pad(before, name))
            changes.push_back({"pad." + name, pad});
    }
    return changes;
}

// Walks the old text line by line, replacing, dropping or copying each, then appends what found no
// line. With volume=64 and mouse=1 in the text, the changes volume 70 and scale 2 give volume=70,
// mouse=1, scale=2.
std::string settings_edited(const std::string &text, const std::vector<SettingChange> &changes) {
    std::string edited;
    std::vector<bool> written(changes.size(), false);
    for (size_t at = 0; at < text.size();) {
        const size_t newline = text.find('\n', at);
        // The newline belongs to its line, so copied lines keep their exact bytes; a last line
        // without one ends at the end of the text.
        const size_t end = newline == std::string::npos ? text.size() : newline + 1;
        const std::string line = text.substr(at, end - at);
        at = end;
        const std::string body = trimmed(line.substr(0, line.find('\n')));
        const size_t eq = body.find('=');
        const std::string key = body.empty() || body[0] == '#' || eq == std::string::npos
                                    ? ""
                                    : trimmed(body.substr(0, eq));
        size_t change = 0;
        // An empty key matches no change, so comments, blank lines and lines without '=' run to
        // the end of the list and are copied.
        while (change < changes.size() && (key.empty() || changes[change].key != key))
            ++change;
        if (change == changes.size()) {
            edited += line;
            continue;
        }
        // The line is rebuilt from key and value, so spaces around '=' and a carriage return are
        // lost on a changed line. An empty value adds nothing, which removes it.
        if (!changes[change].value.empty())
            edited += key + "=" + changes[change].value + "\n";
        written[change] = true;
    }
    // An unfinished last line must be ended first, or the first appended key would run on from its
    // value.
    if (!edited.empty() && edited.back() != '\n')
        edited += '\n';
    for (size_t change = 0; change < changes.size(); ++change)
        if (!written[change] && !changes[change].value.empty())
            edited += changes[change].key + "=" + changes[change].value + "\n";
    return edited;
}

std::string write_settings_changes(const std::string &path,
                                   const std::vector<SettingChange> &changes) {
    if (changes.empty())
        return "";
    // The link is resolved first because the folder, the lock and the replacement all belong to
    // the real file; renaming over the link itself would cut it off from its target.
    std::string target;
    int err = 0;
    if (!followed_path(path, &target, &err))
        return "cannot follow " + path + ": " + std::strerror(err);
    const std::string folder = folder_of(target);
    if (!make_private_folders(folder))
        return "cannot create " + folder + ": " + std::strerror(errno);
    // Taken before the file is read again and held until it is replaced, so two games saving at
    // once take turns and neither loses the other's changes. The folder has to exist by then.
    const int lock = lock_folder(folder);
    // Read again now: another game may have kept its own changes meanwhile.
    std::string text;
    mode_t mode = 0;
    err = read_regular_file(target, SETTINGS_BYTES, &text, &mode);
    // A missing file is no failure here: editing starts from the heading alone.
    if (err == ENOENT) {
        text = SETTINGS_HEAD;
        mode = 0;
        err = 0;
    }
    std::string problem;
    if (err == EINVAL || err == EFBIG)
        problem = target + " is " + read_problem(err) + "; it is left as it is";
    else if (err)
        problem = "cannot read " + target + " again, so it is left as it is: " + std::strerror(err);
    // After a problem the edited text equals the old one, so the test below skips the write and
    // the file is left alone.
    const std::string edited = problem.empty() ? settings_edited(text, changes) : text;
    // An edit that alters nothing writes nothing: removing a key from a file that does not exist
    // creates no file.
    if (edited != text && (err = replace_file(target, edited, ".settings.", mode, nullptr)) != 0)
        problem = "cannot write " + target + ": " + std::strerror(err);
    // Every path since the lock was taken ends up here, with or without a problem; a return added
    // above would leave the folder locked.
    unlock_folder(lock);
    return problem;
}

std::string write_settings(const std::string &path, const Settings &settings) {
    // These two are listed even at their defaults, the rest only when they differ. The list is
    // merged into an existing file, so the player's comments and key lines survive.
    std::vector<SettingChange> all = {{"volume", std::to_string(settings.volume)},
                                      {"fullscreen", settings.fullscreen ? "1" : "0"}};
    if (settings.keep_recordings != DEFAULT_KEPT_RECORDINGS)
        all.push_back({"keep_recordings", std::to_string(settings.keep_recordings)});
    for (const SettingChange &assist : assists_set(settings))
        all.push_back(assist);
    return write_settings_changes(path, all);
}
