#pragma once
// The design tables of the minigame item animations that name their own
// records: the effects named per item event ("infos/itemanim_effects.lua"),
// the action lists per piece and event ("infos/minigame_actionanim.lua")
// the counters shown in widgets ("infos/minigame_widgetitems.lua"), the
// indicators that follow a minigame's pieces ("infos/indicator_anim.lua")
// and the curves pieces wander on ("infos/splineanim.lua").

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/named_set.h"

#include "hom/data/design_table.h"

namespace hom {

// ---- effects per item event

struct EffectAnimInfo {
  static constexpr int kEventCount = 11;
  // The events' keys in their index order ("OnStart" ... "OnRotate");
  // "unknown" for an index outside them.
  static const char* EventKey(int index);

  std::string name;
  std::array<std::string, kEventCount> effects;
};

class EffectAnimData : public DesignTable<EffectAnimInfo> {
 public:
  static EffectAnimData* Instance();
  void Load() override;

 private:
  template <class T>
  friend T* InstanceOf();
  EffectAnimData();
};

// ---- action lists per piece and event

struct MinigameActionAnimInfo {
  enum Field {
    kOnStart,
    kOnEnd,
    kOnReveal,
    kOnRemove,
    kOnMoveTo,
    kOnCorrect,
    kOnWrong,
    kOnSwap,
    kOnChangeImage,
    kOnToggleImage,
    kOnRotate,
    kOnConnect,
    kOnDisconnect,
    kOnReset,
    kFieldCount
  };
  static const char* FieldKey(int field);

  std::string item;
  std::string condition;
  std::array<std::string, kFieldCount> lists;
  bool blockItem = false;
  bool blockGame = false;
  bool blockAnim = false;
  bool runOnce = false;
};

struct MinigameActionAnimSet {
  std::string name;
  num::NamedSet<MinigameActionAnimInfo*> items;
  std::unique_ptr<MinigameActionAnimInfo> defaultEntry;
  // The item's own row, else the default one (also for no item).
  const MinigameActionAnimInfo* RowFor(const std::string* itemName) const;
};

class MinigameActionAnimData : public DesignTable<MinigameActionAnimSet> {
 public:
  static MinigameActionAnimData* Instance();
  void Load() override;

 private:
  template <class T>
  friend T* InstanceOf();
  MinigameActionAnimData();
};

// ---- counters shown in widgets

struct WidgetItemValue {
  std::string counter;
  float value = 0.0f;
  bool onSelection = false;
  bool onCorrect = false;
  bool onWrong = false;
};

struct MinigameWidgetItem {
  std::string item;
  std::vector<WidgetItemValue> values;
};

struct MinigameWidgetItemSet {
  std::string name;
  num::NamedSet<MinigameWidgetItem*> items;
  // The same items, in the order their first entry was read.
  std::vector<MinigameWidgetItem*> order;
};

class MinigameWidgetItemData : public DesignTable<MinigameWidgetItemSet> {
 public:
  static MinigameWidgetItemData* Instance();
  void Load() override;

 private:
  template <class T>
  friend T* InstanceOf();
  MinigameWidgetItemData();
};

// ---- indicators following the pieces

struct IndicatorAnimEntry {
  std::string item;
  std::vector<std::string> waypointSet;
  std::vector<std::string> itemSet;
};

struct IndicatorAnimInfo {
  std::string name;
  float showDuration = 1.0f;
  float hideDuration = 1.0f;
  bool blockAll = false;
  bool blockItems = false;
  bool proximityOnly = false;
  std::vector<IndicatorAnimEntry> indicators;
};

class IndicatorAnimData : public DesignTable<IndicatorAnimInfo> {
 public:
  static IndicatorAnimData* Instance();
  void Load() override;

 private:
  template <class T>
  friend T* InstanceOf();
  IndicatorAnimData();
};

// ---- pieces wandering on curves

struct SplineAnimInfo {
  std::string name;
  float speed = 0.05f;
  float foundSpeed = 0.1f;
  bool useLinks = false;
  bool rotate = false;
  int32_t waypointType = -1;
  int32_t foundRotationCount = 1;
  bool renderOverFX = false;
};

class SplineAnimData : public DesignTable<SplineAnimInfo> {
 public:
  static SplineAnimData* Instance();
  void Load() override;

 private:
  template <class T>
  friend T* InstanceOf();
  SplineAnimData();
};

}  // namespace hom
