#pragma once
// Dresses a level when its object starts: the main texture of each material of `chmats` becomes the texture at
// the same position of `chtexts`. Materials are shared by the whole world and outlive scenes, so the dressing is
// taken off again when the object goes (its scene unloads): each material gets back the texture it had, unless
// something else changed it meanwhile. A level loaded afresh is therefore dressed only while it plays.
#include "platform/core/component.h"
#include "platform/render/material.h"

#include <string>
#include <vector>

namespace mg {

class lvl1scr : public Component {
public:
    static void reflect(ClassBuilder<lvl1scr>& c);

    void start() override;
    void onDestroy() override;

    std::vector<MaterialRef> chmats;
    std::vector<std::string> chtexts;  // texture names, paired with chmats by position

private:
    struct Dressed {
        MaterialRef material;
        std::string before;  // the texture it had
        std::string given;   // the texture this dressing gave it
    };
    std::vector<Dressed> dressed_;
};

}  // namespace mg
