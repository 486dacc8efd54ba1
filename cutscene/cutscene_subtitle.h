#pragma once
// Timed subtitles over storyboards, videos and dialogs. Designers write the
// lines into "infos/subtitles.lua" (table "Subtitles"); lines of one name
// form one subtitle. A player is given text widgets, each under a group
// number, is started with a subtitle name and then updated with the play
// time of what it accompanies: each group shows the line of its number
// whose window [Start, End) holds the time, in the line's font and scale,
// and is cleared when none does. A group only moves forward through the
// lines until it is cleared.

#include <cstdint>
#include <string>
#include <vector>

#include "core/named_set.h"
#include "core/state_data.h"

namespace ui {
class UIWidget;
}

namespace cutscene {

struct SubtitleLine {
  std::string text;
  std::string font;
  float start = 0.0f;
  float end = 0.0f;
  float scale = -1.0f;
  int32_t id = 0;
};

struct SubtitleInfo {
  std::string name;
  std::vector<SubtitleLine> lines;
};

class SubtitleData : public script::StateDataAbstract<SubtitleInfo> {
 public:
  static constexpr const char* kFile = "infos/subtitles.lua";

  // The table, read on first use.
  static SubtitleData& Instance();
  // Forgets the table; the next Instance reads it again.
  static void Shutdown();

  void Load() override;
  void ReadEntry(const script::LuaObject& entry) override;
};

class CutsceneSubtitle {
 public:
  struct GroupInfo {
    ui::UIWidget* widget = nullptr;
    int32_t id = 0;
    int32_t current = -1;
    std::string defaultFont;
    float defaultScale = 1.0f;
  };

  CutsceneSubtitle() = default;
  virtual ~CutsceneSubtitle();
  CutsceneSubtitle(const CutsceneSubtitle&) = delete;
  CutsceneSubtitle& operator=(const CutsceneSubtitle&) = delete;

  virtual void AddGroup(int32_t id, ui::UIWidget* widget);
  // Stops, then plays the subtitle of that name (none when absent: entry
  // stays null).
  virtual void Start(const std::string& subtitleName);
  virtual void Update(float time);
  virtual void Stop();
  // Index -1 clears the group.
  virtual void ShowLine(GroupInfo& group, int32_t index);

  // The text the group shows now; "" when none.
  std::string GetText(int32_t id) const;

  SubtitleInfo* entry = nullptr;
  num::NamedSet<GroupInfo*> groups{true, true, false};
  std::vector<GroupInfo*> shown;

 private:
  GroupInfo* FindGroup(int32_t id) const { return groups.FindValue(static_cast<uint32_t>(id)); }
};

}  // namespace cutscene
