// The folder of kept recordings: where it is, its names, and which old runs
// go.
#include "desktop/kept_recordings.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fstream>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// n recordings of a day, a minute apart: 2026-12-15T10-00-00.tsr on.
std::vector<std::string> runs(int32_t n) {
    std::vector<std::string> names;
    for (int32_t i = 0; i < n; ++i) {
        char name[64];
        // The zero-padded fields make text order the same as time order, so index 0 is the oldest
        // run. The hour carries every 60 entries: i = 59 gives 10-59 and i = 60 gives 11-00.
        std::snprintf(name, sizeof name, "2026-12-15T%02d-%02d-00.tsr", 10 + i / 60, i % 60);
        names.push_back(name);
    }
    return names;
}

// The names in a folder, but . and .. and hidden ones.
std::set<std::string> files_in(const std::string &folder) {
    // A set, because readdir returns entries in no fixed order and the tests compare whole
    // folders.
    std::set<std::string> names;
    DIR *dir = opendir(folder.c_str());
    while (const dirent *entry = readdir(dir))
        if (entry->d_name[0] != '.')
            names.insert(entry->d_name);
    closedir(dir);
    return names;
}

} // namespace

TEST(KeptRecordings, FolderFollowsXdgDataHome) {
    EXPECT_EQ(game_data_home("/x/data", "/home/p"), "/x/data/tessaroll");
    EXPECT_EQ(game_data_home(nullptr, "/home/p"), "/home/p/.local/share/tessaroll");
    // A relative data folder is ignored as if it were unset, as the XDG rules ask.
    EXPECT_EQ(game_data_home("relative", "/home/p"), "/home/p/.local/share/tessaroll");
    // With neither variable to build on, the result is the empty string, not a relative path.
    EXPECT_EQ(game_data_home(nullptr, nullptr), "");
}

TEST(KeptRecordings, NamedByTheStartTime) {
    std::tm started{};
    // std::tm counts years from 1900 and months from 0, so month 11 here is the 12 in the name.
    started.tm_year = 2026 - 1900;
    started.tm_mon = 11;
    started.tm_mday = 15;
    started.tm_hour = 17;
    started.tm_min = 39;
    started.tm_sec = 1;
    EXPECT_EQ(recording_name(started, 1), "2026-12-15T17-39-01.tsr");
    // The second argument tells apart runs started in the same second: 1 adds no suffix, 2 adds
    // "-2".
    EXPECT_EQ(recording_name(started, 2), "2026-12-15T17-39-01-2.tsr");
    const struct {
        const char *name;
        bool recording;
    } cases[] = {
        {"2026-12-15T17-39-01.tsr", true},
        {"2026-12-15T17-39-01-2.tsr", true},
        {"2026-12-15T17-39-01-12.tsr", true},
        {"2026-12-15T17-39-01-.tsr", false},
        {"2026-12-15T17-39-01.txt", false},
        {"2026-12-15 17-39-01.tsr", false},
        {"my-best-game.tsr", false},
        {"2026-12-15T17-39-01-x.tsr", false},
        {".tsr", false},
        {"scores", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(is_recording_name(c.name), c.recording) << c.name;
}

TEST(KeptRecordings, TheNewestRunsStayAndSoDoThoseTheScoresName) {
    const std::vector<std::string> all = runs(25);
    const struct {
        const char *what;
        std::vector<std::string> names;
        int32_t keep;
        // A run named here is spared on top of the newest ones. With 25 runs and keep 20, all[0]
        // to all[4] are due to go; naming all[1] leaves four to remove and 21 on disk. A name that
        // isn't among the runs changes nothing.
        std::vector<std::string> in_scores;
        // Compared as a vector, so the order counts too: oldest first.
        std::vector<std::string> removed;
    } cases[] = {
        {"fewer than kept", runs(5), 20, {}, {}},
        {"exactly kept", runs(20), 20, {}, {}},
        {"the oldest go", all, 20, {}, {all[0], all[1], all[2], all[3], all[4]}},
        {"a best game stays", all, 20, {all[1], "elsewhere.tsr"}, {all[0], all[2], all[3], all[4]}},
        {"a best game among the newest counts as one of them",
         all,
         23,
         {all[24]},
         {all[0], all[1]}},
        {"keep 1", runs(3), 1, {}, {runs(3)[0], runs(3)[1]}},
        {"a later run of the same second is the newer",
         {"2026-12-15T10-00-00-2.tsr", "2026-12-15T10-00-00.tsr"},
         1,
         {},
         {"2026-12-15T10-00-00.tsr"}},
    };
    for (const auto &c : cases) {
        // Handing the names over in reverse shows that the result doesn't depend on their order.
        // Plain text order wouldn't do for the same-second case either: '-' sorts before '.',
        // which would make the "-2" run look older.
        std::vector<std::string> shuffled(c.names.rbegin(), c.names.rend());
        EXPECT_EQ(recordings_to_remove(shuffled, c.keep, c.in_scores), c.removed) << c.what;
    }
}

TEST(KeptRecordings, RemovingLeavesOtherFilesAlone) {
    // mkdtemp writes the folder's real name over the X's, so this must be a writable array.
    char base[] = "/tmp/tessaroll-kept-XXXXXX";
    const std::string folder = mkdtemp(base);
    const std::vector<std::string> names = runs(4);
    for (const std::string &name : names)
        std::ofstream(folder + "/" + name) << "0 end\n";
    std::ofstream(folder + "/notes.txt") << "mine\n";
    // Keeping 2 of 4 spares names[2] and names[3], and the scores spare names[0], so only names[1]
    // goes. An empty result means no problem.
    EXPECT_EQ(remove_old_recordings(folder, 2, {names[0]}), "");
    const std::set<std::string> left = files_in(folder);
    EXPECT_EQ(left, (std::set<std::string>{names[0], names[2], names[3], "notes.txt"}));
    EXPECT_NE(remove_old_recordings(folder + "/none", 2, {}), "");
}

// What has a recording's name but is not a regular file (a folder, a FIFO, a
// link) is the player's: neither counted nor removed, and it never stops the
// old runs from going.
TEST(KeptRecordings, OddEntriesNamedLikeRecordingsAreLeftAlone) {
    char base[] = "/tmp/tessaroll-kept-XXXXXX";
    const std::string folder = mkdtemp(base);
    const std::vector<std::string> names = runs(7);
    const struct {
        const char *what;
        // The result of the call that made the entry, 0 on success; the calls run while the table
        // is being built.
        int made;
    } odd[] = {
        {"a folder", mkdir((folder + "/" + names[0]).c_str(), 0700)},
        {"a FIFO", mkfifo((folder + "/" + names[1]).c_str(), 0600)},
        {"a link", symlink("/dev/null", (folder + "/" + names[2]).c_str())},
    };
    for (const auto &o : odd)
        ASSERT_EQ(o.made, 0) << o.what;
    // The first three names are taken by the odd entries, so four regular runs remain; keeping 2
    // removes names[3] and names[4].
    for (size_t i = 3; i < names.size(); ++i)
        std::ofstream(folder + "/" + names[i]) << "0 end\n";
    EXPECT_EQ(remove_old_recordings(folder, 2, {}), "");
    const std::set<std::string> left = files_in(folder);
    EXPECT_EQ(left, (std::set<std::string>{names[0], names[1], names[2], names[5], names[6]}));
}
