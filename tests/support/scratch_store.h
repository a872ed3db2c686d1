#pragma once
// A settings store of its own for one test, in a scratch directory. Handing it to a world (attach) is all a test
// needs: the world forgets a store once it is destroyed.
#include "platform/store/settings_store.h"
#include "tests/support/scratch_directory.h"

#include <memory>
#include <string>

namespace mg {
class World;
}

namespace mg::test_support {

class ScratchStore {
public:
    explicit ScratchStore(const std::string& label = "store");
    ~ScratchStore();
    ScratchStore(const ScratchStore&) = delete;
    ScratchStore& operator=(const ScratchStore&) = delete;

    // Null when the store could not be opened (error() says why).
    SettingsStore* get() const { return store_.get(); }
    const std::string& error() const { return error_; }
    std::filesystem::path file() const { return directory_.file(); }
    const std::filesystem::path& directory() const { return directory_.path(); }
    // Makes this the store `world` plays with.
    void attach(World& world) const;

private:
    ScratchDirectory directory_;
    std::unique_ptr<SettingsStore> store_;
    std::string error_;
};

}  // namespace mg::test_support
