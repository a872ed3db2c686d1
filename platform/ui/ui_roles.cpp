#include "platform/ui/ui_roles.h"

#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_event.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_rect.h"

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

}  // namespace

// Keyed by the type_info object of the concrete class: it lives as long as the program, so a key is never reused.
std::uint32_t uiRoles(const Component& c) {
    static std::unordered_map<const std::type_info*, std::uint32_t> roles;
    const std::type_info* type = &typeid(c);
    auto it = roles.find(type);
    if (it == roles.end()) it = roles.emplace(type, computeRoles(c)).first;
    return it->second;
}

}  // namespace mg::detail
