#pragma once
// Which UI parts a component is (a canvas, a graphic, a drop handler...), found once per concrete class: the
// layout and hit-test walks ask this for every component they pass, far more often than a cast would be cheap.
// The table is built when the class registry freezes and never changes afterwards.
#include "platform/core/component.h"
#include "platform/core/registry.h"

#include <cstdint>

namespace mg {

class Canvas;
class CanvasGroup;
class Graphic;
class UiRect;
class Selectable;
class PointerDownHandler;
class PointerUpHandler;
class PointerClickHandler;
class PointerEnterHandler;
class PointerExitHandler;
class BeginDragHandler;
class DragHandler;
class EndDragHandler;
class DropHandler;

namespace detail {
template <class T>
struct UiRoleBit;
template <> struct UiRoleBit<Canvas> { static constexpr std::uint32_t value = 1u << 0; };
template <> struct UiRoleBit<CanvasGroup> { static constexpr std::uint32_t value = 1u << 1; };
template <> struct UiRoleBit<Graphic> { static constexpr std::uint32_t value = 1u << 2; };
template <> struct UiRoleBit<UiRect> { static constexpr std::uint32_t value = 1u << 3; };
template <> struct UiRoleBit<Selectable> { static constexpr std::uint32_t value = 1u << 4; };
template <> struct UiRoleBit<PointerDownHandler> { static constexpr std::uint32_t value = 1u << 5; };
template <> struct UiRoleBit<PointerUpHandler> { static constexpr std::uint32_t value = 1u << 6; };
template <> struct UiRoleBit<PointerClickHandler> { static constexpr std::uint32_t value = 1u << 7; };
template <> struct UiRoleBit<PointerEnterHandler> { static constexpr std::uint32_t value = 1u << 8; };
template <> struct UiRoleBit<PointerExitHandler> { static constexpr std::uint32_t value = 1u << 9; };
template <> struct UiRoleBit<BeginDragHandler> { static constexpr std::uint32_t value = 1u << 10; };
template <> struct UiRoleBit<DragHandler> { static constexpr std::uint32_t value = 1u << 11; };
template <> struct UiRoleBit<EndDragHandler> { static constexpr std::uint32_t value = 1u << 12; };
template <> struct UiRoleBit<DropHandler> { static constexpr std::uint32_t value = 1u << 13; };

std::uint32_t uiRoles(const Component& c);
// Works out the roles of every registered class, once, as the registry freezes (a freeze step of the UI module).
void buildUiRoleTable(const Registry& registry);
}  // namespace detail

// `c` as a T (a UI component class or a pointer handler interface), or null.
template <class T>
T* uiCast(Component& c) {
    if (!(detail::uiRoles(c) & detail::UiRoleBit<T>::value)) return nullptr;
    return dynamic_cast<T*>(&c);
}

// The first T on `object` that is not being destroyed, or null.
template <class T>
T* uiComponent(const GameObject& object) {
    for (const auto& c : object.components())
        if (!c->isDestroyRequested())
            if (T* t = uiCast<T>(*c)) return t;
    return nullptr;
}

}  // namespace mg
