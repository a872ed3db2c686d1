#include "platform/ui/register_ui.h"

#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_event.h"
#include "platform/ui/ui_rect.h"

namespace mg {

namespace {

template <class E>
void enumNames(std::initializer_list<std::pair<const char*, E>> names) {
    auto& table = EnumNames<E>::table();
    for (const auto& [name, value] : names) table[name] = static_cast<int>(value);
}

void registerEnumNames() {
    enumNames<CanvasScaleMode>({{"ConstantPixelSize", CanvasScaleMode::ConstantPixelSize},
                                {"ScaleWithScreenSize", CanvasScaleMode::ScaleWithScreenSize}});
    enumNames<ScreenMatchMode>({{"MatchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight},
                                {"Expand", ScreenMatchMode::Expand},
                                {"Shrink", ScreenMatchMode::Shrink}});
    enumNames<ImageType>({{"Simple", ImageType::Simple},
                          {"Sliced", ImageType::Sliced},
                          {"Tiled", ImageType::Tiled},
                          {"Filled", ImageType::Filled}});
    enumNames<FillMethod>({{"Horizontal", FillMethod::Horizontal},
                           {"Vertical", FillMethod::Vertical},
                           {"Radial90", FillMethod::Radial90},
                           {"Radial180", FillMethod::Radial180},
                           {"Radial360", FillMethod::Radial360}});
    enumNames<TextAnchor>({{"UpperLeft", TextAnchor::UpperLeft},
                           {"UpperCenter", TextAnchor::UpperCenter},
                           {"UpperRight", TextAnchor::UpperRight},
                           {"MiddleLeft", TextAnchor::MiddleLeft},
                           {"MiddleCenter", TextAnchor::MiddleCenter},
                           {"MiddleRight", TextAnchor::MiddleRight},
                           {"LowerLeft", TextAnchor::LowerLeft},
                           {"LowerCenter", TextAnchor::LowerCenter},
                           {"LowerRight", TextAnchor::LowerRight}});
    enumNames<Transition>({{"None", Transition::None}, {"ColorTint", Transition::ColorTint}});
    enumNames<SliderDirection>({{"LeftToRight", SliderDirection::LeftToRight},
                                {"RightToLeft", SliderDirection::RightToLeft},
                                {"BottomToTop", SliderDirection::BottomToTop},
                                {"TopToBottom", SliderDirection::TopToBottom}});
}

}  // namespace

void registerUiTypes() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    registerEnumNames();
    Registry& r = Registry::global();
    r.add<UiRect>("UiRect");
    r.add<Canvas>("Canvas");
    r.add<CanvasGroup>("CanvasGroup");
    r.add<Graphic>("Graphic");
    r.add<Image>("Image");
    r.add<Text>("Text");
    r.add<RawImage>("RawImage");
    r.add<Selectable>("Selectable");
    r.add<Button>("Button");
    r.add<PointerEvents>("PointerEvents");
    r.add<Dropdown>("Dropdown");
    r.add<Slider>("Slider");
}

}  // namespace mg
