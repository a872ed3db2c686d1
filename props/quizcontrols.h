#pragma once
// quizcontrols: named by levels; it has no behaviour.
#include "platform/core/component.h"
#include "platform/math/types.h"

namespace mg {

class quizcontrols : public Component {
public:
    static void reflect(ClassBuilder<quizcontrols>& c);
};

}  // namespace mg
