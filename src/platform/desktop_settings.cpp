// Reading and writing the settings file.
#include "platform/desktop_settings.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The "\r" in the set lets a file with CRLF line ends read the same, as getline leaves it on the
// line.
std::string trimmed(const std::string &s) {
    const size_t first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return "";
    const size_t last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// A whole decimal number within [lo, hi], and nothing else.
bool parse_int(const std::string &text, int32_t lo, int32_t hi, int32_t *out) {
    // The empty text must be refused here, because strtol would read it as 0 and leave end at the
    // terminator, which passes the test below. Six characters at most keep the number well within
    // a long.
    if (text.empty() || text.size() > 6)
        return false;
    char *end = nullptr;
    errno = 0;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || value < lo || value > hi)
        return false;
    *out = static_cast<int32_t>(value);
    return true;
}

std::string folder_of(const std::string &path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

// mkdir -p, with new folders private to the user as configuration folders are.
bool make_folders(const std::string &folder) {
    // Starts at 1 so that a leading "/" does not ask for a folder with an empty name. For "/a/b"
    // the parts made are "/a" and then "/a/b", each parent before its child.
    for (size_t at = 1; at <= folder.size(); ++at) {
        if (at != folder.size() && folder[at] != '/')
            continue;
        const std::string part = folder.substr(0, at);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    // EEXIST is also what mkdir reports for a plain file of that name, so the end of the path is
    // checked to be a folder.
    struct stat st;
    return stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

// A relative folder is passed over like an unset one, since it would make the file depend on where
// the program was started. Callers must test for "": platform_hand_over writes nothing then.
std::string settings_path(const char *xdg_config_home, const char *home) {
    if (xdg_config_home && xdg_config_home[0] == '/')
        return std::string(xdg_config_home) + "/tessaroll/settings";
    if (home && home[0] == '/')
        return std::string(home) + "/.config/tessaroll/settings";
    return "";
}

SettingsRead read_settings(const std::string &path) {
    SettingsRead read;
    std::ifstream file(path);
    if (!file) {
        read.problem =
            std::string(errno == ENOENT ? "no settings file yet" : std::strerror(errno)) +
            "; using the defaults";
        return read;
    }
    // Values gather here and reach read.settings only after the whole file has passed, so a bad
    // line near the end cannot leave half the settings changed. A key given twice keeps its last
    // value.
    Settings settings;
    std::string unknown;
    std::string line;
    for (int32_t number = 1; std::getline(file, line); ++number) {
        line = trimmed(line);
        if (line.empty() || line[0] == '#')
            continue;
        // The line splits at its first "=". A line without one, or with nothing before it, ends
        // with an empty key and is refused below as malformed.
        const size_t eq = line.find('=');
        const std::string key = eq == std::string::npos ? "" : trimmed(line.substr(0, eq));
        const std::string value = eq == std::string::npos ? "" : trimmed(line.substr(eq + 1));
        int32_t number_value = 0;
        bool ok = true;
        if (key == "volume") {
            ok = parse_int(value, 0, 128, &number_value);
            settings.volume = number_value;
        } else if (key == "fullscreen") {
            ok = parse_int(value, 0, 1, &number_value);
            settings.fullscreen = number_value == 1;
        } else if (!key.empty()) {
            // Only the first unknown key is kept for the report. It does not stop the reading, so
            // a file with keys this program does not know still gives its volume and fullscreen.
            if (unknown.empty())
                unknown = "unknown key '" + key.substr(0, 40) + "' on line " +
                          std::to_string(number) + ", ignored";
            continue;
        } else {
            ok = false;
        }
        if (!ok) {
            read.problem =
                "line " + std::to_string(number) + " is not a valid setting; using the defaults";
            return read; // the defaults, untouched
        }
    }
    // getline ends the loop both at the end of the file and on a read error; bad() tells the error
    // apart, so a partly read file is not taken as whole.
    if (file.bad()) {
        read.problem = std::string(std::strerror(errno)) + "; using the defaults";
        return read;
    }
    read.settings = settings;
    read.problem = unknown;
    return read;
}

// Must stay readable by read_settings: a volume outside 0 to 128 would make it refuse the whole
// file, fullscreen included.
std::string settings_text(const Settings &settings) {
    std::ostringstream text;
    text << "# Tessaroll settings, written by the game when they change.\n"
         << "volume=" << settings.volume << "\n"
         << "fullscreen=" << (settings.fullscreen ? 1 : 0) << "\n";
    return text.str();
}

std::string write_settings(const std::string &path, const Settings &settings) {
    const std::string folder = folder_of(path);
    if (!make_folders(folder))
        return "cannot create " + folder + ": " + std::strerror(errno);
    // The temporary file shares the folder because rename cannot move a file between file systems.
    // mkstemp fills in the X's in place, so temp then holds the real name for rename and unlink.
    std::string temp = folder + "/.settings.XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0)
        return "cannot write in " + folder + ": " + std::strerror(errno);
    const std::string text = settings_text(settings);
    int err = 0;
    if (write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
        err = errno ? errno : EIO;
    // The data is forced to disk before the rename, so that the new name does not come to stand
    // for contents not yet stored. Each step keeps an earlier error rather than replacing it, and
    // close runs even after a failure so the descriptor is released.
    if (fsync(fd) != 0 && !err)
        err = errno;
    if (close(fd) != 0 && !err)
        err = errno;
    if (!err && std::rename(temp.c_str(), path.c_str()) != 0)
        err = errno;
    if (!err)
        return "";
    // The old settings file is still in place here; only the temporary one is removed. The message
    // uses the saved err, as unlink may change errno.
    unlink(temp.c_str());
    return "cannot write " + path + ": " + std::strerror(err);
}
