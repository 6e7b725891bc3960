// The desktop's settings file.
#include "desktop/settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

std::string temp_folder() {
    char base[] = "/tmp/tessaroll-settings-XXXXXX";
    return mkdtemp(base);
}

void write_file(const std::string &path, const std::string &text) {
    std::ofstream(path) << text;
}

std::string read_file(const std::string &path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The defaults with one setting changed.
template <typename T> Settings with(T Settings::*field, T value) {
    Settings s;
    s.*field = value;
    return s;
}

Settings assisted(int32_t speed, bool marks, bool one_button) {
    Settings s;
    s.speed = speed;
    s.marks = marks;
    s.one_button = one_button;
    return s;
}

int32_t files_in(const std::string &folder) {
    int32_t count = 0;
    DIR *dir = opendir(folder.c_str());
    while (dirent *entry = readdir(dir))
        count += entry->d_name[0] != '.' || std::string(entry->d_name).size() > 2;
    closedir(dir);
    return count;
}

Settings with_stages(const std::string &path) {
    Settings s;
    s.stages = path;
    return s;
}

} // namespace

TEST(Settings, PathFollowsXdgConfigHome) {
    EXPECT_EQ(settings_path("/x/conf", "/home/p"), "/x/conf/tessaroll/settings");
    EXPECT_EQ(settings_path(nullptr, "/home/p"), "/home/p/.config/tessaroll/settings");
    EXPECT_EQ(settings_path("", "/home/p"), "/home/p/.config/tessaroll/settings");
    EXPECT_EQ(settings_path("relative", "/home/p"), "/home/p/.config/tessaroll/settings");
    EXPECT_EQ(settings_path(nullptr, nullptr), "");
}

TEST(Settings, RoundTripThroughANewFolder) {
    const std::string path = temp_folder() + "/config/tessaroll/settings";
    const Settings written{96, true};
    ASSERT_EQ(write_settings(path, written), "");
    const SettingsRead read = read_settings(path);
    EXPECT_EQ(read.problem, "");
    EXPECT_EQ(read.settings, written);
}

TEST(Settings, AFileThatCannotBeReadGivesTheDefaultsAndKeepsEveryRecording) {
    const std::string folder = temp_folder();
    const struct {
        const char *name;
        const char *text; // null: no file; "/": a folder in its place
        bool keep_known;  // a missing file is the defaults indeed
    } cases[] = {
        {"missing", nullptr, true},
        {"a folder", "/", false},
        {"over 64 KiB", "", false},
    };
    for (const auto &c : cases) {
        const std::string path = folder + "/" + c.name;
        if (c.text && std::string(c.text) == "/")
            mkdir(path.c_str(), 0755);
        else if (c.text)
            write_file(path, "keep_recordings=100\n" + std::string(65536, '#') + "\n");
        const SettingsRead read = read_settings(path);
        EXPECT_EQ(read.settings, Settings{}) << c.name;
        EXPECT_EQ(read.keep_recordings_known, c.keep_known) << c.name;
        EXPECT_NE(read.problem.find("using the defaults"), std::string::npos)
            << c.name << ": " << read.problem;
    }
}

