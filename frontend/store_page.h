#pragma once
// The product's store page: opened by the menu's rate button and sent by the share button.
#include <string_view>

namespace mg {

inline constexpr std::string_view storePageAddress =
    "https://play.example.com/store/apps/details?id=com.example.missiongame";

}  // namespace mg
