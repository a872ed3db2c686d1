#pragma once
// Dropdown: a list of options with one selected entry, shown in its caption. show() opens the list and hide()
// closes it; the open list is drawn from the options with the look of the template (`template`, whose item text
// is `itemText` and item image `itemImage`), which stays an authored object that game code may restyle. A click
// on the dropdown opens the list, or closes it when it is open.
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

#include <string>
#include <vector>

namespace mg {

struct DropdownOption {
    std::string text;
    std::string image;  // sprite name, optional

    static const char* structName() { return "DropdownOption"; }
    static void describe(StructBuilder<DropdownOption>& s);
    friend bool operator==(const DropdownOption&, const DropdownOption&) = default;
};

class Dropdown : public Selectable, public PointerClickHandler {
public:
    static void reflect(ClassBuilder<Dropdown>& c);

    const std::vector<DropdownOption>& options() const { return options_; }
    // Empties the list; the value goes back to 0 without notice.
    void clearOptions();
    void addOptions(const std::vector<std::string>& texts);
    void addOptions(const std::vector<DropdownOption>& options);

    int value() const { return value_; }
    // Clamped to 0..last option (0 when there is none); onValueChanged when it changes.
    void setValue(int value);
    void setValueWithoutNotify(int value);

    bool isExpanded() const { return expanded_; }
    // Opens the list; does nothing on an inactive, disabled or non-interactable dropdown.
    void show();
    void hide();
    // What a tap on an entry of the open list does: select it, then close the list.
    void selectOption(int index);
    // Writes the selected option into the caption text and image.
    void refreshShownValue();

    ObjectRef templateObject;
    Ref<Text> captionText;
    Ref<Image> captionImage;
    Ref<Text> itemText;
    Ref<Image> itemImage;
    UiEventOf<int> onValueChanged;

    void onPointerClick(PointerEvent& event) override;
    void onCreated() override;
    void onDisable() override;

private:
    int clampIndex(int value) const;

    std::vector<DropdownOption> options_;
    int value_ = 0;
    bool expanded_ = false;
};

}  // namespace mg
