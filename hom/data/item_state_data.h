#pragma once
// The item-state table ("infos/itemstates.lua", table "ItemStates"): the
// named states of room objects. State names are global: every state of
// every object is one record, found by its name. A record gives the image,
// rotation and offsets an object takes in the state, what it says of itself
// there (a door stands open, a compartment has opened), whether the state is
// correct for its minigame, how the object may be dragged, rotated or
// shaken, which action lists run, and the keyword conditions that move the
// object to other states.

#include <cstdint>
#include <string>
#include <vector>

#include "core/param_set.h"
#include "hom/data/design_table.h"

namespace hom {

struct ItemStateInfo {
  // A rotation or offset of this value keeps the object's current one.
  static constexpr int32_t kKeep = -9999;

  struct KeywordState {
    std::string keywords;  // the condition
    std::string state;     // the state it switches to
  };

  std::string name;
  std::string image;
  // What the object says of itself in this state (a text key); empty: the
  // item record's Description holds.
  std::string description;
  int32_t rotation = kKeep;
  int32_t offsetX = kKeep;
  int32_t offsetY = kKeep;
  float duration = 0.5f;
  bool isCorrect = false;
  bool minigameWrong = false;
  bool canHint = false;
  bool disableHint = false;
  bool canDragX = false;
  bool canDragY = false;
  bool canShakeAcc = false;
  std::string leftClick;
  std::string rightClick;
  std::string animationEnd;
  std::string onLeftClick;
  std::string onChangeTo;
  std::string onDragDone;
  std::string onDragRotate;
  std::string onAnimEnd;
  bool passiveState = false;
  bool linkRotation = false;
  bool linkRotatePos = false;
  int32_t correctVolume = 0;
  bool allowMinigameClick = false;
  bool disableCombination = false;
  bool useMinigameLayout = false;
  num::ParamSet dragParams;
  num::ParamSet canDragPath;
  num::ParamSet canDragRotate;
  num::ParamSet canShake;
  num::ParamSet dragConstrains;
  num::ParamSet onDragToVolumeDone;
  num::ParamSet signalTransitions;
  num::ParamSet signalActions;
  num::ParamSet timerEvents;
  // In file order: when keywords change, the first holding pair sets its
  // state and the later ones are not tested.
  std::vector<KeywordState> keywords;
  std::vector<std::string> children;
  // Read only for a state with children.
  num::ParamSet childRotation;
};

class ItemStateData : public DesignTable<ItemStateInfo> {
 public:
  static ItemStateData* Instance();
  void Load() override;

 private:
  template <class T>
  friend T* InstanceOf();
  ItemStateData();
};

}  // namespace hom
