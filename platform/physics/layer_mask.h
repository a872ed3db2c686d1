#pragma once
// A set of object layers (GameObject::layer(), 0..31) that a physics query considers.
#include "platform/core/registry.h"

#include <cstdint>
#include <initializer_list>

namespace mg {

struct LayerMask {
    // Bit n set = layer n included. Authored in scenes as {"value": bits}; -1 (every bit) means all layers.
    int value = -1;

    static constexpr LayerMask all() { return LayerMask{-1}; }
    static constexpr LayerMask none() { return LayerMask{0}; }
    static constexpr LayerMask of(std::initializer_list<int> layers) {
        LayerMask m{0};
        for (int layer : layers)
            if (layer >= 0 && layer < 32) m.value = static_cast<int>(static_cast<std::uint32_t>(m.value) | (1u << layer));
        return m;
    }
    // Layers outside 0..31 are in no mask.
    constexpr bool contains(int layer) const {
        return layer >= 0 && layer < 32 && ((static_cast<std::uint32_t>(value) >> layer) & 1u) != 0;
    }
    friend constexpr bool operator==(LayerMask, LayerMask) = default;

    static const char* structName() { return "LayerMask"; }
    static void describe(StructBuilder<LayerMask>& b) { b.field("value", &LayerMask::value); }
};

}  // namespace mg
