// Reading replay scripts.
#include "platform/replay_script.h"

#include "shell/buttons.h"
#include "shell/line_feed.h"
#include "shell/rules.h"
#include "stage/stage_set.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// The clock reads 26 x F in frame F and must fit the game's 32-bit tick.
constexpr int64_t LAST_FRAME = UINT32_MAX / SCRIPT_FRAME_MS;
constexpr int64_t LAST_VOLUME = 128;   // the mixer's scale
constexpr int64_t LAST_RULES = 999999; // past any version a program will know

// A whole number of decimal digits, leading zeros allowed; anything above
// limit comes back as limit + 1.
bool parse_number(const std::string &word, int64_t limit, int64_t *value) {
    if (word.empty())
        return false;
    int64_t n = 0;
    for (char c : word) {
        if (c < '0' || c > '9')
            return false;
        n = std::min(n * 10 + (c - '0'), limit + 1);
    }
    *value = n;
    return true;
}

// A whole number that fits 32 bits, with a minus sign when below zero.
bool parse_signed(const std::string &word, int64_t *value) {
    const bool minus = !word.empty() && word[0] == '-';
    if (!parse_number(minus ? word.substr(1) : word, INT32_MAX, value) || *value > INT32_MAX)
        return false;
    if (minus)
        *value = -*value;
    return true;
}

// Exactly digits hexadecimal digits.
bool parse_hash(const std::string &word, size_t digits, uint64_t *value) {
    if (word.size() != digits)
        return false;
    uint64_t n = 0;
    for (char c : word) {
        const char lower = static_cast<char>(c | 0x20);
        if (c >= '0' && c <= '9')
            n = n * 16 + static_cast<uint64_t>(c - '0');
        else if (lower >= 'a' && lower <= 'f')
            n = n * 16 + static_cast<uint64_t>(lower - 'a' + 10);
        else
            return false;
    }
    *value = n;
    return true;
}

// A number after the frame and the word, within 0 to limit.
bool parse_argument(const std::vector<std::string> &w, int64_t limit, int64_t *value) {
    return w.size() == 3 && parse_number(w[2], limit, value) && *value <= limit;
}

