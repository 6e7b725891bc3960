// Where the desktop program finds its pictures and sounds: the folder that
// holds Quorvex/. The game opens its files by relative paths, so the program
// changes to that folder before start-up.
#pragma once

#include <string>
#include <vector>

// The folders to look in, in order: TESSAROLL_DATA when set and not empty,
// the folder of the program itself, then the installation's data folder.
std::vector<std::string> data_folder_candidates(const char *env_value,
                                                const std::string &program_folder,
                                                const std::string &installed_folder);

// True when the folder holds the asset folder Quorvex/.
bool holds_assets(const std::string &folder);

// The first candidate that holds the assets, or "" when none does.
std::string find_data_folder(const std::vector<std::string> &candidates);

// The folder of the running program, or "" when it cannot be read.
std::string program_folder();

// The message for when no candidate holds the assets: names every folder tried.
std::string no_data_folder_message(const std::vector<std::string> &candidates);
