/*
 * Small helpers shared by the prop behaviours: tag tests, reporting of missing references,
 * stepping and optional sounds. Apart from the flag in MissingOnce they keep no state between
 * calls.
 */
#include "props/prop_support.h"

#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"

namespace mg::props {

bool tagged(const Collider& other, std::string_view tag) { return other.gameObject().compareTag(tag); }

bool MissingOnce::missing(const Component& owner, bool present, std::string_view what) {
    if (present) {
        // Re-arms the report, so a later loss is logged again.
        reported_ = false;
        return false;
    }
    if (!reported_) owner.log().error(owner.describe() + ": " + std::string(what) + " is missing; it does nothing until it is there");
    reported_ = true;
    return true;
}

void fireTrigger(const Ref<Animator>& animator, std::string_view trigger) { animator->setTrigger(trigger); }

Vec3 moveTowards(Vec3 from, Vec3 to, float maxStep) {
    const Vec3 delta = to - from;
    const float distance = magnitude(delta);
    // Returning here keeps a zero distance out of the division below. From (0,0,0) to (3,4,0) with
    // maxStep 2, the distance is 5 and the result (1.2,1.6,0).
    if (distance <= maxStep || distance == 0.0f) return to;
    return from + delta / distance * maxStep;
}

void play(const Ref<AudioSource>& source) {
    if (AudioSource* s = source.get()) s->play();
}

}  // namespace mg::props
