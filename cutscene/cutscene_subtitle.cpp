/*
 * Loads subtitle records on first use and switches text widgets between their lines as play time
 * advances. Start picks a record and Update compares the time with its line windows, then hands
 * every switch to ShowLine, which changes the widget and keeps the group's current index and the
 * shown list in step. The record is borrowed from the shared table, while the groups belong to the
 * player and are deleted with it.
 */
#include "cutscene/cutscene_subtitle.h"

#include <algorithm>
#include <memory>

#include "app/game_application.h"
#include "base/log.h"
#include "core/scripthelper.h"
#include "ui/ui_widget.h"

namespace cutscene {

namespace {
std::unique_ptr<SubtitleData> gSubtitles;
}  // namespace

SubtitleData& SubtitleData::Instance() {
  if (!gSubtitles) {
    gSubtitles = std::make_unique<SubtitleData>();
    gSubtitles->Load();
  }
  return *gSubtitles;
}

void SubtitleData::Shutdown() { gSubtitles.reset(); }

void SubtitleData::Load() {
  GetRecords().DeleteAll();
  LoadEntries(kFile, "Subtitles");
  CloseState();
}

void SubtitleData::ReadEntry(const script::LuaObject& e) {
  const std::string name = script::ReadString(e, "Name", "");
  if (name.empty()) return;
  // Lines join the record in reading order, and that order is the index Update and ShowLine work
  // with: when two windows of one group overlap, the earlier entry wins.
  SubtitleInfo* info = Find(name);
  if (!info) {
    info = new SubtitleInfo{name, {}};
    if (!AddRecord(name, info)) return;
  }
  SubtitleLine line;
  line.text = script::ReadString(e, "Text", "");
  line.font = script::ReadString(e, "Font", "");
  line.start = script::ReadFloat(e, "Start", 0.0f);
  line.end = script::ReadFloat(e, "End", 0.0f);
  line.scale = script::ReadFloat(e, "Scale", -1.0f);
  line.id = script::ReadInt(e, "ID", 0);
  info->lines.push_back(std::move(line));
}

CutsceneSubtitle::~CutsceneSubtitle() {
  // Stop walks the groups, so it must run before they are deleted. During destruction its virtual
  // calls resolve to this class, not to an override.
  Stop();
  groups.DeleteAll();
}

void CutsceneSubtitle::AddGroup(int32_t id, ui::UIWidget* widget) {
  if (FindGroup(id)) {
    LOG(MSG_FATAL) << "--- PROGRAMMER ASSERT!!! ---";
    return;
  }
  auto* group = new GroupInfo;
  group->widget = widget;
  group->id = id;
  // The widget's look is captured now because ShowLine overwrites it and puts these values back on
  // clearing.
  if (widget) {
    group->defaultFont = widget->GetFontName();
    group->defaultScale = widget->GetTextScale();
  }
  groups.InsertByKey(static_cast<uint32_t>(id), group);
}

void CutsceneSubtitle::Start(const std::string& subtitleName) {
  Stop();
  entry = SubtitleData::Instance().Find(subtitleName);
}

void CutsceneSubtitle::Update(float time) {
  if (!entry || groups.IsEmpty()) return;
  // Each group is served once, by the first line of its number whose window
  // holds the time; the scan ends when every group has been served.
  std::vector<GroupInfo*> served;
  const size_t groupCount = static_cast<size_t>(groups.Count());
  for (size_t i = 0; i < entry->lines.size() && served.size() < groupCount; ++i) {
    const SubtitleLine& line = entry->lines[i];
    if (!(line.start <= time && time < line.end)) continue;
    GroupInfo* group = FindGroup(line.id);
    if (!group || std::find(served.begin(), served.end(), group) != served.end()) continue;
    ShowLine(*group, static_cast<int32_t>(i));
    served.push_back(group);
  }
  // Clearing erases from shown, so the walk runs backwards; the size check covers a ShowLine
  // override that removes more than one group.
  for (size_t i = shown.size(); i-- > 0;) {
    if (i >= shown.size()) continue;
    GroupInfo* group = shown[i];
    if (std::find(served.begin(), served.end(), group) == served.end()) ShowLine(*group, -1);
  }
}

void CutsceneSubtitle::ShowLine(GroupInfo& group, int32_t index) {
  if (index < 0) {
    shown.erase(std::remove(shown.begin(), shown.end(), &group), shown.end());
    if (group.widget) {
      group.widget->SetFont(group.defaultFont);
      group.widget->SetFontScale(group.defaultScale);
      group.widget->SetText("");
    }
    group.current = -1;
    return;
  }
  if (group.current < index && entry && index < static_cast<int32_t>(entry->lines.size())) {
    const SubtitleLine& line = entry->lines[static_cast<size_t>(index)];
    if (group.widget) {
      group.widget->SetFont(line.font.empty() ? group.defaultFont : line.font);
      group.widget->SetFontScale(line.scale > 0.0f ? line.scale : group.defaultScale);
      group.widget->SetText(line.text);
    }
    group.current = index;
  }
  if (std::find(shown.begin(), shown.end(), &group) == shown.end()) shown.push_back(&group);
}

void CutsceneSubtitle::Stop() {
  shown.clear();
  GameApp* app = GameApp::Instance();
  // During shutdown the widgets are left alone and current keeps its old index, which is why
  // GetText also checks shown.
  if (app && app->IsShuttingDown()) return;
  for (GroupInfo* group : groups) ShowLine(*group, -1);
}

std::string CutsceneSubtitle::GetText(int32_t id) const {
  if (!entry) return "";
  const GroupInfo* group = FindGroup(id);
  if (!group || group->current < 0 || group->current >= static_cast<int32_t>(entry->lines.size())) return "";
  if (std::find(shown.begin(), shown.end(), group) == shown.end()) return "";
  return entry->lines[static_cast<size_t>(group->current)].text;
}

}  // namespace cutscene
