// The best scores: their order, their file, and a damaged file set aside.
#include "desktop/scores.h"
#include "desktop/stage_sets.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string temp_folder() {
    char base[] = "/tmp/tessaroll-scores-XXXXXX";
    return mkdtemp(base);
}

std::string read_file(const std::string &path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

ScoreEntry game(int32_t score, const char *recording = "2026-12-15T17-39-01.tsr") {
    return ScoreEntry{score, 3, "2026-12-15T17:45:00", 340, recording};
}

std::vector<int32_t> scores_of(const std::vector<ScoreEntry> &table) {
    std::vector<int32_t> scores;
    for (const ScoreEntry &e : table)
        scores.push_back(e.score);
    return scores;
}

} // namespace

TEST(DesktopScores, AGameTakesItsPlaceAmongTheTenBest) {
    const std::vector<int32_t> ten = {900, 800, 700, 600, 500, 400, 300, 200, 100, 50};
    const struct {
        const char *what;
        std::vector<int32_t> before;
        int32_t score;
        int32_t rank;
        std::vector<int32_t> after;
    } cases[] = {
        {"the first game", {}, 120, 1, {120}},
        {"nothing scored is not kept", {100}, 0, 0, {100}},
        {"a new best", {100, 50}, 300, 1, {300, 100, 50}},
        {"an equal score comes after", {100, 50}, 50, 3, {100, 50, 50}},
        {"between two", {100, 50}, 70, 2, {100, 70, 50}},
        {"into a full table, the last goes",
         ten,
         250,
         8,
         {900, 800, 700, 600, 500, 400, 300, 250, 200, 100}},
        {"below a full table", ten, 40, 0, ten},
        {"equal to the last of a full table", ten, 50, 0, ten},
    };
    for (const auto &c : cases) {
        std::vector<ScoreEntry> table;
        for (int32_t s : c.before)
            table.push_back(game(s, "old.tsr"));
        EXPECT_EQ(add_score(table, game(c.score, "new.tsr")), c.rank) << c.what;
        EXPECT_EQ(scores_of(table), c.after) << c.what;
        if (c.rank > 0) {
            EXPECT_EQ(table[static_cast<size_t>(c.rank - 1)].recording, "new.tsr") << c.what;
        }
    }
}

TEST(DesktopScores, TheFileKeepsEverythingAndIsReplacedInOneStep) {
    const std::string path = temp_folder() + "/data/tessaroll/scores";
    std::vector<ScoreEntry> table = {game(5000), game(400, ""), game(30, "/home/p/my game.tsr")};
    table[1].stage = 9;
    table[2].frame = 165191049;
    ASSERT_EQ(write_scores(path, table), "");
    const ScoresRead read = read_scores(path);
    EXPECT_EQ(read.problem, "");
    EXPECT_FALSE(read.damaged);
    EXPECT_EQ(read.table, table);
    EXPECT_EQ(read_file(path), scores_file_text(table));
    EXPECT_EQ(read_scores(path + "-none").table.size(), 0u);
    EXPECT_EQ(read_scores(path + "-none").problem, "");
    EXPECT_EQ(scores_table_text({}, ""), "No finished game yet.\n");
}

