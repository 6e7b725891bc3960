// The replay script's lines, recordings' additions included, and the
// harness's own check of the screens a script names.
#include "platform/replay_script.h"
#include "platform/script_playback.h"
#include "shell/buttons.h"
#include "stage/stage_set.h"
#include "support/replay_run.h"

#include <gtest/gtest.h>

#include <cstdint>

#include <string>
#include <vector>

TEST(ReplayScript, ReadsTheRecordingLines) {
    std::vector<ScriptLine> lines;
    std::string error;
    ASSERT_TRUE(parse_script("0 volume 64\n0 clock 4294967295\n5 press 18\n"
                             "100 check 0123456789abcdef # a comment\n100 CHECK\n",
                             &lines, &error) == false);
    ASSERT_TRUE(parse_script("0 volume 64\n0 clock 4294967295\n5 press 18\n"
                             "100 check 0123456789ABCDEF # a comment\n101 end\n",
                             &lines, &error))
        << error;
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].kind, ScriptLine::VOLUME);
    EXPECT_EQ(lines[0].value, 64u);
    EXPECT_EQ(lines[1].kind, ScriptLine::CLOCK);
    EXPECT_EQ(lines[1].value, 4294967295u);
    EXPECT_EQ(lines[3].kind, ScriptLine::CHECK);
    EXPECT_EQ(lines[3].value, 0x0123456789abcdefull);
    EXPECT_EQ(script_last_frame(lines), 101);
}

TEST(ReplayScript, RefusesABadFileNamingTheLine) {
    const char *const bad[] = {
        "0 volume",
        "0 volume 129",
        "0 volume -2",
        "0 clock 4294967296",
        "0 clock 12ms",
        "0 clock",
        "0 check 0123456789abcde",
        "0 check 0123456789abcdef0",
        "0 check 0123456789abcdeg",
        "0 check",
        "0 check 0123456789abcdef 1",
        "0 press 19",
        "0 shot 1",
        "x end",
        "0 jump",
        "0 assist",
        "0 assist speed",
        "0 assist speed 101",
        "0 assist pace 55",
        "0 assist marks 1 2",
    };
    for (const char *line : bad) {
        std::vector<ScriptLine> lines;
        std::string error;
        EXPECT_FALSE(parse_script(std::string("0 volume 6\n") + line + "\n", &lines, &error))
            << line;
        EXPECT_EQ(error.rfind("line 2: ", 0), 0u) << line << ": " << error;
        EXPECT_NE(error.find(line), std::string::npos) << error;
    }
}

TEST(ReplayScript, HarnessChecksTheScreensItIsGiven) {
    const ReplayRun plain = run_replay("300 end\n");
    ASSERT_EQ(plain.status, 0) << plain.err;
    const std::string at_100 = plain.screen(100), at_300 = plain.screen(300);
    ASSERT_NE(at_100, at_300); // the logo, then the black before the title

    struct Case {
        std::string script;
        int status;
        std::string err; // a part of the message
    };
    const Case cases[] = {
        {"100 check " + at_100 + "\n300 check " + at_300 + "\n", 0, ""},
        {"100 check " + at_300 + "\n300 check " + at_300 + "\n", 3,
         "frame 100 shows screen " + at_100},
        {"100 check " + at_100 + "\n300 check " + at_100 + "\n", 3, "frame 300"},
        // The game leaves in frame 120, before the checked frame.
        {"100 check " + at_100 + "\n120 press 9\n300 check " + at_300 + "\n", 3,
         "left in frame 120, before checked frame 300"},
    };
    for (const Case &c : cases) {
        const ReplayRun run = run_replay(c.script);
        EXPECT_EQ(run.status, c.status) << c.script << run.err;
        EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
    }
}

// A clock line moves the clock from its frame on; the screens of the boot do
// not read it, and the log stays as it was. The start volume is applied
// before the frame's buttons.
TEST(ReplayScript, ClockAndVolumeLinesKeepTheLog) {
    const ReplayRun plain = run_replay("120 end\n");
    const ReplayRun clocked = run_replay("3 clock 9000\n50 clock 123\n120 end\n");
    ASSERT_EQ(clocked.status, 0) << clocked.err;
    EXPECT_EQ(clocked.lines, plain.lines);
    const ReplayRun loud = run_replay("0 volume 40\n0 press 16\n10 end\n");
    ASSERT_EQ(loud.status, 0) << loud.err;
    EXPECT_TRUE(loud.has("0 volume 40"));
    EXPECT_TRUE(loud.has("0 volume 42"));
}

