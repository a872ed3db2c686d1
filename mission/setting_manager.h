#pragma once
// A placeholder a level root carries; it does not act.
#include "platform/core/component.h"

namespace mg {

class SettingManager : public Component {
public:
    static void reflect(ClassBuilder<SettingManager>&) {}
};

}  // namespace mg