// The table as --scores shows it: each game's name, its score as the panel
// shows it, and only a recording that is there in the recordings folder named.
TEST(DesktopScores, TheTableShowsThePanelsScoreAndWhichGamesCanBeWatched) {
    const std::string folder = temp_folder();
    std::ofstream(folder + "/kept.tsr") << "0 end\n";
    mkdir((folder + "/a folder.tsr").c_str(), 0700);
    std::ofstream(folder + "/outside.tsr") << "0 end\n";
    const std::vector<ScoreEntry> table = {
        game(999999, "kept.tsr"),
        game(4230, "gone.tsr"),
        game(400, ""),
        game(30, "/dev/fd/63"),
        game(20, (folder + "/outside.tsr").c_str()), // there, but not in the folder's name
        game(1, "a folder.tsr"),
    };
    std::vector<ScoreEntry> named = table;
    named[0].name = "ANN";
    named[1].name = "MARIE-CLAIRE";
    const std::string shown = scores_table_text(named, folder);
    EXPECT_EQ(shown, " #  name            score  stage  date              recording\n"
                     " 1  ANN           9999999      3  2026-12-15 17:45  kept.tsr\n"
                     " 2  MARIE-CLAIRE  0042300      3  2026-12-15 17:45  (not kept)\n"
                     " 3                0004000      3  2026-12-15 17:45  (not recorded)\n"
                     " 4                0000300      3  2026-12-15 17:45  (not kept)\n"
                     " 5                0000200      3  2026-12-15 17:45  (not kept)\n"
                     " 6                0000010      3  2026-12-15 17:45  (not kept)\n");
    EXPECT_TRUE(recording_kept(table[0], folder));
    EXPECT_FALSE(recording_kept(table[0], ""));
    EXPECT_FALSE(recording_kept(table[4], "/"));
    std::remove((folder + "/kept.tsr").c_str());
    std::remove((folder + "/outside.tsr").c_str());
    rmdir((folder + "/a folder.tsr").c_str());
    rmdir(folder.c_str());
}

TEST(DesktopScores, ADamagedFileIsToldAndSetAsideWhole) {
    const std::string folder = temp_folder();
    const std::string good = "500 3 2026-12-15T17:45:00 340 a.tsr\n";
    const struct {
        const char *what;
        std::string text;
    } cases[] = {
        {"a word for a score", "lots 3 2026-12-15T17:45:00 340 a.tsr\n"},
        {"stage 10", "500 10 2026-12-15T17:45:00 340 a.tsr\n"},
        {"a score of nothing", "0 3 2026-12-15T17:45:00 340 a.tsr\n"},
        {"no recording field", "500 3 2026-12-15T17:45:00 340\n"},
        {"a bad date", "500 3 yesterday 340 a.tsr\n"},
        {"a negative frame", "500 3 2026-12-15T17:45:00 -1 a.tsr\n"},
        {"out of order", good + "600 3 2026-12-15T17:45:00 340 b.tsr\n"},
        {"eleven games",
         [&] {
             std::string t;
             for (int i = 0; i < 11; ++i)
                 t += good;
             return t;
         }()},
        {"cut short", "500 3 2026-12-1"},
    };
    for (const auto &c : cases) {
        const std::string path = folder + "/scores";
        std::ofstream(path) << c.text;
        const ScoresRead read = read_scores(path);
        EXPECT_TRUE(read.damaged) << c.what;
        EXPECT_TRUE(read.table.empty()) << c.what;
        EXPECT_NE(read.problem.find("line "), std::string::npos) << c.what << ": " << read.problem;
        std::string problem;
        const std::string aside = set_aside_scores(path, "2026-12-15T18-00-00", &problem);
        EXPECT_EQ(aside, path + ".damaged-2026-12-15T18-00-00") << problem;
        EXPECT_EQ(read_file(aside), c.text) << c.what;
        struct stat info;
        EXPECT_NE(stat(path.c_str(), &info), 0) << c.what;
    }
    // Comments and a table of ten are sound.
    std::string ten = "# kept by the game\n";
    for (int i = 0; i < 10; ++i)
        ten += good;
    std::ofstream(folder + "/ten") << ten;
    EXPECT_FALSE(read_scores(folder + "/ten").damaged);
    EXPECT_EQ(read_scores(folder + "/ten").table.size(), 10u);
}

