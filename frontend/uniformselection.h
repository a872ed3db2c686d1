#pragma once
// Three uniforms; the chosen one is put on every frame and stored under "uniform".
#include "frontend/put_on.h"
#include "platform/core/component.h"
#include "platform/render/material.h"

#include <string>
#include <vector>

namespace mg {

class uniformselection : public Component {
public:
    static void reflect(ClassBuilder<uniformselection>& c);

    void start() override;
    void update() override;

    void uni() { choose(0); }
    void uni2() { choose(1); }
    void uni3() { choose(2); }

    MaterialRef ChanegMaterial;
    MaterialRef ChanegMaterial2;
    MaterialRef ChanegMaterial3;
    std::vector<ObjectRef> PlayerMaterial;
    int a = 0;  // the chosen uniform: 0, 1 or 2

private:
    void choose(int uniform);
};

}  // namespace mg
