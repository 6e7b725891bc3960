// The desktop's settings file.
#include "platform/desktop_settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace {

// mkdtemp writes the new name over the X's, so the template has to be a writable array; the
// returned string copies it before the array goes. Each call makes a new folder, so no test sees
// another's files.
std::string temp_folder() {
    char base[] = "/tmp/tessaroll-settings-XXXXXX";
    return mkdtemp(base);
}

// The stream is a temporary, closed at the end of the statement, so the text is in the file before
// the caller goes on to read it.
void write_file(const std::string &path, const std::string &text) {
    std::ofstream(path) << text;
}

std::string read_file(const std::string &path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Counts the entries apart from "." and "..": a name that starts with a dot counts when it is
// longer than two characters, so a hidden leftover such as ".tmp" is seen.
int32_t files_in(const std::string &folder) {
    int32_t count = 0;
    DIR *dir = opendir(folder.c_str());
    while (dirent *entry = readdir(dir))
        count += entry->d_name[0] != '.' || std::string(entry->d_name).size() > 2;
    closedir(dir);
    return count;
}

} // namespace

// Only an absolute first argument is used. Null, empty and relative values all fall back to
// .config under the home folder, and with neither folder known the path is empty.
TEST(Settings, PathFollowsXdgConfigHome) {
    EXPECT_EQ(settings_path("/x/conf", "/home/p"), "/x/conf/tessaroll/settings");
    EXPECT_EQ(settings_path(nullptr, "/home/p"), "/home/p/.config/tessaroll/settings");
    EXPECT_EQ(settings_path("", "/home/p"), "/home/p/.config/tessaroll/settings");
    EXPECT_EQ(settings_path("relative", "/home/p"), "/home/p/.config/tessaroll/settings");
    EXPECT_EQ(settings_path(nullptr, nullptr), "");
}

// Neither config nor tessaroll exists yet under the new folder, so the write has to create both
// levels. An empty string means success for writing and for reading.
TEST(Settings, RoundTripThroughANewFolder) {
    const std::string path = temp_folder() + "/config/tessaroll/settings";
    const Settings written{96, true};
    ASSERT_EQ(write_settings(path, written), "");
    const SettingsRead read = read_settings(path);
    EXPECT_EQ(read.problem, "");
    EXPECT_EQ(read.settings, written);
}

// One bad line gives up the whole file: the result must equal Settings{} even where another line
// is well formed, as fullscreen=1 is before volume=loud.
TEST(Settings, MissingUnreadableOrMalformedFilesGiveTheDefaults) {
    const std::string folder = temp_folder();
    const struct {
        const char *name;
        const char *text; // null: no file; "/": a folder in its place
    } cases[] = {
        {"missing", nullptr},
        {"a folder", "/"},
        {"volume too loud", "volume=129\nfullscreen=1\n"},
        {"volume not a number", "fullscreen=1\nvolume=loud\n"},
        {"negative volume", "volume=-2\n"},
        {"fullscreen not 0 or 1", "fullscreen=yes\n"},
        {"no equals sign", "volume 64\n"},
        {"empty key", "=64\n"},
        {"empty value", "volume=\n"},
        {"control bytes", "volume=6\x01\x02\n"},
    };
    for (const auto &c : cases) {
        const std::string path = folder + "/" + c.name;
        // The null test comes first because building a std::string from a null pointer is
        // undefined.
        if (c.text && std::string(c.text) == "/")
            mkdir(path.c_str(), 0755);
        else if (c.text)
            write_file(path, c.text);
        const SettingsRead read = read_settings(path);
        EXPECT_EQ(read.settings, Settings{}) << c.name;
        EXPECT_NE(read.problem.find("using the defaults"), std::string::npos)
            << c.name << ": " << read.problem;
    }
}

// An unknown key is reported but, unlike a bad value, does not throw the rest away: the volume
// before it and the fullscreen after it both count.
TEST(Settings, CommentsBlanksAndSpacesAreFineAndUnknownKeysAreReported) {
    const std::string path = temp_folder() + "/settings";
    write_file(path, "# mine\n\n  volume = 40 \r\ncolour=blue\nfullscreen=1\n");
    const SettingsRead read = read_settings(path);
    EXPECT_EQ(read.settings, (Settings{40, true}));
    EXPECT_NE(read.problem.find("colour"), std::string::npos) << read.problem;
    // The comment and the blank line are counted too, which makes colour the fourth line.
    EXPECT_NE(read.problem.find("line 4"), std::string::npos) << read.problem;
}

TEST(Settings, AnUnwritableFolderIsReportedNotFatal) {
    const std::string folder = temp_folder();
    // A plain file stands where a folder is needed. This fails for every user, while a folder
    // without write permission would not stop root.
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
    // Opened before the second write and not read until after it. Were the file rewritten in
    // place, this stream would give the new text or a mix.
    std::ifstream old_reader(path);
    ASSERT_EQ(write_settings(path, Settings{120, true}), "");
    std::stringstream old_text;
    old_text << old_reader.rdbuf();
    EXPECT_EQ(old_text.str(), settings_text(Settings{10, false}));
    EXPECT_EQ(read_file(path), settings_text(Settings{120, true}));
    // Just the settings file itself; a temporary left beside it would make two.
    EXPECT_EQ(files_in(folder), 1);
}