// What is not a table is never waited on nor read without end, and is not
// taken for an empty table: a FIFO, a device, a folder; a file far larger
// than a table is damaged, set aside whole, its names not known.
TEST(DesktopScores, OddFilesAreToldNotRead) {
    const std::string folder = temp_folder();
    mkfifo((folder + "/fifo").c_str(), 0600);
    mkdir((folder + "/folder").c_str(), 0700);
    symlink("/dev/zero", (folder + "/zeros").c_str());
    std::ofstream(folder + "/huge") << std::string(70000, '#') << "\n";
    const struct {
        const char *name;
        const char *problem;
        bool damaged, names_known;
    } cases[] = {
        {"fifo", "not a regular file", false, true},
        {"folder", "not a regular file", false, true},
        {"zeros", "not a regular file", false, true},
        {"huge", "larger than 65536 bytes", true, false},
    };
    for (const auto &c : cases) {
        const ScoresRead read = read_scores(folder + "/" + c.name);
        EXPECT_EQ(read.problem.find(c.problem), 0u) << c.name << ": " << read.problem;
        EXPECT_EQ(read.damaged, c.damaged) << c.name;
        EXPECT_EQ(read.names_known, c.names_known) << c.name;
        EXPECT_TRUE(read.table.empty()) << c.name;
        // No game is written over it; a damaged file is set aside first.
        const ScoreKept kept = keep_score(folder + "/" + c.name, game(100), "D", nullptr);
        EXPECT_EQ(kept.rank, c.damaged ? 1 : 0) << c.name;
        EXPECT_FALSE(kept.told.empty()) << c.name;
    }
    struct stat info;
    EXPECT_TRUE(stat((folder + "/fifo").c_str(), &info) == 0 && S_ISFIFO(info.st_mode));
    EXPECT_TRUE(lstat((folder + "/zeros").c_str(), &info) == 0 && S_ISLNK(info.st_mode));
    EXPECT_EQ(read_file(folder + "/huge.damaged-D").size(), 70001u);
}

// A symlinked table is written where it points, and stays a link; damaged,
// it is set aside there too.
TEST(DesktopScores, ASymlinkedTableStaysALink) {
    const std::string folder = temp_folder();
    mkdir((folder + "/dotfiles").c_str(), 0700);
    symlink("dotfiles/scores", (folder + "/scores").c_str());
    const struct {
        const char *what;
        const char *text;
        std::vector<int32_t> after;
    } cases[] = {
        {"a table", "500 3 2026-12-15T17:45:00 340 a.tsr\n", {900, 500}},
        {"a damaged table", "not a table\n", {900}},
    };
    for (const auto &c : cases) {
        std::ofstream(folder + "/dotfiles/scores") << c.text;
        const ScoreKept kept = keep_score(folder + "/scores", game(900), "D", nullptr);
        EXPECT_EQ(kept.rank, 1) << c.what;
        struct stat info;
        EXPECT_TRUE(lstat((folder + "/scores").c_str(), &info) == 0 && S_ISLNK(info.st_mode))
            << c.what;
        EXPECT_EQ(scores_of(read_scores(folder + "/dotfiles/scores").table), c.after) << c.what;
    }
    EXPECT_EQ(read_file(folder + "/dotfiles/scores.damaged-D"), "not a table\n");
}

// The names the table holds: a kept recording's bare name or a whole path,
// never a control byte nor a way out of the recordings folder; a table
// written elsewhere with CRLF line ends reads as it was meant.
TEST(DesktopScores, NamesStayInTheirFolderAndOnTheirLine) {
    const struct {
        const char *name;
        bool fits;
    } cases[] = {
        {"2026-12-15T17-39-01.tsr", true}, {"", true},
        {"/home/p/my game.tsr", true},     {"../../../outside.tsr", false},
        {"sub/game.tsr", false},           {"..", false},
        {"/home/p/two\nlines.tsr", false}, {"bell\a.tsr", false},
        {"\x1b[2Jclear.tsr", false},       {"tab\t.tsr", false},
    };
    const std::string path = temp_folder() + "/scores";
    for (const auto &c : cases) {
        EXPECT_EQ(recording_name_fits(c.name), c.fits) << c.name;
        std::ofstream(path) << "500 3 2026-12-15T17:45:00 340 " << (*c.name ? c.name : "-") << "\n";
        const ScoresRead read = read_scores(path);
        // A tab on the line begins the player's name.
        if (std::string(c.name).find('\t') == std::string::npos) {
            EXPECT_EQ(read.damaged, !c.fits) << c.name;
        }
        if (c.fits) {
            EXPECT_EQ(read.table.at(0).recording, c.name);
        }
    }
    std::ofstream(path) << "# mine\r\n500 3 2026-12-15T17:45:00 340 a.tsr\r\n"
                        << "400 3 2026-12-15T17:45:00 340 -\r\n";
    const ScoresRead read = read_scores(path);
    ASSERT_EQ(read.table.size(), 2u) << read.problem;
    EXPECT_EQ(read.table[0].recording, "a.tsr");
    EXPECT_EQ(read.table[1].recording, "");
}

