// What a recording played says of itself: its last frame, its checks and its
// end line, and the verdict of a run of it, the same for every program.
#include "platform/script_playback.h"

#include <gtest/gtest.h>

namespace {

// A text that fails to parse marks the test failed but does not stop it, since gtest's ASSERT
// macros need a function returning void.
Playback playback_of(const std::string &text) {
    std::vector<ScriptLine> lines;
    std::string problem;
    EXPECT_TRUE(parse_script(text, &lines, &problem)) << problem;
    return start_playback(std::move(lines));
}

} // namespace

TEST(ScriptPlayback, CountsTheChecksUpToItsLastFrame) {
    // The check in frame 150 lies past the end line at 140, so it is not counted: two checks
    // remain, the last in frame 100.
    const Playback whole = playback_of("0 volume 64\n0 check 00000000000000aa\n"
                                       "100 check 00000000000000bb\n140 end\n150 check "
                                       "00000000000000cc\n");
    EXPECT_EQ(whole.last_frame, 140);
    EXPECT_EQ(whole.last_check, 100);
    EXPECT_EQ(whole.checks, 2);
    EXPECT_TRUE(whole.whole);
    EXPECT_FALSE(cut_short(whole));
    // Leaving in frame 99 misses the check in frame 100; leaving in frame 100 itself does not.
    EXPECT_TRUE(left_before_last_check(whole, 99));
    EXPECT_FALSE(left_before_last_check(whole, 100));
    EXPECT_EQ(left_early_text(whole, 99), "left in frame 99, before checked frame 100");
    EXPECT_TRUE(playback_over(whole, 140));
    EXPECT_FALSE(playback_over(whole, 139));

    // Without an end line the last frame comes from the last line, here the press in frame 7.
    const Playback cut = playback_of("0 check 00000000000000aa\n7 press 3\n");
    EXPECT_TRUE(cut_short(cut));
    EXPECT_EQ(cut.last_frame, 7);
    EXPECT_FALSE(cut_short(playback_of("5 press 3\n"))); // a script, not a recording
}

TEST(ScriptPlayback, TheVerdictOfARun) {
    Playback differs = playback_of("0 check 00000000000000aa\n9 end\n");
    // Frame 0 is a real place to differ, so 0 cannot stand for no difference. This run also stops
    // short of frame 9, yet the verdict names the difference and not the early leaving.
    differs.differs_at = 0;
    differs.shown = "screen 000000000000001f";
    differs.checked = "00000000000000aa";
    const struct {
        Playback playback;
        // The last frame run, counted from 0, so reaching 9 reads as 10 frames.
        int32_t reached;
        int status;
        std::string text;
    } cases[] = {
        {playback_of("0 check 00000000000000aa\n9 end\n"), 9, 0,
         "10 frames by rules 1, all 1 checks match"},
        {differs, 0, PLAYBACK_MISMATCH,
         "frame 0 shows screen 000000000000001f, the recording checks 00000000000000aa (rules 1)"},
        {playback_of("0 check 00000000000000aa\n9 end\n"), 4, PLAYBACK_MISMATCH,
         "the game left in frame 4, the recording goes on to 9 (rules 1)"},
        {playback_of("0 rules 2\n0 check 00000000000000aa\n9 press 2\n"), 9, PLAYBACK_CUT_SHORT,
         "10 frames by rules 2, all 1 checks match, but it stops without its end line: cut short, "
         "not a "
         "whole game"},
    };
    for (const auto &c : cases) {
        const PlaybackVerdict verdict = playback_verdict(c.playback, c.reached);
        EXPECT_EQ(verdict.status, c.status) << c.text;
        EXPECT_EQ(verdict.text, c.text);
    }
    // The caller picks the noun, and the rules suffix seen in the verdict is not part of this
    // text.
    EXPECT_EQ(difference_text(differs, "script"),
              "frame 0 shows screen 000000000000001f, the script checks 00000000000000aa");
}
