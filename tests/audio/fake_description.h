/*
 * Answers the manager's queries from public fields that a test sets directly, so no sound data
 * file is needed. The counts come from the sizes of the name lists, and names and flags are looked
 * up by index through two bounds-checked helpers. Two calls go the other way: NextMusic can change
 * the caller's index, and OnStingEnded adds to a counter the test reads afterwards.
 */
#pragma once
// A sound description made of lists the test fills: musics, stings, events
// and loops with their flags, and a record of what the manager told it.

#include <string>
#include <vector>

#include "audio/audio_data.h"

namespace testing_util {

class FakeDescription : public audio::AudioData {
 public:
  std::vector<std::string> musics, stings, events, loops;
  // Matched to the names by index; a list shorter than its names reads as false for the rest.
  std::vector<bool> looped, unique, interrupt, pauseSting;
  int32_t start = 0;
  int32_t next = -2;  // -2: NextMusic keeps the index
  int32_t stingEndings = 0;
  float fade = 2.0f;
  bool precache = false;
  std::string musicFolder = "music/";
  std::string extension = ".wav";

  int32_t GetStartMusic() override { return start; }
  std::string GetMusicFolder() override { return musicFolder; }
  std::string GetExtension() override { return extension; }
  float GetFadeInTime() override { return fade; }
  float GetFadeOutTime() override { return fade; }
  bool IsMusicLooped(int32_t i) override { return At(looped, i); }
  bool PrecacheMusic() override { return precache; }
  bool IsEventUnique(int32_t i) override { return At(unique, i); }
  bool IsEventInterrupt(int32_t i) override { return At(interrupt, i); }
  bool IsPauseSting(int32_t i) override { return At(pauseSting, i); }
  int32_t GetMusicCount() override { return static_cast<int32_t>(musics.size()); }
  int32_t GetStingCount() override { return static_cast<int32_t>(stings.size()); }
  int32_t GetEventCount() override { return static_cast<int32_t>(events.size()); }
  int32_t GetLoopCount() override { return static_cast<int32_t>(loops.size()); }
  std::string GetMusicName(int32_t i) override { return Name(musics, i); }
  std::string GetStingName(int32_t i) override { return Name(stings, i); }
  std::string GetEventName(int32_t i) override { return Name(events, i); }
  std::string GetLoopName(int32_t i) override { return Name(loops, i); }
  // Any value but -2 is written through unchecked: with next = 3 the caller's index becomes 3, and
  // -1 is passed on as well.
  void NextMusic(int32_t& index) override {
    if (next != -2) index = next;
  }
  void OnStingEnded(int32_t&) override { ++stingEndings; }

 private:
  // The negative test must come first, since the cast to size_t would turn -1 into a huge index.
  static bool At(const std::vector<bool>& v, int32_t i) { return i >= 0 && i < static_cast<int32_t>(v.size()) && v[static_cast<size_t>(i)]; }
  static std::string Name(const std::vector<std::string>& v, int32_t i) {
    return i >= 0 && i < static_cast<int32_t>(v.size()) ? v[static_cast<size_t>(i)] : std::string();
  }
};

}  // namespace testing_util
