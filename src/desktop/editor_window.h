// The stage editor in the desktop's window: its picture scaled as the
// game's, the keys, mouse and pad given to it, sets loaded and saved as
// files, and test play of a stage in the window.
#pragma once

#include <string>

// Edits the set in file ("" for a new set) in the window, until the player
// leaves the editor. A file named that does not exist is a new set, saved
// there; with none named a set is saved into stages_folder (made when
// needed) under a name of its own. A file that exists and was not the one
// loaded is never replaced without asking. The game must have started; its
// state afterwards is the title's.
//
// The desktop's screens open it from the title: it returns when the player
// leaves it, and the game goes on from the title. A stage is tried out only
// in a run that records nothing (tessaroll --edit): the run's recording
// would take the game's presses without their frames.
void desktop_edit_stages(const std::string &file, const std::string &stages_folder);
