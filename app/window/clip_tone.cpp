#include "app/window/clip_tone.h"

#include "app/window/name_hash.h"

#include <cmath>

namespace mg {

ToneShape toneShape(std::string_view clip) {
    ToneShape t;
    // Two octaves, spread evenly in pitch rather than in hertz.
    t.frequency = 220.0f * std::exp2(2.0f * nameFraction(clip, 0));
    t.seconds = 0.1f + 0.2f * nameFraction(clip, 16);
    return t;
}

std::vector<float> synthesizeTone(std::string_view clip, int sampleRate) {
    const ToneShape t = toneShape(clip);
    const int count = static_cast<int>(std::lround(t.seconds * static_cast<float>(sampleRate)));
    const int attack = sampleRate / 200;  // 5 ms: no click at the start
    std::vector<float> samples(static_cast<std::size_t>(count > 0 ? count : 0));
    const double step = 2.0 * 3.14159265358979323846 * t.frequency / sampleRate;
    for (int i = 0; i < count; ++i) {
        const float rise = i < attack ? static_cast<float>(i) / static_cast<float>(attack) : 1.0f;
        const float fall = static_cast<float>(count - i) / static_cast<float>(count);  // reaches 0 at the end
        samples[static_cast<std::size_t>(i)] = 0.3f * rise * fall * static_cast<float>(std::sin(step * i));
    }
    return samples;
}

}  // namespace mg
