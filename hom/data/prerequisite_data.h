#pragma once
// What must be true before the player may use a room object. The
// prerequisite table ("infos/prerequisites.lua", "Prerequisites") gives per
// object the inventory item, held item, keyword condition and other objects'
// visibility, state and place it needs; a click or drag that meets an unmet
// prerequisite is refused with a tooltip and a failure action list. The
// hidden-object hint-prerequisite table ("infos/ho_hint_prerequisites.lua",
// "HintPrerequisites") ties a room object to an entry of a hidden-object
// list: hints offer the object only while the list still shows that entry.

#include <string>
#include <string_view>
#include <vector>

#include "hom/data/design_table.h"

namespace hom {

class HOMItem;

struct PrerequisiteInfo {
  // Seconds the failure tooltip stays.
  static constexpr float kFailTooltipSeconds = 4.0f;

  std::string item;
  std::string inventory;
  std::string mouseItem;
  std::string keyword;
  std::vector<std::string> itemVisible;
  std::vector<std::string> itemHidden;
  std::vector<std::string> itemState;
  std::vector<std::string> itemVolume;
  std::string failTooltip;
  std::string failAction;
  bool returnFail = false;
  bool blockDrag = false;
};

class PrerequisiteData : public DesignTable<PrerequisiteInfo> {
 public:
  static PrerequisiteData* Instance();
  void Load() override;
  void ReadEntry(const script::LuaObject& entry) override;

  // Whether the prerequisite of the object (or, without one, of the name)
  // is met; true when there is none. A check that fails shows the failure
  // tooltip and runs the failure action list when feedback is asked and an
  // object is given, and hands ReturnFail back through returnFlag.
  bool Check(std::string_view name, HOMItem* object, bool* returnFlag = nullptr, bool feedback = false,
             bool dragging = false) const;
  // The same for a room object; true without one.
  bool CheckItem(HOMItem* object, bool* returnFlag = nullptr, bool feedback = false, bool dragging = false) const;

 private:
  template <class T>
  friend T* InstanceOf();
  PrerequisiteData();
  bool IsMet(const PrerequisiteInfo& p, HOMItem* object, bool dragging) const;
};

struct HOHintPrerequisiteInfo {
  std::string roomItem;
  std::string hoUIItem;
};

class HOHintPrerequisiteData : public DesignTable<HOHintPrerequisiteInfo> {
 public:
  static HOHintPrerequisiteData* Instance();
  void Load() override;
  void ReadEntry(const script::LuaObject& entry) override;

 private:
  template <class T>
  friend T* InstanceOf();
  HOHintPrerequisiteData();
};

}  // namespace hom
