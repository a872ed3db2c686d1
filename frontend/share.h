#pragma once
// The share button: starts an Android share intent (ACTION_SEND, text/plain) with the game's subject line and
// the store page address, from the current activity.
#include "platform/core/component.h"

namespace mg {

inline constexpr const char* kShareSubject = "Hi Guys Download This Game At";

class share : public Component {
public:
    static void reflect(ClassBuilder<share>& c);

    void shareus();
};

}  // namespace mg
