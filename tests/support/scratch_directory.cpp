#include "tests/support/scratch_directory.h"

#include <atomic>
#include <system_error>
#include <unistd.h>

namespace mg::test_support {

ScratchDirectory::ScratchDirectory(const std::string& label) {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("mg-" + label + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

ScratchDirectory::~ScratchDirectory() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace mg::test_support
