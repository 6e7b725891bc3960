// What the desktop's files have in common: where they are kept, what a folder
// holds and how one is written, whole, over the old.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

// The folder a path is in: "." when it names none, "/" for a file at the root.
std::string folder_of(const std::string &path);

// The game's folder under a base folder of the desktop's:
// xdg_home/tessaroll when it is an absolute path, else
// home/home_default/tessaroll ("" when neither is absolute).
std::string game_folder(const char *xdg_home, const char *home, const char *home_default);

// The names a folder holds, "." and ".." left out, in no order; none when it
// cannot be read.
std::vector<std::string> names_in_folder(const std::string &folder);

// Writes text into a new file beside target (named temp_name and six random
// characters) and renames it over target, so that target holds the old text
// or the new, never a part. The new file has the permissions mode, or, with
// mode 0, the player's own only. Returns 0 or errno's value; *made (when
// asked) tells whether the new file could be made at all.
int replace_file(const std::string &target, const std::string &text, const char *temp_name,
                 mode_t mode, bool *made);
