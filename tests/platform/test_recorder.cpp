// The recording file: what it says about itself, the clock lines it keeps,
// never replacing a file, and how it ends when writing fails.
#include "platform/recorder.h"
#include "present/sound.h"
#include "shell/frame_loop.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const RecordingHead HEAD{"9.9.9", "2026-12-15 17:39:01 +0100"};

std::string temp_folder() {
    char base[] = "/tmp/tessaroll-recording-XXXXXX";
    return mkdtemp(base);
}

std::string read_text(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

uint64_t no_hash() {
    return 0x1234;
}

uint64_t frame_hash() {
    return 0x42;
}

// A whole check of the hash, as the game stands (the tests leave it alone).
std::string check_of(uint64_t hash, uint32_t sounds = NO_SOUNDS) {
    return whole_check_text(hash, frame_facts(sounds));
}

uint64_t other_hash() {
    return 0xabcdef;
}

// Frames 0 to last, with a button in each and a flush every frame, on a
// clock that keeps the harness's 26 ms.
void record_frames(Recorder &rec, int32_t first, int32_t last) {
    for (int32_t f = first; f <= last; ++f) {
        record_button(rec, f, f % 19, true);
        record_frame_end(rec, f, 26u * static_cast<uint32_t>(f), 0, other_hash,
                         FLUSH_MS * static_cast<uint32_t>(f + 1));
    }
}

} // namespace

TEST(Recorder, SaysWhatItIsAndKeepsOnlyTheClockTheGameRead) {
    const std::string path = temp_folder() + "/game.tsr";
    Recorder rec;
    std::string problem;
    ASSERT_TRUE(start_recording(rec, path, HEAD, 0, &problem)) << problem;
    record_start(rec, 2, 40);
    // Frames 0 to 4 read other clocks than the harness counts; only frame 3's
    // reading was used by the game (a warp hole's exit), and frame 4's, which
    // the harness's clock reads anyway.
    const struct {
        uint32_t tick;
        int32_t reads; // the game's own reads so far
    } frames[] = {{500, 0}, {531, 0}, {560, 0}, {590, 1}, {616, 2}};
    for (int32_t f = 0; f < 5; ++f)
        record_frame_end(rec, f, frames[f].tick, frames[f].reads, frame_hash, 10);
    record_comment(rec, "game 1 ends in frame 4: score 30, stage 1 reached, 5 frames");
    ASSERT_TRUE(finish_recording(rec, 5, no_hash, "the run ends after 6 frames"));
    EXPECT_EQ(read_text(path), recording_head(HEAD) +
                                   "0 rules 2\n"
                                   "0 volume 40\n"
                                   "0 " +
                                   check_of(0x42) + "\n" +
                                   "3 clock 590\n"
                                   "4 " +
                                   check_of(0x1234) + "\n" +
                                   "# game 1 ends in frame 4: score 30, stage 1 reached, 5 frames\n"
                                   "# the run ends after 6 frames\n"
                                   "5 end\n");
    EXPECT_EQ(recording_head(HEAD).rfind("# A Tessaroll game, recorded: check it with "
                                         "\"tessaroll --verify FILE\"",
                                         0),
              0u);
    EXPECT_NE(recording_head(HEAD).find("# version 9.9.9\n"), std::string::npos);
    EXPECT_NE(recording_head(HEAD).find("# started 2026-12-15 17:39:01 +0100\n"),
              std::string::npos);
    std::vector<ScriptLine> lines;
    EXPECT_TRUE(parse_script(read_text(path), &lines, &problem)) << problem;
}

TEST(Recorder, NeverReplacesAFileButWritesIntoAPipe) {
    const std::string folder = temp_folder();
    const std::string kept = folder + "/kept.tsr";
    std::ofstream(kept) << "a game kept\n";
    Recorder rec;
    std::string problem;
    EXPECT_FALSE(start_recording(rec, kept, HEAD, 0, &problem));
    EXPECT_EQ(problem, "the file exists");
    EXPECT_EQ(read_text(kept), "a game kept\n");
    // A link to it is no way round.
    const std::string link = folder + "/link.tsr";
    ASSERT_EQ(symlink(kept.c_str(), link.c_str()), 0);
    EXPECT_FALSE(start_recording(rec, link, HEAD, 0, &problem));
    EXPECT_EQ(read_text(kept), "a game kept\n");

    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    const std::string through = "/dev/fd/" + std::to_string(ends[1]);
    ASSERT_TRUE(start_recording(rec, through, HEAD, 0, &problem)) << problem;
    ASSERT_TRUE(finish_recording(rec, 0, no_hash, ""));
    close(ends[1]);
    std::string got(4096, '\0');
    got.resize(static_cast<size_t>(read(ends[0], got.data(), got.size())));
    close(ends[0]);
    EXPECT_EQ(got, recording_head(HEAD) + "0 end\n");
}

