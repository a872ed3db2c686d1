#pragma once
// A drag-and-drop panel on the mini-game test level: picture items (each with a CanvasGroup and a
// DraggableImage) laid out in a row at the top of the screen, slots (a SlotHandler whose reference item gives the
// name it takes) in a row at the bottom, and the activity controller on the object "Episode". Items and slots
// are found by id after loading; drags are made with the finger, from an item's centre to a point.
#include "minigame_fixture.h"
#include "minigames/draggable_image.h"
#include "minigames/slot_handler.h"
#include "platform/ui/ui_rect.h"

#include <map>
#include <string>
#include <vector>

namespace mg::minigame_test {

class DragPanel : public MinigameLevel {
protected:
    void SetUp() override {
        MinigameLevel::SetUp();
        addToCanvas(Json{{"id", "dd.items"}, {"name", "Items"}, {"children", Json::array()}});
        addToCanvas(Json{{"id", "dd.slots"}, {"name", "Slots"}, {"children", Json::array()}});
        addToLevel(Json{{"id", "dd.refs"}, {"name", "References"}, {"active", false}, {"children", Json::array()}});
    }

    static Json uiRect(Vec2 at, Vec2 size = Vec2(100, 100)) {
        return Json{{"type", "UiRect"}, {"fields", {{"anchoredPosition", {at.x, at.y}}, {"sizeDelta", {size.x, size.y}}}}};
    }

    // An item named `name` (several items may share a name) at `at` pixels from the screen's centre.
    std::string addItem(const std::string& name, Vec2 at, bool active = true) {
        const std::string id = "dd.item" + std::to_string(items_.size());
        Json o = plainObject(id, name, active);
        o["components"] = {uiRect(at), {{"type", "Image"}}, {{"type", "CanvasGroup"}}, {{"type", "DraggableImage"}}};
        object("dd.items")["children"].push_back(o);
        items_.push_back(id);
        return id;
    }
    // A slot at `at` taking items named `takes`.
    std::string addSlot(const std::string& takes, Vec2 at) {
        const std::string id = "dd.slot" + std::to_string(slots_.size());
        const std::string refId = "dd.ref" + std::to_string(slots_.size());
        object("dd.refs")["children"].push_back(plainObject(refId, takes));
        Json o = plainObject(id, "Slot" + std::to_string(slots_.size()));
        o["components"] = {uiRect(at, Vec2(160, 160)),
                           {{"type", "Image"}},
                           {{"type", "SlotHandler"}, {"fields", {{"ControllerObject", ref("ep.object")}, {"SlottedItem", ref(refId)}}}}};
        object("dd.slots")["children"].push_back(o);
        slots_.push_back(id);
        return id;
    }
    Json itemRefs() const {
        Json list = Json::array();
        for (const std::string& id : items_) list.push_back(ref(id));
        return list;
    }

    // ---- after loading ----
    // Loads the level and remembers the items in creation order (slots take them as children later).
    void loadPanel() {
        loadLevel();
        for (GameObject* o : at("EpisodeCanvas/Items").children()) itemObjects_.push_back(o);
    }
    GameObject& item(std::size_t i) { return *itemObjects_.at(i); }
    std::size_t itemCount() const { return itemObjects_.size(); }
    GameObject& slot(std::size_t i) { return at("EpisodeCanvas/Slots/Slot" + std::to_string(i)); }
    Vec2 screenOf(const GameObject& o) { return o.getComponent<UiRect>()->screenPosition().value_or(Vec2(-1, -1)); }
    // Drags with the finger from the item's centre to `to`, then lets a frame pass.
    void dragTo(const GameObject& it, Vec2 to) {
        ui().dragFromTo(screenOf(it), to);
        step();
    }
    void dragOnto(const GameObject& it, const GameObject& target) { dragTo(it, screenOf(target)); }
    bool draggable(const GameObject& it) { return it.getComponent<DraggableImage>() != nullptr; }

private:
    std::vector<std::string> items_;
    std::vector<std::string> slots_;
    std::vector<ObjectRef> itemObjects_;
};

}  // namespace mg::minigame_test
