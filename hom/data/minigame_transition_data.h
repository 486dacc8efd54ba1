#pragma once
// Four small tables around minigames. The minigame-transition table
// ("infos/minigame_transition.lua", "MinigameTransitions") gives the overlay
// animations that join two minigames when one leads to the next, filed
// under the two names joined. The transition-animation table
// ("infos/minigame_transition_anim.lua", "MinigameTransitionAnim") gives the
// keyframes of the named overlay animations. The indicator table
// ("infos/minigame_indicators.lua", "MinigameIndicators") gives the
// proximity indicators of items, and the combination-lock display table
// ("infos/combilockdisplay.lua", "CombiLockDisplay") the displays of locks.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/param_set.h"
#include "hom/data/design_table.h"

namespace hom {

// ---- minigame transitions

struct MinigameTransitionInfo {
  std::string from;
  std::string to;
  // Overlay animations; empty means none.
  std::string startAnim;
  std::string closeAnim;
  bool forceClose = false;
  bool isTwoWay = false;
};

class MinigameTransitionData : public DesignTable<MinigameTransitionInfo> {
 public:
  static MinigameTransitionData* Instance();
  void Load() override;
  void ReadEntry(const script::LuaObject& entry) override;

  // The transition from the open minigame to the next one, or null.
  MinigameTransitionInfo* FindTransition(std::string_view from, std::string_view to) const;

 private:
  template <class T>
  friend T* InstanceOf();
  MinigameTransitionData();
  bool File(MinigameTransitionInfo* record);
};

// ---- overlay animation keyframes

struct MinigameOverlayAnimNode {
  // A coordinate of this value is not given.
  static constexpr float kNoPosition = 9999.0f;

  float alpha = 1.0f;
  float scaleX = 1.0f;
  float scaleY = 1.0f;
  float posX = kNoPosition;
  float posY = kNoPosition;
  // Both coordinates are given.
  bool hasPosition = false;
  float offsetX = 0.0f;
  float offsetY = 0.0f;
  // An item whose position the node takes instead.
  std::string item;
  int32_t rotateC = 0;
  float duration = 0.5f;
};

struct MinigameOverlayAnimNodeSet {
  // The most nodes an overlay animation plays.
  static constexpr int kMaxNodes = 20;
  static constexpr float kMaxDuration = 10.0f;

  std::string name;
  std::vector<MinigameOverlayAnimNode> nodes;

  // The played nodes' time: every used node's duration (within [0, 10] s)
  // but the first's, which is where the animation starts.
  float TotalTime() const;
};

class MinigameOverlayAnimData : public DesignTable<MinigameOverlayAnimNodeSet> {
 public:
  static MinigameOverlayAnimData* Instance();
  void Load() override;
  void ReadEntry(const script::LuaObject& entry) override;

 private:
  template <class T>
  friend T* InstanceOf();
  MinigameOverlayAnimData();
};

// ---- proximity indicators

struct MinigameIndicatorInfo {
  static constexpr float kMinDistance = 0.01f;
  static constexpr float kMaxDistance = 1.0f;
  // A pulse faster than this (radians a second) is a blur at any frame
  // rate; the table holds a faster one here.
  static constexpr float kMaxPulseRate = 1000.0f;

  std::string name;
  std::string target;
  std::vector<std::string> spriteSet;
  // A non-empty list puts the indicator into its item-set mode.
  std::vector<std::string> itemSet;
  bool fadeIn = false;
  bool activeOnly = false;
  bool visibleOnly = false;
  bool usePointDistance = false;
  // "min" (default 0) and "max" (default 1).
  num::ParamSet scaleIn;
  // A fraction of the largest distance, within [0.01, 1].
  float maxDistance = 1.0f;
  float nearPulseRate = -1.0f;
  float farPulseRate = -1.0f;
  bool pulseSound = false;
};

class MinigameIndicatorData : public DesignTable<MinigameIndicatorInfo> {
 public:
  static MinigameIndicatorData* Instance();
  void Load() override;
  void ReadEntry(const script::LuaObject& entry) override;

 private:
  template <class T>
  friend T* InstanceOf();
  MinigameIndicatorData();
};

// ---- combination-lock displays

struct CombiLockDisplayInfo {
  std::string name;
  // The display's items are BaseItem followed by 1, 2, 3, ...
  std::string baseItem;
  std::string baseImage;
  std::string emptyImage;
  bool showCurrent = false;

  // The name of display item n, from 1.
  std::string DisplayItemName(int32_t n) const;
};

class CombiLockDisplayData : public DesignTable<CombiLockDisplayInfo> {
 public:
  static CombiLockDisplayData* Instance();
  void Load() override;
  void ReadEntry(const script::LuaObject& entry) override;

 private:
  template <class T>
  friend T* InstanceOf();
  CombiLockDisplayData();
};

}  // namespace hom
