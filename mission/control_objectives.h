#pragma once
// ControlObjectives: the objective popup at a level's start. It keeps the HUD objective list open while shown,
// with its own sprite on the list's item.
#include "platform/core/component.h"
#include "platform/ui/dropdown.h"

#include <string>
#include <vector>

namespace mg {

class ControlObjectives : public Component {
public:
    static void reflect(ClassBuilder<ControlObjectives>& c);

    // Hides the popup (its own object).
    void closeObjectivePopUp();

    void onCreated() override;
    void update() override;

    Ref<Dropdown> ObjectiveList;
    std::vector<DropdownOption> objectivesList;  // not used
    std::vector<DropdownOption> objectives;      // not used
    std::string sp;                              // sprite of the list item's first child
};

}  // namespace mg
