#pragma once
// alertcap: fails the level on the player caught in its sight (tagged "Player"; a car does nothing).
#include "props/fail_zone.h"

namespace mg {

class alertcap : public FailZone<true> {
public:
    static void reflect(ClassBuilder<alertcap>& c);
};

}  // namespace mg