// The first characters of a script line as a message can show them: bytes
// outside printable ASCII as \xHH, a backslash doubled, and "..." when the
// line goes on.
std::string shown_line(const std::string &raw) {
    constexpr size_t SHOWN = 80;
    std::string out;
    for (size_t i = 0; i < raw.size() && i < SHOWN; ++i) {
        const unsigned char c = static_cast<unsigned char>(raw[i]);
        if (c == '\\') {
            out += "\\\\";
        } else if (c < 0x20 || c > 0x7e) {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    if (raw.size() > SHOWN)
        out += "...";
    return out;
}

// The rest of a line after its frame number: "" when it is sound, else what
// is wrong with it.
std::string parse_command(const std::vector<std::string> &w, ScriptLine *line) {
    int64_t n = 0;
    if (w[1] == "press" || w[1] == "release") {
        line->kind = w[1] == "press" ? ScriptLine::PRESS : ScriptLine::RELEASE;
        if (!parse_argument(w, BUTTON_COUNT - 1, &n))
            return "malformed";
        line->button = static_cast<int32_t>(n);
    } else if (w[1] == "shot" || w[1] == "end") {
        line->kind = w[1] == "shot" ? ScriptLine::SHOT : ScriptLine::END;
        if (w.size() != 2)
            return "malformed";
    } else if (w[1] == "clock") {
        line->kind = ScriptLine::CLOCK;
        if (!parse_argument(w, UINT32_MAX, &n))
            return "malformed";
        line->value = static_cast<uint64_t>(n);
    } else if (w[1] == "volume") {
        line->kind = ScriptLine::VOLUME;
        if (!parse_argument(w, LAST_VOLUME, &n))
            return "malformed";
        line->value = static_cast<uint64_t>(n);
    } else if (w[1] == "rules") {
        line->kind = ScriptLine::RULES;
        if (!parse_argument(w, LAST_RULES, &n) || n < RULES_FIRST)
            return "malformed";
        line->value = static_cast<uint64_t>(n);
    } else if (w[1] == "assist") {
        line->kind = ScriptLine::ASSIST;
        line->button = 0;
        while (line->button < ASSIST_COUNT && w.size() == 4 && w[2] != ASSIST_NAMES[line->button])
            ++line->button;
        if (w.size() != 4 || line->button == ASSIST_COUNT || !parse_number(w[3], 100, &n) ||
            n > 100)
            return "malformed";
        line->value = static_cast<uint64_t>(n);
    } else if (w[1] == "check") {
        // The screen alone, or all the frame's facts.
        line->kind = ScriptLine::CHECK;
        int64_t volume = 0, state = 0, timer = 0;
        uint64_t sounds = 0;
        if ((w.size() != 3 && w.size() != 7) || !parse_hash(w[2], 16, &line->value))
            return "malformed";
        if (w.size() == 7 && !(parse_number(w[3], LAST_VOLUME, &volume) && volume <= LAST_VOLUME &&
                               parse_number(w[4], UINT8_MAX, &state) && state <= UINT8_MAX &&
                               parse_signed(w[5], &timer) && parse_hash(w[6], 8, &sounds)))
            return "malformed";
        line->whole = w.size() == 7;
        line->volume = static_cast<uint8_t>(volume);
        line->state = static_cast<uint8_t>(state);
        line->button = static_cast<int32_t>(timer);
        line->sounds = static_cast<uint32_t>(sounds);
    } else {
        return "malformed";
    }
    return "";
}

// The words of a line, split where the C locale sees white space.
std::vector<std::string> words_of(const std::string &text) {
    static const char SPACE[] = " \t\n\v\f\r";
    std::vector<std::string> words;
    for (size_t at = text.find_first_not_of(SPACE); at != std::string::npos;) {
        const size_t stop = text.find_first_of(SPACE, at);
        words.push_back(text.substr(at, stop - at));
        at = stop == std::string::npos ? stop : text.find_first_not_of(SPACE, stop);
    }
    return words;
}

bool refuse_line(ScriptReader &reader, const std::string &fault, const std::string &raw) {
    reader.error = "line " + std::to_string(reader.number) + ": " + fault + ": " + shown_line(raw);
    return false;
}

bool refuse_file(ScriptReader &reader, const std::string &path, const std::string &why) {
    reader.error = "cannot read " + path + ": " + why;
    reader.unreadable = true;
    return false;
}

// Takes bytes of the script: every line they finish is read, and the start
// of an unfinished one waits in pending. A line is refused as soon as it runs
// past SCRIPT_LINE_BYTES.
bool feed_script(ScriptReader &reader, std::string &pending, const char *data, size_t size) {
    return feed_lines(
        pending, data, size, SCRIPT_LINE_BYTES,
        [&reader](const std::string &line) { return take_script_line(reader, line); },
        [&reader](const std::string &start) {
            ++reader.number;
            return refuse_line(
                reader, "longer than " + std::to_string(SCRIPT_LINE_BYTES) + " bytes", start);
        });
}

// The end of the script: a last line without its newline still counts.
bool finish_script(ScriptReader &reader, const std::string &pending) {
    return pending.empty() || take_script_line(reader, pending);
}

// How long a FIFO that no program has opened for writing is waited for.
constexpr int WRITER_WAIT_MS = 2000;

// Reads from fd to the end of the script. A FIFO is read without blocking, so
// that one no program writes into is noticed rather than waited on for ever.
bool read_script_fd(int fd, bool fifo, const std::string &path, ScriptReader &reader) {
    std::vector<char> block(65536);
    std::string pending;
    bool any = false, waited = false;
    for (;;) {
        const ssize_t got = read(fd, block.data(), block.size());
        if (got > 0) {
            any = true;
            if (!feed_script(reader, pending, block.data(), static_cast<size_t>(got)))
                return false;
            continue;
        }
        if (got < 0 && errno == EINTR)
            continue;
        pollfd wait{fd, POLLIN, 0};
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            poll(&wait, 1, -1); // a writer is there: wait for its next bytes or its end
            continue;
        }
        if (got < 0)
            return refuse_file(reader, path, std::strerror(errno));
        if (fifo && !any && !waited) {
            // Nothing read, and no writer yet: one may be about to open it.
            waited = true;
            if (poll(&wait, 1, WRITER_WAIT_MS) == 0)
                return refuse_file(reader, path, "a FIFO that no program writes into");
            continue;
        }
        return finish_script(reader, pending);
    }
}

// Why a file of this type is not read as a script, or null when it is.
const char *not_a_script(mode_t mode) {
    if (S_ISREG(mode) || S_ISFIFO(mode))
        return nullptr;
    if (S_ISDIR(mode))
        return std::strerror(EISDIR);
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device, not a script";
    return "not a file that holds a script";
}

// A stages line: its link read and checked, then kept in pieces.
bool take_stages_line(ScriptReader &reader, const std::vector<std::string> &w, int32_t frame,
                      const std::string &raw) {
    StageSet set;
    std::string why;
    if (w.size() != 3)
        return refuse_line(reader, "malformed: a stages line holds one link", raw);
    if (!read_stage_set(w[2], set, why)) {
        const std::string own_line = "line 1: "; // the link's own, the script's line
        if (why.rfind(own_line, 0) == 0)
            why.erase(0, own_line.size());
        return refuse_line(reader, "the stage set is refused: " + why, raw);
    }
    const std::string &link = w[2];
    for (size_t at = 0; at < link.size(); at += STAGES_PIECE_BYTES) {
        ScriptLine piece;
        piece.kind = ScriptLine::STAGES;
        piece.frame = frame;
        piece.whole = at == 0;
        const size_t n = std::min(STAGES_PIECE_BYTES, link.size() - at);
        piece.button = static_cast<int32_t>(n);
        for (size_t k = 0; k < n; ++k)
            piece.value |= uint64_t(static_cast<unsigned char>(link[at + k])) << (8 * k);
        reader.lines.push_back(piece);
    }
    reader.last_frame = frame;
    return true;
}

} // namespace

