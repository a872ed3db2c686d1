/*
 * Keeps a list of options, the selected index and the open state, and copies the selected entry
 * into the caption whenever the list or the index changes through these methods. setValue is the
 * path that notifies listeners; creation, clearing and setValueWithoutNotify change the index
 * silently. Opening is conditional, while closing always works.
 */
#include "platform/ui/dropdown.h"

namespace mg {

void DropdownOption::describe(StructBuilder<DropdownOption>& s) {
    s.field("text", &DropdownOption::text).field("image", &DropdownOption::image);
}

void Dropdown::reflect(ClassBuilder<Dropdown>& c) {
    c.inherits<Selectable>()
        .field("options", &Dropdown::options_)
        .field("value", &Dropdown::value_)
        .field("template", &Dropdown::templateObject)
        .field("captionText", &Dropdown::captionText)
        .field("captionImage", &Dropdown::captionImage)
        .field("itemText", &Dropdown::itemText)
        .field("itemImage", &Dropdown::itemImage)
        .field("onValueChanged", &Dropdown::onValueChanged)
        .op("Show", &Dropdown::show)
        .op("Hide", &Dropdown::hide);
}

int Dropdown::clampIndex(int value) const {
    // With three options 5 becomes 2. An empty list gives last = -1, so the check against 0 must
    // come second to bring the result back to 0.
    const int last = static_cast<int>(options_.size()) - 1;
    if (value > last) value = last;
    return value < 0 ? 0 : value;
}

void Dropdown::clearOptions() {
    options_.clear();
    value_ = 0;
    refreshShownValue();
}

void Dropdown::addOptions(const std::vector<std::string>& texts) {
    for (const std::string& t : texts) options_.push_back({t, {}});
    refreshShownValue();
}

void Dropdown::addOptions(const std::vector<DropdownOption>& options) {
    options_.insert(options_.end(), options.begin(), options.end());
    refreshShownValue();
}

void Dropdown::setValue(int value) {
    const int clamped = clampIndex(value);
    // The clamped index is compared, so with three options and the last one selected, setValue(9)
    // sends no event.
    if (clamped == value_) return;
    value_ = clamped;
    refreshShownValue();
    // Listeners are called last, so they already see the new value and caption.
    onValueChanged.invoke(*this, "onValueChanged", value_);
}

void Dropdown::setValueWithoutNotify(int value) {
    value_ = clampIndex(value);
    refreshShownValue();
}

void Dropdown::show() {
    if (!enabled() || !gameObject().activeInHierarchy() || !isInteractable()) return;
    expanded_ = true;
}

void Dropdown::hide() { expanded_ = false; }

// Picking the entry that is already selected sends no event but still closes the list.
void Dropdown::selectOption(int index) {
    setValue(index);
    hide();
}

void Dropdown::refreshShownValue() {
    // The index is clamped again because the scene can set value_ to any number and options may be
    // added before onCreated corrects it. With no options the caption is emptied.
    const DropdownOption* shown = options_.empty() ? nullptr : &options_[static_cast<std::size_t>(clampIndex(value_))];
    if (Text* t = captionText.get()) t->setText(shown ? shown->text : std::string());
    if (Image* i = captionImage.get()) i->sprite = shown ? shown->image : std::string();
}

void Dropdown::onPointerClick(PointerEvent&) {
    if (!isInteractable()) return;
    if (expanded_)
        hide();
    else
        show();
}

void Dropdown::onCreated() {
    value_ = clampIndex(value_);
    refreshShownValue();
    onValueChanged.reportProblems(*this, "onValueChanged");
}

// Closing here means that a dropdown enabled again later does not come back with its list open.
void Dropdown::onDisable() {
    Selectable::onDisable();
    hide();
}

}  // namespace mg
