/*
 * Adds a scene check that walks the object tree below each root and compares the calls wired to a
 * button's click with the class registry. The walk visits a parent before its children and hands
 * every object to one visitor, which picks out the buttons. A call whose class or operation is not
 * registered becomes a problem at that call's index, with a similar operation name offered when
 * one is close enough.
 */
#include "platform/all/button_operation_check.h"

#include "platform/core/registry.h"
#include "platform/scene/scene_checks.h"
#include "platform/ui/button.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace mg {

namespace {

void eachObject(const GameObject& object, void (*visit)(const GameObject&, SceneCheckContext&), SceneCheckContext& context) {
    visit(object, context);
    for (const GameObject* child : object.children()) eachObject(*child, visit, context);
}

// The registered operation nearest to `wanted` by edit distance, for the suggestion ("" when none is close).
std::string nearestOperation(const ClassInfo& info, std::string_view wanted) {
    std::string best;
    // Only a distance below this limit is offered, so the allowance grows with the length of the
    // name. For the 4 letters of "Plya" the limit is 4 and a distance of 3 still passes. On a tie
    // the operation listed first stays.
    std::size_t bestDistance = wanted.size() / 2 + 2;
    for (const OperationInfo& op : info.operations) {
        const std::string& name = op.name;
        // One row of the Levenshtein table is enough: after pass i, row[j] is the cost of turning
        // the first i characters of `wanted` into the first j of `name`. `diagonal` keeps the
        // previous row's value at j - 1, which has been overwritten by the time it is needed.
        std::vector<std::size_t> row(name.size() + 1);
        for (std::size_t j = 0; j <= name.size(); ++j) row[j] = j;
        for (std::size_t i = 1; i <= wanted.size(); ++i) {
            std::size_t diagonal = row[0];
            row[0] = i;
            for (std::size_t j = 1; j <= name.size(); ++j) {
                const std::size_t above = row[j];
                row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (wanted[i - 1] == name[j - 1] ? 0 : 1)});
                diagonal = above;
            }
        }
        if (row[name.size()] < bestDistance) {
            bestDistance = row[name.size()];
            best = name;
        }
    }
    return best;
}

void checkEvent(const Component& button, std::string_view field, const UiEvent& event, SceneCheckContext& context) {
    for (std::size_t i = 0; i < event.persistentCalls.size(); ++i) {
        const PersistentCall& call = event.persistentCalls[i];
        // A call that is only half filled in is passed over, not reported.
        if (call.operation.empty() || call.component.empty()) continue;
        // The object's own switch, not a component's operation.
        if (call.component == "GameObject" && call.operation == "SetActive") continue;
        const ClassInfo* info = Registry::global().find(call.component);
        const std::string at = "[" + std::to_string(i) + "]";
        if (!info) {
            context.problem(button, field, "no component class \"" + call.component + "\" to call \"" + call.operation + "\" on",
                            at + ".component");
            continue;
        }
        if (info->operation(call.operation)) continue;
        std::string message = call.component + " has no operation \"" + call.operation + "\"";
        if (const std::string near = nearestOperation(*info, call.operation); !near.empty())
            message += " (did you mean \"" + near + "\"?)";
        context.problem(button, field, message, at + ".operation");
    }
}

void checkButtons(const GameObject& object, SceneCheckContext& context) {
    for (const auto& component : object.components()) {
        if (const auto* button = dynamic_cast<const Button*>(component.get())) {
            checkEvent(*button, "onClick", button->onClick, context);
        }
    }
}

}  // namespace

void addButtonOperationCheck() {
    addSceneCheck("button operations", [](SceneCheckContext& context) {
        for (const GameObject* root : context.roots()) eachObject(*root, checkButtons, context);
    });
}

}  // namespace mg
