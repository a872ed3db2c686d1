#pragma once
// A keyboard tool: T cycles a top texture index, V stores it under "newTop".
#include "frontend/put_on.h"
#include "platform/core/component.h"
#include "platform/render/material.h"

#include <string>
#include <vector>

namespace mg {

class textureforplayer : public Component {
public:
    static void reflect(ClassBuilder<textureforplayer>& c);

    void update() override;

    std::vector<std::string> textures;
    int currentTexture = 0;
};

}  // namespace mg
