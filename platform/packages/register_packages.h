#pragma once
// The platform packages the game calls: ad provider, Android bridge, splash screen, screen fader, minimap,
// image effect and movement stick.
namespace mg {

class World;

// Registers the package component classes (idempotent).
void registerPackageTypes();

// Adds the world systems the packages need (the ad provider's driver); once per world.
void installPackageSystems(World& world);

}  // namespace mg
