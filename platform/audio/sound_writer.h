#pragma once
// Writes PCM into a sound file through libsndfile: how the project's tools
// make the sample game's sounds and how tests make their fixtures.

#include <string>

#include "platform/audio/pcm.h"

namespace platform::audio {

enum class SoundFileKind { kWav, kOggVorbis, kMp3, kFlac };

// mono: only the left channel is written. False when the file cannot be
// written.
bool WriteSoundFile(const std::string& path, const Pcm& pcm, SoundFileKind kind, bool mono = false);
// The same into memory.
bool WriteSoundBytes(std::string& out, const Pcm& pcm, SoundFileKind kind, bool mono = false);

}  // namespace platform::audio