// The player's name ends the line after a tab; a line without one (as every
// line was before names) reads as a game with no name, and the table written
// again keeps both as they were.
TEST(DesktopScores, NamesFollowATabAndOldLinesStillRead) {
    const std::string path = temp_folder() + "/scores";
    std::ofstream(path) << "900 3 2026-12-15T17:45:00 340 2 a.tsr\tANN LEE\n"
                        << "800 3 2026-12-15T17:45:00 340 /home/p/my game.tsr\tBO\n"
                        << "700 2 2026-12-14T10:00:00 0 b.tsr\n"
                        << "600 2 2026-12-13T10:00:00 0 2 -\n";
    const ScoresRead read = read_scores(path);
    ASSERT_EQ(read.table.size(), 4u) << read.problem;
    EXPECT_EQ(read.table[0].name, "ANN LEE");
    EXPECT_EQ(read.table[0].recording, "a.tsr");
    EXPECT_EQ(read.table[0].rules, 2);
    EXPECT_EQ(read.table[1].recording, "/home/p/my game.tsr");
    EXPECT_EQ(read.table[1].name, "BO");
    EXPECT_EQ(read.table[2].name, "");
    EXPECT_EQ(read.table[2].rules, 1);
    EXPECT_EQ(last_name(read.table), "ANN LEE");
    ASSERT_EQ(write_scores(path, read.table), "");
    EXPECT_EQ(read_scores(path).table, read.table);
    // A game named later, found as it was kept.
    EXPECT_EQ(name_score(path, read.table[2], "CY"), "");
    EXPECT_EQ(read_scores(path).table[2].name, "CY");
    EXPECT_NE(name_score(path, game(5), "CY"), "");
    // An empty name after the tab, or one too long, is not a line of the table.
    for (const char *bad : {"\t", "\tTHIRTEEN CHARS"}) {
        std::ofstream(path) << "900 3 2026-12-15T17:45:00 340 a.tsr" << bad << "\n";
        EXPECT_TRUE(read_scores(path).damaged) << bad;
    }
}

// A damaged table still names the recordings it holds, so that none of them
// is removed with the old ones; set aside, it gives way to a new table, which
// the game ending then writes.
TEST(DesktopScores, ADamagedTableNamesItsRecordingsAndGivesWayToANewOne) {
    const std::string path = temp_folder() + "/scores";
    std::ofstream(path) << "900 3 2026-12-15T17:45:00 340 2026-12-15T17-39-01.tsr\n"
                        << "damage 2026-12-16T10-00-00-2.tsr\n";
    const ScoresRead read = read_scores(path);
    EXPECT_TRUE(read.damaged);
    EXPECT_EQ(read.named,
              (std::vector<std::string>{"2026-12-15T17-39-01.tsr", "2026-12-16T10-00-00-2.tsr"}));
    const ScoreKept kept = keep_score(path, game(120), "D", nullptr);
    EXPECT_EQ(kept.rank, 1);
    ASSERT_EQ(kept.told.size(), 1u);
    EXPECT_NE(kept.told[0].find("kept as " + path + ".damaged-D, a new table begins"),
              std::string::npos)
        << kept.told[0];
    EXPECT_EQ(scores_of(read_scores(path).table), (std::vector<int32_t>{120}));
}

