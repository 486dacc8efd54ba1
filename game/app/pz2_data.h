#pragma once
// The game's own design tables beside the framework's: each reads one Lua
// file under "infos/" once, on its first use, into records kept by name
// (without regard to case; a repeated name keeps the first record), and is
// only read afterwards. Two of them read files the framework reads too
// ("infos/room.lua", "infos/interactive_items.lua") and keep only the
// fields the framework does not know. A bad row is dropped or mended with
// a line that names the file and the row.
//
//   journal map          "infos/journal_map.lua"         JournalMap
//   journal characters   "infos/journal_characters.lua"  JournalCharacters
//   collectibles         "infos/collectibles.lua"        Collectibles
//   interactive items    "infos/interactive_items.lua"   InteractiveItems
//   rooms                "infos/room.lua"                Room
//   match-three wells    "infos/match3.lua"              Match3
//   boss fights          "infos/bossfight.lua"           Bossfight
//   ink-blot transitions "infos/inkblot_transition.lua"  InkblotTransition

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/named_set.h"
#include "core/random.h"
#include "core/vec.h"
#include "hom/data/design_table.h"

// ---- journal map ----------------------------------------------------------

struct PZ2JournalMapWidget {
  std::string widget;
  std::string widgetKeyword;
};

// One panel of the journal's map tab ("ui/" + panel + ".ui").
struct PZ2JournalMapInfo {
  std::string panel;
  std::string icon;
  std::string panelKeyword;
  std::string subgame;
  // The panel's place among the panels, from 0.
  int32_t index = 0;
  std::vector<PZ2JournalMapWidget> widgets;
};

class PZ2JournalMapData : public hom::DesignTable<PZ2JournalMapInfo> {
 public:
  static PZ2JournalMapData* Instance();
  void Load() override;
  // The panels in the order the file first names them.
  const std::vector<PZ2JournalMapInfo*>& GetPanels() const { return panels_; }

 private:
  template <class T>
  friend T* hom::InstanceOf();
  PZ2JournalMapData();
  std::vector<PZ2JournalMapInfo*> panels_;
};

// ---- journal characters -----------------------------------------------------

struct PZ2JournalCharacterLine {
  std::string description;
  // The line counts as unlocked while this keyword condition holds.
  std::string keyword;
  // The line's running number over the whole file, from 0.
  int32_t index = 0;
};

struct PZ2JournalCharactersInfo {
  std::string charName;
  std::string image;
  // Listed only while this sub-game is the profile's active one.
  std::string subgame;
  // The character's place in the file, from 0.
  int32_t id = 0;
  std::vector<PZ2JournalCharacterLine> lines;
};

class PZ2JournalCharactersData : public hom::DesignTable<PZ2JournalCharactersInfo> {
 public:
  static PZ2JournalCharactersData* Instance();
  void Load() override;

 private:
  template <class T>
  friend T* hom::InstanceOf();
  PZ2JournalCharactersData();
};

// ---- collectibles ---------------------------------------------------------

struct PZ2CollectibleInfo {
  // The room item that is the collectible, and the one it alternates with.
  std::string name;
  std::string morphingItem;
  // The two phases of the alternation and the cross-fade between them, in
  // seconds.
  float durationA = 5.0f;
  float durationB = 1.0f;
  float fadeTime = 0.25f;
  // Set when found; the collectible shows only while it does not hold.
  std::string keyword;
  std::string action;
  std::string effect;
  std::string sound;
  // The achievement counter raised when found.
  std::string triggerIncCounter;
};

class PZ2CollectibleData : public hom::DesignTable<PZ2CollectibleInfo> {
 public:
  static PZ2CollectibleData* Instance();
  void Load() override;
  // The collectible whose Name or MorphingItem is the item, or null.
  PZ2CollectibleInfo* FindByItem(std::string_view item) const { return byItem_.Find(item); }

 private:
  template <class T>
  friend T* hom::InstanceOf();
  PZ2CollectibleData();
  // Not owning, ignoring case, not reporting (the reuse is reported here).
  num::NamedSet<PZ2CollectibleInfo*> byItem_{false, true, false};
};

// ---- interactive items ------------------------------------------------------

