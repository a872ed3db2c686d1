/*
 * start() swaps textures pair by pair and records each swap in dressed_; onDestroy() walks that
 * record to undo them.
 */
#include "mission/lvl1scr.h"

#include "platform/core/log.h"

namespace mg {

void lvl1scr::reflect(ClassBuilder<lvl1scr>& c) { c.field("chmats", &lvl1scr::chmats).field("chtexts", &lvl1scr::chtexts); }

void lvl1scr::start() {
    if (chtexts.size() < chmats.size())
        log().error(describe() + ": " + std::to_string(chmats.size()) + " materials but only " +
                    std::to_string(chtexts.size()) + " textures; the materials without a texture keep theirs");
    for (std::size_t i = 0; i < chmats.size() && i < chtexts.size(); ++i)
        if (Material* m = chmats[i].get(world())) {
            // Recorded before the overwrite, while the material still holds its old texture.
            dressed_.push_back({chmats[i], m->mainTexture, chtexts[i]});
            m->mainTexture = chtexts[i];
        }
}

// A material with texture A, dressed with B and then C, goes from C back to B, then to A.
void lvl1scr::onDestroy() {
    // Last dressed first, so a material named twice ends with the texture it had before both.
    for (auto it = dressed_.rbegin(); it != dressed_.rend(); ++it)
        if (Material* m = it->material.get(world()); m && m->mainTexture == it->given) m->mainTexture = it->before;
    dressed_.clear();
}

}  // namespace mg
