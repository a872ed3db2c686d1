#pragma once
// Shows the level-select buttons a page at a time, with previous and next buttons, so that every level button
// keeps a finger-sized place on any screen. The children of `container` are the level buttons in level order;
// page p shows children p * perPage .. p * perPage + perPage - 1 and hides the rest. The screen opens on the page
// of the highlighted button (the one after the selected level's own, child "key"; after the last level, the last
// button's page).
#include "platform/core/component.h"

#include <cstddef>

namespace mg {

// The page holding the child at `position` of `count` buttons shown `perPage` to a page; positions before the
// first or after the last button fall on the first or last page.
int pageOfButton(long long position, std::size_t count, int perPage);
// How many pages `count` buttons fill, at least one.
int pageCount(std::size_t count, int perPage);

class LevelPages : public Component {
public:
    static void reflect(ClassBuilder<LevelPages>& c);

    void start() override;

    void nextPage();
    void previousPage();
    // Shows page `page` (clamped to the pages there are).
    void showPage(int page);

    int page() const { return page_; }
    int pages() const;

    ObjectRef container;       // its children are the level buttons, in level order
    int perPage = 15;          // buttons shown at once
    ObjectRef previousButton;  // shown on every page but the first
    ObjectRef nextButton;      // shown on every page but the last
    ObjectRef pageLabel;       // a Text showing "page / pages"

private:
    int page_ = 0;
};

}  // namespace mg
