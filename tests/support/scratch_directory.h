#pragma once
// A directory of its own for one test (unique per process and instance), removed with everything in it when the
// test is done.
#include <filesystem>
#include <string>

namespace mg::test_support {

class ScratchDirectory {
public:
    explicit ScratchDirectory(const std::string& label = "test");
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path file(const std::string& name = "settings.db") const { return path_ / name; }

private:
    std::filesystem::path path_;
};

}  // namespace mg::test_support