// Games ending together take turns: every score is kept.
TEST(DesktopScores, GamesEndingTogetherKeepEveryScore) {
    const std::string path = temp_folder() + "/scores";
    constexpr int32_t GAMES = 8;
    std::vector<pid_t> games;
    for (int32_t i = 1; i <= GAMES; ++i) {
        const pid_t child = fork();
        if (child == 0)
            _exit(keep_score(path, game(i * 100), "D", [] { usleep(20000); }).rank > 0 ? 0 : 1);
        games.push_back(child);
    }
    for (const pid_t child : games) {
        int status = -1;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(scores_of(read_scores(path).table),
              (std::vector<int32_t>{800, 700, 600, 500, 400, 300, 200, 100}));
}

// Each game keeps the rules version it was played by, written before its
// recording; a line written before versions is a game of the first rules.
TEST(DesktopScores, EachGameKeepsItsRulesVersion) {
    const std::string path = temp_folder() + "/scores";
    const struct {
        const char *line;
        int32_t rules;
        const char *recording;
    } cases[] = {
        {"500 3 2026-12-15T17:45:00 340 a.tsr", 1, "a.tsr"},
        {"500 3 2026-12-15T17:45:00 340 -", 1, ""},
        {"500 3 2026-12-15T17:45:00 340 /home/p/2 games.tsr", 1, "/home/p/2 games.tsr"},
        {"500 3 2026-12-15T17:45:00 340 2026-12-15T17-39-01.tsr", 1, "2026-12-15T17-39-01.tsr"},
        {"500 3 2026-12-15T17:45:00 340 2 a.tsr", 2, "a.tsr"},
        {"500 3 2026-12-15T17:45:00 340 2 -", 2, ""},
        {"500 3 2026-12-15T17:45:00 340 17 /home/p/my game.tsr", 17, "/home/p/my game.tsr"},
    };
    for (const auto &c : cases) {
        std::ofstream(path) << c.line << "\n";
        const ScoresRead read = read_scores(path);
        ASSERT_EQ(read.table.size(), 1u) << c.line << ": " << read.problem;
        EXPECT_EQ(read.table[0].rules, c.rules) << c.line;
        EXPECT_EQ(read.table[0].recording, c.recording) << c.line;
    }
    std::ofstream(path) << "500 3 2026-12-15T17:45:00 340 0 a.tsr\n";
    EXPECT_TRUE(read_scores(path).damaged);
    std::vector<ScoreEntry> table = {game(900), game(800, "")};
    table[0].rules = 2;
    ASSERT_EQ(write_scores(path, table), "");
    EXPECT_NE(read_file(path).find("\n900 3 2026-12-15T17:45:00 340 2 2026-12-15T17-39-01.tsr\n"),
              std::string::npos)
        << read_file(path);
    EXPECT_EQ(read_scores(path).table, table);
}

// Each stage set and each way of helping keeps a table of its own, the game's
// own stages at the normal pace keeping "scores"; a set's name in its file
// name is cut to letters and digits, its content hashed so no two sets share.
TEST(Scores, EachSetAndEachAssistsHaveATableOfTheirOwn) {
    EXPECT_EQ(scores_file_in("/h", "", ""), "/h/scores");
    EXPECT_EQ(scores_file_in("/h", "", "speed55-marks"), "/h/scores-speed55-marks");
    EXPECT_EQ(scores_file_in("/h", "set_a_0000000f", "marks"), "/h/scores-set_a_0000000f-marks");
    EXPECT_EQ(scores_file_in("", "set_a_0000000f", ""), "");
    EXPECT_EQ(stage_set_list_name(built_in_stage_set()), "");
    StageSet set = built_in_stage_set();
    set.name = "Ünder  the Sea -- Part 2, a rather long name";
    const std::string name = stage_set_list_name(set);
    EXPECT_EQ(name.substr(0, name.size() - 8), "set_nder_the_sea_part_2_a_ra_") << name;
    set.stages[4].block_layout[0] = 3;
    EXPECT_NE(stage_set_list_name(set), name);
    EXPECT_EQ(stage_set_list_name(set).size(), name.size());
}