// Writing that fails stops the recording once: the file ends on its last
// whole line and a comment saying where and why, where the disk leaves room
// for it; space that comes back later adds nothing.
TEST(Recorder, AFailedWriteEndsTheFileOnAWholeLineAndSaysWhy) {
    std::signal(SIGPIPE, SIG_IGN); // as the desktop program has it
    const std::string folder = temp_folder();
    // A small file system nearly full, when one can be mounted (as root).
    const std::string small = folder + "/small";
    mkdir(small.c_str(), 0700);
    const bool mounted = mount("tessaroll", small.c_str(), "tmpfs", 0, "size=16k") == 0;
    if (mounted) {
        const int filler = open((small + "/filler").c_str(), O_WRONLY | O_CREAT, 0600);
        const std::string page(4096, 'x');
        while (write(filler, page.data(), page.size()) == static_cast<ssize_t>(page.size())) {
        }
        close(filler);
        unlink((small + "/filler").c_str());
        const int room = open((small + "/filler").c_str(), O_WRONLY | O_CREAT, 0600);
        for (int32_t i = 0; i < 3; ++i)
            ASSERT_EQ(write(room, page.data(), page.size()), 4096);
        close(room);
    }
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    const struct {
        const char *name;
        std::string path;
        bool reader_leaves; // the pipe's reader goes once the recording has begun
        bool file_kept;     // the file can be read back
    } cases[] = {
        {"/dev/full", "/dev/full", false, false},
        {"a pipe whose reader leaves", "/dev/fd/" + std::to_string(ends[1]), true, false},
        {"a small file system", small + "/game.tsr", false, true},
    };
    for (const auto &c : cases) {
        if (!mounted && c.path.rfind(small, 0) == 0) {
            std::printf("  (no tmpfs could be mounted: the small file system is left out)\n");
            continue;
        }
        Recorder rec;
        std::string problem;
        testing::internal::CaptureStderr();
        ASSERT_TRUE(start_recording(rec, c.path, HEAD, 0, &problem)) << c.name << problem;
        if (c.reader_leaves)
            close(ends[0]);
        record_frames(rec, 0, 400);
        const bool stopped_on_its_own = !recording_on(rec);
        if (c.file_kept)
            unlink((small + "/filler").c_str()); // space comes back
        record_frames(rec, 401, 500);
        EXPECT_FALSE(finish_recording(rec, 501, no_hash, "")) << c.name;
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(stopped_on_its_own) << c.name;
        EXPECT_FALSE(rec.failure.empty()) << c.name;
        // Said once, naming the file and the reason.
        EXPECT_EQ(err.find("tessaroll: recording into " + c.path + " stopped in frame "), 0u)
            << c.name << ": " << err;
        EXPECT_NE(err.find(rec.failure), std::string::npos) << err;
        EXPECT_EQ(err.find('\n'), err.size() - 1) << c.name << ": " << err;
        if (!c.file_kept)
            continue;
        const std::string text = read_text(c.path);
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.back(), '\n') << c.name;
        const size_t last_line = text.rfind('\n', text.size() - 2) + 1;
        EXPECT_EQ(text.substr(last_line, 37), "# The recording stopped here, in fram") << text;
        EXPECT_NE(text.find("No space left on device", last_line), std::string::npos);
        std::vector<ScriptLine> lines;
        ASSERT_TRUE(parse_script(text, &lines, &problem)) << c.name << ": " << problem;
        for (const ScriptLine &line : lines)
            EXPECT_NE(line.kind, ScriptLine::END) << c.name;
        EXPECT_LT(script_last_frame(lines), 400) << c.name;
    }
    close(ends[1]);
    if (mounted)
        umount(small.c_str());
}

