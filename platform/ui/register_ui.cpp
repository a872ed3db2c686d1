/*
 * Hands the global registry one module, "ui", whose callback registers the UI component types and
 * queues the building of the role table. The callback works only on the Registry it is given.
 */
#include "platform/ui/register_ui.h"

#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_event.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_roles.h"
#include "platform/core/registry.h"

namespace mg {

void registerUiTypes() {
    Registry::global().registerModule("ui", [](Registry& r) {
        MG_REGISTER(r, UiRect);
        MG_REGISTER(r, Canvas);
        MG_REGISTER(r, CanvasGroup);
        MG_REGISTER(r, Graphic);
        MG_REGISTER(r, Image);
        MG_REGISTER(r, Text);
        MG_REGISTER(r, RawImage);
        MG_REGISTER(r, Selectable);
        MG_REGISTER(r, Button);
        MG_REGISTER(r, PointerEvents);
        MG_REGISTER(r, Dropdown);
        MG_REGISTER(r, Slider);
        // The builder is passed as a function, not called here, so the table is not built at this
        // line.
        r.addFreezeStep("ui roles", detail::buildUiRoleTable);
    });
}

}  // namespace mg
