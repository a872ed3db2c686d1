/*
 * Finds and performs a chain's next step: stepChainOn joins nextChainLink and handOver, and
 * SimpleCheckpoint and Transponder both step on through it.
 */
#include "mission/sibling_chain.h"

#include "platform/core/world.h"

namespace mg {

std::vector<GameObject*> linksInPlay(const GameObject& parent) {
    std::vector<GameObject*> links;
    links.reserve(parent.childCount());
    for (GameObject* child : parent.children())
        if (!child->isDestroyRequested()) links.push_back(child);
    return links;
}

GameObject* nextChainLink(const GameObject& link) {
    const GameObject* parent = link.parent();
    if (!parent || link.isDestroyRequested()) return nullptr;
    const std::vector<GameObject*> links = linksInPlay(*parent);
    // With children A, B, C and A already being destroyed, a step on B sees B, C and gets C.
    return links.size() < 2 ? nullptr : links[1];
}

void handOver(GameObject& link, GameObject& next) {
    next.setActive(true);
    link.world().destroy(link);
}

bool stepChainOn(GameObject& link) {
    GameObject* next = nextChainLink(link);
    if (!next) return false;
    handOver(link, *next);
    return true;
}

}  // namespace mg
