// Recording a game in the replay script format.
#include "platform/recorder.h"

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void add_line(std::string &to, int32_t frame, const std::string &rest) {
    to += std::to_string(frame) + " " + rest + "\n";
}

// The check of the last frame that ran to its end.
void add_check(Recorder &rec, uint64_t hash) {
    add_line(rec.unwritten, rec.last_frame, whole_check_text(hash, rec.last_end));
    rec.last_checked = rec.last_frame;
    rec.sounds = NO_SOUNDS;
}

// Where the last whole line ends at or before the offset `at` of the file
// being written: found in the lines that were waiting, or read back from the
// file.
int64_t whole_lines_before(const Recorder &rec, int64_t at) {
    if (at <= 0)
        return 0; // not even the first line fits before it
    if (at >= rec.written) {
        const size_t newline = rec.unwritten.rfind('\n', static_cast<size_t>(at - rec.written));
        return newline == std::string::npos || at == rec.written
                   ? rec.written
                   : rec.written + static_cast<int64_t>(newline) + 1;
    }
    char tail[512];
    const int64_t from = std::max<int64_t>(0, at - static_cast<int64_t>(sizeof tail));
    const ssize_t got = pread(rec.fd, tail, static_cast<size_t>(at - from), from);
    for (ssize_t i = got - 1; i >= 0; --i)
        if (tail[i] == '\n')
            return from + i + 1;
    return got < 0 ? rec.written : from;
}

// Writing failed after `done` bytes of what was waiting: the file is cut back
// to a whole line, far enough to leave room for a comment saying where and
// why it stopped (on a full disk, the room of the lines cut), and then
// nothing more is written.
void stop_writing(Recorder &rec, int32_t frame, int error, size_t done) {
    rec.failure = std::strerror(error);
    const std::string note = "# The recording stopped here, in frame " + std::to_string(frame) +
                             ": " + rec.failure + "\n";
    const off_t keep = static_cast<off_t>(whole_lines_before(
        rec, rec.written + static_cast<int64_t>(done) - static_cast<int64_t>(note.size())));
    // A pipe or a device cannot be cut back; a line cut short there is ended
    // before the comment, so that it stays a line of its own.
    const bool cut = ftruncate(rec.fd, keep) == 0 && lseek(rec.fd, keep, SEEK_SET) == keep;
    const std::string written_note =
        (!cut && done > 0 && rec.unwritten[done - 1] != '\n' ? "\n" : "") + note;
    const ssize_t got = write(rec.fd, written_note.data(), written_note.size());
    if (cut && got != static_cast<ssize_t>(written_note.size()) && ftruncate(rec.fd, keep) != 0) {
        // No room even for the comment: the file keeps its last whole line.
    }
    close(rec.fd);
    rec.fd = -1;
    rec.unwritten.clear();
    rec.frame_lines.clear();
    std::fprintf(stderr, "tessaroll: recording into %s stopped in frame %d: %s; the game goes on\n",
                 rec.path.c_str(), frame, rec.failure.c_str());
}

void write_out(Recorder &rec, int32_t frame) {
    if (rec.fd < 0)
        return;
    size_t done = 0;
    while (done < rec.unwritten.size()) {
        const ssize_t got = write(rec.fd, rec.unwritten.data() + done, rec.unwritten.size() - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            stop_writing(rec, frame, got < 0 ? errno : ENOSPC, done);
            return;
        }
        done += static_cast<size_t>(got);
    }
    rec.written += static_cast<int64_t>(done);
    rec.unwritten.clear();
}

} // namespace

std::string recording_head(const RecordingHead &head) {
    return "# A Tessaroll game, recorded: check it with \"tessaroll --verify FILE\",\n"
           "# watch it with \"tessaroll --play FILE\".\n"
           "# version " +
           head.version + "\n# started " + head.started_at + "\n";
}

