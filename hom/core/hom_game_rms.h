#pragma once
// The hidden-object framework's record store over the engine's GameRMS.
// Minimal stand-in: the framework's volume defaults, its presence flag, the
// room save data chunk, and the least of its keyword layer that the design
// tables ask (keyword lists tested against the keyword store, keyword values,
// the named string data); keyword levels, temporary keywords, level
// expressions, watchers and the framework's save chunks come with the
// framework's keyword logic.

#include <cstdint>
#include <string>
#include <string_view>

#include "res/game_rms.h"
#include "res/gen_string_data.h"
#include "res/keywords.h"

class HOMGameRMS : public GameRMS {
 public:
  HOMGameRMS(const std::string& saveFolder, const std::string& saveFileName);

  // The application's store once a framework store was made; else null.
  static HOMGameRMS* Instance();

  float DefaultMusicVolume() override { return 75.0f; }
  float DefaultSoundVolume() override { return 75.0f; }
  float DefaultVoiceVolume() override { return 75.0f; }

  Keywords& GetKeywords() { return keywords_; }
  GenStringData& GetStringData() { return stringData_; }

  // Sets every term of a list (separators "," ";" "/" "&"): name (1),
  // name[n] (n), name[+n] or name[-n] (relative), in the current profile.
  void SetKeywordList(std::string_view keywords, bool temporary = false, const void* owner = nullptr,
                      bool notify = false);
  // A keyword list: each term name or name[threshold], "!" testing below the
  // threshold; with any one holding term is enough, else every term must
  // hold. An empty condition is false.
  bool TestKeywords(std::string_view condition, bool any = false, const void* context = nullptr);
  // The keyword's value, the profile's before the shared one, never below 0.
  int32_t GetKeywordLevel(std::string_view name);

 private:
  Keywords keywords_{true};
  GenStringData stringData_;
};
