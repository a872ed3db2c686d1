#include "tests/support/scratch_directory.h"

#include <atomic>
#include <system_error>
#include <unistd.h>

namespace mg::test_support {

namespace fs = std::filesystem;

ScratchDirectory::ScratchDirectory(const std::string& label) {
    static std::atomic<int> counter{0};
    path_ = fs::temp_directory_path() / ("mg-" + label + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(path_);
    fs::create_directories(path_);
}

ScratchDirectory::~ScratchDirectory() {
    // A test may have taken permissions away (a locked folder to write into): give them back so all of it goes.
    std::error_code ec;
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    std::error_code walk;
    for (auto it = fs::recursive_directory_iterator(path_, fs::directory_options::skip_permission_denied, walk);
         !walk && it != fs::recursive_directory_iterator(); it.increment(walk))
        if (it->is_directory(ec)) fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
}

}  // namespace mg::test_support