// A line that is not a valid setting costs that line only, and says which;
// when it is the keep_recordings line, the runs to keep are not known.
TEST(Settings, ABadLineCostsThatLineOnly) {
    const std::string path = temp_folder() + "/settings";
    const struct {
        const char *name;
        std::string text;
        Settings settings;
        const char *problem;
        bool keep_known;
    } cases[] = {
        {"volume too loud",
         "volume=129\nfullscreen=1\n",
         {64, true},
         "'129' is not a value of volume on line 1",
         true},
        {"volume not a number", "fullscreen=1\nvolume=loud\n", {64, true}, "line 2", true},
        {"negative volume", "volume=-2\nkeep_recordings=100\n", {64, false, 100}, "'-2'", true},
        {"fullscreen not 0 or 1",
         "keep_recordings=100\nfullscreen=2\n",
         {64, false, 100},
         "'2' is not a value of fullscreen on line 2",
         true},
        {"no equals sign",
         "volume 64\nvolume=30\n",
         {30},
         "'volume 64' is not a setting on line 1",
         true},
        {"empty key", "=64\n", {}, "line 1", true},
        {"empty value", "volume=\n", {}, "'' is not a value of volume", true},
        {"control bytes", "volume=6\x01\x02\n", {}, "'6\\x01\\x02'", true},
        {"a NUL byte",
         std::string("volume=6\0\ncolour\0x=1\nfullscreen=1\n", 34),
         {64, true},
         "'6\\x00' is not a value of volume on line 1, ignored; unknown key 'colour\\x00x' on "
         "line 2, ignored",
         true},
        {"keep_recordings not a number",
         "volume=30\nkeep_recordings=lots\n",
         {30},
         "line 2",
         false},
        {"keep_recordings too many", "keep_recordings=100001\n", {}, "line 1", false},
    };
    for (const auto &c : cases) {
        write_file(path, c.text);
        const SettingsRead read = read_settings(path);
        EXPECT_EQ(read.settings, c.settings) << c.name;
        EXPECT_NE(read.problem.find(c.problem), std::string::npos)
            << c.name << ": " << read.problem;
        EXPECT_EQ(read.problem.find("using the defaults"), std::string::npos) << c.name;
        EXPECT_EQ(read.keep_recordings_known, c.keep_known) << c.name;
    }
}

TEST(Settings, CommentsBlanksAndSpacesAreFineAndUnknownKeysAreReported) {
    const std::string path = temp_folder() + "/settings";
    write_file(path, "# mine\n\n  volume = 40 \r\ncolour=blue\nfullscreen=1\n");
    const SettingsRead read = read_settings(path);
    EXPECT_EQ(read.settings, (Settings{40, true}));
    EXPECT_NE(read.problem.find("colour"), std::string::npos) << read.problem;
    EXPECT_NE(read.problem.find("line 4"), std::string::npos) << read.problem;
}

TEST(Settings, AnUnwritableFolderIsReportedNotFatal) {
    const std::string folder = temp_folder();
    write_file(folder + "/not-a-folder", "");
    const std::string problem = write_settings(folder + "/not-a-folder/tessaroll/settings", {});
    EXPECT_NE(problem, "");
}

// The new file replaces the old one whole, in one step: a reader that had the
// old file open still reads it all, the path gives the new one, and no
// temporary file is left behind.
TEST(Settings, WritingReplacesTheFileAtomically) {
    const std::string folder = temp_folder();
    const std::string path = folder + "/settings";
    ASSERT_EQ(write_settings(path, Settings{10, false}), "");
    std::ifstream old_reader(path);
    ASSERT_EQ(write_settings(path, Settings{120, true}), "");
    std::stringstream old_text;
    old_text << old_reader.rdbuf();
    EXPECT_EQ(old_text.str(), settings_text(Settings{10, false}));
    EXPECT_EQ(read_file(path), settings_text(Settings{120, true}));
    EXPECT_EQ(files_in(folder), 1);
}

TEST(Settings, KeepRecordingsIsReadAndKeptWhenNotTheDefault) {
    const std::string folder = temp_folder();
    const struct {
        const char *text;
        int32_t keep; // -1: the file is refused
    } cases[] = {
        {"volume=64\n", DEFAULT_KEPT_RECORDINGS},
        {"keep_recordings=0\n", 0},
        {"keep_recordings = 5\n", 5},
        {"keep_recordings=100000\n", 100000},
        {"keep_recordings=100001\n", -1},
        {"keep_recordings=-1\n", -1},
        {"keep_recordings=all\n", -1},
    };
    for (const auto &c : cases) {
        const std::string path = folder + "/settings";
        write_file(path, c.text);
        const SettingsRead read = read_settings(path);
        EXPECT_EQ(read.settings.keep_recordings, c.keep < 0 ? DEFAULT_KEPT_RECORDINGS : c.keep)
            << c.text;
        EXPECT_EQ(read.problem.empty(), c.keep >= 0) << c.text << read.problem;
    }
    const Settings kept{64, false, 3};
    ASSERT_EQ(write_settings(folder + "/written", kept), "");
    EXPECT_EQ(read_settings(folder + "/written").settings, kept);
    EXPECT_EQ(settings_text(Settings{}).find("keep_recordings"), std::string::npos);
}

