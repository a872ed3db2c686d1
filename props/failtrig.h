#pragma once
// failtrig: fails the level on the player walking into it (tagged "Player"; a car does nothing).
#include "props/fail_zone.h"

namespace mg {

class failtrig : public FailZone<true> {
public:
    static void reflect(ClassBuilder<failtrig>& c);
};

}  // namespace mg
