// The folder of kept recordings: names, and the old ones removed.
#include "desktop/kept_recordings.h"

#include "desktop/files.h"
#include "desktop/player_files.h"
#include "platform/replay_script.h"

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Names each run's recording by its start time, deletes the old ones past a limit, and reads the
// rest back into a list of runs. The order of the runs lives in the file names alone, so
// is_recording_name decides what counts, both for the folder's entries and for the lines of
// KEEP_LIST. For a clean-up, remove_old_recordings lists the folder, joins the player's list to
// the names from the scores, and unlinks what recordings_to_remove picks. keep_run rewrites
// KEEP_LIST under the folder's lock, and kept_runs reads the same list to mark its entries.
const char *const RECORDING_EXTENSION = ".tsr";

} // namespace

std::string game_data_home(const char *xdg_data_home, const char *home) {
    return game_folder(xdg_data_home, home, ".local/share");
}

std::string recording_name(const std::tm &started, int32_t attempt) {
    char text[64];
    // The fields have a fixed width and run from year to second, so comparing names as text
    // compares start times.
    std::strftime(text, sizeof text, "%Y-%m-%dT%H-%M-%S", &started);
    std::string name = text;
    if (attempt > 1)
        name += "-" + std::to_string(attempt);
    return name + RECORDING_EXTENSION;
}

// 2026-12-15T17-39-01.tsr, with -N before the extension for later runs of
// the same second.
bool is_recording_name(const std::string &name) {
    // A 0 stands for any digit, and the other characters for themselves. Ranges are not checked,
    // so a month of 99 passes.
    const std::string shape = "0000-00-00T00-00-00";
    const size_t ext = std::strlen(RECORDING_EXTENSION);
    // The length is tested first: it keeps name.size() - ext from wrapping below zero and the loop
    // below inside the name.
    if (name.size() < shape.size() + ext ||
        name.compare(name.size() - ext, ext, RECORDING_EXTENSION) != 0)
        return false;
    for (size_t i = 0; i < shape.size(); ++i) {
        const bool digit = name[i] >= '0' && name[i] <= '9';
        if (shape[i] == '0' ? !digit : name[i] != shape[i])
            return false;
    }
    const std::string rest = name.substr(shape.size(), name.size() - ext - shape.size());
    if (rest.empty())
        return true;
    // A dash alone is refused, as at least one digit must follow it; the search starts at 1 to
    // skip the dash.
    return rest.size() >= 2 && rest[0] == '-' &&
           rest.find_first_not_of("0123456789", 1) == std::string::npos;
}

std::vector<std::string> recordings_to_remove(std::vector<std::string> names, int32_t keep,
                                              const std::vector<std::string> &in_scores) {
    const std::set<std::string> named(in_scores.begin(), in_scores.end());
    // By the name without its extension, so that a run's -2 follows it.
    const size_t ext = std::strlen(RECORDING_EXTENSION);
    std::sort(names.begin(), names.end(), [ext](const std::string &a, const std::string &b) {
        // With the extension left in, the '-' of "-2.tsr" would sort before the '.' of ".tsr".
        // Names must be at least as long as the extension, or the subtraction wraps.
        return a.compare(0, a.size() - ext, b, 0, b.size() - ext) < 0;
    });
    std::vector<std::string> remove;
    // With 25 names and keep 20, the 5 oldest are looked at; with 12 names old is -8 and the loop
    // does not run. Protected names still take a place in the count: if 2 of those 5 are named, 3
    // are removed and 22 stay.
    const int32_t old = static_cast<int32_t>(names.size()) - std::max(keep, 0);
    for (int32_t i = 0; i < old; ++i)
        if (!named.count(names[i]))
            remove.push_back(names[i]);
    return remove;
}

