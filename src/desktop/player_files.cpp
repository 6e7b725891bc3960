// Reading the player's files safely, following their links, and the lock.
#include "desktop/player_files.h"

#include "desktop/files.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

// Bounded file reading, symlink following, an advisory folder lock and escaping for text that goes
// to a terminal. A writer asks followed_path for the real file, locks that file's folder, reads,
// replaces, and hands the descriptor to unlock_folder. Reading and following report failures as
// errno values, and nothing is remembered between calls.
int read_regular_file(const std::string &path, off_t limit, std::string *text, mode_t *mode) {
    // Without O_NONBLOCK, opening a FIFO that has no writer would wait here, before the type check
    // is reached.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno;
    struct stat info {};
    int err = fstat(fd, &info) != 0 ? errno : 0;
    if (!err && !S_ISREG(info.st_mode))
        err = EINVAL;
    if (!err && info.st_size > limit)
        err = EFBIG;
    char block[4096];
    text->clear();
    // Bytes are counted again although the size was checked, because the file can grow while it is
    // read.
    while (!err) {
        const ssize_t got = read(fd, block, sizeof block);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            err = errno;
        else if (got == 0)
            break;
        else if (text->size() + static_cast<size_t>(got) > static_cast<size_t>(limit))
            err = EFBIG;
        else
            text->append(block, static_cast<size_t>(got));
    }
    close(fd);
    if (mode)
        *mode = info.st_mode;
    return err;
}

bool followed_path(const std::string &path, std::string *target, int *err) {
    std::string at = path;
    for (int32_t hops = 0; hops < 40; ++hops) {
        struct stat info;
        if (lstat(at.c_str(), &info) != 0) {
            *target = at;
            *err = errno;
            // A missing target still counts as followed: true, with *err left at ENOENT.
            return errno == ENOENT;
        }
        if (!S_ISLNK(info.st_mode)) {
            *target = at;
            return true;
        }
        std::string link(4096, '\0');
        const ssize_t size = readlink(at.c_str(), link.data(), link.size());
        // readlink cuts a long target without an error, so a completely filled buffer is taken as
        // too long.
        if (size < 0 || static_cast<size_t>(size) >= link.size()) {
            *err = size < 0 ? errno : ENAMETOOLONG;
            return false;
        }
        link.resize(static_cast<size_t>(size));
        // A relative link starts from the folder that holds it: /a/b pointing to c/d leads to
        // /a/c/d.
        at = link[0] == '/' ? link : folder_of(at) + "/" + link;
    }
    *err = ELOOP;
    return false;
}

int lock_folder(const std::string &folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    // When the tries run out the descriptor is returned all the same; the caller goes on without
    // the lock and still has to close it.
    for (int32_t tries = 0; tries < 200 && flock(fd, LOCK_EX | LOCK_NB) != 0; ++tries)
        usleep(10000);
    return fd;
}

void unlock_folder(int lock) {
    // Closing the descriptor is what releases the flock.
    if (lock >= 0)
        close(lock);
}

std::string printable(const std::string &text) {
    static const char HEX[] = "0123456789abcdef";
    std::string shown;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7f) {
            shown += c;
            continue;
        }
        // Byte 0x1b has the halves 1 and 11 and becomes \x1b. Bytes from 0x80 up never get here,
        // so UTF-8 text stays readable.
        shown += "\\x";
        shown += HEX[byte >> 4];
        shown += HEX[byte & 15];
    }
    return shown;
}
