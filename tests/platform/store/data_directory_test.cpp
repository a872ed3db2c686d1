// Which directory holds the game's data, by environment.
#include "platform/store/data_directory.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace mg {
namespace {

TEST(DataDirectory, FollowsTheEnvironmentInOrder) {
    // The first usable entry wins. An explicit data directory is taken even when relative, but a
    // relative XDG path is skipped in favour of the home directory. With all three empty, the
    // result is a path relative to the working directory.
    const struct {
        DataDirectoryEnvironment env;
        std::filesystem::path expected;
    } cases[] = {
        {{"/data/mg", "/xdg", "/home/u"}, "/data/mg"},
        {{"relative/dir", "/xdg", "/home/u"}, "relative/dir"},
        {{"", "/xdg", "/home/u"}, "/xdg/mission-game"},
        {{"", "xdg-relative", "/home/u"}, "/home/u/.local/share/mission-game"},
        {{"", "", "/home/u"}, "/home/u/.local/share/mission-game"},
        {{"", "", ""}, "mission-game"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dataDirectoryFor(c.env), c.expected)
            << "MG_DATA_DIR=" << c.env.mgDataDir << " XDG_DATA_HOME=" << c.env.xdgDataHome
            << " HOME=" << c.env.home;
    }
}

TEST(DataDirectory, DefaultReadsMgDataDirFromTheProcessEnvironment) {
    const char* saved = std::getenv("MG_DATA_DIR");
    // Copied before setenv, which may invalidate the pointer that getenv returned. After that, the
    // pointer serves only to tell whether the variable was set.
    const std::string previous = saved != nullptr ? saved : "";
    ASSERT_EQ(setenv("MG_DATA_DIR", "/tmp/mg-data-dir-test", 1), 0);
    EXPECT_EQ(defaultDataDirectory(), "/tmp/mg-data-dir-test");
    EXPECT_EQ(defaultStorePath(defaultDataDirectory()), "/tmp/mg-data-dir-test/settings.db");
    // Unset and empty are different states, so a variable that did not exist is removed again
    // rather than set to an empty string.
    if (saved != nullptr) {
        setenv("MG_DATA_DIR", previous.c_str(), 1);
    } else {
        unsetenv("MG_DATA_DIR");
    }
}

}  // namespace
}  // namespace mg