// Assist lines name how the player was helped: the harness reads them, and
// neither the game nor its log sees them.
TEST(ReplayScript, AssistLinesAreReadAndKeepTheLog) {
    std::vector<ScriptLine> lines;
    std::string error;
    ASSERT_TRUE(parse_script("0 assist speed 55\n0 assist marks 1\n7 assist one_button 0\n", &lines,
                             &error))
        << error;
    ASSERT_EQ(lines.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(lines[i].kind, ScriptLine::ASSIST);
        EXPECT_EQ(lines[i].button, static_cast<int32_t>(i));
    }
    EXPECT_EQ(lines[0].value, 55u);
    EXPECT_EQ(lines[2].frame, 7);
    const ReplayRun plain = run_replay("0 press 8\n0 release 8\n120 end\n");
    const ReplayRun helped =
        run_replay("0 assist speed 55\n0 press 8\n0 assist one_button 1\n0 release 8\n"
                   "60 assist marks 1\n120 end\n");
    ASSERT_EQ(helped.status, 0) << helped.err;
    EXPECT_EQ(helped.lines, plain.lines);
}

// A stages line carries a whole set as its link, checked as the line is read
// and kept in pieces of the lines themselves; the built-in set's link plays
// as no line does, another set's from its frame on.
TEST(ReplayScript, StagesLinesCarryTheirSetWholeAndChecked) {
    StageSet own = built_in_stage_set(), other = built_in_stage_set();
    other.name = "Upside";
    std::swap(other.stages[0], other.stages[8]);
    const std::string link = stage_set_link(other), built_in = stage_set_link(own);
    std::vector<ScriptLine> lines;
    std::string error;
    ASSERT_TRUE(parse_script("0 rules 2\n0 stages " + link + "\n300 stages " + built_in +
                                 "  # back\n301 press 8\n",
                             &lines, &error))
        << error;
    const size_t pieces = (link.size() + STAGES_PIECE_BYTES - 1) / STAGES_PIECE_BYTES;
    ASSERT_GT(lines.size(), 1 + pieces);
    EXPECT_EQ(lines[1].kind, ScriptLine::STAGES);
    EXPECT_TRUE(lines[1].whole);
    EXPECT_FALSE(lines[2].whole);
    EXPECT_EQ(stages_line_link(lines, 1), link);
    EXPECT_EQ(lines[1 + pieces].frame, 300);
    EXPECT_EQ(stages_line_link(lines, 1 + pieces), built_in);
    StageSet read;
    ASSERT_TRUE(script_stage_set(lines, 1, read));
    EXPECT_EQ(read.name, "Upside");
    EXPECT_EQ(lines.back().kind, ScriptLine::PRESS);
    EXPECT_EQ(script_last_frame(lines), 301);

    std::string damaged = link;
    damaged[40] = damaged[40] == 'A' ? 'B' : 'A';
    const struct {
        std::string text, said;
    } bad[] = {
        {"0 stages " + damaged, "line 1: the stage set is refused: the link is damaged"},
        {"0 stages", "line 1: malformed: a stages line holds one link"},
        {"0 stages " + link + " " + link, "line 1: malformed"},
        {"0 stages stages1.AAAA.AAAA", "line 1: the stage set is refused: "},
        {"5 press 8\n4 stages " + link, "line 2: malformed"},
        {"0 stages " + link + "\n0 rules 2", "line 2: malformed: a rules line comes first"},
    };
    for (const auto &c : bad) {
        EXPECT_FALSE(parse_script(c.text, &lines, &error)) << c.text;
        EXPECT_EQ(error.rfind(c.said, 0), 0u) << error;
    }

    // Through the harness: the built-in set's link changes nothing, another
    // set's changes the stage the intro loads.
    const std::string game = tap(340, BUTTON_START) + "800 end\n";
    const ReplayRun plain = run_replay(game);
    const ReplayRun same = run_replay("0 stages " + built_in + "\n" + game);
    const ReplayRun upside = run_replay("0 stages " + link + "\n" + game);
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(same.lines, plain.lines);
    ASSERT_EQ(upside.status, 0) << upside.err;
    int32_t first_differing = -1;
    for (int32_t f = 0; f < 800 && first_differing < 0; ++f)
        if (upside.screen(f) != plain.screen(f))
            first_differing = f;
    EXPECT_GT(first_differing, 340); // in the stage intro, not before the title's start
}

// Lines are counted in 64 bits: past 2^31 and 2^32 lines a refused line is
// still named by its own number.
TEST(ReplayScript, LineNumbersGoPastThirtyTwoBits) {
    for (const uint64_t before : {uint64_t{2147483646}, uint64_t{4294967295}, uint64_t{1} << 40}) {
        ScriptReader reader;
        reader.number = before;
        EXPECT_TRUE(take_script_line(reader, "# fine"));
        EXPECT_FALSE(take_script_line(reader, "5 jump"));
        EXPECT_EQ(reader.error, "line " + std::to_string(before + 2) + ": malformed: 5 jump");
    }
}