std::string stages_line_link(const std::vector<ScriptLine> &lines, size_t at) {
    std::string link;
    for (size_t i = at;
         i < lines.size() && lines[i].kind == ScriptLine::STAGES && (i == at || !lines[i].whole);
         ++i)
        for (int32_t k = 0; k < lines[i].button; ++k)
            link += static_cast<char>((lines[i].value >> (8 * k)) & 0xff);
    return link;
}

bool take_script_line(ScriptReader &reader, const std::string &raw) {
    ++reader.number;
    const std::vector<std::string> w = words_of(raw.substr(0, raw.find('#')));
    if (w.empty() && ++reader.comments > SCRIPT_COMMENTS)
        return refuse_line(reader,
                           "more than " + std::to_string(SCRIPT_COMMENTS) +
                               " comment or blank lines, the most a script holds",
                           raw);
    if (w.empty())
        return true;
    ScriptLine line;
    int64_t frame = 0;
    std::string fault;
    if (reader.lines.size() >= SCRIPT_COMMANDS)
        fault =
            "more than " + std::to_string(SCRIPT_COMMANDS) + " commands, the most a script holds";
    else if (w.size() < 2 || !parse_number(w[0], LAST_FRAME, &frame))
        fault = "malformed";
    else if (frame > LAST_FRAME)
        fault = "frame past " + std::to_string(LAST_FRAME) + ", the last the clock can count";
    else if (frame < reader.last_frame)
        fault = "malformed";
    else if (w[1] == "stages") // held in pieces of its own
        return take_stages_line(reader, w, static_cast<int32_t>(frame), raw);
    else
        fault = parse_command(w, &line);
    // The rules line is the script's first line, in frame 0, and its only one.
    if (fault.empty() && line.kind == ScriptLine::RULES && (frame != 0 || !reader.lines.empty()))
        fault = "malformed: a rules line comes first, once, in frame 0";
    if (!fault.empty())
        return refuse_line(reader, fault, raw);
    line.frame = static_cast<int32_t>(frame);
    reader.last_frame = line.frame;
    reader.lines.push_back(line);
    return true;
}

bool parse_script(const std::string &text, std::vector<ScriptLine> *lines, std::string *error) {
    ScriptReader reader;
    std::string pending;
    const bool ok =
        feed_script(reader, pending, text.data(), text.size()) && finish_script(reader, pending);
    *lines = std::move(reader.lines);
    *error = reader.error;
    return ok;
}

bool read_script_file(const std::string &path, bool dash_is_stdin, ScriptReader &reader) {
    reader = ScriptReader{};
    if (dash_is_stdin && path == "-")
        return read_script_fd(STDIN_FILENO, false, path, reader);
    // The type is looked at before the file is opened: opening a FIFO or a
    // device can wait, or do something.
    struct stat info;
    if (stat(path.c_str(), &info) != 0)
        return refuse_file(reader, path, std::strerror(errno));
    if (const char *why = not_a_script(info.st_mode))
        return refuse_file(reader, path, why);
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return refuse_file(reader, path, std::strerror(errno));
    const char *why = fstat(fd, &info) != 0 ? std::strerror(errno) : not_a_script(info.st_mode);
    const bool fifo = S_ISFIFO(info.st_mode);
    if (!fifo)
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    const bool ok = why ? refuse_file(reader, path, why) : read_script_fd(fd, fifo, path, reader);
    close(fd);
    return ok;
}

int32_t script_last_frame(const std::vector<ScriptLine> &lines) {
    int32_t last = -1;
    for (const ScriptLine &line : lines) {
        if (line.kind == ScriptLine::RULES)
            continue; // it names no frame to run
        last = line.frame;
        if (line.kind == ScriptLine::END)
            break;
    }
    return last;
}

int32_t script_rules(const std::vector<ScriptLine> &lines) {
    return !lines.empty() && lines[0].kind == ScriptLine::RULES
               ? static_cast<int32_t>(lines[0].value)
               : RULES_FIRST;
}
