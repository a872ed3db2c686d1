#pragma once
// Registers the audio classes (AudioSource). Safe to call more than once.
namespace mg {

void registerAudioTypes();

}  // namespace mg
