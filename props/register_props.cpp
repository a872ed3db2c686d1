#include "props/register_props.h"

#include "platform/core/registry.h"

namespace mg {

void registerPropsTypes() {
    Registry::global().registerModule("props", []([[maybe_unused]] Registry& r) {
    });
}

}  // namespace mg
