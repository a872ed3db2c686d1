#pragma once
// Dresses a level when its object starts: the main texture of each material of `chmats` becomes the texture at
// the same position of `chtexts`.
#include "platform/core/component.h"
#include "platform/render/material.h"

#include <string>
#include <vector>

namespace mg {

class lvl1scr : public Component {
public:
    static void reflect(ClassBuilder<lvl1scr>& c);

    void start() override;

    std::vector<MaterialRef> chmats;
    std::vector<std::string> chtexts;  // texture names, paired with chmats by position
};

}  // namespace mg
