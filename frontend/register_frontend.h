#pragma once
// Registers the front-end classes (level select, loader, menus, loading, sharing, character, outfits, wallet)
// with the reflection registry. The level-select class `levelmanager` is registered with the mission classes,
// whose outcome flow drives its progress operations.
namespace mg {

void registerFrontendTypes();

}  // namespace mg
