#pragma once
// changeskybox: makes `secondskybox` the sky of the scene when it starts.
#include "platform/core/component.h"
#include "platform/render/material.h"

namespace mg {

class changeskybox : public Component {
public:
    static void reflect(ClassBuilder<changeskybox>& c);

    void start() override;

    MaterialRef secondskybox;
};

}  // namespace mg
