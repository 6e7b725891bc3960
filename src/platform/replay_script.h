// The replay script: what the harness runs, what a recording holds and what
// the desktop's --play shows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct ScriptLine {
    enum Kind : uint8_t { PRESS, RELEASE, SHOT, END, CLOCK, CHECK, VOLUME, RULES, ASSIST, STAGES };
    Kind kind = END;
    // A whole check's volume and state after the frame (see whole_check).
    uint8_t volume = 0, state = 0;
    // A whole check; the first piece of a stages line.
    bool whole = false;
    int32_t frame = 0;
    // Presses and releases; a whole check's state timer; an assist's place in
    // ASSIST_NAMES; the bytes in a piece of a stages line.
    int32_t button = 0;
    uint32_t sounds = 0; // a whole check's hash of the sound operations since the last
    // The clock reading, the screen hash, the volume, the rules version, the
    // assist's value or up to eight bytes of a stages line, the first in the
    // lowest byte.
    uint64_t value = 0;
};

// "F stages LINK": the stage set the game plays from frame F on, carried
// whole as its link (stage_set_link), so that a recording of a game on a set
// of the player's replays anywhere with no other file. A recording of the
// game's own stages names none, unless another set was in place before. The
// link is checked as the line is read. It is held in the lines themselves,
// eight bytes to a STAGES line, the first marked whole, so that a script
// stays a plain array of small lines.
constexpr size_t STAGES_PIECE_BYTES = 8;

// The link of the stages line whose first piece is lines[at].
std::string stages_line_link(const std::vector<ScriptLine> &lines, size_t at);

// "F assist NAME VALUE": how the program that recorded the game helped its
// player from frame F on (the game's pace in percent, the hit marks, one-button
// play, 0 for off). The game never sees these lines: they name how a game was
// played, for its verdict and its best scores.
constexpr const char *ASSIST_NAMES[] = {"speed", "marks", "one_button"};
constexpr int32_t ASSIST_COUNT = 3;

// Whether a check line checks all the frame's facts (`F check SCREEN VOLUME
// STATE TIMER SOUNDS`, as recordings are made now), or only its screen (`F
// check SCREEN`, as they were made before).
inline bool whole_check(const ScriptLine &line) {
    return line.kind == ScriptLine::CHECK && line.whole;
}

// The rules version a script names in its `0 rules N` line, its first line
// that is not a comment; RULES_FIRST when it names none.
int32_t script_rules(const std::vector<ScriptLine> &lines);

// A script is read a line at a time, so memory stays small whatever the
// input: a line holds at most SCRIPT_LINE_BYTES bytes before its newline, and
// a script at most SCRIPT_COMMANDS lines that are not blank or comments
// (about 100 MB held), and at most SCRIPT_COMMENTS that are, so that endless
// comments from a pipe end too. Lines are counted in 64 bits.
constexpr size_t SCRIPT_LINE_BYTES = 4096;
constexpr size_t SCRIPT_COMMANDS = 4000000;
constexpr size_t SCRIPT_COMMENTS = 1000000;

// A script being read: its lines so far and where the reading stands.
struct ScriptReader {
    std::vector<ScriptLine> lines;
    uint64_t number = 0;   // lines read, blank and comment lines included
    uint64_t comments = 0; // blank and comment lines read
    int32_t last_frame = 0;
    std::string error;       // what stopped the reading, "" while it goes on
    bool unreadable = false; // the error is the file's ("cannot read ..."), not a line's
};

// Takes the script's next line, without its newline. False, with
// reader.error naming the line number and the line, when it is refused.
bool take_script_line(ScriptReader &reader, const std::string &raw);

// Reads a script from its text. On a malformed line returns false and sets
// error to a message naming the line number and the line.
bool parse_script(const std::string &text, std::vector<ScriptLine> *lines, std::string *error);

// Reads the script at path to its end; "-" is standard input when
// dash_is_stdin. Regular files and pipes are read; a folder, a device or a
// FIFO that no program opens for writing within a moment is refused. False,
// with reader.error ("cannot read PATH: why" or "line N: ..."), when the
// script cannot be run.
bool read_script_file(const std::string &path, bool dash_is_stdin, ScriptReader &reader);

// The frame after which a script stops: its first end line, else the last
// frame it names (the rules line names none); -1 when it names none.
int32_t script_last_frame(const std::vector<ScriptLine> &lines);

// The harness's clock: 26 ms a frame, reading tick in frame. A script's clock
// line moves it; without one it reads 26 x F.
constexpr uint32_t SCRIPT_FRAME_MS = 26;
struct ScriptClock {
    int32_t frame = 0;
    uint32_t tick = 0;
};

inline uint32_t clock_at(const ScriptClock &clock, int32_t frame) {
    return clock.tick + SCRIPT_FRAME_MS * static_cast<uint32_t>(frame - clock.frame);
}
