// Finding the folder that holds the game's assets.
#include "desktop/data_folder.h"

#include <climits>
#include <sys/stat.h>
#include <unistd.h>

// Picks the data folder by preference: candidates are gathered in order, and the search stops at
// the first that passes the directory test. An empty string means "not found", so empty folders
// are dropped here; one let through would be tested as /Quorvex at the root.
std::vector<std::string> data_folder_candidates(const char *env_value,
                                                const std::string &program_folder,
                                                const std::string &installed_folder) {
    std::vector<std::string> candidates;
    if (env_value && *env_value)
        candidates.push_back(env_value);
    if (!program_folder.empty())
        candidates.push_back(program_folder);
    if (!installed_folder.empty())
        candidates.push_back(installed_folder);
    return candidates;
}

bool holds_assets(const std::string &folder) {
    struct stat st;
    // stat follows links, so a symbolic link to a directory counts, while a plain file of that
    // name does not.
    return stat((folder + "/Quorvex").c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string find_data_folder(const std::vector<std::string> &candidates) {
    for (const std::string &folder : candidates)
        if (holds_assets(folder))
            return folder;
    return "";
}

std::string program_folder() {
    char path[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0)
        return "";
    // readlink adds no closing zero, so its count sets the string's length.
    std::string folder(path, static_cast<size_t>(n));
    const size_t slash = folder.rfind('/');
    // The root keeps its slash: /opt/game/tessaroll gives /opt/game, but /tessaroll gives /
    // because "" would mean failure.
    return slash == std::string::npos ? "" : folder.substr(0, slash == 0 ? 1 : slash);
}

std::string no_data_folder_message(const std::vector<std::string> &candidates) {
    std::string message = "tessaroll: cannot find the game's data (a folder holding Quorvex/).\n"
                          "Looked in:\n";
    for (const std::string &folder : candidates)
        message += "  " + folder + "\n";
    message += "Set TESSAROLL_DATA to the folder that holds Quorvex/.\n";
    return message;
}
