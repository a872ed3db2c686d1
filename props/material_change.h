#pragma once
// MaterialChange: buttons that change the material of its own renderer: `start()` to `mats[index]`, `custom()` to
// `mats[0]`, `unlit()` to `mats[1]`. A press naming a material the list does not have changes nothing.
#include "platform/core/component.h"
#include "platform/render/material.h"

#include <vector>

namespace mg {

class MaterialChange : public Component {
public:
    static void reflect(ClassBuilder<MaterialChange>& c);

    // Bound as the button operation "start" (not the start of the object).
    void startPressed();
    void custom();
    void unlit();

    std::vector<MaterialRef> mats;
    int index = 0;

private:
    void apply(int which);
};

}  // namespace mg