// The recorder's rules in one run: a check every CHECK_EVERY frames and with
// every flush; a flush once FLUSH_MS have gone by, and nothing written between
// flushes; a frame's presses and comments written with it once it ends; and at
// the end the last finished frame's check (asked for only then), the leaving
// frame's presses, the closing comment and the end line.
TEST(Recorder, ChecksEveryHundredFramesAndWithEachFlushWritingOnlyAtFlushes) {
    const std::string path = temp_folder() + "/rules.tsr";
    Recorder rec;
    std::string problem;
    ASSERT_TRUE(start_recording(rec, path, HEAD, 0, &problem)) << problem;
    record_start(rec, 2, 64);
    const std::string head = recording_head(HEAD);
    EXPECT_EQ(read_text(path), head); // the head at once, then only at flushes
    std::string expected = head + "0 rules 2\n0 volume 64\n";
    // 10 ms a frame: a flush every 90 frames.
    for (int32_t f = 0; f <= 205; ++f) {
        const uint32_t now = 10u * static_cast<uint32_t>(f);
        if (f % 50 == 7) {
            record_button(rec, f, 4, true);
            record_comment(rec, "frame " + std::to_string(f));
            expected += std::to_string(f) + " press 4\n# frame " + std::to_string(f) + "\n";
        }
        const bool checked = f % CHECK_EVERY == 0 || f % 90 == 0;
        EXPECT_EQ(frame_checked(rec, f, now), checked) << f;
        record_frame_end(rec, f, 26u * static_cast<uint32_t>(f), 0, frame_hash, now);
        if (checked)
            expected += std::to_string(f) + " " + check_of(0x42) + "\n";
        if (f == 89) {
            EXPECT_EQ(read_text(path), head) << "written before its flush";
        }
        if (f == 90 || f == 180) {
            EXPECT_EQ(read_text(path), expected) << "not written at the flush of frame " << f;
        }
    }
    record_button(rec, 206, 7, false);
    ASSERT_TRUE(finish_recording(rec, 206, no_hash, "the run ends after 207 frames"));
    expected +=
        "205 " + check_of(0x1234) + "\n206 release 7\n# the run ends after 207 frames\n206 end\n";
    EXPECT_EQ(read_text(path), expected);

    // Leaving just after a checked frame asks for no hash again.
    ASSERT_TRUE(start_recording(rec, path + "2", HEAD, 0, &problem)) << problem;
    record_frame_end(rec, 0, 0, 0, frame_hash, 0);
    ASSERT_TRUE(finish_recording(rec, 1, no_hash, ""));
    EXPECT_EQ(read_text(path + "2"), head + "0 " + check_of(0x42) + "\n1 end\n");
}

// A check holds the frame's screen, the volume, the state and its timer
// after it, and the sounds logged since the last check: from frame 0 on, the
// volume's lines left out (the check holds the volume).
TEST(Recorder, ACheckHoldsTheFrameAndTheSoundsSinceTheLastCheck) {
    const std::string path = temp_folder() + "/facts.tsr";
    Recorder rec;
    std::string problem;
    ASSERT_TRUE(start_recording(rec, path, HEAD, 0, &problem)) << problem;
    const int32_t volume_before = volume;
    const GameState loop_before = loop;
    volume = 70;
    loop.game_state = 3;
    loop.state_timer = -4;
    record_log_line(rec, -1, "sound-load Quorvex/Se_Bell.ogg"); // start-up: not tallied
    record_log_line(rec, 0, "sound Quorvex/Se_s.ogg 0");
    record_log_line(rec, 0, "volume 70");
    record_frame_end(rec, 0, 0, 0, frame_hash, 0);
    record_log_line(rec, 1, "music-play");
    record_frame_end(rec, 1, 26, 0, frame_hash, 0);
    record_log_line(rec, 2, "music-halt");
    ASSERT_TRUE(finish_recording(rec, 2, no_hash, ""));
    volume = volume_before;
    loop = loop_before;
    // FNV-1a of "0 sound Quorvex/Se_s.ogg 0\n", and of "1 music-play\n".
    uint32_t first = NO_SOUNDS, second = NO_SOUNDS;
    for (const char c : std::string("0 sound Quorvex/Se_s.ogg 0\n"))
        first = (first ^ static_cast<unsigned char>(c)) * 0x01000193;
    for (const char c : std::string("1 music-play\n"))
        second = (second ^ static_cast<unsigned char>(c)) * 0x01000193;
    char sounds[2][9];
    std::snprintf(sounds[0], sizeof sounds[0], "%08x", first);
    std::snprintf(sounds[1], sizeof sounds[1], "%08x", second);
    EXPECT_EQ(read_text(path), recording_head(HEAD) + "0 check 0000000000000042 70 3 -4 " +
                                   sounds[0] + "\n1 check 0000000000001234 70 3 -4 " + sounds[1] +
                                   "\n2 end\n");
}
