// What the desktop's own files of the player (the settings, the best scores)
// share: read whole only when they are regular files of a sensible size, a
// symlink followed to the file it names, and a folder's lock for two games
// that write at once.
#pragma once

#include <string>
#include <sys/types.h>

// The whole text of the regular file at path, at most limit bytes. Returns
// 0 and the text, or errno's value for why not: ENOENT when there is no file,
// EINVAL when it is not a regular file (a FIFO is never waited on, a device
// never read), EFBIG when it is larger than limit. *mode, when asked for, is
// the file's.
int read_regular_file(const std::string &path, off_t limit, std::string *text, mode_t *mode);

// The file a path names once symlinks are followed, so that a linked file is
// replaced where the link points and the link stays. A link to nothing names
// the file it would point to. False, with *err, when it cannot be followed.
bool followed_path(const std::string &path, std::string *target, int *err);

// Two games writing at once take turns: each holds its folder's lock while it
// reads a file again and replaces it. A lock not had within two seconds is
// gone without. Returns what unlock_folder takes (-1 when the folder could
// not be opened).
int lock_folder(const std::string &folder);
void unlock_folder(int lock);

// Text from a file, fit to be printed: control bytes and DEL as \xNN, so
// that a name or a value cannot move the terminal or be cut at a NUL.
std::string printable(const std::string &text);