// The volume is kept on the mixer's whole scale, 0 to 128, fullscreen as 0
// or 1, and each assist within its values: both ends of each range read back as written, one step
// past either end gives the defaults.
TEST(Settings, EveryValueOfEachRangeIsKeptAndOneStepPastIsRefused) {
    const std::string folder = temp_folder();
    const struct {
        const char *text;
        bool accepted;
        Settings want; // when accepted
    } cases[] = {
        {"volume=0\n", true, {0, false}},
        {"volume=128\n", true, {128, false}},
        {"volume=2\nfullscreen=1\n", true, {2, true}},
        {"volume=-1\n", false, {}},
        {"volume=129\n", false, {}},
        {"fullscreen=-1\n", false, {}},
        {"fullscreen=2\n", false, {}},
        // The assists: a speed is one of the four paces, the marks and
        // one-button play 0 or 1.
        {"speed=55\n", true, assisted(55, false, false)},
        {"speed=85\nmarks=1\n", true, assisted(85, true, false)},
        {"speed=70\none_button=1\nmarks=0\n", true, assisted(70, false, true)},
        {"speed=100\n", true, assisted(100, false, false)},
        {"speed=60\n", false, {}},
        {"speed=0\n", false, {}},
        {"speed=110\n", false, {}},
        {"marks=2\n", false, {}},
        {"one_button=yes\n", false, {}},
        // The stage set chosen last: a whole path, or empty for the game's own.
        {"stages=/home/ada/sets/sunday.tsst\n", true, with_stages("/home/ada/sets/sunday.tsst")},
        {"stages=\n", true, {}},
        {"stages=sets/sunday.tsst\n", false, {}},
        // The window's scale: 0 (the largest that fits) to 16; a pad button
        // from 0 to 31.
        {"scale=0\n", true, {}},
        {"scale=16\n", true, with(&Settings::scale, 16)},
        {"scale=17\n", false, {}},
        {"scale=-1\n", false, {}},
        {"pad.a=0\n", true, with(&Settings::pads, {{"a", 0}})},
        {"pad.B=31\n", true, with(&Settings::pads, {{"b", 31}})},
        {"pad.a=32\n", false, {}},
    };
    int32_t n = 0;
    for (const auto &c : cases) {
        const std::string path = folder + "/settings" + std::to_string(n++);
        write_file(path, c.text);
        const SettingsRead read = read_settings(path);
        EXPECT_EQ(read.problem.empty(), c.accepted) << c.text << read.problem;
        EXPECT_EQ(read.settings, c.accepted ? c.want : Settings{}) << c.text;
    }
    // What the game writes at either end of the volume, it reads back.
    for (const Settings &written : {Settings{0, true}, Settings{128, false}}) {
        const std::string path = folder + "/written" + std::to_string(written.volume);
        ASSERT_EQ(write_settings(path, written), "");
        EXPECT_EQ(read_settings(path).settings, written) << written.volume;
    }
}

// A zero byte or anything else after a number makes the line malformed.
TEST(Settings, ANumberIsTheWholeValue) {
    const std::string folder = temp_folder();
    for (const std::string &text :
         {std::string("volume=4\0\n", 10), std::string("volume=4\0", 9),
          std::string("fullscreen=1\0\n", 14), std::string("volume=4 2\n")}) {
        write_file(folder + "/settings", text);
        const SettingsRead read = read_settings(folder + "/settings");
        EXPECT_EQ(read.settings, Settings{}) << text;
        EXPECT_NE(read.problem.find("is not a value of"), std::string::npos) << read.problem;
    }
}

