#pragma once
// A chain of sibling links (checkpoints, teleporters, plain links): the links are the children of one parent in
// play order, the current link is the first of them, and stepping on activates the second and destroys the
// current one at the end of the frame. The last link is never destroyed.
//
// A link whose destruction was requested this frame has already stepped on: it still sits among its parent's
// children until the end of the frame, but it no longer counts. So a second link that steps on in the same frame
// hands over to the third rather than to itself, and a link that steps on twice in one frame does it once.
#include "platform/core/game_object.h"

#include <vector>

namespace mg {

// The children of `parent` that are still in play (not being destroyed this frame), in order.
std::vector<GameObject*> linksInPlay(const GameObject& parent);

// The link that `link` hands over to: the second link in play of its parent. Null when `link` has no parent, is
// itself being destroyed, or fewer than two links are in play (the last link stays).
GameObject* nextChainLink(const GameObject& link);

// Activates `next` and destroys `link` at the end of the frame.
void handOver(GameObject& link, GameObject& next);

// Both steps: true when the chain moved on.
bool stepChainOn(GameObject& link);

}  // namespace mg
