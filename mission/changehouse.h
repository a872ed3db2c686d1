#pragma once
// Switches on the house variant of the selected level when its object starts: levels 1-4 the first house, 5-8 the
// second, 9-12 the third; any other level leaves the houses as authored.
#include "platform/core/component.h"

#include <optional>
#include <vector>

namespace mg {

// The house of a level number, or none for levels without a house.
std::optional<std::size_t> houseForLevel(int level);

class changehouse : public Component {
public:
    static void reflect(ClassBuilder<changehouse>& c);

    void start() override;

    std::vector<ObjectRef> houses;  // the three house variants
};

}  // namespace mg
