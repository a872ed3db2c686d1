#pragma once
// What the small prop behaviours share: who walked in, doors' animator triggers, movement and sounds (the level's
// managers are reached through mission/level_links.h). A missing reference a per-frame step needs is reported
// once; a door's missing animator throws MissingReference.
#include "platform/core/component.h"
#include "platform/math/types.h"

#include <string_view>

namespace mg {

class Animator;
class AudioSource;
class Collider;

namespace props {

// The collider's scene object carries exactly this tag.
bool tagged(const Collider& other, std::string_view tag);
inline bool taggedPlayer(const Collider& other) { return tagged(other, "Player"); }

// A per-frame step that lacks a reference it needs says so once (one error line naming the object, the component
// and the field) and then waits quietly for the reference; one that comes back and goes again is reported again.
class MissingOnce {
public:
    // True when the reference is not there.
    bool missing(const Component& owner, bool present, std::string_view what);

private:
    bool reported_ = false;
};

// Fires the named trigger on the door's animator.
void fireTrigger(const Ref<Animator>& animator, std::string_view trigger);
// `from` moved toward `to` by at most `maxStep`, landing exactly on `to` when it is that close.
Vec3 moveTowards(Vec3 from, Vec3 to, float maxStep);

// Plays the source when it is there.
void play(const Ref<AudioSource>& source);

}  // namespace props
}  // namespace mg
