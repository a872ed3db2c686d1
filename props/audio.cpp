#include "props/audio.h"

namespace mg {

void audio::reflect(ClassBuilder<audio>&) {}

}  // namespace mg
