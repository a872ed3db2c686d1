#pragma once
// Registers the front-end classes (level select, menus, loading, sharing, character, outfits) with the reflection
// registry. Safe to call any number of times.
namespace mg {

void registerFrontendTypes();

}  // namespace mg
