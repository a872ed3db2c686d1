#pragma once
// The sound the window plays for a clip that has no WAV file of its own: a short beep whose pitch and length
// come from the clip's name, so every clip is told apart by ear and sounds the same on every run.
#include <string_view>
#include <vector>

namespace mg {

struct ToneShape {
    float frequency = 440;  // Hz, 220..880
    float seconds = 0.2f;   // 0.1..0.3
};

ToneShape toneShape(std::string_view clip);
// Mono samples in -1..1 at `sampleRate`: a sine with a short attack and a decaying tail.
std::vector<float> synthesizeTone(std::string_view clip, int sampleRate);

}  // namespace mg
