// mg_math links only GLM, so fmt is used in its header-only form in this one translation unit.
// Once the library links fmt::fmt this define can go.
#include <fmt/format.h>

#include "platform/math/mathf.h"

namespace mg {

std::string fixed2(float value) { return fmt::format("{:.2f}", value); }

}  // namespace mg
