#pragma once
// Sound clips by name. The engine plays no samples headless; what matters to the game is which clip plays, for
// how long, and whether it is still playing. A clip's length comes from the clip value itself or from the
// AudioClips table of the world (audioClipsOf) that content fills.
//
// In a scene a clip is written either as its name ("door") or with its length ({"name": "door", "length": 1.5}).
#include "platform/core/field_type.h"
#include "platform/core/world.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace mg {

struct AudioClip {
    std::string name;  // empty: no clip
    float length = 0;  // seconds; 0: take the length declared in AudioClips

    bool empty() const { return name.empty(); }
    explicit operator bool() const { return !empty(); }
    friend bool operator==(const AudioClip&, const AudioClip&) = default;
};

template <>
struct FieldTraits<AudioClip> {
    static constexpr FieldKind kind = FieldKind::Custom;
    static const char* typeName() { return "audio clip"; }
    static const SceneFieldCodec& sceneCodec();  // a clip's name, {\"name\", \"length\"} or null
    static void remap(void*, const RefRemap&) {}
};

// The lengths of the game's clips, kept by the world across scene loads (clips are assets, not scene state).
class AudioClips : public WorldSystem {
public:
    explicit AudioClips(World& world) : world_(world) {}

    // Declares or re-declares a clip. A length that is not a finite number of seconds above 0 is refused with a
    // log line and the old declaration stays.
    bool declare(std::string name, float seconds);
    std::optional<float> declaredLength(std::string_view name) const;
    // The length to play `clip` for: its own length, else the declared one, else 0 (logged once per name).
    float lengthOf(const AudioClip& clip);
    std::size_t size() const { return lengths_.size(); }
    void clear();

private:
    World& world_;  // its log gets the refused and unknown clips
    std::map<std::string, float, std::less<>> lengths_;
    std::set<std::string, std::less<>> reportedUnknown_;
};

// The world's clip table; added the first time it is asked for.
AudioClips& audioClipsOf(World& world);

}  // namespace mg
