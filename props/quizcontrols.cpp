/*
 * Supplies the reflect function registration needs, exposing no fields or ops.
 */
#include "props/quizcontrols.h"

namespace mg {

void quizcontrols::reflect(ClassBuilder<quizcontrols>&) {}

}  // namespace mg
