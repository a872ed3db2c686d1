/*
 * Converts audio clips between scene JSON and values, and answers how long a clip plays. Writing
 * picks null for a nameless clip, the bare name for length 0 and an object otherwise. A clip's own
 * length comes before the world's table of declared lengths, so 0 in a clip works as a request to
 * look there.
 */
#include "platform/audio/audio_clip.h"

#include "platform/core/log.h"
#include "platform/scene/field_json.h"

#include <cmath>

namespace mg {

namespace {

void readClip(const Json& j, AudioClip& v) {
    if (j.is_null()) {
        v = AudioClip{};
        return;
    }
    if (j.is_string()) {
        v = AudioClip{j.get<std::string>(), 0};
        return;
    }
    if (!j.is_object()) throw typeMismatch("a clip name or {\"name\", \"length\"}", j);
    // Filled apart and moved into v after the last key, so a bad key or length throws with v
    // unchanged.
    AudioClip out;
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() == "name") {
            if (!it.value().is_string()) throw typeMismatch("a string", it.value()).within(".name");
            out.name = it.value().get<std::string>();
        } else if (it.key() == "length") {
            const float seconds = readFloat(it.value());
            // The negated comparison also refuses NaN, for which every ordering test is false.
            // Zero passes, as it means the declared length.
            if (!(seconds >= 0) || !std::isfinite(seconds))
                throw FieldError("a clip length is a number of seconds, 0 or more", ".length");
            out.length = seconds;
        } else {
            throw FieldError("unknown field \"" + it.key() + "\" of an audio clip (it has \"name\" and \"length\")",
                             "." + it.key());
        }
    }
    v = std::move(out);
}

Json writeClip(const AudioClip& v) {
    if (v.empty()) return Json();
    if (v.length == 0) return v.name;
    return Json{{"name", v.name}, {"length", v.length}};
}

}  // namespace

const SceneFieldCodec& FieldTraits<AudioClip>::sceneCodec() {
    static const SceneFieldCodec codec{
        [](const Json& j, void* v, FieldContext&) { readClip(j, *static_cast<AudioClip*>(v)); },
        [](const void* v, FieldContext&) -> Json { return writeClip(*static_cast<const AudioClip*>(v)); }};
    return codec;
}

AudioClips& audioClipsOf(World& world) {
    if (AudioClips* clips = world.system<AudioClips>()) return *clips;
    return world.addSystem<AudioClips>(world);
}

bool AudioClips::declare(std::string name, float seconds) {
    // Zero is refused here though a clip may carry it: a declared length is the final answer, with
    // no further table to ask.
    if (name.empty() || !(seconds > 0) || !std::isfinite(seconds)) {
        world_.log().error(fmt::format("audio clip \"{}\" needs a name and a length above 0 seconds (got {}); not declared",
                               name, seconds));
        return false;
    }
    lengths_[std::move(name)] = seconds;
    return true;
}

std::optional<float> AudioClips::declaredLength(std::string_view name) const {
    auto it = lengths_.find(name);
    if (it == lengths_.end()) return std::nullopt;
    return it->second;
}

float AudioClips::lengthOf(const AudioClip& clip) {
    if (clip.length > 0) return clip.length;
    if (auto declared = declaredLength(clip.name)) return *declared;
    // insert succeeds only for a name not yet in the set, which limits the warning to one per
    // name. Declaring the clip later still works, since the table is asked first.
    if (reportedUnknown_.insert(clip.name).second)
        world_.log().warning("audio clip \"" + clip.name + "\" has no length (not declared); it plays for 0 seconds");
    return 0;
}

void AudioClips::clear() {
    lengths_.clear();
    // Forgetting the reported names lets a clip that is still undeclared be warned about again.
    reportedUnknown_.clear();
}

}  // namespace mg
