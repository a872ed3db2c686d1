#include "props/bath.h"

namespace mg {

void bath::reflect(ClassBuilder<bath>&) {}

}  // namespace mg