namespace {

// The recordings of the folder, regular files only: a folder, a FIFO or a
// link of that name is the player's, left alone and not counted.
bool recordings_in(const std::string &folder, std::vector<std::string> *names) {
    DIR *dir = opendir(folder.c_str());
    if (!dir)
        return false;
    while (const dirent *entry = readdir(dir)) {
        struct stat info;
        // The name is tested first, which spares other entries the fstatat. Not following links
        // makes a link show as a link, so S_ISREG turns it down.
        if (is_recording_name(entry->d_name) &&
            fstatat(dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(info.st_mode))
            names->push_back(entry->d_name);
    }
    closedir(dir);
    return true;
}

// A list of names, a line each, read whole.
constexpr off_t KEEP_LIST_BYTES = 1 << 20;

} // namespace

std::string remove_old_recordings(const std::string &folder, int32_t keep,
                                  const std::vector<std::string> &in_scores) {
    std::vector<std::string> names;
    if (!recordings_in(folder, &names))
        return "cannot read " + folder + ": " + std::strerror(errno);
    std::vector<std::string> kept = in_scores;
    for (const std::string &name : runs_kept_by_player(folder))
        kept.push_back(name);
    // One that cannot be removed does not keep the others.
    std::string problem;
    for (const std::string &name : recordings_to_remove(names, keep, kept)) {
        const std::string path = folder + "/" + name;
        // A file already gone counts as removed. Only the first failure is reported, and the loop
        // goes on.
        if (unlink(path.c_str()) != 0 && errno != ENOENT && problem.empty())
            problem = "cannot remove " + path + ": " + std::strerror(errno);
    }
    return problem;
}

std::vector<std::string> runs_kept_by_player(const std::string &folder) {
    std::string text;
    std::vector<std::string> names;
    read_regular_file(folder + "/" + KEEP_LIST, KEEP_LIST_BYTES, &text, nullptr);
    std::istringstream lines(text);
    // Lines that are not recording names are dropped here, and so vanish from the list at
    // keep_run's next rewrite.
    for (std::string line; std::getline(lines, line);)
        if (is_recording_name(line))
            names.push_back(line);
    return names;
}

std::string keep_run(const std::string &folder, const std::string &name, bool keep) {
    // Held from before the list is read until it is replaced, so that another holder's change
    // cannot fall between the two and be lost.
    const int lock = lock_folder(folder);
    std::string text;
    // Every name but this one is copied, so keeping a run twice still leaves one line for it.
    for (const std::string &kept : runs_kept_by_player(folder))
        if (kept != name)
            text += kept + "\n";
    if (keep)
        text += name + "\n";
    const int err = replace_file(folder + "/" + KEEP_LIST, text, ".keep.", 0, nullptr);
    unlock_folder(lock);
    return err ? std::string("cannot write ") + KEEP_LIST + ": " + std::strerror(err) : "";
}

RunSummary summarise_run(const std::string &text) {
    RunSummary run;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("# game ", 0) == 0) {
            // "# game 2 begins in frame 340", "# game 2 ends in frame 900: score 4230, ..."
            const size_t begins = line.find(" begins in frame ");
            // The 17 and 8 added below are the lengths of " begins in frame " and ": score ", and
            // atoi stops at the first character that is no digit: the examples give 340 and 4230.
            const size_t score = line.find(": score ");
            if (begins != std::string::npos)
                run.game_starts.push_back(std::atoi(line.c_str() + begins + 17));
            else if (line.find(" ends in frame ") != std::string::npos &&
                     score != std::string::npos)
                run.best = std::max(run.best, std::atoi(line.c_str() + score + 8));
        } else if (!line.empty() && line[0] >= '0' && line[0] <= '9') {
            // Frames count from 0, so a last line at frame 899 makes a length of 900.
            run.frames = std::max(run.frames, std::atoi(line.c_str()) + 1);
        }
    }
    return run;
}

std::string minutes_of(int32_t frames) {
    // Widened before the multiplication, which could overflow 32 bits. At 26 ms, 5000 frames are
    // 130 whole seconds, shown as "2:10".
    const int64_t seconds = static_cast<int64_t>(frames) * SCRIPT_FRAME_MS / 1000;
    char text[32];
    std::snprintf(text, sizeof text, "%" PRId64 ":%02" PRId64, seconds / 60, seconds % 60);
    return text;
}

std::vector<KeptRun> kept_runs(const std::string &folder) {
    std::vector<std::string> names;
    recordings_in(folder, &names);
    std::sort(names.rbegin(), names.rend());
    const std::vector<std::string> kept = runs_kept_by_player(folder);
    std::vector<KeptRun> runs;
    for (const std::string &name : names) {
        // A long run's recording is some megabytes; one larger is not read.
        std::string text;
        read_regular_file(folder + "/" + name, 64 << 20, &text, nullptr);
        runs.push_back(
            {name, summarise_run(text), std::find(kept.begin(), kept.end(), name) != kept.end()});
    }
    return runs;
}

bool make_private_folders(const std::string &folder) {
    // Each prefix that ends at a slash or at the end is made in turn: "/a/b" gives "/a", then
    // "/a/b". Starting at 1 passes over a leading slash.
    for (size_t at = 1; at <= folder.size(); ++at) {
        if (at != folder.size() && folder[at] != '/')
            continue;
        const std::string part = folder.substr(0, at);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    // EEXIST also comes when a plain file has the name, so the end of the path is checked to be a
    // folder. The stat succeeded in that case, so errno is set by hand.
    struct stat info;
    if (stat(folder.c_str(), &info) != 0)
        return false;
    if (!S_ISDIR(info.st_mode)) {
        errno = ENOTDIR;
        return false;
    }
    return true;
}
