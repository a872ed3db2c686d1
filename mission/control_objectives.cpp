/*
 * Gives the image on the objective dropdown's item a sprite at creation, then keeps asking the
 * list to show itself, first there and again on each update.
 */
#include "mission/control_objectives.h"

namespace mg {

void ControlObjectives::reflect(ClassBuilder<ControlObjectives>& c) {
    c.field("ObjectiveList", &ControlObjectives::ObjectiveList)
        .field("objectivesList", &ControlObjectives::objectivesList)
        .field("objectives", &ControlObjectives::objectives)
        .spriteField("sp", &ControlObjectives::sp)
        .op("closeObjectivePopUp", &ControlObjectives::closeObjectivePopUp);
}

void ControlObjectives::onCreated() {
    Dropdown* list = ObjectiveList.get();
    if (!list) return;
    // The object holding the item text of the list's template: its first child carries the item's image.
    GameObject* holder = nullptr;
    if (Text* itemText = list->itemText.get())
        holder = &itemText->gameObject();
    else if (GameObject* templ = list->templateObject.get())
        if (Text* anyText = templ->getComponentInChildren<Text>(true)) holder = &anyText->gameObject();
    if (holder)
        if (GameObject* first = holder->child(0))
            if (Image* image = first->getComponent<Image>()) image->sprite = sp;
    list->show();
}

void ControlObjectives::update() {
    // Showing the list again on each update reopens it after a hide() from elsewhere, such as
    // GameManager::onHideObjective() on the same dropdown, so the popup must be inactive for the
    // list to stay closed.
    if (Dropdown* list = ObjectiveList.get()) list->show();
}

void ControlObjectives::closeObjectivePopUp() { gameObject().setActive(false); }

}  // namespace mg
