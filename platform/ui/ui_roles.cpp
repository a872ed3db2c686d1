#include "platform/ui/ui_roles.h"

#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_event.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_rect.h"

#include <memory>
#include <typeinfo>
#include <unordered_map>

namespace mg::detail {

namespace {

template <class T>
std::uint32_t roleIf(const Component& c) {
    return dynamic_cast<const T*>(&c) ? UiRoleBit<T>::value : 0u;
}

std::uint32_t computeRoles(const Component& c) {
    return roleIf<Canvas>(c) | roleIf<CanvasGroup>(c) | roleIf<Graphic>(c) | roleIf<UiRect>(c) | roleIf<Selectable>(c) |
           roleIf<PointerDownHandler>(c) | roleIf<PointerUpHandler>(c) | roleIf<PointerClickHandler>(c) |
           roleIf<PointerEnterHandler>(c) | roleIf<PointerExitHandler>(c) | roleIf<BeginDragHandler>(c) |
           roleIf<DragHandler>(c) | roleIf<EndDragHandler>(c) | roleIf<DropHandler>(c);
}

// Keyed by the type_info object of the concrete class: it lives as long as the program, so a key is never reused.
// Filled once, when the registry freezes, and only read afterwards.
std::unordered_map<const std::type_info*, std::uint32_t>& rolesByClass() {
    static std::unordered_map<const std::type_info*, std::uint32_t> roles;
    return roles;
}

}  // namespace

void buildUiRoleTable(const Registry& registry) {
    auto& roles = rolesByClass();
    for (const ClassInfo* info : registry.classes()) {
        if (!info->create) continue;
        const std::unique_ptr<Component> probe = info->create();
        const Component& instance = *probe;
        roles.emplace(&typeid(instance), computeRoles(instance));
    }
}

std::uint32_t uiRoles(const Component& c) {
    const auto& roles = rolesByClass();
    if (auto it = roles.find(&typeid(c)); it != roles.end()) return it->second;
    return computeRoles(c);  // a class the registry does not know (a test's own): worked out each time
}

}  // namespace mg::detail
