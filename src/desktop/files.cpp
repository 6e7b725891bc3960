// Paths of the desktop's files, the names in a folder, and a file replaced
// whole.
#include "desktop/files.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

// Works out folders from the path's text alone, and lists and replaces files on disk. replace_file
// puts its temporary file where folder_of says the target is and returns the first failure's error
// number, while names_in_folder gives an empty list for a folder it cannot open.
std::string folder_of(const std::string &path) {
    const size_t slash = path.rfind('/');
    // For "/a" the slash is at 0, and substr(0, 0) would give "" instead of the root.
    if (slash == 0)
        return "/";
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

std::string game_folder(const char *xdg_home, const char *home, const char *home_default) {
    if (xdg_home && xdg_home[0] == '/')
        return std::string(xdg_home) + "/tessaroll";
    if (home && home[0] == '/')
        return std::string(home) + "/" + home_default + "/tessaroll";
    return "";
}

int replace_file(const std::string &target, const std::string &text, const char *temp_name,
                 mode_t mode, bool *made) {
    // rename works only within one file system, hence the target's own folder.
    std::string temp = folder_of(target) + "/" + temp_name + "XXXXXX";
    const int fd = mkstemp(temp.data());
    if (made)
        *made = fd >= 0;
    if (fd < 0)
        return errno;
    int err = 0;
    if (mode != 0 && fchmod(fd, mode & 07777) != 0)
        err = errno;
    if (!err && write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
        err = errno ? errno : EIO;
    // The text must reach the disk before the rename makes it the target.
    if (!err && fsync(fd) != 0)
        err = errno;
    // Closed even after a failure, whose earlier error is kept.
    if (close(fd) != 0 && !err)
        err = errno;
    if (!err && std::rename(temp.c_str(), target.c_str()) != 0)
        err = errno;
    if (err)
        unlink(temp.c_str());
    return err;
}

std::vector<std::string> names_in_folder(const std::string &folder) {
    std::vector<std::string> names;
    DIR *dir = folder.empty() ? nullptr : opendir(folder.c_str());
    if (!dir)
        return names;
    while (const dirent *entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    closedir(dir);
    return names;
}
