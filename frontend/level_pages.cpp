/*
 * Splits the children of container into fixed-size pages and shows one page at a time. start picks
 * the page of the highlighted button, while nextPage and previousPage step from page_. All three
 * end in showPage, which clamps the page and then updates buttons, arrows and label together.
 */
#include "frontend/level_pages.h"

#include "platform/core/world.h"
#include "platform/store/current_settings.h"
#include "platform/ui/graphic.h"

#include <algorithm>

namespace mg {

int pageCount(std::size_t count, int perPage) {
    if (perPage < 1 || count == 0) return 1;
    // Rounds up: 31 buttons at 15 a page give (31 + 14) / 15 = 3, while 30 give 44 / 15 = 2.
    return static_cast<int>((count + static_cast<std::size_t>(perPage) - 1) / static_cast<std::size_t>(perPage));
}

int pageOfButton(long long position, std::size_t count, int perPage) {
    if (perPage < 1 || count == 0) return 0;
    const long long last = static_cast<long long>(count) - 1;
    // With 40 buttons at 15 a page, position 15 is on page 1; position 40 is clamped to 39 and
    // lands on page 2.
    return static_cast<int>(std::clamp(position, 0LL, last) / perPage);
}

void LevelPages::reflect(ClassBuilder<LevelPages>& c) {
    c.field("container", &LevelPages::container)
        .field("perPage", &LevelPages::perPage)
        .field("previousButton", &LevelPages::previousButton)
        .field("nextButton", &LevelPages::nextButton)
        .field("pageLabel", &LevelPages::pageLabel)
        .op("nextPage", &LevelPages::nextPage)
        .op("previousPage", &LevelPages::previousPage);
}

int LevelPages::pages() const {
    const GameObject* buttons = container.get();
    return pageCount(buttons ? buttons->childCount() : 0, perPage);
}

void LevelPages::start() {
    const GameObject* buttons = container.get();
    const std::size_t count = buttons ? buttons->childCount() : 0;
    // The highlighted button is child "key"; on a first run the screen stores "key" = 1 as it starts.
    const long long highlighted = settings::hasKey(world(), "key") ? settings::getInt(world(), "key") : 1;
    showPage(pageOfButton(highlighted, count, perPage));
}

void LevelPages::nextPage() { showPage(page_ + 1); }

void LevelPages::previousPage() { showPage(page_ - 1); }

void LevelPages::showPage(int page) {
    const int last = pages() - 1;
    // pages() is at least 1, so last is never negative and the clamp's bounds stay in order;
    // stepping past either end just shows the end page again.
    page_ = std::clamp(page, 0, last);
    if (GameObject* buttons = container.get()) {
        // Keeps the loop below from dividing by zero when perPage is 0.
        const int step = std::max(perPage, 1);
        for (std::size_t i = 0; i < buttons->childCount(); ++i)
            buttons->child(i)->setActive(static_cast<int>(i / static_cast<std::size_t>(step)) == page_);
    }
    if (GameObject* previous = previousButton.get()) previous->setActive(page_ > 0);
    if (GameObject* next = nextButton.get()) next->setActive(page_ < last);
    if (GameObject* label = pageLabel.get())
        if (Text* text = label->getComponent<Text>())
            text->setText(std::to_string(page_ + 1) + " / " + std::to_string(last + 1));
}

}  // namespace mg
