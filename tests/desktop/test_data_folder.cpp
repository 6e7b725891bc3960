// Finding the folder that holds the game's assets.
#include "desktop/data_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>

namespace {

// Three folders under a fresh temporary one; `with` say which hold Quorvex/.
// The temporary folder goes when the test is done with it.
struct Folders {
    // The first three are the candidate paths, and root is the parent that the destructor removes
    // with everything in it.
    std::string env, program, installed, root;
    ~Folders() {
        // Passing an error code keeps remove_all from throwing out of the destructor, so a failed
        // clean-up does not end the test program.
        std::error_code ignored;
        if (!root.empty())
            std::filesystem::remove_all(root, ignored);
    }
};

// All three folders are made in any case; the flags only decide which of them get a Quorvex folder
// inside. A candidate can therefore exist and still hold no assets.
Folders make_folders(bool env, bool program, bool installed) {
    char base[] = "/tmp/tessaroll-data-XXXXXX";
    const std::string root = mkdtemp(base);
    Folders f{root + "/env", root + "/bin", root + "/share", root};
    const std::pair<const std::string *, bool> parts[] = {
        {&f.env, env}, {&f.program, program}, {&f.installed, installed}};
    for (const auto &part : parts) {
        mkdir(part.first->c_str(), 0755);
        if (part.second)
            mkdir((*part.first + "/Quorvex").c_str(), 0755);
    }
    return f;
}

} // namespace

// The order is the variable's folder, the program's, then the installed one. In the second case
// the variable is set but its folder holds nothing, so the search goes on and finds the program's
// folder.
TEST(DataFolder, TakesTheFirstFolderThatHoldsTheAssets) {
    struct Case {
        bool env_set, env_holds, program_holds, installed_holds;
        int32_t expected; // 0 env, 1 program, 2 installed, -1 none
    };
    const Case cases[] = {
        {true, true, true, true, 0},      {true, false, true, true, 1},
        {false, false, true, true, 1},    {true, false, false, true, 2},
        {false, false, false, false, -1},
    };
    for (const Case &c : cases) {
        const Folders f = make_folders(c.env_holds, c.program_holds, c.installed_holds);
        // A null pointer stands for a variable that is not set, and then the list has two
        // candidates instead of three.
        const std::vector<std::string> candidates =
            data_folder_candidates(c.env_set ? f.env.c_str() : nullptr, f.program, f.installed);
        EXPECT_EQ(candidates.size(), c.env_set ? 3u : 2u);
        // In the order of the numbers in expected; -1 has no entry here and means that the search
        // returns an empty string.
        const std::string names[] = {f.env, f.program, f.installed};
        EXPECT_EQ(find_data_folder(candidates), c.expected < 0 ? "" : names[c.expected]);
    }
}

TEST(DataFolder, AnEmptyVariableCountsAsUnset) {
    EXPECT_EQ(data_folder_candidates("", "/bin", "/share").size(), 2u);
}

// The name alone is not enough: a plain file called Quorvex must not make its folder pass for the
// assets' folder.
TEST(DataFolder, AFileNamedQuorvexIsNoAssetFolder) {
    const Folders f = make_folders(false, false, false);
    FILE *file = std::fopen((f.program + "/Quorvex").c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    EXPECT_FALSE(holds_assets(f.program));
}

// Besides the folders, the message has to name the variable with which the player can point to
// another one.
TEST(DataFolder, TheMessageNamesEveryFolderTried) {
    const std::string message = no_data_folder_message({"/a/data", "/b/bin", "/c/share"});
    for (const char *folder : {"/a/data", "/b/bin", "/c/share", "TESSAROLL_DATA"})
        EXPECT_NE(message.find(folder), std::string::npos) << folder;
}

TEST(DataFolder, TheProgramFolderIsAbsolute) {
    const std::string folder = program_folder();
    // Stops the test here if the path is empty, before its first character is read.
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder[0], '/');
}
