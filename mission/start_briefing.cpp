/*
 * Creates or updates a text panel under a start button, found again by its child name "Briefing",
 * so repeated calls reuse one panel.
 */
#include "mission/start_briefing.h"

#include "platform/core/world.h"
#include "platform/ui/graphic.h"
#include "platform/ui/sprite_styles.h"
#include "platform/ui/ui_rect.h"

namespace mg {
namespace {
constexpr Vec2 kPanelSize{1100, 190};
// The panel is 190 high, so it spans 95 to 285 above the button's centre.
constexpr float kAboveButton = 190;  // from the button's centre to the panel's
}  // namespace

void showStartBriefing(GameObject& startButton, const std::string& description) {
    GameObject* briefing = nullptr;
    for (GameObject* child : startButton.children())
        if (child->name() == "Briefing") briefing = child;
    if (description.empty()) {
        // An empty text hides the panel rather than destroying it, so a later description can
        // reuse it.
        if (briefing) briefing->setActive(false);
        return;
    }
    World& world = startButton.world();
    if (!briefing) {
        briefing = &world.createObject("Briefing", &startButton);
        UiRect& r = briefing->addComponent<UiRect>();
        r.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        r.setSizeDelta(kPanelSize);
        r.setAnchoredPosition({0, kAboveButton});
        Image& panel = briefing->addComponent<Image>();
        panel.sprite = "description_panel";
        panel.raycastTarget = false;
        GameObject& line = world.createObject("Text", briefing);
        UiRect& lr = line.addComponent<UiRect>();
        lr.setAnchors({0, 0}, {1, 1});
        // Stretched over the panel, then made smaller: 1100 by 190 less 60 and 30 leaves 1040 by
        // 160 for the text.
        lr.setSizeDelta({-60, -30});
        Text& t = line.addComponent<Text>();
        t.fontSize = 44;
        t.alignment = TextAnchor::MiddleCenter;
        t.color = kInk;
        t.raycastTarget = false;
    }
    // Runs for new and reused panels alike, undoing an earlier hide.
    briefing->setActive(true);
    for (GameObject* child : briefing->children())
        if (Text* t = child->getComponent<Text>()) t->setText(description);
}

}  // namespace mg