struct PZ2InteractiveItemInfo {
  std::string name;
  // The room in which the item is flagged to the player.
  std::string room;
  // A keyword condition that must hold too; empty: always.
  std::string shakeKeyword;
  // Room names for the item's hints, split at "," ";" "|".
  std::string hintRoom;
};

class PZ2InteractiveItemData : public hom::DesignTable<PZ2InteractiveItemInfo> {
 public:
  static PZ2InteractiveItemData* Instance();
  void Load() override;

 private:
  template <class T>
  friend T* hom::InstanceOf();
  PZ2InteractiveItemData();
};

// ---- rooms ----------------------------------------------------------------

struct PZ2RoomInfo {
  std::string name;
  std::string instructionsOverlay;
};

class PZ2RoomData : public hom::DesignTable<PZ2RoomInfo> {
 public:
  static PZ2RoomData* Instance();
  void Load() override;
  // The room's InstructionsOverlay; "" for a room without a record.
  std::string GetInstructionsOverlay(std::string_view room) const;

 private:
  template <class T>
  friend T* hom::InstanceOf();
  PZ2RoomData();
};

// ---- match-three wells --------------------------------------------------------

struct PZ2Match3Info {
  static constexpr int32_t kColorCount = 30;
  // The colour drawn when no colour has a weight.
  static constexpr int32_t kFallbackColor = 2;

  std::string name;
  std::string well;
  std::string background;
  std::string blockImg;
  std::string tileImg;
  std::string borderImg;
  std::string effectImg;
  int32_t layer = -1;
  int32_t blockSizeX = 32;
  int32_t blockSizeY = 32;
  int32_t wellOffsetX = 0;
  int32_t wellOffsetY = 0;
  int32_t tileC = 1;
  // One weight per block colour, by the well engine's colour names.
  std::array<int32_t, kColorCount> weights{};
  int32_t weightTotal = 0;
  std::string clearBlockFX;
  std::string clearBlockSX;
  std::string clearTileFX;
  std::string clearTileSX;
  std::string hintBlockFX;
  std::string hintBlockSX;
  std::string bombTriggerFX;
  std::string bombTriggerSX;
  bool useShatterFX = false;
  // Draws from the process-wide seeded generator.
  num::WeightedRandom picker;

  // A colour index 0..29 drawn by weight; kFallbackColor without weights.
  int32_t PickBlockColor();
  // The well engine's name of such a draw.
  std::string PickBlockColorName();
};

class PZ2Match3Data : public hom::DesignTable<PZ2Match3Info> {
 public:
  static PZ2Match3Data* Instance();
  void Load() override;

 private:
  template <class T>
  friend T* hom::InstanceOf();
  PZ2Match3Data();
};

// ---- boss fights ------------------------------------------------------------

struct PZ2BossfightInfo {
  std::string name;
  std::string hitFX;
  std::string missFX;
  std::string idleVideo;
  std::string reloadVideo;
  float duration = 3.0f;
  float minSpeed = 1.0f;
  float maxSpeed = 3.0f;
  float rangeFactor = 0.5f;
};

class PZ2BossfightData : public hom::DesignTable<PZ2BossfightInfo> {
 public:
  static PZ2BossfightData* Instance();
  void Load() override;

 private:
  template <class T>
  friend T* hom::InstanceOf();
  PZ2BossfightData();
};

// ---- ink-blot transitions -------------------------------------------------------

struct PZ2InkblotInfo {
  std::string item;
  std::string type = "inkblot";
  std::string inkblot;
  math::Vec2 scale{1.0f, 1.0f};
  float time = 1.0f;
  float delay = 0.0f;
};

struct PZ2InkblotTransitionInfo {
  std::string name;
  std::string video;
  std::string videoBg;
  // Seconds after the transition's start.
  float videoDelay = 0.0f;
  float videoBgDelay = 0.0f;
  float fadeDelay = 0.0f;
  float duration = 1.0f;
  std::vector<PZ2InkblotInfo> inkblots;

  // The longest of the delays, the duration and each blot's delay and time.
  float GetLength() const;
};

class PZ2InkblotTransitionData : public hom::DesignTable<PZ2InkblotTransitionInfo> {
 public:
  static PZ2InkblotTransitionData* Instance();
  void Load() override;

 private:
  template <class T>
  friend T* hom::InstanceOf();
  PZ2InkblotTransitionData();
};