bool start_recording(Recorder &rec, const std::string &path, const RecordingHead &head,
                     uint32_t now, std::string *problem) {
    rec = Recorder{};
    rec.path = path;
    // Something that is not a regular file (a pipe, /dev/stdout) is written
    // to as it is; a regular file only when it is new.
    struct stat info;
    const bool special = stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode);
    // A pipe nobody reads is refused at once rather than waited on. A file is
    // opened for reading too, to find its last lines when writing fails.
    rec.fd = special ? open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC)
                     : open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (special && rec.fd >= 0)
        fcntl(rec.fd, F_SETFL, fcntl(rec.fd, F_GETFL) & ~O_NONBLOCK);
    if (rec.fd < 0) {
        *problem = errno == EEXIST ? "the file exists" : std::strerror(errno);
        return false;
    }
    rec.last_flush = now;
    rec.unwritten = recording_head(head);
    write_out(rec, 0);
    return true;
}

void record_start(Recorder &rec, int32_t rules, int32_t volume) {
    add_line(rec.unwritten, 0, "rules " + std::to_string(rules));
    add_line(rec.unwritten, 0, "volume " + std::to_string(volume));
}

void record_assist(Recorder &rec, int32_t frame, const char *name, int32_t value) {
    add_line(rec.unwritten, frame, std::string("assist ") + name + " " + std::to_string(value));
}

void record_stages(Recorder &rec, int32_t frame, const std::string &link) {
    if (rec.fd >= 0)
        add_line(rec.frame_lines, frame, "stages " + link);
}

void record_button(Recorder &rec, int32_t frame, int32_t button, bool pressed) {
    if (rec.fd >= 0)
        add_line(rec.frame_lines, frame,
                 (pressed ? "press " : "release ") + std::to_string(button));
}

void record_log_line(Recorder &rec, int32_t frame, const char *line) {
    if (rec.fd >= 0)
        tally_log_line(rec.sounds, frame, line);
}

void record_comment(Recorder &rec, const std::string &text) {
    if (rec.fd >= 0)
        rec.frame_lines += "# " + text + "\n";
}

bool frame_checked(const Recorder &rec, int32_t frame, uint32_t now) {
    return rec.fd >= 0 && (frame % CHECK_EVERY == 0 || now - rec.last_flush >= FLUSH_MS);
}

void record_frame_end(Recorder &rec, int32_t frame, uint32_t start_tick, int32_t clock_reads,
                      uint64_t (*screen_now)(), uint32_t now) {
    if (rec.fd < 0)
        return;
    rec.unwritten += rec.frame_lines;
    rec.frame_lines.clear();
    // Only the game's own choices (the warp holes' exit) read the clock; any
    // other frame may read what it likes.
    const bool clock_read = clock_reads != rec.clock_reads;
    rec.clock_reads = clock_reads;
    if (clock_read && start_tick != clock_at(rec.clock, frame)) {
        add_line(rec.unwritten, frame, "clock " + std::to_string(start_tick));
        rec.clock = ScriptClock{frame, start_tick};
    }
    const bool checked = frame_checked(rec, frame, now);
    rec.last_frame = frame;
    rec.last_end = frame_facts(rec.sounds);
    if (checked)
        add_check(rec, screen_now());
    if (now - rec.last_flush >= FLUSH_MS)
        flush_recording(rec, now);
}

void flush_recording(Recorder &rec, uint32_t now) {
    write_out(rec, rec.last_frame < 0 ? 0 : rec.last_frame);
    rec.last_flush = now;
}

bool finish_recording(Recorder &rec, int32_t frame, uint64_t (*last_hash)(),
                      const std::string &closing_comment) {
    if (rec.fd < 0)
        return rec.failure.empty();
    if (rec.last_frame >= 0 && rec.last_checked != rec.last_frame)
        add_check(rec, last_hash());
    rec.unwritten += rec.frame_lines;
    rec.frame_lines.clear();
    if (!closing_comment.empty())
        rec.unwritten += "# " + closing_comment + "\n";
    add_line(rec.unwritten, frame, "end");
    write_out(rec, frame);
    if (rec.fd < 0)
        return false;
    const bool closed = close(rec.fd) == 0;
    rec.fd = -1;
    if (!closed) {
        rec.failure = std::strerror(errno);
        std::fprintf(stderr, "tessaroll: recording into %s not finished: %s\n", rec.path.c_str(),
                     rec.failure.c_str());
    }
    return closed;
}
