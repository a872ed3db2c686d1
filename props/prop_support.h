#pragma once
// What the small prop behaviours share: who walked in, the level's touch controls, its outcome, doors' animator
// triggers and sounds. Every helper acts on what is still there: a missing level role or target is passed over,
// except where a behaviour's whole point is missing (its door, its level), which throws MissingReference.
#include "platform/core/component.h"
#include "platform/math/types.h"

#include <string>
#include <string_view>

namespace mg {

class Animator;
class AudioSource;
class Collider;
class GameManager;
class HUD_PopupManager;
class LevelManager;

namespace props {

// The collider's scene object carries exactly this tag.
bool tagged(const Collider& other, std::string_view tag);
inline bool taggedPlayer(const Collider& other) { return tagged(other, "Player"); }

// The running level's touch controls, through its published HUD; nothing happens without a running level.
void hideTouchControls(World& world);
void showTouchControls(World& world);

// The GameManager or HUD_PopupManager on the level's manager object `gm` (a field of many zones).
GameManager& gameManagerOn(const ObjectRef& gm);
HUD_PopupManager& hudOn(const ObjectRef& gm);

// The running level's outcome manager; throws MissingReference when no level is running.
GameManager& currentGame(World& world);

// A per-frame step that lacks a reference it needs says so once (one error line naming the object, the component
// and the field) and then waits quietly for the reference; one that comes back and goes again is reported again.
class MissingOnce {
public:
    // True when the reference is not there.
    bool missing(const Component& owner, bool present, std::string_view what);

private:
    bool reported_ = false;
};

// Reports the objective to the running level; throws MissingReference when no level is running.
void completeObjective(World& world, const std::string& name);
// The running level's LevelManager; throws MissingReference when no level is running.
LevelManager& currentLevel(World& world);

// Fires the named trigger on the door's animator.
void fireTrigger(const Ref<Animator>& animator, std::string_view trigger);
// `from` moved toward `to` by at most `maxStep`, landing exactly on `to` when it is that close.
Vec3 moveTowards(Vec3 from, Vec3 to, float maxStep);

// Plays the source when it is there.
void play(const Ref<AudioSource>& source);

}  // namespace props
}  // namespace mg
