// The stage sets the desktop plays: the one in play, where the sets a player
// may choose from lie (the game's own nine stages, the sets that come with
// the game, and the player's own folder), and the name a set's best scores
// are kept under.
#pragma once

#include "stage/stage_set.h"

#include <string>
#include <vector>

// A set as the desktop knows it: read from its file, or refused.
struct KnownSet {
    std::string path;     // its file; "" for the game's own stages
    StageSet set;         // the game's own stages when refused
    std::string problem;  // why the file is refused, naming the line or the stage; "" when not
    bool shipped = false; // one of the sets that come with the game
};

// The folders sets are found in: those that come with the game (stages/ in
// the data folder), and the player's ($XDG_DATA_HOME/tessaroll/stages).
constexpr const char *SHIPPED_SETS_FOLDER = "stages";
void know_stage_set_folders(const std::string &shipped, const std::string &own);
const std::string &own_stage_sets_folder();

// The sets to choose from: the game's own first, then those that come with
// the game, then the player's, each folder's *.tsst files by name; a file
// that cannot be played is listed with its problem.
std::vector<KnownSet> known_stage_sets();

// Reads a set file (or a file holding its link) for play.
KnownSet read_known_set(const std::string &path);

// The set in play, and its file ("" for the game's own stages).
void set_stages_in_play(const StageSet &set, const std::string &path);
const StageSet &stages_in_play();
const std::string &stages_in_play_path();
bool is_built_in_set(const StageSet &set);
bool built_in_set_in_play();

// A set chosen on the set-choosing screen, which the run puts in play before
// its next frame (taken once), and the settings then remember (stages=PATH,
// "" for the game's own); false when none was chosen this run.
void choose_stages_on_screen(const KnownSet &known);
bool take_stages_choice(KnownSet *known);
bool stages_chosen_on_screen(std::string *path);

// What the player should be told in the window about the sets (a set given
// that is refused, and why), until the set-choosing screen has shown it.
void set_stages_notice(const std::string &text);
const std::string &stages_notice();

// The name a set's best scores are kept under, beside the assists': "" for
// the game's own stages; else "set_", up to 24 letters and digits of its
// name (a "_" for what lies between them), and eight hex digits of its whole
// content, so that two sets never share a table.
std::string stage_set_list_name(const StageSet &set);

// How a set is named to the player: "NAME by AUTHOR".
std::string stage_set_title(const StageSet &set);
