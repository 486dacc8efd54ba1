/*
 * Loads the dialog settings, the scenes and the characters' animation choices from Lua scripts
 * into two tables, each built on first use and kept until Destroy. Settings come before scenes,
 * because the slot and option counts limit what is read from a scene row. Once the scene rows are
 * in, a pass over them marks the scenes whose options never lead to an end. The animation table
 * answers which kind a character uses to enter, leave or slide in a scene, falling back to default
 * names when no record gives one.
 */
#include "dialog/dialog_data.h"

#include <algorithm>

#include "base/log.h"
#include "core/screen_metrics.h"
#include "core/string_util.h"

namespace cutscene {

namespace {

// A function-local static is built on the first call, so the table does not depend on the order in
// which source files initialise their globals.
std::unique_ptr<DialogSceneData>& SceneSlot() {
  static std::unique_ptr<DialogSceneData> slot;
  return slot;
}

std::unique_ptr<DialogCharAnimData>& AnimSlot() {
  static std::unique_ptr<DialogCharAnimData> slot;
  return slot;
}

const std::string kEnter = "enter";
const std::string kExit = "exit";
const std::string kSlide = "slide";

// Kept outside the table, so a default set by the game survives DialogCharAnimData::Destroy and
// may be set before anything is loaded.
std::string& DefaultEnter() {
  static std::string name = kEnter;
  return name;
}

std::string& DefaultLeave() {
  static std::string name = kExit;
  return name;
}

// "Slot1", "OptionText2" ...
std::string Key(const char* prefix, int32_t i) { return prefix + std::to_string(i); }

}  // namespace

// ------------------------------------------------------------------ scenes

DialogSceneData& DialogSceneData::Instance() {
  std::unique_ptr<DialogSceneData>& slot = SceneSlot();
  if (!slot) {
    // The slot is filled before Load runs, so a call to Instance during loading gets the table
    // being filled instead of starting a second load. A failed load is not retried until Destroy
    // empties the slot.
    slot.reset(new DialogSceneData);
    slot->Load();
  }
  return *slot;
}

// References obtained from Instance, and scene pointers into the table, must not be used after
// this. The next Instance call reads the files again.
void DialogSceneData::Destroy() { SceneSlot().reset(); }

void DialogSceneData::Load() {
  // ReadEntry uses slotC and optionC from the settings, so this order must stay.
  ReadSettings();
  ReadScenes();
  CloseState();
}

void DialogSceneData::ReadSettings() {
  if (!LoadScript(kSettingsFile)) {
    LOG(MSG_ERROR) << "Unable to load dialog data " << kSettingsFile << "!";
    // The settings keep their initial values, and Load still goes on to the scenes.
    return;
  }
  const script::LuaObject table = GetObject("DialogData");
  if (!table.IsTable()) return;
  DialogSettings& s = settings_;
  s.panel = script::ReadString(table, "Panel", "");
  s.textBubble = script::ReadString(table, "TextBubble", "");
  s.textTitle = script::ReadString(table, "TextTitle", "");
  s.optionBubble = script::ReadString(table, "OptionBubble", "");
  s.uiAnimation = script::ReadString(table, "UIAnimation", "");
  s.characterWidget = script::ReadString(table, "CharacterWidget", "");
  s.optionType = script::ReadString(table, "OptionType", "widget");
  s.optionWidget = script::ReadString(table, "OptionWidget", "");
  s.optionC = script::ReadInt(table, "OptionC", 1);
  // The scene holds three options and the runner three option widgets.
  if (s.optionC > DialogSettings::kMaxOptions) {
    LOG(MSG_BADDATA) << kSettingsFile << ": OptionC " << s.optionC << " is more than the "
                     << DialogSettings::kMaxOptions << " options a scene holds; " << DialogSettings::kMaxOptions
                     << " are read";
    // Only the upper end needs a cut: with a count of 0 or less, the option loop in ReadEntry
    // simply does not run.
    s.optionC = DialogSettings::kMaxOptions;
  }
  // The count indexes fixed arrays here and in each scene, so it is held within 0 and kMaxSlots.
  // Script keys count from 1: "Slot1" fills slots[0].
  s.slotC = std::clamp(script::ReadInt(table, "SlotC", 1), 0, DialogSettings::kMaxSlots);
  for (int32_t i = 0; i < s.slotC; ++i)
    s.slots[static_cast<size_t>(i)] = script::ReadVec2(table, Key("Slot", i + 1), math::Vec2(0.0f, 0.0f));
  s.hideOptions = script::ReadBool(table, "HideOptions", false);
  s.disableUIHide = script::ReadBool(table, "DisableUIHide", false);
  s.clickAnywhere = script::ReadBool(table, "ClickAnywhere", false);
  s.resizeBubble = script::ReadBool(table, "ResizeBubble", false);
  s.delayedVO = script::ReadBool(table, "DelayedVO", false);
  s.autoAdvance = script::ReadBool(table, "AutoAdvance", false);
}

void DialogSceneData::ReadScenes() {
  // Old records go first and the row count restarts, so a repeated read replaces the scenes and
  // the row numbers in messages begin at 1 again.
  GetRecords().DeleteAll();
  rowsRead_ = 0;
  LoadEntries(kScenesFile, "DialogScene");
  // Has to wait for the last row, as an option may name a scene that is defined further down.
  CheckWaysOut();
}

// Gives the scene of the first item that names one, or an empty string. In
// "paid[flag:1],shop[scene]" the first item is of another kind and is skipped, so the result is
// "shop"; a plain "shop" without a bracket counts as a scene too.
std::string SceneOfAction(const std::string& action) {
  std::vector<std::string> items;
  util::Tokenize(items, action, ",", true, "[]");
  for (const std::string& item : items) {
    std::string name;
    std::string bracket;
    util::SplitBracket(item, name, bracket, '[', ']');
    // Without a colon, find returns npos and substr takes the whole bracket.
    const std::string kind = bracket.substr(0, bracket.find(':'));
    if (bracket.empty() || util::EqualsNoCase(kind, "scene")) return util::Trim(name);
  }
  return std::string();
}

bool ActionEndsDialog(const std::string& action) { return action.empty() || util::EqualsNoCase(action, "_end"); }

void DialogSceneData::CheckWaysOut() {
  // A scene ends when it offers no option or one that ends; it leads to an
  // end when one of its options goes on to a scene that does. Conditions
  // are left out: any option may be offered.
  std::vector<DialogScene*> open;
  for (DialogScene* scene : GetRecords()) {
    // Scenes with options start as having no way out, and the mark is only ever cleared from here
    // on. That is why the loop below must come to a stop.
    scene->noWayOut = scene->optionCount > 0;
    for (int32_t i = 0; i < scene->optionCount && scene->noWayOut; ++i)
      if (ActionEndsDialog(scene->optionActions[static_cast<size_t>(i)])) scene->noWayOut = false;
    if (scene->noWayOut) open.push_back(scene);
  }
  // Repeats until a pass clears nothing. If A leads to B, B to C, and C ends, the first pass
  // clears B but may have visited A too early; the second clears A and the third finds nothing to
  // do. Two scenes that lead only to each other keep their marks.
  for (bool changed = true; changed;) {
    changed = false;
    for (DialogScene* scene : open) {
      if (!scene->noWayOut) continue;
      for (int32_t i = 0; i < scene->optionCount; ++i) {
        const DialogScene* next = FindScene(SceneOfAction(scene->optionActions[static_cast<size_t>(i)]));
        if (next && !next->noWayOut) {
          scene->noWayOut = false;
          changed = true;
          break;
        }
      }
    }
  }
  for (const DialogScene* scene : open)
    if (scene->noWayOut)
      LOG(MSG_BADDATA) << kScenesFile << ", row " << scene->row << " '" << scene->name
                       << "': OptionAction: no option leads on to an end (\"_end\"); the dialog ends where its "
                          "options would come round again";
}

void DialogSceneData::ReadEntry(const script::LuaObject& entry) {
  // Counted before the name check, so rows skipped for lack of a name still count and a logged row
  // number matches the position in the table.
  ++rowsRead_;
  const std::string name = script::ReadString(entry, "Name", "");
  if (name.empty()) return;
  auto scene = std::make_unique<DialogScene>();
  DialogScene& s = *scene;
  s.name = name;
  s.row = rowsRead_;
  s.text = script::ReadString(entry, "TextBubble", "");
  s.title = script::ReadString(entry, "TextTitle", "");
  const util::ScreenMetrics& screen = util::ScreenMetrics::Instance();
  // Offsets are written in pixels and stored as screen fractions: 96 on a width of 1920 gives
  // 0.05. The screen size at load time is the one that counts. Without the casts the integer
  // division would lose the fraction.
  s.offset.x = static_cast<float>(script::ReadInt(entry, "OffsetX", 0)) / static_cast<float>(screen.width);
  s.offset.y = static_cast<float>(script::ReadInt(entry, "OffsetY", 0)) / static_cast<float>(screen.height);
  s.parameters.Parse(script::ReadString(entry, "Parameters", ""));

  std::string bracket;
  util::SplitBracket(script::ReadString(entry, "Voiceover", ""), s.voiceover, bracket, '[', ']');
  // The bracket holds a slot counted from 1: "[2]" gives 1, "[9]" is cut to 2, and "[0]" gives -1,
  // the same as no bracket.
  s.voiceoverSlot = bracket.empty() ? -1 : std::clamp(util::StringToInt(bracket, 0) - 1, -1, 2);

  const int32_t slotC = settings_.slotC;
  int32_t filled = 0;
  int32_t firstFilled = -1;
  for (int32_t i = 0; i < slotC; ++i) {
    const size_t n = static_cast<size_t>(i);
    s.slotCharacters[n] = script::ReadString(entry, Key("Slot", i + 1), "");
    // An empty slot keeps the scene's initial animation, kind and priority, and does not count as
    // filled.
    if (s.slotCharacters[n].empty()) continue;
    s.slotAnimations[n] = script::ReadString(entry, Key("Animation", i + 1), "");
    s.slotKinds[n] = script::ReadString(entry, Key("Type", i + 1), "character");
    s.slotPriorities[n] = script::ReadInt(entry, Key("Priority", i + 1), 0);
    // Remembers the first filled slot for the voice-over rule below. If only "Slot2" is filled,
    // filled ends at 1 and firstFilled at 1, so that character speaks.
    if (filled++ == 0) firstFilled = i;
  }
  // A lone character speaks the voice-over that names no slot.
  if (filled == 1 && !s.voiceover.empty() && s.voiceoverSlot == -1) s.voiceoverSlot = firstFilled;

  for (int32_t i = 0; i < settings_.optionC && i < DialogScene::kOptions; ++i) {
    const size_t n = static_cast<size_t>(i);
    s.optionTexts[n] = script::ReadString(entry, Key("OptionText", i + 1), "");
    // The first empty text ends the list, so options have no gaps and the indices below
    // optionCount are all filled. With texts 1 and 3 but no 2, the scene has one option.
    if (s.optionTexts[n].empty()) break;
    s.optionActions[n] = script::ReadString(entry, Key("OptionAction", i + 1), "");
    s.optionConditions[n] = script::ReadString(entry, Key("OptionCondition", i + 1), "");
    ++s.optionCount;
  }

  std::vector<std::string> items;
  util::Tokenize(items, script::ReadString(entry, "WidgetVisibilities", ""), ",;|&+", true, "[]");
  for (const std::string& item : items) {
    auto info = std::make_unique<DialogSceneWidgetInfo>();
    std::string value;
    util::SplitBracket(item, info->name, value, '[', ']');
    info->name = util::Trim(info->name);
    if (info->name.empty()) continue;
    // A bare name means show: "hud" and "hud[1]" show the widget, "hud[0]" hides it.
    info->visible = value.empty() || util::StringToInt(value, 0) > 0 ? 1 : 0;
    const std::string widget = info->name;
    // The unique_ptr lets go only when the set took the record; a refused one is deleted at the
    // end of this round.
    if (s.widgetVisibilities.Insert(widget, info.get())) info.release();
  }
  AddRecord(name, scene.release());
}

// ------------------------------------------------------------------ character animations

DialogCharAnimData& DialogCharAnimData::Instance() {
  std::unique_ptr<DialogCharAnimData>& slot = AnimSlot();
  if (!slot) {
    slot.reset(new DialogCharAnimData);
    slot->Load();
  }
  return *slot;
}

void DialogCharAnimData::Destroy() { AnimSlot().reset(); }

void DialogCharAnimData::Load() {
  LoadFile(kFile, "DialogAnim", true);
  CloseState();
}

void DialogCharAnimData::ReadEntry(const script::LuaObject& entry) {
  const std::string name = script::ReadString(entry, "Name", "");
  if (name.empty()) return;
  // Several rows may name the same character; they gather in one set, each for its own scene or as
  // the default.
  DialogCharAnimSet* set = Find(name);
  if (!set) {
    set = new DialogCharAnimSet;
    set->name = name;
    if (!AddRecord(name, set)) return;
  }
  const std::string scene = script::ReadString(entry, "Scene", "");
  auto record = std::make_unique<DialogCharAnimInfo>();
  record->enter = script::ReadString(entry, "Enter", "");
  record->leave = script::ReadString(entry, "Leave", "");
  record->slide = script::ReadString(entry, "Slide", "");
  if (!scene.empty()) {
    // A second record of the same scene is dropped.
    if (!set->scenes.Insert(scene, record.get())) return;
  } else {
    // The first record without a scene is the default; later ones go.
    if (set->defaultRecord) return;
    // The separate pointer serves scenes without a record of their own; the entry under "default"
    // also lets the record be found by that name.
    set->defaultRecord = record.get();
    set->scenes.Insert("default", record.get());
  }
  // The set's map and defaultRecord hold plain pointers, and this list keeps the records alive.
  // The early returns above delete a refused record through its unique_ptr.
  set->owned.push_back(std::move(record));
}

// The scene's own record wins, then the character's record without a scene. Null comes back for an
// unknown character, or for one that has neither.
const DialogCharAnimInfo* DialogCharAnimData::FindCharAnim(std::string_view character, std::string_view scene) const {
  const DialogCharAnimSet* set = Find(character);
  if (!set) return nullptr;
  if (!scene.empty())
    if (const DialogCharAnimInfo* record = set->scenes.Find(scene)) return record;
  return set->defaultRecord;
}

std::string DialogCharAnimData::GetEnterAnim(std::string_view character, std::string_view scene) const {
  const DialogCharAnimInfo* record = FindCharAnim(character, scene);
  // The fallback works per record, not per field: a scene record with an empty Enter goes straight
  // to the global default, even if the character's default record names a kind.
  return record && !record->enter.empty() ? record->enter : DefaultEnter();
}

std::string DialogCharAnimData::GetLeaveAnim(std::string_view character, std::string_view scene) const {
  const DialogCharAnimInfo* record = FindCharAnim(character, scene);
  return record && !record->leave.empty() ? record->leave : DefaultLeave();
}

// Unlike enter and leave, the slide fallback is a constant that the game cannot change.
std::string DialogCharAnimData::GetSlideAnim(std::string_view character, std::string_view scene) const {
  const DialogCharAnimInfo* record = FindCharAnim(character, scene);
  return record && !record->slide.empty() ? record->slide : kSlide;
}

// An empty name brings back the built-in kind, so the default is never empty.
void DialogCharAnimData::SetDefaultEnterAnim(const std::string& name) { DefaultEnter() = name.empty() ? kEnter : name; }
void DialogCharAnimData::SetDefaultLeaveAnim(const std::string& name) { DefaultLeave() = name.empty() ? kExit : name; }
// The reference is to the live value and shows later changes; copy it to keep the present name.
const std::string& DialogCharAnimData::GetDefaultEnterAnim() { return DefaultEnter(); }
const std::string& DialogCharAnimData::GetDefaultLeaveAnim() { return DefaultLeave(); }

}  // namespace cutscene
