#pragma once
// A content folder of its own for one test, with a scenes folder in it, removed when the test is done.
#include "tests/support/scratch_directory.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace mg::test_support {

class ScratchContent {
public:
    explicit ScratchContent(const std::string& label = "content") : dir_(label) {
        std::filesystem::create_directories(scenes());
    }
    const std::filesystem::path& root() const { return dir_.path(); }
    std::filesystem::path scenes() const { return root() / "scenes"; }
    // Writes scenes/<name>.json and returns its path.
    std::filesystem::path write(const std::string& name, const std::string& text) const {
        const auto file = scenes() / (name + ".json");
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

private:
    ScratchDirectory dir_;
};

}  // namespace mg::test_support