// Only the keys a run changed are written: every other line, whether this
// game knows its key or not, stays as it was.
TEST(Settings, EditingChangesOnlyTheChangedKeys) {
    const std::vector<SettingChange> volume_60 = {{"volume", "60"}};
    const struct {
        std::string before;
        std::vector<SettingChange> changes;
        std::string after;
    } cases[] = {
        {"", volume_60, "volume=60\n"},
        {"# mine\nkey.left=a\n  volume = 64 \r\nmouse=0\ncolour=blue\nfullscreen=0\n", volume_60,
         "# mine\nkey.left=a\nvolume=60\nmouse=0\ncolour=blue\nfullscreen=0\n"},
        {"fullscreen=1", volume_60, "fullscreen=1\nvolume=60\n"},
        {"# volume=10\nvolume=10\nvolume=12\n", volume_60, "# volume=10\nvolume=60\nvolume=60\n"},
        {"volume=loud\nvolumes=3\n",
         {{"volume", "0"}, {"fullscreen", "1"}},
         "volume=0\nvolumes=3\nfullscreen=1\n"},
        {"volume=64\nfullscreen=0\n", {}, "volume=64\nfullscreen=0\n"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(settings_edited(c.before, c.changes), c.after) << c.before;
    EXPECT_EQ(settings_changes(Settings{64, false}, Settings{64, false}).size(), 0u);
    const std::vector<SettingChange> both =
        settings_changes(Settings{64, false}, Settings{2, true});
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[0].key + "=" + both[0].value, "volume=2");
    EXPECT_EQ(both[1].key + "=" + both[1].value, "fullscreen=1");
}

// Two games that started from the same file: one lowers the volume, the other
// goes fullscreen. Whichever leaves last, both changes are kept, and so are
// the lines neither knows.
TEST(Settings, TwoGamesLeavingKeepBothChanges) {
    const Settings start{64, false};
    const Settings game_a{60, false}, game_b{64, true};
    for (const bool a_first : {true, false}) {
        const std::string path = temp_folder() + "/settings";
        write_file(path, "volume=64\nfullscreen=0\nkey.left=a\n");
        const Settings &first = a_first ? game_a : game_b, &second = a_first ? game_b : game_a;
        ASSERT_EQ(write_settings_changes(path, settings_changes(start, first)), "");
        ASSERT_EQ(write_settings_changes(path, settings_changes(start, second)), "");
        EXPECT_EQ(read_file(path), "volume=60\nfullscreen=1\nkey.left=a\n") << a_first;
    }
}

// A symlinked settings file (a player's dotfiles) stays a symlink: its target
// is replaced, in the target's folder, however the link is written.
TEST(Settings, ASymlinkIsFollowedAndKept) {
    const struct {
        const char *name;
        std::string link;   // what the settings file links to, from its folder
        bool target_exists; // false: the link points at nothing yet
    } cases[] = {
        {"relative", "../dotfiles/settings", true},
        {"absolute", "", true}, // the dotfiles path itself
        {"through a second link", "../dotfiles/second", true},
        {"to nothing yet", "../dotfiles/settings", false},
    };
    for (const auto &c : cases) {
        const std::string home = temp_folder();
        mkdir((home + "/config").c_str(), 0700);
        mkdir((home + "/dotfiles").c_str(), 0700);
        const std::string target = home + "/dotfiles/settings";
        if (c.target_exists) {
            write_file(target, "# linked\nvolume=64\n");
            chmod(target.c_str(), 0644);
        }
        symlink("settings", (home + "/dotfiles/second").c_str());
        const std::string path = home + "/config/settings";
        symlink((c.link.empty() ? target : c.link).c_str(), path.c_str());

        ASSERT_EQ(write_settings_changes(path, {{"volume", "30"}}), "") << c.name;
        struct stat info;
        ASSERT_EQ(lstat(path.c_str(), &info), 0);
        EXPECT_TRUE(S_ISLNK(info.st_mode)) << c.name;
        ASSERT_EQ(stat(target.c_str(), &info), 0) << c.name;
        EXPECT_EQ(info.st_mode & 0777, c.target_exists ? 0644u : 0600u) << c.name;
        EXPECT_EQ(read_settings(path).settings.volume, 30) << c.name;
        if (c.target_exists) {
            EXPECT_EQ(read_file(target), "# linked\nvolume=30\n") << c.name;
        }
        EXPECT_EQ(files_in(home + "/config"), 1) << c.name;
        EXPECT_EQ(files_in(home + "/dotfiles"), 2) << c.name;
    }
}

// What is not a regular file is neither waited on nor replaced: a FIFO with
// no writer, a device, a folder.
TEST(Settings, WhatIsNotARegularFileIsLeftAlone) {
    const std::string folder = temp_folder();
    mkfifo((folder + "/fifo").c_str(), 0600);
    mkdir((folder + "/folder").c_str(), 0700);
    const struct {
        std::string path;
        mode_t type;
    } cases[] = {
        {folder + "/fifo", S_IFIFO},
        {"/dev/null", S_IFCHR},
        {folder + "/folder", S_IFDIR},
    };
    for (const auto &c : cases) {
        const SettingsRead read = read_settings(c.path);
        EXPECT_EQ(read.settings, Settings{});
        EXPECT_NE(read.problem.find("using the defaults"), std::string::npos) << read.problem;
        EXPECT_NE(write_settings(c.path, Settings{20, true}), "") << c.path;
        struct stat info;
        ASSERT_EQ(stat(c.path.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & S_IFMT, c.type) << c.path;
    }
    EXPECT_EQ(files_in(folder), 2);
}

// Two games leaving at the same moment take turns: while one holds the
// folder's lock and replaces the file, the other waits, then reads the file
// again and keeps what the first wrote.
TEST(Settings, AGameLeavingWhileAnotherWritesWaitsForIt) {
    const std::string folder = temp_folder();
    const std::string path = folder + "/settings";
    write_file(path, "volume=64\nfullscreen=0\n");
    const int other_game = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_EQ(flock(other_game, LOCK_EX), 0);
    const pid_t game = fork();
    if (game == 0)
        _exit(write_settings_changes(path, {{"volume", "60"}}) == "" ? 0 : 1);
    usleep(300000);
    int status = 0;
    EXPECT_EQ(waitpid(game, &status, WNOHANG), 0) << "the game did not wait for the lock";
    write_file(path, "volume=64\nfullscreen=1\n"); // the other game's change
    flock(other_game, LOCK_UN);
    close(other_game);
    ASSERT_EQ(waitpid(game, &status, 0), game);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(read_file(path), "volume=60\nfullscreen=1\n");
}

// What the options screen changes, each its own key: the mouse, the scale,
// the games kept, and a button's key or pad button, whose line goes when the
// choice is given up.
TEST(Settings, TheOptionsChangesAreKeptKeyByKeyAndAKeyGivenUpGoes) {
    Settings before;
    before.keys = {{"b", "c"}, {"y", "v"}};
    Settings now = before;
    now.mouse = false;
    now.scale = 3;
    now.keep_recordings = 5;
    now.keys = {{"y", "v"}, {"start", "x"}};
    now.pads = {{"a", 5}};
    std::string changed;
    for (const SettingChange &change : settings_changes(before, now))
        changed += change.key + "=" + change.value + "\n";
    EXPECT_EQ(changed, "keep_recordings=5\nmouse=0\nscale=3\nkey.start=x\npad.a=5\nkey.b=\n");
    EXPECT_EQ(
        settings_edited("# mine\nkey.b=c\ncolour=blue\nkey.y=v\n", settings_changes(before, now)),
        "# mine\ncolour=blue\nkey.y=v\nkeep_recordings=5\nmouse=0\nscale=3\nkey.start=x\n"
        "pad.a=5\n");
}

// A change to an assist is written as its own key; a new file holds the
// assists that are not the default.
TEST(Settings, AChangeToTheAssistsIsKeptKeyByKey) {
    const std::string path = temp_folder() + "/settings";
    ASSERT_EQ(write_settings(path, assisted(70, false, true)), "");
    EXPECT_EQ(read_settings(path).settings, assisted(70, false, true));
    EXPECT_NE(settings_text(assisted(70, false, true)).find("\nspeed=70\none_button=1\n"),
              std::string::npos);
    EXPECT_EQ(settings_text(Settings{}).find("speed"), std::string::npos);
    const std::vector<SettingChange> changes =
        settings_changes(Settings{}, assisted(55, true, true));
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(settings_edited("# mine\nmarks=0\n", changes),
              "# mine\nmarks=1\nspeed=55\none_button=1\n");
    // A stage set chosen is kept likewise, and its path only.
    EXPECT_EQ(settings_edited("volume=4\n", settings_changes(Settings{}, with_stages("/s.tsst"))),
              "volume=4\nstages=/s.tsst\n");
}
