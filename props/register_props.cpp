#include "props/register_props.h"

#include "platform/core/registry.h"

namespace mg {

void registerPropsTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    [[maybe_unused]] Registry& r = Registry::global();
}

}  // namespace mg
