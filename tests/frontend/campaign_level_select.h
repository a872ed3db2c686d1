#pragma once
// The level select as the assembler writes it for a whole campaign: scripts/assemble-levels run on a scratch
// content folder holding the bundled level-select scene and `count` bare levels, its levelselecion.json read
// back, so a test sees the real layout of every button whatever number of levels is bundled today.
#include "front_end_fixture.h"
#include "tests/support/scratch_directory.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace mg::frontend_test {

inline Json assembledLevelSelect(int count) {
    namespace fs = std::filesystem;
    const test_support::ScratchDirectory scratch("level-select");
    const fs::path& dir = scratch.path();
    fs::create_directories(dir / "content" / "levels");
    fs::create_directories(dir / "content" / "scenes");
    fs::copy_file(contentDir() / "scenes" / "levelselecion.json", dir / "content" / "scenes" / "levelselecion.json");
    std::ofstream(dir / "content" / "levels" / "gameplay.json")
        << R"({"scene": "1", "objects": [{"name": "Loader", "components": [{"type": "lvl"}]}]})";
    for (int n = 1; n <= count; ++n) {
        char file[32];
        std::snprintf(file, sizeof file, "level_%02d.json", n);
        std::ofstream(dir / "content" / "levels" / file)
            << R"({"level": )" << n << R"(, "root": {"name": "Level)" << n << R"("}})";
    }
    const std::string cmd = std::string(MG_SOURCE_DIR) + "/scripts/assemble-levels --content " +
                            (dir / "content").string() + " >" + (dir / "out.txt").string() + " 2>&1";
    const int status = std::system(cmd.c_str());
    if (status != 0) {
        std::ifstream out(dir / "out.txt");
        std::stringstream text;
        text << out.rdbuf();
        throw std::runtime_error("assemble-levels failed: " + text.str());
    }
    std::ifstream in(dir / "content" / "scenes" / "levelselecion.json");
    std::stringstream text;
    text << in.rdbuf();
    return Json::parse(text.str());
}

}  // namespace mg::frontend_test
