#pragma once
// What a world's sources played: every start of a clip, in order, for tests and for the headless runner to
// print. Install it before the first frame; sources play without it but nothing is recorded.
#include "platform/core/world.h"

#include <cstdint>
#include <string>
#include <vector>

namespace mg {

struct PlayedSound {
    std::string clip;
    std::string source;       // path of the source's object
    std::int64_t frame = 0;
    double time = 0;          // real-time clock (unscaled seconds)
    bool oneShot = false;
};

std::string describe(const PlayedSound& sound);  // "frame 12: Click (one-shot) from Level/GameManager"

class AudioSystem : public WorldSystem {
public:
    void record(PlayedSound sound) { played_.push_back(std::move(sound)); }
    const std::vector<PlayedSound>& playedLog() const { return played_; }
    std::size_t countPlayed(const std::string& clip) const;
    void clearLog() { played_.clear(); }

private:
    std::vector<PlayedSound> played_;
};

AudioSystem& installAudio(World& world);

}  // namespace mg
