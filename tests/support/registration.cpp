#include "tests/support/registration.h"

#include <utility>
#include <vector>

namespace mg::test_support {
namespace {

// Filled while the program's static objects are initialised, emptied by the test main.
std::vector<std::function<void(Registry&)>>& pending() {
    static std::vector<std::function<void(Registry&)>> list;
    return list;
}

}  // namespace

TestRegistration::TestRegistration(std::function<void(Registry&)> registerClasses) {
    pending().push_back(std::move(registerClasses));
}

void registerTestClasses() {
    Registry& registry = Registry::global();
    for (const auto& registerClasses : pending()) registerClasses(registry);
    pending().clear();
    registry.freeze();
}

}  // namespace mg::test_support
