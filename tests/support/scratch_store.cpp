/*
 * Opens a settings store in its own scratch directory and lends it to worlds by raw pointer.
 */
#include "tests/support/scratch_store.h"

#include "platform/store/current_settings.h"

namespace mg::test_support {

ScratchStore::ScratchStore(const std::string& label) : directory_(label) {
    StoreOpenResult opened = SettingsStore::open(directory_.file());
    store_ = std::move(opened.store);
    error_ = std::move(opened.error);
}

// The store goes before directory_ deletes the folder holding its file.
ScratchStore::~ScratchStore() { store_.reset(); }

void ScratchStore::attach(World& world) const { setCurrentSettings(world, store_.get()); }

}  // namespace mg::test_support
