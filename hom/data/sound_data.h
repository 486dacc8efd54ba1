#pragma once
// The sound tables of the framework's audio:
// - the item sounds ("infos/sounds.lua", table "Sounds"): for each item,
//   group, room, minigame, minigame kind, effect or named event, what to play
//   on each of its 19 sound events, with alternatives chosen by keyword;
// - the plain sound map ("infos/simple_soundmap.lua", table
//   "SimpleSoundmap"), which renames the sounds the item sounds name;
// - the ambient sets of the rooms ("infos/ambientsfx.lua", table
//   "AmbientSFX"): a loop, footsteps and random effects.
// The framework audio manager plays what the item sounds choose; the rooms'
// ambient player reads the ambient sets.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "hom/data/design_table.h"

namespace hom {

// How a chosen sound is played.
enum SoundKind : int32_t {
  kSoundInstant = 0,
  kSoundLoop = 1,
  kSoundSting = 2,
  kSoundMusic = 3,
  kSoundSet = 4,
};

// What a record of the item sounds belongs to; its name is part of the key.
enum SoundTarget : int32_t {
  kTargetItem = 0,
  kTargetGroup = 1,
  kTargetRoom = 2,
  kTargetMinigame = 3,
  kTargetGameType = 4,
  kTargetEffect = 5,
  kTargetEvent = 6,
};
constexpr int32_t kSoundTargetCount = 7;

// The sound events: the slot numbers of a record, also the event numbers
// every sound request of the framework uses.
enum SoundEvent : int32_t {
  kOnPickup = 0,
  kOnPickupFromUI = 1,
  kOnUse = 2,
  kOnInventory = 3,
  kOnDrop = 4,
  kOnShow = 5,
  kOnHide = 6,
  kOnHint = 7,
  kOnHover = 8,
  kOnActivate = 9,
  kOnDeactivate = 10,
  kOnEndRound = 11,
  kOnCorrect = 12,
  kOnWrong = 13,
  kOnEnter = 14,
  kDragStart = 15,
  kDragRelease = 16,
  kDragClick = 17,
  kActiveLoop = 18,
};
constexpr int32_t kSoundEventCount = 19;

// Without regard to case; any other name is "instant" (0).
int32_t SoundKindFromName(std::string_view name);
// "instant" for a number out of range.
const char* SoundKindName(int32_t kind);
// Without regard to case; any other name is "item" (0).
int32_t SoundTargetFromName(std::string_view name);
// Null for a number out of range.
const char* SoundTargetName(int32_t target);
// The event's Lua key ("OnPickup"); "invalid" for any other number.
const char* SoundEventName(int32_t event);

// ---- item sounds

struct ItemSoundEntry {
  std::string sound;
  // A keyword condition; empty when the entry needs none.
  std::string keyword;
  int32_t kind = kSoundInstant;
};

// One event of a record: its alternatives in file order, and the one played
// when no keyword of the others holds (-1: none).
struct ItemSoundEvent {
  std::vector<ItemSoundEntry> entries;
  int32_t defaultIndex = -1;

  // Reads the event's text. One plain sound name (no "[" or ":") is played
  // the way simpleKind says; any other text is a comma list of
  // "keyword: sound[kind]" items, keyword and kind optional.
  void Parse(std::string_view text, int32_t simpleKind);
};

struct ItemSoundInfo {
  std::string name;
  int32_t type = kTargetItem;
  std::array<ItemSoundEvent, kSoundEventCount> events;
};

class ItemSoundData : public DesignTable<ItemSoundInfo> {
 public:
  static ItemSoundData* Instance();
  void Load() override;

  // The record of a name for one target kind, or null.
  ItemSoundInfo* Find(std::string_view name, int32_t target) const;
  // The record of a key ("lamp_item"), or null.
  using DesignTable<ItemSoundInfo>::Find;
  // The key a record is filed under: name, "_" and the target's name.
  static std::string KeyOf(std::string_view name, int32_t target);
  // Some record belongs to a group: only then are an item's groups tried.
  bool HasGroupSounds() const { return hasGroupSounds_; }

  // The sound an event plays now and how: the last alternative whose
  // keyword holds in the framework's record store, else the event's
  // default; the empty name (kind "instant") when there is neither. The
  // name goes through the sound map while that is switched on.
  static std::string ChooseSound(const ItemSoundEvent& slot, int32_t& kind);

 private:
  template <class T>
  friend T* InstanceOf();
  ItemSoundData();
  void Add(ItemSoundInfo* record);

  bool hasGroupSounds_ = false;
};

// ---- sound map

struct SimpleSoundMapInfo {
  std::string name;
  std::string mapTo;
};

class SimpleSoundMapData : public DesignTable<SimpleSoundMapInfo> {
 public:
  static SimpleSoundMapData* Instance();
  void Load() override;
  void ReadEntry(const script::LuaObject& entry) override;

  // The name a sound is played under: the record's MapTo when the name has
  // a record with one, else the name itself.
  std::string Map(std::string_view name) const;

  // Whether chosen item sounds are renamed: on from the start; the
  // developer's sound-map rebuild turns it off while it collects the names
  // the data gives.
  static void SetMappingEnabled(bool on);
  static bool IsMappingEnabled();

 private:
  template <class T>
  friend T* InstanceOf();
  SimpleSoundMapData();
};

// ---- ambient sets

struct AmbientInfo {
  static constexpr float kDefaultIntervalMin = 5.0f;
  static constexpr float kDefaultIntervalMax = 10.0f;

  std::string name;
  std::string ambientLoop;
  std::string footstep;
  int32_t footstepC = 0;
  float footstepInterval = 0.0f;
  float intervalMin = kDefaultIntervalMin;
  float intervalMax = kDefaultIntervalMax;
  bool updateParent = false;
  // Random effects, each a sound name with an optional keyword condition in
  // square brackets: "SFXSet" first, then "SFX_1", "SFX_2", ... up to the
  // first gap.
  std::vector<std::string> sfx;
  int32_t sfxCount = 0;
};

class AmbientData : public DesignTable<AmbientInfo> {
 public:
  static AmbientData* Instance();
  void Load() override;

  // The in-game state marks its entry, so the next room's ambience counts
  // its opening footsteps as played.
  void SetFootstepSkip() { footstepSkip_ = true; }
  // True when no entry was marked; clears the mark either way.
  bool TakeFootstepSkip() {
    const bool wasSet = footstepSkip_;
    footstepSkip_ = false;
    return !wasSet;
  }

 private:
  template <class T>
  friend T* InstanceOf();
  AmbientData();

  bool footstepSkip_ = false;
};

}  // namespace hom
