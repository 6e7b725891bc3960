// The generator must write the same bytes every run: running it again into a
// scratch folder gives files identical to the build's asset folder.
#include "asset_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

std::string slurp(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

TEST(AssetGenerator, WritesTheSameBytesEveryRun) {
    const std::string scratch = TEST_SCRATCH_DIR;
    std::filesystem::remove_all(scratch);
    std::string cmd = std::string("\"") + TEST_GENERATOR + "\" \"" + scratch + "\"";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    int files = 0;
    for (const auto &entry : std::filesystem::directory_iterator(scratch)) {
        std::string name = entry.path().filename().string();
        std::string fresh = slurp(entry.path().string()), built = slurp(asset_path(name));
        EXPECT_FALSE(fresh.empty()) << name;
        EXPECT_TRUE(fresh == built) << name << " differs between two runs of the generator";
        ++files;
    }
    EXPECT_EQ(files, 15);
}
