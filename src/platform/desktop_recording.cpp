// Recording a game in the harness's script format.
#include "platform/desktop_recording.h"

#include <cerrno>
#include <cinttypes>
#include <cstring>

namespace {

// Builds a replay script in memory and hands it to the file in batches. Button lines gather in
// frame_lines while their frame runs; record_frame_end moves them to unwritten, adds a clock line
// where one is needed and at times a check, and write_out empties unwritten. start_recording comes
// first and finish_recording last.
void add_line(std::string &to, int32_t frame, const std::string &rest) {
    to += std::to_string(frame) + " " + rest + "\n";
}

// Noting the frame in last_checked keeps finish_recording from writing the same check twice.
void add_check(Recorder &rec) {
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016" PRIx64, rec.last_hash);
    add_line(rec.unwritten, rec.last_frame, std::string("check ") + hash);
    rec.last_checked = rec.last_frame;
}

void write_out(Recorder &rec) {
    if (!rec.file)
        return;
    std::fwrite(rec.unwritten.data(), 1, rec.unwritten.size(), rec.file);
    std::fflush(rec.file);
    rec.unwritten.clear();
}

} // namespace

bool start_recording(Recorder &rec, const std::string &path, uint32_t now, std::string *problem) {
    rec = Recorder{};
    rec.file = std::fopen(path.c_str(), "w");
    if (!rec.file) {
        *problem = std::strerror(errno);
        return false;
    }
    rec.last_flush = now;
    rec.unwritten =
        "# A Tessaroll game, recorded; replay it with tessaroll-replay or tessaroll --play\n";
    write_out(rec);
    return true;
}

void record_start_volume(Recorder &rec, int32_t volume) {
    add_line(rec.unwritten, 0, "volume " + std::to_string(volume));
}

void record_button(Recorder &rec, int32_t frame, int32_t button, bool pressed) {
    add_line(rec.frame_lines, frame, (pressed ? "press " : "release ") + std::to_string(button));
}

void record_frame_end(Recorder &rec, int32_t frame, uint32_t start_tick, uint64_t hash,
                      uint32_t now) {
    rec.unwritten += rec.frame_lines;
    rec.frame_lines.clear();
    // A clock line is needed only where clock_at's reading is off; the new one becomes the base
    // for later frames.
    if (start_tick != clock_at(rec.clock, frame)) {
        add_line(rec.unwritten, frame, "clock " + std::to_string(start_tick));
        rec.clock = ScriptClock{frame, start_tick};
    }
    rec.last_frame = frame;
    rec.last_hash = hash;
    // Unsigned subtraction gives the right gap even when now has wrapped past zero.
    const bool flush = now - rec.last_flush >= FLUSH_MS;
    if (frame % CHECK_EVERY == 0 || flush)
        add_check(rec);
    if (flush) {
        write_out(rec);
        rec.last_flush = now;
    }
}

void finish_recording(Recorder &rec, int32_t frame) {
    if (!rec.file)
        return;
    // last_frame is still -1 when no frame ended, so there is no hash to write. The check precedes
    // the leaving frame's buttons because it belongs to an earlier frame.
    if (rec.last_frame >= 0 && rec.last_checked != rec.last_frame)
        add_check(rec);
    rec.unwritten += rec.frame_lines;
    rec.frame_lines.clear();
    add_line(rec.unwritten, frame, "end");
    write_out(rec);
    std::fclose(rec.file);
    rec.file = nullptr;
}
