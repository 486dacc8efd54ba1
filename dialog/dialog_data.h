#pragma once
// The data of the character dialogs, read from three Lua files in
// "dialog/": "dialog_data.lua" sets up the dialog panel (which panel and
// widgets, how many character slots and options, a few behaviour switches;
// global table "DialogData"), "dialog_scene.lua" lists the scenes (the
// characters in their slots, the text, the voice-over, up to three options
// with actions and conditions; global array "DialogScene") and
// "dialog_anim.lua" names per character, and optionally per scene, the
// animation kinds that bring the character on stage, take it off and move
// it between slots (global array "DialogAnim"). Each file is held by one
// process-wide table built on first use; a reload of every data table reads
// them again.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/named_set.h"
#include "core/param_set.h"
#include "core/state_data.h"
#include "core/vec.h"

namespace cutscene {

// The dialog panel's set-up, table "DialogData".
struct DialogSettings {
  static constexpr int32_t kMaxSlots = 3;
  static constexpr int32_t kMaxOptions = 3;

  std::string panel;
  std::string textBubble;
  std::string textTitle;
  std::string optionBubble;
  std::string uiAnimation;
  std::string characterWidget;
  // Kept as read; nothing consults it.
  std::string optionType = "widget";
  std::string optionWidget;
  int32_t optionC = 1;
  int32_t slotC = 1;
  // Where each slot's character stands, feet centred, in fractions of the
  // view rectangle.
  std::array<math::Vec2, kMaxSlots> slots{};
  bool hideOptions = false;
  bool disableUIHide = false;
  bool clickAnywhere = false;
  bool resizeBubble = false;
  bool delayedVO = false;
  bool autoAdvance = false;
};

struct DialogSceneWidgetInfo {
  std::string name;
  uint8_t visible = 1;
};

// One scene of "DialogScene".
struct DialogScene {
  static constexpr int32_t kSlots = DialogSettings::kMaxSlots;
  static constexpr int32_t kOptions = DialogSettings::kMaxOptions;

  std::string name;
  std::array<std::string, kSlots> slotCharacters;
  std::array<std::string, kSlots> slotAnimations;
  std::array<std::string, kSlots> slotKinds{"character", "character", "character"};
  std::array<int32_t, kSlots> slotPriorities{};
  // The bubble's text key; it doubles as the name of the scene's subtitles.
  std::string text;
  std::string title;
  std::string voiceover;
  // The slot whose character speaks the voice-over, -1 for none.
  int32_t voiceoverSlot = -1;
  std::array<std::string, kOptions> optionTexts;
  std::array<std::string, kOptions> optionConditions;
  std::array<std::string, kOptions> optionActions;
  int32_t optionCount = 0;
  // The bubble's offset in fractions of the virtual screen.
  math::Vec2 offset{0.0f, 0.0f};
  // Kept for the scene's owner; the dialog reads none of it.
  num::ParamSet parameters;
  num::NamedSet<DialogSceneWidgetInfo*> widgetVisibilities{true, true, false};
  // The scene's place in its file, counted from 1.
  int32_t row = 0;
  // No chain of options from here ends the dialog ("_end", an empty action
  // or a scene without options): the runner ends it where the chain would
  // go round again, so that the player is never held in it.
  bool noWayOut = false;
};

// The scene an option's action goes on to (its first item of kind "scene"),
// empty when it names none; whether the action ends the dialog.
std::string SceneOfAction(const std::string& action);
bool ActionEndsDialog(const std::string& action);

class DialogSceneData : public script::StateDataAbstract<DialogScene> {
 public:
  static constexpr const char* kSettingsFile = "dialog/dialog_data.lua";
  static constexpr const char* kScenesFile = "dialog/dialog_scene.lua";

  // Both files read on first use (the settings first: the scenes need the
  // slot and option counts); the Lua state is closed afterwards.
  static DialogSceneData& Instance();
  // Forgets the table; the next Instance reads the files again (tests, and
  // the program's end).
  static void Destroy();

  // Reads both files again: the scenes are emptied first, the settings are
  // overwritten key by key.
  void Load() override;
  void ReadEntry(const script::LuaObject& entry) override;

  const DialogSettings& GetSettings() const { return settings_; }
  DialogSettings& GetSettings() { return settings_; }
  // Null when the table has no scene of the name.
  DialogScene* FindScene(std::string_view name) const { return Find(name); }

 private:
  DialogSceneData() = default;
  void ReadSettings();
  void ReadScenes();
  // Marks and names the scenes from which no option chain ends the dialog.
  void CheckWaysOut();

  DialogSettings settings_;
  int32_t rowsRead_ = 0;
};

// The animation kinds of one character: for entering, leaving and sliding.
struct DialogCharAnimInfo {
  std::string enter;
  std::string leave;
  std::string slide;
};

// A character's records: its default one, and one per scene.
struct DialogCharAnimSet {
  DialogCharAnimSet() = default;
  DialogCharAnimSet(const DialogCharAnimSet&) = delete;
  DialogCharAnimSet& operator=(const DialogCharAnimSet&) = delete;

  std::string name;
  // Null until a record without a scene is read; also filed under "default".
  DialogCharAnimInfo* defaultRecord = nullptr;
  num::NamedSet<DialogCharAnimInfo*> scenes{false, true, false};
  // Every record of the character, the default one included.
  std::vector<std::unique_ptr<DialogCharAnimInfo>> owned;
};

class DialogCharAnimData : public script::StateDataAbstract<DialogCharAnimSet> {
 public:
  static constexpr const char* kFile = "dialog/dialog_anim.lua";

  static DialogCharAnimData& Instance();
  static void Destroy();

  void Load() override;
  void ReadEntry(const script::LuaObject& entry) override;

  // The character's record for the scene, else its default one; null when
  // it has neither.
  const DialogCharAnimInfo* FindCharAnim(std::string_view character, std::string_view scene) const;
  // The kind to make, never empty: the applying record's kind when set,
  // else the process-wide fallback.
  std::string GetEnterAnim(std::string_view character, std::string_view scene) const;
  std::string GetLeaveAnim(std::string_view character, std::string_view scene) const;
  std::string GetSlideAnim(std::string_view character, std::string_view scene) const;

  // The fallbacks of entering and leaving ("enter" and "exit"); a game may
  // name others. An empty name puts the framework's back.
  static void SetDefaultEnterAnim(const std::string& name);
  static void SetDefaultLeaveAnim(const std::string& name);
  static const std::string& GetDefaultEnterAnim();
  static const std::string& GetDefaultLeaveAnim();

 private:
  DialogCharAnimData() = default;
};

}  // namespace cutscene
