// Random play: seeded scripts of button events for the replay harness, and a
// check that the harness's log of such a script is sane.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A script of frames 0 to frames - 1 (the last one ends the run), from seed
// alone: taps, holds, bursts, presses never released and quiet stretches,
// over all 19 buttons. Most scripts start a game at the title and keep the
// paddle busy, so games reach play and its items; SELECT is rare, since it
// leaves the program.
std::string random_play_script(uint32_t seed, int32_t frames);

// The frame that the script's end line names.
int32_t script_last_frame(const std::string &script);

// "" when the log (standard output, one entry per line) is that of a run that
// went from start-up through frame last_frame, or up to its exit line: every
// frame once, in order, with one screen and one state line, a known state,
// and only known sound lines. Otherwise what is wrong, with the line.
std::string check_random_play_log(const std::vector<std::string> &lines, int32_t last_frame);
