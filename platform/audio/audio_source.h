#pragma once
// AudioSource: plays clips on a scene object. One main voice (play, pause, stop, loop) and any number of
// overlapping one-shots (playOneShot). Sound runs on the real-time clock (unscaled time): setting the time
// scale to 0 to freeze the game does not pause sounds; pause() does.
//
// - With `playOnAwake` the main clip starts whenever the source becomes active and enabled: sound objects play
//   when they are activated. Deactivating the object or disabling the source silences every voice.
// - play() and playOneShot() on a source that is not active and enabled do nothing (one log line).
// - isPlaying() is about the main voice: false once a clip that does not loop has run its length, and false
//   while paused.
#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"

#include <optional>
#include <string>
#include <vector>

namespace mg {

struct AudioVoice {
    std::string clip;
    bool oneShot = false;
    bool loop = false;
    bool paused = false;
    float volume = 1;
    float length = 0;      // seconds
    double elapsed = 0;    // seconds played so far
    double remaining = 0;  // seconds left (infinite for a looping voice)
};

class AudioSource : public Component {
public:
    static void reflect(ClassBuilder<AudioSource>& c);

    // (Re)starts the main clip from its beginning.
    void play();
    // Pauses every voice of the source; unPause() resumes them where they were.
    void pause();
    void unPause();
    // Silences every voice.
    void stop();
    void playOneShot(const AudioClip& oneShot, float volumeScale = 1);

    bool isPlaying() const;
    bool isPaused() const;
    // Seconds into the main clip (wrapping for a looping clip); 0 when it does not play.
    float time() const;
    // Voices still sounding or paused, the main one first.
    std::vector<AudioVoice> activeVoices() const;
    std::size_t oneShotCount() const;

    void onEnable() override;
    void onDisable() override;

    // ---- fields ----
    AudioClip clip;
    float volume = 1;  // 0..1
    bool loop = false;
    bool playOnAwake = true;

private:
    struct Voice {
        std::string clip;
        float length = 0;
        float volume = 1;
        bool loop = false;
        bool oneShot = false;
        double startedAt = 0;     // on the real-time clock
        std::optional<double> pausedAt;  // elapsed seconds when paused
    };
    double now() const;
    double elapsed(const Voice& v) const;
    bool sounding(const Voice& v) const;
    AudioVoice describeVoice(const Voice& v) const;
    bool canPlay(const char* call, const AudioClip& what);
    void record(const std::string& clipName, bool oneShot);

    std::optional<Voice> main_;
    std::vector<Voice> oneShots_;
};

}  // namespace mg
