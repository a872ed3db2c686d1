#include "props/checkup.h"

namespace mg {

void checkup::reflect(ClassBuilder<checkup>&) {}

}  // namespace mg