// A line holds up to 4096 bytes and a script up to 4,000,000 lines that do
// something; past either the script is refused at that line.
TEST(ReplayScript, LinesAndScriptsHaveABound) {
    const std::string longest = "5 press 3 #" + std::string(SCRIPT_LINE_BYTES - 11, 'x');
    const struct {
        std::string text;
        std::string error; // "" when the script is taken
    } cases[] = {
        {"0 shot\n" + longest + "\n", ""},
        {"0 shot\n" + longest, ""},
        {"0 shot\n" + longest + "x\n",
         "line 2: longer than 4096 bytes: " + longest.substr(0, 80) + "..."},
        {"0 shot\n" + longest + "x",
         "line 2: longer than 4096 bytes: " + longest.substr(0, 80) + "..."},
        {std::string(5000, '\0'), "line 1: longer than 4096 bytes: " +
                                      [] {
                                          std::string shown;
                                          for (int i = 0; i < 80; ++i)
                                              shown += "\\x00";
                                          return shown + "...";
                                      }()},
    };
    for (const auto &c : cases) {
        std::vector<ScriptLine> lines;
        std::string error;
        EXPECT_EQ(parse_script(c.text, &lines, &error), c.error.empty()) << c.error;
        EXPECT_EQ(error, c.error);
    }

    ScriptReader reader;
    ScriptLine shot;
    shot.kind = ScriptLine::SHOT;
    reader.lines.resize(SCRIPT_COMMANDS - 1, shot);
    reader.number = SCRIPT_COMMANDS - 1;
    EXPECT_TRUE(take_script_line(reader, "7 shot"));
    EXPECT_TRUE(take_script_line(reader, "# a comment is no command"));
    EXPECT_FALSE(take_script_line(reader, "7 shot"));
    EXPECT_EQ(reader.error,
              "line 4000002: more than 4000000 commands, the most a script holds: 7 shot");

    // Comments and blank lines are bounded too: endless ones from a pipe end.
    ScriptReader comments;
    comments.number = SCRIPT_COMMENTS + 1;
    comments.comments = SCRIPT_COMMENTS - 1;
    EXPECT_TRUE(take_script_line(comments, "7 shot"));
    EXPECT_TRUE(take_script_line(comments, "# the last comment a script holds"));
    EXPECT_FALSE(take_script_line(comments, ""));
    EXPECT_EQ(comments.error, "line 1000004: more than 1000000 comment or blank lines, the most "
                              "a script holds: ");
}

// The rules line: the script's first, in frame 0, once; a script without one
// plays by the first rules. It prints nothing; a version newer than the
// harness knows is refused naming both, before any frame runs.
TEST(ReplayScript, TheRulesLineComesFirstOnceAndNamesAVersionKnown) {
    const struct {
        const char *script;
        int32_t rules; // 0: malformed
    } cases[] = {
        {"5 end\n", 1},
        {"# head\n\n0 rules 2\n0 volume 64\n5 end\n", 2},
        {"0 rules 1\n5 end\n", 1},
        {"0 rules 000002\n5 end\n", 2},
        {"0 rules 7\n5 end\n", 7},
        {"5 rules 2\n5 end\n", 0},
        {"0 volume 64\n0 rules 2\n5 end\n", 0},
        {"0 rules 2\n0 rules 2\n5 end\n", 0},
        {"0 rules 0\n5 end\n", 0},
        {"0 rules\n5 end\n", 0},
        {"0 rules two\n5 end\n", 0},
        {"0 rules 2 3\n5 end\n", 0},
    };
    for (const auto &c : cases) {
        std::vector<ScriptLine> lines;
        std::string error;
        EXPECT_EQ(parse_script(c.script, &lines, &error), c.rules > 0) << c.script << error;
        if (c.rules > 0) {
            EXPECT_EQ(script_rules(lines), c.rules) << c.script;
            EXPECT_EQ(script_last_frame(lines), 5) << c.script;
        }
    }
    ScriptLine rules;
    rules.kind = ScriptLine::RULES;
    rules.value = 2;
    EXPECT_EQ(script_last_frame({rules}), -1);

    const ReplayRun plain = run_replay("0 volume 64\n40 end\n");
    const ReplayRun named = run_replay("0 rules 1\n0 volume 64\n40 end\n");
    EXPECT_EQ(named.status, 0) << named.err;
    EXPECT_EQ(named.lines, plain.lines);
    const ReplayRun newest = run_replay("0 rules 2\n0 volume 64\n40 end\n");
    EXPECT_EQ(newest.lines, plain.lines); // the boot is the same by both rules
    const ReplayRun newer = run_replay("0 rules 3\n0 volume 64\n40 end\n");
    EXPECT_EQ(newer.status, 5);
    EXPECT_TRUE(newer.lines.empty());
    EXPECT_NE(newer.err.find("recorded by rules 3, newer than this program's: it plays rules 1 "
                             "to 2"),
              std::string::npos)
        << newer.err;
    const ReplayRun malformed = run_replay("0 volume 64\n0 rules 2\n40 end\n");
    EXPECT_EQ(malformed.status, 2);
    EXPECT_NE(malformed.err.find("line 2"), std::string::npos) << malformed.err;
}
