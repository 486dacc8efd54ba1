#pragma once
// The sample game's own music, made by program: a four-channel ProTracker
// module written byte by byte, and a short piece synthesised into PCM (the
// caller encodes it, as Ogg Vorbis for the game). Tests and the audio
// benchmark make their fixtures with the same code.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/pcm.h"

namespace soundgen {

// One note of a module pattern: a note number (0 = C of the lowest octave
// ProTracker knows, 36 = the B three octaves up; -1 = none), the sample
// number (1-based, 0 = none), an effect and its parameter.
struct ModNote {
  int32_t note = -1;
  int32_t sample = 0;
  int32_t effect = 0;
  int32_t param = 0;
};

// 64 rows of 4 channels.
struct ModPattern {
  ModNote cells[64][4];
};

struct ModSample {
  std::string name;
  std::vector<int8_t> data;  // even length
  int32_t volume = 64;
  uint32_t loopStart = 0;  // bytes, even; loopLength 0 = no loop
  uint32_t loopLength = 0;
};

struct ModSong {
  std::string title;
  std::vector<ModSample> samples;  // at most 31
  std::vector<ModPattern> patterns;
  std::vector<uint8_t> order;  // pattern numbers, at most 128
};

// The ".mod" file bytes; empty when the song does not fit the format.
std::string WriteModule(const ModSong& song);

// The game's little tracker tune: two patterns of a melody over bass and a
// pulse, on two looped waveforms.
ModSong MakeMenuTune();

// A calm chord progression with soft attacks, seconds long, at rate.
platform::audio::Pcm MakeThemePiece(float seconds, uint32_t rate);

// A piece of three-voice chords, each held chordSeconds with a soft attack
// and a slow swell; brightness (0..1) adds the octave above each voice.
struct PieceSpec {
  std::vector<std::array<double, 3>> chords;  // Hz
  double chordSeconds = 2.0;
  double brightness = 0.0;
  double gain = 0.18;
};
platform::audio::Pcm MakePiece(const PieceSpec& spec, float seconds, uint32_t rate);

// The sample game's music beyond the menu theme, and its sound effects, by
// name ("cottage_theme", "hearth_crackle", ...): the names the game's sound
// map and sound bank use. Empty for a name not in the lists. Loops (the
// ambient and item loops) join up without a click.
const std::vector<std::string>& MusicNames();
platform::audio::Pcm MakeMusic(const std::string& name, uint32_t rate);
const std::vector<std::string>& EffectNames();
platform::audio::Pcm MakeEffect(const std::string& name, uint32_t rate);

// The sample game's voice-overs by name ("keeper_note", ...): a murmur of
// vowel-like syllables over a gliding pitch, in phrases with pauses between
// them, so that a speaker's mouth moves with it and subtitles can follow
// it. Empty for a name not in the list.
const std::vector<std::string>& VoiceNames();
platform::audio::Pcm MakeVoice(const std::string& name, uint32_t rate);

// A tone of frequency Hz at amplitude (0..1) on both channels.
platform::audio::Pcm MakeTone(float frequency, float seconds, float amplitude, uint32_t rate);
// Constant sample values on left and right.
platform::audio::Pcm MakeLevel(int16_t left, int16_t right, uint32_t frames, uint32_t rate);

}  // namespace soundgen
